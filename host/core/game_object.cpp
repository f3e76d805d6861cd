/*
 * Implements scene objects and their behaviours mostly by handing work to the World that owns the
 * object: creation, activation, lookups, timed calls and coroutines. Message sending is done here,
 * by walking components and the transform hierarchy and calling methods found by name. Called
 * methods may change or destroy the very objects being walked, so the loops hold Refs and look at
 * world_ again after a call, as it becomes null once an object is destroyed immediately.
 */
#include "host/core/game_object.h"

#include "host/core/log.h"
#include "host/core/world.h"

namespace host {

GameObject& GameObject::Create(std::string name) { return World::require().createObject(std::move(name)); }

void GameObject::SetActive(bool active) {
    if (world_) world_->setActive(*this, active);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        log::errorf("AddComponent: the type {} cannot be made", type.name);
        return nullptr;
    }
    // An object has exactly one Transform, so asking for another returns the existing one.
    if (type.isTransform) return transform_;
    // The World takes ownership of the new component. The return below relies on that component
    // being last in components_ when attachComponent comes back.
    world_->attachComponent(*this, type.create(), type);
    return components_.back().get();
}

// Compares the component's own type name, so a base class name does not find a derived component,
// unlike the template form, which uses dynamic_cast. The first match wins.
Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->removed_ && c->type_->name == typeName) return c.get();
    return nullptr;
}

int GameObject::deliverMessage(const std::string& method, const Value& arg) {
    int receivers = 0;
    // Uses an index and rereads size() each time because a receiver may add components: that can
    // reallocate the vector, which would invalidate iterators, and appended components are then
    // visited as well.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // The isBehaviour test is what makes the static_cast to Behaviour below valid.
        if (c->removed_ || !c->type_->isBehaviour) continue;
        const MethodInfo* m = c->type_->method(method);
        if (!m) continue;
        // Counted before the call, so the result is the number of behaviours that have the method,
        // whatever the call does.
        ++receivers;
        world_->callMethod(static_cast<Behaviour&>(*c), *m, arg, method.c_str());
        if (!world_) break; // destroyed immediately by the receiver
    }
    return receivers;
}

namespace {
void reportNoReceiver(const GameObject& go, std::string_view method) {
    log::errorf("SendMessage {} has no receiver on '{}'", method, go.name);
}
} // namespace

void GameObject::SendMessage(std::string_view method, const Value& arg, SendMessageOptions options) {
    if (!world_) return;
    // An inactive object delivers nothing and leaves n at 0, so with RequireReceiver it is
    // reported just like an object lacking the method.
    int n = activeInHierarchy_ ? deliverMessage(std::string(method), arg) : 0;
    if (n == 0 && options == SendMessageOptions::RequireReceiver) reportNoReceiver(*this, method);
}

void GameObject::BroadcastMessage(std::string_view method, const Value& arg, SendMessageOptions options) {
    if (!world_) return;
    std::string name(method);
    int n = 0;
    // A stack of Refs for a depth-first walk, parents before children. Refs are used because a
    // receiver may destroy objects that are still waiting here.
    std::vector<Ref<GameObject>> pending{Ref<GameObject>(this)};
    while (!pending.empty()) {
        Ref<GameObject> next = pending.back();
        pending.pop_back();
        GameObject* go = next.get();
        // Skipping an inactive object also skips its descendants, since its children are never
        // pushed.
        if (!go || !go->activeInHierarchy_) continue;
        n += go->deliverMessage(name, arg);
        // The receiver may have destroyed this object, so the Ref is tested again before go is
        // used for its children.
        if (!next) continue;
        const auto& children = go->transform_->children();
        // Pushed in reverse so the first child is popped first: for children A and B the stack
        // gets B, then A, and A's whole subtree is served before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(&(*it)->gameObject());
    }
    if (n == 0 && options == SendMessageOptions::RequireReceiver) reportNoReceiver(*this, method);
}

void GameObject::SendMessageUpwards(std::string_view method, const Value& arg, SendMessageOptions options) {
    if (!world_) return;
    std::string name(method);
    int n = 0;
    Ref<GameObject> at(this);
    while (GameObject* go = at.get()) {
        // The parent is taken before delivery, so the walk can continue upwards even if a receiver
        // destroys or reparents this object.
        Transform* parent = go->transform_->parent();
        Ref<GameObject> up(parent ? &parent->gameObject() : nullptr);
        // An inactive object is passed over, but the walk still goes on to its ancestors.
        if (go->activeInHierarchy_) n += go->deliverMessage(name, arg);
        at = up;
    }
    if (n == 0 && options == SendMessageOptions::RequireReceiver) reportNoReceiver(*this, method);
}

ObjectLabel& ObjectLabel::set(std::string text) {
    // Setting the same text again is not a change, so the World is not told.
    if (text == str()) return *this;
    std::string before = std::move(static_cast<std::string&>(*this));
    static_cast<std::string&>(*this) = std::move(text);
    // Called after the new text is stored, so the World can read the new value from the owner and
    // gets the old one as an argument: changing "Untagged" to "Enemy" passes "Untagged".
    if (owner_ && owner_->world_) owner_->world_->labelChanged(*owner_, kind_, before);
    return *this;
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    return Ref<GameObject>(World::require().find(name));
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    return Ref<GameObject>(World::require().findWithTag(tag));
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* go : World::require().findAllWithTag(tag))
        out.emplace_back(go);
    return out;
}

// ---------------------------------------------------------------- Component and Behaviour

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

void Behaviour::setEnabled(bool on) {
    // Only real changes reach the World, and enabled_ is updated first so that it sees the new
    // state.
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject().world_) gameObject().world_->behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::Invoke(std::string_view method, float delay) {
    gameObject().world().invoke(*this, method, delay, 0, false);
}
void Behaviour::InvokeRepeating(std::string_view method, float delay, float period) {
    gameObject().world().invoke(*this, method, delay, period, true);
}
// Passes an empty name where the overload below names one method; IsInvoking and StopAllCoroutines
// follow the same pattern.
void Behaviour::CancelInvoke() { gameObject().world().cancelInvoke(*this, {}); }
void Behaviour::CancelInvoke(std::string_view method) { gameObject().world().cancelInvoke(*this, method); }
bool Behaviour::IsInvoking() const { return gameObject().world().isInvoking(*this, {}); }
bool Behaviour::IsInvoking(std::string_view method) const {
    return gameObject().world().isInvoking(*this, method);
}

SequenceHandle Behaviour::StartCoroutine(Sequence sequence) {
    return gameObject().world().startSequence(*this, std::move(sequence));
}

SequenceHandle Behaviour::StartCoroutine(std::string_view method, Value arg) {
    const MethodInfo* m = type().method(method);
    // The method must exist and be registered as returning a sequence; otherwise an empty handle
    // is returned and nothing starts.
    if (!m || !m->returnsSequence) {
        log::errorf("StartCoroutine: {} on '{}' has no sequence named '{}'", type().name, gameObject().name,
                    method);
        return {};
    }
    Sequence s;
    // The sequence is created inside guarded and handed out through the captured s, which stays
    // default-constructed if begin does not complete.
    gameObject().world().guarded(*this, "StartCoroutine", [&] { s = m->begin(*this, arg); });
    // The method's name goes with the sequence, which is what StopCoroutine by name has to match.
    // A sequence started directly from a Sequence object carries no name here.
    return gameObject().world().startSequence(*this, std::move(s), m->name);
}

void Behaviour::StopCoroutine(SequenceHandle handle) { gameObject().world().stopSequence(handle); }
void Behaviour::StopCoroutine(std::string_view method) { gameObject().world().stopSequences(*this, method); }
void Behaviour::StopAllCoroutines() { gameObject().world().stopSequences(*this, {}); }

} // namespace host
