/*
 * Runs a tree of game objects through a frame loop: it creates, copies, wakes, finds and destroys
 * them, and calls their behaviours phase by phase. Objects and components live in a slot table
 * addressed by index and generation, so an id held after destruction resolves to null. Creation
 * feeds the phase lists and the start queue, frame() walks these in a fixed order, and destruction
 * only marks things as removed until compact() frees them. That delay is what lets callbacks
 * create and destroy freely while lists are being walked. Work inside a batch postpones all
 * wake-up to the outermost endBatch(). The free functions at the end forward to whichever World is
 * current.
 */
#include "host/core/world.h"

#include "host/math/random.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "host/core/log.h"
#include "host/core/scheduler_types.h"
#include "host/core/screen.h"
#include "host/core/trace.h"
#include "host/math/random.h"

namespace host {
namespace {
World* currentWorld = nullptr;
// Shared by every World in the process, so ids issued by successive Worlds differ in generation
// even when they reuse the same slot index.
std::atomic<uint32_t> nextGeneration{1};

uint32_t newGeneration() {
    uint32_t g = nextGeneration.fetch_add(1);
    // Generation 0 marks an empty slot, so when the 32-bit counter wraps, the 0 is skipped and the
    // next value is taken.
    if (g == 0) g = nextGeneration.fetch_add(1);
    return g;
}
} // namespace

// With no current World every id resolves to null, just like the id of a destroyed object.
Object* resolveObject(ObjectId id) { return currentWorld ? currentWorld->resolve(id) : nullptr; }
ObjectId idOf(const Object* object) { return object ? object->id() : ObjectId{}; }
void throwMissingReference(const std::type_info& type) {
    throw MissingReference("MissingReference: the referenced " + demangledName(type) +
                           " is missing or destroyed");
}

World::World() {
    // Worlds nest: the destructor puts this one back as current.
    previous_ = currentWorld;
    currentWorld = this;
    slots_.push_back({}); // index 0 is never used, so a zero id is always empty
    TypeRegistry::instance().resetStatics();
    Random::InitState(0); // a new World is a new run; the app reseeds it from --seed
    // The clock looks up currentWorld on each call instead of capturing this, so it follows
    // makeCurrent() and yields a default Clock once no World is left.
    trace::setClock([] {
        World* w = currentWorld;
        return w ? trace::Clock{w->time_.frameCount, w->time_.time} : trace::Clock{};
    });
}

World::~World() {
    // Destroy without callbacks: the run is over.
    for (auto& go : objects_)
        go->world_ = nullptr;
    // Sequence frames are destroyed first, while the modules and objects their locals may refer to
    // still exist.
    for (auto& r : runners_)
        if (r->root) r->root.destroy();
    runners_.clear();
    modules_.clear();
    objects_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    // Only the current World restores its predecessor; one that was already replaced through
    // makeCurrent() leaves the pointer alone.
    if (currentWorld == this) currentWorld = previous_;
}

World* World::current() { return currentWorld; }

World& World::require() {
    if (!currentWorld) throw MissingReference("no World is current");
    return *currentWorld;
}

void World::makeCurrent() { currentWorld = this; }

// ---------------------------------------------------------------- objects

void World::registerObject(Object& o) {
    // Takes the most recently freed slot, or grows the table. A reused slot gets a fresh
    // generation: if slot 5 was held with generation 12 and is reissued with 40, an old id {5, 12}
    // no longer matches in resolve().
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    uint32_t gen = newGeneration();
    slots_[index] = {&o, gen};
    o.id_ = {index, gen};
}

void World::releaseObject(Object& o) {
    if (!o.id_) return;
    Slot& s = slots_[o.id_.index];
    // The object keeps its id after release, so this check makes a second release harmless: by
    // then the slot is empty or belongs to another object, and the index must not enter freeSlots_
    // twice.
    if (s.object == &o) {
        s = {};
        freeSlots_.push_back(o.id_.index);
    }
}

// Gives the first frame whose phases may call a new behaviour. One made in Update of frame 7 gets
// 8 and sits out the rest of frame 7; one made by the scene load that opens frame 7 gets 7,
// because frame() has already advanced the counter.
long World::joinFrameForNew() const {
    // Objects made while a scene loads at the start of a frame take part in that frame.
    if (loadingScene_ && inFrame_) return time_.frameCount;
    return time_.frameCount + 1;
}

GameObject& World::createObject(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    go->name = std::move(name);
    go->world_ = this;
    go->serial_ = ++serial_;
    registerObject(*go);
    GameObject& ref = *go;
    objects_.push_back(std::move(go));
    // The Transform is attached first and so is always component 0. instantiate() relies on this
    // when it starts its component loops at index 1.
    auto t = TypeRegistry::instance().ensure<Transform>().create();
    ref.transform_ = static_cast<Transform*>(t.get());
    attachComponent(ref, std::move(t), TypeRegistry::instance().ensure<Transform>());
    byName_.added(ref, ref.name);
    byTag_.added(ref, ref.tag);
    // In a batch the object stays inactive and is only queued. Otherwise it is activated at once
    // as a root, since it has no parent yet.
    if (batchDepth_ > 0) {
        batch_.push_back(&ref);
        ref.inBatch_ = true;
    } else {
        refreshActive(ref, true);
    }
    return ref;
}

// Takes ownership of the component, gives it an id and, for a behaviour, enters it in the start
// queue and in the list of each phase its type declares. The lists hold raw pointers, so the
// component may be freed only after compact() has purged them.
void World::attachComponent(GameObject& go, std::unique_ptr<Component> c, const TypeInfo& type) {
    Component& comp = *c;
    comp.gameObject_ = &go;
    comp.type_ = &type;
    registerObject(comp);
    go.components_.push_back(std::move(c));
    if (!type.isBehaviour) return;
    auto& b = static_cast<Behaviour&>(comp);
    b.phases_ = type.phases;
    b.joinFrame_ = joinFrameForNew();
    behaviours_.push_back(&b);
    startQueue_.push_back(&b);
    if (b.phases_ & PhaseUpdate) update_.push_back(&b);
    if (b.phases_ & PhaseLateUpdate) lateUpdate_.push_back(&b);
    if (b.phases_ & PhaseFixedUpdate) fixedUpdate_.push_back(&b);
    if (b.phases_ & PhaseGUI) gui_.push_back(&b);
    // On an inactive object, or in a batch, the wake-up is left to refreshActive(), which reaches
    // the component when the object becomes active.
    if (go.activeInHierarchy_ && batchDepth_ == 0) wake(b);
}

void World::forEachObject(const std::function<void(GameObject&)>& visit) const {
    // The count is taken up front so objects created by the visitor are not visited, and access is
    // by index because such a creation can reallocate objects_. Destroyed objects stay in the list
    // with a null world_ until compact(), hence the skip.
    size_t n = objects_.size();
    for (size_t i = 0; i < n && i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go->template_ || go->world_ == nullptr) continue;
        visit(*go);
    }
}

size_t World::objectCount() const {
    size_t n = 0;
    for (const auto& go : objects_)
        if (!go->template_ && go->world_) ++n;
    return n;
}

// Answers from the index when the key is known, and otherwise scans all objects once and stores
// the result, even an empty one. Templates and inactive objects are included, so callers must
// filter them.
const ObjectIndex::List& World::labelled(ObjectLabel::Kind kind, std::string_view key) const {
    ObjectIndex& index = kind == ObjectLabel::Kind::Name ? byName_ : byTag_;
    if (const ObjectIndex::List* list = index.find(key)) return *list;
    ObjectIndex::List found;
    for (const auto& go : objects_) {
        if (go->world_ == nullptr) continue;
        if ((kind == ObjectLabel::Kind::Name ? go->name : go->tag) == key) found.push_back(go.get());
    }
    return index.build(key, std::move(found));
}

void World::labelChanged(GameObject& go, ObjectLabel::Kind kind, std::string_view before) {
    ObjectIndex& index = kind == ObjectLabel::Kind::Name ? byName_ : byTag_;
    index.removed(go, before);
    index.added(go, kind == ObjectLabel::Kind::Name ? go.name : go.tag);
}

bool World::takeChangedTransforms(std::vector<ObjectId>& out) {
    out.clear();
    // The swap hands over the list and leaves the caller's emptied vector behind as the next
    // journal, so the two buffers trade places instead of being reallocated.
    out.swap(changedTransforms_);
    const bool complete = !journalOverflowed_;
    journalOverflowed_ = false;
    // A new round makes every earlier stamp stale, so each transform can be listed again.
    if (++journalRound_ == 0) journalRound_ = 1; // 0 is what a new transform holds
    return complete;
}

void World::indexRemove(GameObject& go) {
    byName_.removed(go, go.name);
    byTag_.removed(go, go.tag);
}

GameObject* World::find(std::string_view name) const {
    // A path ("Rig/Camera") names a root object and then descendants.
    auto slash = name.find('/');
    std::string_view first = slash == std::string_view::npos ? name : name.substr(0, slash);
    for (GameObject* go : labelled(ObjectLabel::Kind::Name, first)) {
        if (!go->activeInHierarchy_ || go->template_) continue;
        if (slash == std::string_view::npos) return go;
        // For "Rig/Camera" the first part is "Rig" and the rest "Camera". Only a "Rig" without a
        // parent may start a path, and if one lacks an active "Camera" the search goes on to the
        // next object of that name.
        if (go->transform_->parent()) continue;
        Transform* t = go->transform_->Find(name.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (GameObject* go : labelled(ObjectLabel::Kind::Tag, tag))
        if (go->activeInHierarchy_ && !go->template_) return go;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* go : labelled(ObjectLabel::Kind::Tag, tag))
        if (go->activeInHierarchy_ && !go->template_) out.push_back(go);
    return out;
}

// ---------------------------------------------------------------- activity and lifecycle

void World::wake(Behaviour& b) {
    if (b.removed_) return;
    if (!b.awoken_) {
        b.awoken_ = true;
        guarded(b, "Awake", [&] { b.Awake(); });
    }
    // Everything is tested again here because Awake may have disabled, deactivated or destroyed
    // the behaviour.
    if (b.enabled_ && !b.live_ && b.gameObject_->activeInHierarchy_ && !b.removed_) {
        b.live_ = true;
        guarded(b, "OnEnable", [&] { b.OnEnable(); });
    }
}

// The counterpart of wake(): OnDisable runs only if OnEnable was due before it, so the two stay
// paired.
void World::sleep(Behaviour& b) {
    if (!b.live_) return;
    b.live_ = false;
    guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

// Recomputes whether go is active from its parent's state and its own flags, runs the matching
// callbacks on a change, then does the same for the children. The children are visited even when
// go itself did not change; those already in line do nothing.
void World::refreshActive(GameObject& go, bool parentActive) {
    bool now = parentActive && go.activeSelf_ && !go.template_ && go.world_;
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        // Caches of poses look again at an object switched on or off, as at one that moved.
        ++Transform::changes_;
        noteTransformChanged(*go.transform_);
        // Indexed with the size read anew, since a callback may add components. One added by Awake
        // is woken in attachComponent(), and the second wake() from this loop then has no effect.
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component* c = go.components_[i].get();
            if (!c->type_->isBehaviour || c->removed_) continue;
            auto& b = static_cast<Behaviour&>(*c);
            if (now)
                wake(b);
            else
                sleep(b);
        }
        if (!now) endSequencesOf(go);
    }
    // The callbacks above and below may reparent or make objects: walk the children as they are
    // now. Deeper levels push theirs above ours and take them off again before returning. A child
    // moved elsewhere meanwhile was brought in line with its new parent when it moved.
    const std::vector<Transform*>& children = go.transform_->children();
    if (children.empty()) return;
    const size_t first = activeWalk_.size();
    activeWalk_.insert(activeWalk_.end(), children.begin(), children.end());
    const size_t last = activeWalk_.size();
    // Elements are reached by index because deeper levels may reallocate activeWalk_.
    for (size_t i = first; i < last; ++i)
        if (activeWalk_[i]->parent() == go.transform_)
            refreshActive(activeWalk_[i]->gameObject(), go.activeInHierarchy_);
    activeWalk_.resize(first);
}

void World::setActive(GameObject& go, bool active) {
    if (go.activeSelf_ == active) return;
    go.activeSelf_ = active;
    Transform* p = go.transform_->parent();
    // An object whose root is still in the batch only records its flag; endBatch() works out the
    // resulting activity. Existing hierarchies change at once even while a batch is open.
    if (batchDepth_ > 0 && go.transform_->root().gameObject().inBatch_) return;
    refreshActive(go, p ? p->gameObject().activeInHierarchy_ : true);
}

void World::parentChanged(GameObject& go) {
    // Objects move to their parents while a batch is built, and waking them on each move would run
    // Awake before the hierarchy is complete.
    if (batchDepth_ > 0) return;
    Transform* p = go.transform_->parent();
    refreshActive(go, p ? p->gameObject().activeInHierarchy_ : true);
}

void World::behaviourEnabledChanged(Behaviour& b) {
    if (!b.gameObject_->activeInHierarchy_ || b.removed_) return;
    if (b.enabled_)
        wake(b);
    else
        sleep(b);
}

void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
    // Batches nest: only the end of the outermost one wakes anything, so an instantiate() during a
    // scene build leaves its copies asleep until the scene is done.
    if (--batchDepth_ > 0) return;
    std::vector<GameObject*> batch;
    batch.swap(batch_);
    // Wake roots only; refreshActive walks their hierarchies. The batch's own flags tell which
    // parents belong to it, since the wake-up below may make new objects.
    std::vector<char> parentInBatch(batch.size(), 0);
    for (size_t i = 0; i < batch.size(); ++i) {
        Transform* p = batch[i]->transform_->parent();
        // Recorded for the whole batch before any flag is cleared or callback runs, because both
        // would change the answer.
        parentInBatch[i] = p && p->gameObject().inBatch_;
    }
    for (GameObject* go : batch)
        go->inBatch_ = false;
    for (size_t i = 0; i < batch.size(); ++i) {
        GameObject* go = batch[i];
        // A wake-up earlier in this loop may have destroyed this object.
        if (go->world_ == nullptr) continue;
        Transform* p = go->transform_->parent();
        if (parentInBatch[i]) continue;
        go->activeInHierarchy_ = false;
        refreshActive(*go, p ? p->gameObject().activeInHierarchy_ : true);
    }
}

void World::makeTemplate(GameObject& root) {
    // Sets the flags directly, so no OnDisable runs. From then on refreshActive() keeps these
    // objects inactive whatever their own flag or their parent says.
    std::vector<GameObject*> all;
    collect(root, all);
    for (GameObject* go : all) {
        go->template_ = true;
        go->activeInHierarchy_ = false;
    }
}

void World::collect(GameObject& go, std::vector<GameObject*>& out) const {
    // Parents come before their descendants, and the starting object is always first.
    out.push_back(&go);
    for (Transform* child : go.transform_->children())
        collect(child->gameObject(), out);
}

// ---------------------------------------------------------------- instantiate

namespace {
struct IdMap : CopyRemap {
    std::unordered_map<ObjectId, ObjectId> map_;
    ObjectId map(ObjectId original) const override {
        auto it = map_.find(original);
        // An id outside the copied hierarchy maps to itself, so the copy goes on referring to the
        // same outside object as the original.
        return it == map_.end() ? original : it->second;
    }
};
} // namespace

GameObject& World::instantiate(GameObject& original, const Vector3* position, const Quaternion* rotation,
                               Transform* parent, bool keepWorld) {
    std::vector<GameObject*> sources;
    // The hierarchy is listed before anything is created, so copying an object under itself does
    // not copy the copy.
    collect(original, sources);
    IdMap remap;
    remap.map_.reserve(sources.size() * 4);
    std::vector<GameObject*> copies;
    copies.reserve(sources.size());

    // The batch holds back Awake and OnEnable until components, fields, parent and pose are all in
    // place.
    beginBatch();
    for (GameObject* src : sources) {
        GameObject& dst = createObject(src == &original ? src->name + "(Clone)" : src->name);
        dst.tag = src->tag;
        dst.layer = src->layer;
        // The template flag is not carried over, which is why a copy of a template can become
        // active.
        dst.activeSelf_ = src->activeSelf_;
        remap.map_[src->id()] = dst.id();
        remap.map_[src->transform_->id()] = dst.transform_->id();
        copies.push_back(&dst);
    }
    for (size_t i = 0; i < sources.size(); ++i) {
        GameObject& src = *sources[i];
        GameObject& dst = *copies[i];
        if (i > 0) {
            // Below the root every source's parent is itself a source, and all copies exist by
            // now, so the lookup finds the copied parent.
            GameObject& parentCopy =
                *static_cast<GameObject*>(resolve(remap.map(src.transform_->parent()->gameObject().id())));
            dst.transform_->SetParent(parentCopy.transform_, false);
        }
        dst.transform_->setLocalPosition(src.transform_->localPosition());
        dst.transform_->setLocalRotation(src.transform_->localRotation());
        dst.transform_->setLocalScale(src.transform_->localScale());
        for (size_t k = 1; k < src.components_.size(); ++k) {
            Component& sc = *src.components_[k];
            if (sc.removed_ || !sc.type_->create) continue;
            attachComponent(dst, sc.type_->create(), *sc.type_);
            Component& dc = *dst.components_.back();
            // The field is written directly rather than through behaviourEnabledChanged(); the
            // flag takes effect when the batch wakes the copy.
            if (sc.type_->isBehaviour)
                static_cast<Behaviour&>(dc).enabled_ = static_cast<Behaviour&>(sc).enabled_;
            remap.map_[sc.id()] = dc.id();
        }
    }
    // Fields are copied once every copy exists, so references inside the hierarchy remap.
    for (size_t i = 0; i < sources.size(); ++i) {
        GameObject& src = *sources[i];
        GameObject& dst = *copies[i];
        // d counts the copy's components and must advance by the same skip rule as the loop that
        // attached them. With a Transform, A, a removed B and C in the source, C is component 3
        // there but component 2 in the copy.
        size_t d = 1;
        for (size_t k = 1; k < src.components_.size(); ++k) {
            Component& sc = *src.components_[k];
            if (sc.removed_ || !sc.type_->create) continue;
            Component& dc = *dst.components_[d++];
            for (const FieldInfo& f : sc.type_->fields)
                f.copy(sc, dc, remap);
        }
    }
    GameObject& root = *copies.front();
    // The parent is set without keeping the world pose, so the copied local pose applies relative
    // to it unless one of the assignments below replaces it with a world-space pose.
    if (parent) root.transform_->SetParent(parent, false);
    if (position || rotation) {
        if (position) root.transform_->setPosition(*position);
        if (rotation) root.transform_->setRotation(*rotation);
    } else if (parent && keepWorld) {
        root.transform_->setPosition(original.transform_->position());
        root.transform_->setRotation(original.transform_->rotation());
    }
    endBatch();
    return root;
}

// ---------------------------------------------------------------- destruction

void World::destroy(GameObject& object, float delay) {
    if (object.world_ == nullptr) return;
    double at = time_.time + std::max(0.0f, delay);
    // A negative destroyAt_ means nothing is scheduled, so the id is queued just once. The
    // earliest time wins: a request for time 15 followed by one for 13 ends at 13, and a later one
    // for 20 changes nothing.
    if (object.destroyAt_ < 0) pendingDestroy_.push_back(object.id());
    if (object.destroyAt_ < 0 || at < object.destroyAt_) object.destroyAt_ = at;
    // Without a delay the hierarchy is marked right away, which makes runPhase() and
    // startPending() pass over it for the rest of the frame although it still exists. Modules hear
    // componentRemoved() now and again at the real removal, so they must accept repeats.
    if (delay <= 0) {
        std::vector<GameObject*> all;
        collect(object, all);
        for (GameObject* go : all) {
            go->destroying_ = true;
            for (auto& c : go->components_) {
                c->destroying_ = true;
                for (size_t m = 0; m < modules_.size(); ++m)
                    modules_[m]->componentRemoved(*c);
            }
        }
    }
}

void World::destroy(Component& component, float delay) {
    if (component.removed_) return;
    if (component.type_->isTransform) {
        log::errorf("Destroy: the Transform of '{}' cannot be destroyed; destroy the object instead",
                    component.gameObject_->name);
        return;
    }
    double at = time_.time + std::max(0.0f, delay);
    if (component.destroyAt_ < 0) pendingDestroy_.push_back(component.id());
    if (component.destroyAt_ < 0 || at < component.destroyAt_) component.destroyAt_ = at;
    if (delay <= 0 && !component.destroying_) {
        component.destroying_ = true;
        for (size_t m = 0; m < modules_.size(); ++m)
            modules_[m]->componentRemoved(component);
    }
}

void World::destroyImmediate(GameObject& object) { destroyNow(object); }

void World::destroyImmediate(Component& component) {
    // A Transform goes only with its object, since other code dereferences transform_ without a
    // check.
    if (component.type_->isTransform) return;
    destroyComponentNow(component);
}

void World::dontDestroyOnLoad(GameObject& object) {
    // The flag goes on the root because unloadScene() looks only at roots, so the whole hierarchy
    // is kept.
    object.transform_->root().gameObject().keepOnLoad_ = true;
}

void World::processDestructions() {
    // The size is read on each turn, so an object that an OnDestroy queues for immediate
    // destruction goes in this same pass. Ids are stored rather than pointers because an entry's
    // target may already have gone with its parent.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* o = resolve(pendingDestroy_[i]);
        if (!o) {
            pendingDestroy_[i] = {};
            continue;
        }
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            if (go->destroyAt_ <= time_.time) {
                // The entry is cleared before the call, since callbacks may append to
                // pendingDestroy_ and move its storage.
                pendingDestroy_[i] = {};
                destroyNow(*go);
            }
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            if (c->destroyAt_ <= time_.time) {
                pendingDestroy_[i] = {};
                destroyComponentNow(*c);
            }
        }
    }
    std::erase_if(pendingDestroy_, [](ObjectId id) { return !id; });
}

void World::destroyComponentNow(Component& c) {
    if (c.removed_) return;
    if (c.type_->isBehaviour) {
        auto& b = static_cast<Behaviour&>(c);
        // OnDisable comes before OnDestroy, and both run while the component still has its id and
        // its place on the object. OnDestroy is skipped for a behaviour that never had its Awake.
        sleep(b);
        if (b.awoken_) guarded(b, "OnDestroy", [&] { b.OnDestroy(); });
        stopSequences(b, {});
    }
    c.removed_ = true;
    for (size_t m = 0; m < modules_.size(); ++m) // modules made on first use may join mid-loop
        modules_[m]->componentRemoved(c);
    c.onRemoved();
    releaseObject(c);
    GameObject& go = *c.gameObject_;
    auto it =
        std::find_if(go.components_.begin(), go.components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it != go.components_.end()) {
        // Ownership moves to the graveyard instead of ending here: the phase lists still point at
        // the component, and it may be the one whose callback is running.
        componentGraveyard_.push_back(std::move(*it));
        go.components_.erase(it);
    }
    needsCompaction_ = true;
}

// Works in passes over the whole hierarchy rather than object by object: all OnDisable calls, then
// the end of sequences, then all OnDestroy calls, then removal. Thus a callback can still resolve
// any other member of the hierarchy, whatever its position.
void World::destroyNow(GameObject& root) {
    if (root.world_ == nullptr) return;
    std::vector<GameObject*> all;
    collect(root, all);
    for (GameObject* go : all) {
        go->destroying_ = true;
        for (auto& c : go->components_)
            c->destroying_ = true;
    }
    for (GameObject* go : all)
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->type_->isBehaviour) sleep(static_cast<Behaviour&>(*c));
        }
    for (GameObject* go : all) {
        go->activeInHierarchy_ = false;
        endSequencesOf(*go);
    }
    for (GameObject* go : all)
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->type_->isBehaviour) {
                auto& b = static_cast<Behaviour&>(*c);
                if (b.awoken_) guarded(b, "OnDestroy", [&] { b.OnDestroy(); });
            }
        }
    for (GameObject* go : all)
        for (auto& c : go->components_) {
            if (c->removed_) continue;
            c->removed_ = true;
            for (size_t m = 0; m < modules_.size(); ++m)
                modules_[m]->componentRemoved(*c);
            c->onRemoved();
        }
    root.transform_->SetParent(nullptr, false);
    for (GameObject* go : all) {
        for (auto& c : go->components_)
            releaseObject(*c);
        releaseObject(*go);
        indexRemove(*go);
        // A null world_ marks the object as destroyed for every loop over objects_ while its
        // memory lasts until compact().
        go->world_ = nullptr;
    }
    needsCompaction_ = true;
}

// Frees what was destroyed. It must not run while a phase or another loop is walking these lists,
// so the frame loop calls it after all callbacks and after the scene load at the start.
void World::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    auto gone = [](Behaviour* b) { return b->removed_; };
    std::erase_if(behaviours_, gone);
    std::erase_if(startQueue_, gone);
    std::erase_if(update_, gone);
    std::erase_if(lateUpdate_, gone);
    std::erase_if(fixedUpdate_, gone);
    std::erase_if(gui_, gone);
    // Dead objects are moved out and the gaps closed before anything is freed, so destructors run
    // when the lists no longer refer to them.
    for (auto& go : objects_)
        if (go->world_ == nullptr) graveyard_.push_back(std::move(go));
    std::erase_if(objects_, [](auto& p) { return p == nullptr; });
    graveyard_.clear();
    componentGraveyard_.clear();
}

// ---------------------------------------------------------------- the frame loop

template <class F>
void World::runPhase(std::vector<Behaviour*>& list, const char* name, F&& call) {
    const long frame = time_.frameCount;
    // The length is fixed at the start, so behaviours added by a callback wait for a later pass.
    // The conditions are tested just before each call, so disabling or destroying a behaviour
    // takes effect within the same pass.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b->started_ || b->destroying_ || !b->enabled_ || !b->gameObject_->activeInHierarchy_ ||
            b->joinFrame_ > frame)
            continue;
        guarded(*b, name, [&] { call(*b); });
    }
}

void World::startPending() {
    if (startQueue_.empty()) return;
    const long frame = time_.frameCount;
    std::vector<Behaviour*> due;
    std::vector<Behaviour*> waiting;
    for (Behaviour* b : startQueue_) {
        if (b->removed_ || b->started_) continue;
        if (b->joinFrame_ <= frame && b->enabled_ && b->gameObject_->activeInHierarchy_ && !b->destroying_)
            due.push_back(b);
        else
            waiting.push_back(b);
    }
    // The queue is replaced before any Start runs, because Start may create behaviours that are
    // pushed onto it.
    startQueue_.swap(waiting);
    for (Behaviour* b : due) {
        // An earlier Start in this loop may have destroyed this one.
        if (b->removed_ || b->destroying_) continue;
        b->started_ = true;
        guarded(*b, "Start", [&] { b->Start(); });
    }
}

void World::physicsSteps() {
    TimeState& t = time_;
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    const double step = t.fixedDeltaTime;
    // Uses up the accumulated time in whole steps. With 0.05 s gathered and a step of 0.02, two
    // steps run and 0.01 carries over. The small tolerance keeps rounding from postponing a step
    // that is due, and a step of zero or less runs nothing instead of looping forever.
    while (step > 0 && t.fixedAccumulator + 1e-9 >= step) {
        if (steps == t.maxPhysicsStepsPerFrame) {
            t.fixedAccumulator = 0; // too far behind: drop the rest
            break;
        }
        t.fixedAccumulator -= step;
        t.fixedTime += step;
        ++t.physicsStepCount;
        ++steps;
        t.inFixedStep = true;
        // Start must come before the first FixedUpdate; on frames without a physics step, frame()
        // makes this call before Update instead.
        if (steps == 1) startPending();
        runPhase(fixedUpdate_, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
        for (size_t m = 0; m < modules_.size(); ++m)
            modules_[m]->physicsStep(float(step));
        resumeSequences(WaitKind::PhysicsStep);
        t.inFixedStep = false;
    }
}

void World::frame(double frameTime) {
    TimeState& t = time_;
    // Must be set before the scene load, or joinFrameForNew() would make the loaded objects wait a
    // frame.
    inFrame_ = true;
    ++t.frameCount;
    applyPendingScene();

    double real = std::max(0.0, frameTime);
    // With a frame of 0.5 s, a maximum of 0.1 and a time scale of 0.5, unscaledDeltaTime is 0.1
    // and deltaTime 0.05, while realtime still advances by the full 0.5.
    double capped = std::min(real, double(t.maximumDeltaTime));
    t.unscaledDeltaTime = float(capped);
    t.deltaTime = float(capped * t.timeScale);
    // A running average seeded by the first frame: from 0.010, a frame of 0.020 gives 0.012.
    t.smoothDeltaTime = t.frameCount <= 1 ? t.deltaTime : t.smoothDeltaTime * 0.8f + t.deltaTime * 0.2f;
    t.time += t.deltaTime;
    t.unscaledTime += capped;
    t.realtime += real;

    for (size_t m = 0; m < modules_.size(); ++m) // modules made on first use may join mid-loop
        modules_[m]->input();
    deliverScreenSizeChange();
    physicsSteps();

    startPending();
    runPhase(update_, "Update", [](Behaviour& b) { b.Update(); });
    runInvokes();
    resumeSequences(WaitKind::NextFrame);
    for (size_t m = 0; m < modules_.size(); ++m) // modules made on first use may join mid-loop
        modules_[m]->animate();
    runPhase(lateUpdate_, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
    for (size_t m = 0; m < modules_.size(); ++m) // modules made on first use may join mid-loop
        modules_[m]->afterLateUpdate();

    for (size_t m = 0; m < modules_.size(); ++m) // modules made on first use may join mid-loop
        modules_[m]->render();
    bool guiDone = false;
    for (size_t m = 0; m < modules_.size(); ++m)
        guiDone = modules_[m]->gui() || guiDone;
    if (!guiDone) guiPass();

    resumeSequences(WaitKind::EndOfFrame);
    // Destruction comes after every callback phase, so an object destroyed during the frame stays
    // resolvable until here; compact() then frees it.
    processDestructions();
    reapSequences();
    compact();
    for (size_t m = 0; m < modules_.size(); ++m) // modules made on first use may join mid-loop
        modules_[m]->endFrame();
    inFrame_ = false;
}

void World::deliverScreenSizeChange() {
    const ScreenState& s = service<ScreenState>();
    int orientation = int(s.orientation);
    if (s.width == shownWidth_ && s.height == shownHeight_ && orientation == shownOrientation_) return;
    bool first = shownOrientation_ < 0; // behaviours lay themselves out from the first size anyway
    // Stored before the callbacks so that the new size is reported just once.
    shownWidth_ = s.width, shownHeight_ = s.height, shownOrientation_ = orientation;
    if (first) return;
    for (size_t i = 0; i < behaviours_.size(); ++i) { // a callback may create or destroy objects
        Behaviour* b = behaviours_[i];
        if (b->removed_ || !b->live_ || b->gameObject_->template_) continue;
        guarded(*b, "OnScreenSizeChanged", [&] { b->OnScreenSizeChanged(); });
    }
}

void World::guiPass(const std::function<void(Behaviour&)>& beforeEach) {
    runPhase(gui_, "OnGUI", [&](Behaviour& b) {
        if (beforeEach) beforeEach(b);
        b.OnGUI();
    });
}

void World::quit() {
    if (quitDone_) return;
    // Set first, so a callback that calls quit() again does not start a second round.
    quitDone_ = true;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // Disabled and inactive behaviours are told too, as long as their Awake has run.
        if (b->removed_ || !b->awoken_ || b->gameObject_->template_) continue;
        guarded(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    }
    trace::emit("quit");
}

void World::reportCallbackError(Component& c, const char* callback, const std::exception& e) {
    log::errorf("{} in {}.{} on '{}'", e.what(), c.type_ ? c.type_->name : "?", callback,
                c.gameObject_ ? c.gameObject_->name : "?");
}

// ---------------------------------------------------------------- scenes

void World::unloadScene() {
    for (size_t m = 0; m < modules_.size(); ++m) // modules made on first use may join mid-loop
        modules_[m]->sceneUnloading();
    // Roots are gathered first because destroyNow() runs callbacks that may add to objects_. If a
    // callback destroys a later root, destroyNow() returns at once for it.
    std::vector<GameObject*> roots;
    for (const auto& go : objects_)
        if (go->world_ && !go->template_ && !go->keepOnLoad_ && go->transform_->parent() == nullptr)
            roots.push_back(go.get());
    for (GameObject* go : roots)
        destroyNow(*go);
    // Delayed destructions of objects that went with the scene are dropped; those of kept objects
    // stay scheduled.
    std::erase_if(pendingDestroy_, [this](ObjectId id) { return resolve(id) == nullptr; });
}

void World::applyPendingScene() {
    if (!hasPendingScene_) return;
    // The request is taken out before the loader runs, so one made during the load is kept for the
    // next call instead of being overwritten.
    SceneRequest request = std::move(pendingScene_);
    hasPendingScene_ = false;
    if (!sceneLoader_) {
        log::error("a scene load was asked for, but no scene list is loaded");
        return;
    }
    loadingScene_ = true;
    bool ok = sceneLoader_(*this, request);
    loadingScene_ = false;
    if (ok) {
        time_.levelLoadTime = time_.time;
        for (size_t m = 0; m < modules_.size(); ++m)
            modules_[m]->sceneLoaded();
    }
    // Runs after a failed load too, since the loader may already have unloaded the old scene.
    compact();
}

// ---------------------------------------------------------------- the behaviours' statics

namespace {
World& world() { return World::require(); }
} // namespace

Ref<GameObject> Instantiate(const Ref<GameObject>& original) {
    return Ref<GameObject>(&world().instantiate(original.require()));
}
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation) {
    return Ref<GameObject>(&world().instantiate(original.require(), &position, &rotation));
}
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                            const Ref<Transform>& parent) {
    // An empty parent reference yields null here, and the copy is then placed as a root.
    return Ref<GameObject>(&world().instantiate(original.require(), &position, &rotation, parent.get()));
}
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent, bool keepWorld) {
    return Ref<GameObject>(
        &world().instantiate(original.require(), nullptr, nullptr, parent.get(), keepWorld));
}
void Destroy(const Ref<GameObject>& object, float delay) {
    // An empty or dead reference is ignored, and then no current World is needed either.
    if (GameObject* go = object.get()) world().destroy(*go, delay);
}
void Destroy(GameObject* object, float delay) {
    if (object) world().destroy(*object, delay);
}
void Destroy(Component* component, float delay) {
    if (component) world().destroy(*component, delay);
}
void DestroyImmediate(const Ref<GameObject>& object) {
    if (GameObject* go = object.get()) world().destroyImmediate(*go);
}
void DontDestroyOnLoad(const Ref<GameObject>& object) {
    if (GameObject* go = object.get()) world().dontDestroyOnLoad(*go);
}

} // namespace host
