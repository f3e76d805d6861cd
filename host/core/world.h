#pragma once
// The World: every scene object of a run, the frame loop, the scheduler of deferred calls and
// timed sequences, and the host modules. One World is current at a time; behaviours reach it
// through the host's static functions.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/module.h"
#include "host/core/object_index.h"
#include "host/core/time.h"

namespace host {

struct SequenceRunner;
struct InvokeEntry;

struct SceneRequest {
    int index = -1;
    std::string name; // used when index is -1
};

class World {
public:
    // Becomes the current World and puts every class-wide static back to its launch value.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    static World& require();
    void makeCurrent();

    // ---- objects
    GameObject& createObject(std::string name = "GameObject");
    Object* resolve(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    // Live scene objects (not templates), in creation order; the visitor may create or destroy.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;
    size_t objectCount() const;
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    std::vector<Ref<T>> findObjectsOfType() const;
    template <class T>
    Ref<T> findObjectOfType() const;

    // A deep copy of original's hierarchy, named "<name>(Clone)"; references inside the copy
    // point at the copies. Awake and OnEnable run before it returns.
    GameObject& instantiate(GameObject& original, const Vector3* position = nullptr,
                            const Quaternion* rotation = nullptr, Transform* parent = nullptr,
                            bool keepWorld = false);
    // Takes effect at the end of the frame, or once delay seconds of game time have passed.
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    void destroyImmediate(GameObject& object);
    void destroyImmediate(Component& component);
    void dontDestroyOnLoad(GameObject& object);

    // Building a batch of objects (a scene, a template): wake-up waits until the batch ends.
    void beginBatch();
    void endBatch();
    // Marks a built hierarchy as a template's original: inactive, never found, only copied.
    void makeTemplate(GameObject& root);

    // ---- the frame loop
    // Runs one frame of frameTime seconds of real time (capped at maximumDeltaTime).
    void frame(double frameTime);
    void frames(int count, double frameTime) {
        for (int i = 0; i < count; ++i)
            frame(frameTime);
    }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    long frameCount() const { return time_.frameCount; }
    bool inFrame() const { return inFrame_; }
    // One OnGUI pass over every enabled behaviour that has it (GUI module calls it per event);
    // beforeEach runs before each behaviour's OnGUI (the GUI resets its per-behaviour state).
    void guiPass(const std::function<void(Behaviour&)>& beforeEach = {});
    // OnApplicationQuit everywhere, once.
    void quit();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- deferred calls and sequences
    void invoke(Behaviour& owner, std::string_view method, double delay, double period, bool repeating);
    void cancelInvoke(const Behaviour& owner, std::string_view method); // empty method: all
    bool isInvoking(const Behaviour& owner, std::string_view method) const;
    size_t pendingInvokeCount() const;
    SequenceHandle startSequence(Behaviour& owner, Sequence sequence, std::string name = {});
    void stopSequences(const Behaviour& owner, std::string_view name); // empty: all of the owner
    void stopSequence(SequenceHandle handle);
    size_t liveSequenceCount() const;
    // Calls a registered method on a behaviour: a plain call, or a sequence started on it.
    void callMethod(Behaviour& target, const MethodInfo& method, const Value& arg, const char* context);

    // ---- scenes
    void requestScene(SceneRequest request) { pendingScene_ = std::move(request), hasPendingScene_ = true; }
    bool hasPendingScene() const { return hasPendingScene_; }
    // Set by the scene module: loads a requested scene (after unloadScene) and returns success.
    void setSceneLoader(std::function<bool(World&, const SceneRequest&)> loader) {
        sceneLoader_ = std::move(loader);
    }
    // Destroys every object of the current scene but those kept across loads and templates.
    void unloadScene();
    int sceneIndex = -1;
    std::string sceneName;
    // Applies a requested scene load now (the frame loop does it at the start of a frame).
    void applyPendingScene();

    // ---- modules and services
    template <class M, class... A>
    M& addModule(A&&... args) {
        auto m = std::make_unique<M>(std::forward<A>(args)...);
        M& ref = *m;
        modules_.push_back(std::move(m));
        return ref;
    }
    template <class M>
    M* module() const {
        for (const auto& m : modules_)
            if (auto* p = dynamic_cast<M*>(m.get())) return p;
        return nullptr;
    }
    // One shared instance of S per World, made on first use.
    template <class S>
    S& service() {
        auto it = services_.find(typeid(S));
        if (it == services_.end()) it = services_.emplace(typeid(S), std::make_shared<S>()).first;
        return *static_cast<S*>(it->second.get());
    }
    template <class S>
    void setService(std::shared_ptr<S> s) {
        services_[typeid(S)] = std::move(s);
    }

    // Runs a callback of a component, logging one line and going on when it throws.
    template <class F>
    void guarded(Component& c, const char* callback, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportCallbackError(c, callback, e);
        } catch (...) {
            reportCallbackError(c, callback, std::runtime_error("unknown exception"));
        }
    }
    void reportCallbackError(Component& c, const char* callback, const std::exception& e);

    // ---- internals used by GameObject, Transform and sequences
    void attachComponent(GameObject& go, std::unique_ptr<Component> c, const TypeInfo& type);
    void setActive(GameObject& go, bool active);
    void parentChanged(GameObject& go);
    void behaviourEnabledChanged(Behaviour& b);
    void setWait(SequenceRunner& r, WaitKind kind, double seconds, std::function<bool()> predicate);
    // A journal of the transforms that moved and the objects switched on or off, for a module
    // that keeps a copy of poses (physics) and would otherwise look at every one of them. Off
    // until a module asks for it; takeChangedTransforms hands the list over and starts a new
    // round. It returns false when the list overflowed: then everything must be looked at.
    void watchTransforms() { watchingTransforms_ = true; }
    bool takeChangedTransforms(std::vector<ObjectId>& out);
    // Lists t in the journal's current round, once. A transform stays dirty until it is read,
    // and a consumer reads what it finds listed, so the descendants of a moved transform are
    // listed when they first turn dirty.
    void noteTransformChanged(Transform& t) {
        if (!watchingTransforms_ || t.journalStamp_ == journalRound_) return;
        t.journalStamp_ = journalRound_;
        if (changedTransforms_.size() >= kMaxJournal)
            journalOverflowed_ = true;
        else
            changedTransforms_.push_back(t.id());
    }
    // The object's name or tag was assigned; `before` is what it was.
    void labelChanged(GameObject& go, ObjectLabel::Kind kind, std::string_view before);

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };

    void registerObject(Object& o);
    void releaseObject(Object& o);
    void refreshActive(GameObject& go, bool parentActive);
    void wake(Behaviour& b);
    void sleep(Behaviour& b);
    void startPending();
    template <class F>
    void runPhase(std::vector<Behaviour*>& list, const char* name, F&& call);
    void runInvokes();
    void addInvoke(const InvokeEntry& e);
    void takeDueInvokes(long frame);
    void resumeSequences(WaitKind kind);
    void resume(SequenceRunner& r);
    void reapSequences();
    void endSequencesOf(const GameObject& go);
    void physicsSteps();
    void deliverScreenSizeChange();
    void processDestructions();
    void destroyNow(GameObject& go);
    void destroyComponentNow(Component& c);
    void collect(GameObject& go, std::vector<GameObject*>& out) const;
    void compact();
    long joinFrameForNew() const;
    // The objects carrying `key` as name (or tag), in creation order, active or not.
    const ObjectIndex::List& labelled(ObjectLabel::Kind kind, std::string_view key) const;
    void indexRemove(GameObject& go);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<Behaviour*> behaviours_, startQueue_, update_, lateUpdate_, fixedUpdate_, gui_;
    std::vector<ObjectId> pendingDestroy_;
    bool needsCompaction_ = false;
    mutable ObjectIndex byName_, byTag_; // filled on first look-up of each key

    static constexpr size_t kMaxJournal = 1u << 16;
    bool watchingTransforms_ = false;
    bool journalOverflowed_ = false;
    unsigned journalRound_ = 1;
    std::vector<ObjectId> changedTransforms_;

    // Pending calls in the order they were made (so `order` grows along it), and the calls that
    // fell due in this frame, sorted by (due, order), while they run.
    std::vector<InvokeEntry> invokes_;
    std::vector<InvokeEntry> invokesDue_;
    double earliestDue_ = 0; // no pending call is due before this
    unsigned long long invokeOrder_ = 0;
    bool runningInvokes_ = false;

    std::vector<std::unique_ptr<SequenceRunner>> runners_;
    bool sequencesEnded_ = false; // some runner finished or was stopped and awaits reaping
    bool waitingForStep_ = false, waitingForEndOfFrame_ = false;
    unsigned long long nextSequenceId_ = 1;
    int resumeDepth_ = 0;

    std::vector<std::unique_ptr<WorldModule>> modules_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::function<bool(World&, const SceneRequest&)> sceneLoader_;
    SceneRequest pendingScene_;
    bool hasPendingScene_ = false;
    bool loadingScene_ = false;

    TimeState time_;
    int shownWidth_ = 0, shownHeight_ = 0, shownOrientation_ = -1; // the screen behaviours last saw
    long serial_ = 0;
    int batchDepth_ = 0;
    std::vector<GameObject*> batch_;
    // The children refreshActive walks, as they stood when it reached their parent: a stack shared
    // by every level of the walk, so that walking a loaded scene allocates nothing once it has grown.
    std::vector<Transform*> activeWalk_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    World* previous_ = nullptr;
};

template <class T>
std::vector<Ref<T>> World::findObjectsOfType() const {
    std::vector<Ref<T>> out;
    for (const auto& go : objects_) {
        if (go->template_ || !go->activeInHierarchy_ || go->world_ == nullptr) continue;
        for (const auto& c : go->components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
    }
    return out;
}

template <class T>
Ref<T> World::findObjectOfType() const {
    for (const auto& go : objects_) {
        if (go->template_ || !go->activeInHierarchy_) continue;
        for (const auto& c : go->components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
    }
    return {};
}

// The behaviours' face of object creation and destruction.
Ref<GameObject> Instantiate(const Ref<GameObject>& original);
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation);
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                            const Ref<Transform>& parent);
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                            bool keepWorld = false);
template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const Ref<T>& original, Vector3 position,
                                                            Quaternion rotation) {
    Ref<GameObject> copy = Instantiate(Ref<GameObject>(&original->gameObject()), position, rotation);
    return copy ? copy->GetComponent<T>() : Ref<T>();
}
void Destroy(const Ref<GameObject>& object, float delay = 0);
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
template <class T>
requires std::is_base_of_v<Component, T>
void Destroy(const Ref<T>& component, float delay = 0) {
    Destroy(static_cast<Component*>(component.get()), delay);
}
void DestroyImmediate(const Ref<GameObject>& object);
void DontDestroyOnLoad(const Ref<GameObject>& object);
template <class T>
std::vector<Ref<T>> FindObjectsOfType() {
    return World::require().findObjectsOfType<T>();
}
template <class T>
Ref<T> FindObjectOfType() {
    return World::require().findObjectOfType<T>();
}

} // namespace host
