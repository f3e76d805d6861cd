/*
 * Declares the scene object that ties components, a Transform and a World together, along with the
 * template lookups that search it. The typed lookups go through components_ with dynamic_cast,
 * ignore components marked removed_, and return Refs; the child and parent variants follow the
 * Transform links and repeat the same search on each object. The World is a friend and manages the
 * private state, so an object's active, template and destruction flags are only readable from
 * outside.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/component.h"
#include "host/core/object_label.h"
#include "host/core/transform.h"
#include "host/core/type_registry.h"

namespace host {

// With DontRequireReceiver, the default, a message nobody handles is silently ignored;
// RequireReceiver logs an error instead.
enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

// A scene object: name, tag, layer, active flag, one Transform and its other components.
class GameObject : public Object {
public:
    // Labels keep a pointer to this object so that assigning a new text can notify the World,
    // which is told the old value.
    ObjectLabel name{this, ObjectLabel::Kind::Name};
    ObjectLabel tag{this, ObjectLabel::Kind::Tag, "Untagged"};
    int layer = 0;

    // A new, empty, active object in the current World's scene.
    static GameObject& Create(std::string name = "GameObject");

    Transform& transform() const { return *transform_; }
    // Dereferences world_, so it may only be called while the object belongs to a World.
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    // The effective state, which message delivery and the child searches test; activeSelf is only
    // this object's own flag.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // A template's stored original: never active, never found, copied by Instantiate.
    bool isTemplate() const { return template_; }
    bool isBeingDestroyed() const { return destroying_; }
    // Grows with every object made in the World: creation order.
    long creationSerial() const { return serial_; }

    template <class T>
    T& AddComponent();
    // Returns nullptr when the type has no create function, and the existing Transform when asked
    // for one.
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    Ref<T> GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;
    // May still contain components marked removed_, which the lookups on this class skip.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method on every behaviour of this object that has it.
    void SendMessage(std::string_view method, const Value& arg = {},
                     SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
    // The same on this object and all its descendants (active ones).
    void BroadcastMessage(std::string_view method, const Value& arg = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
    // The same on this object and its ancestors.
    void SendMessageUpwards(std::string_view method, const Value& arg = {},
                            SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

    // Active objects only, in creation order.
    static Ref<GameObject> Find(std::string_view name);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static Ref<GameObject> FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class Behaviour;
    friend class ObjectLabel;
    // Private, so objects are made through the World, a friend, and not directly.
    GameObject() = default;
    void attach(std::unique_ptr<Component> c, const TypeInfo& type);
    int deliverMessage(const std::string& method, const Value& arg);

    // Null before the object joins a World and again once it has been destroyed immediately. Code
    // that calls into behaviours must check it afterwards.
    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    // Owns the components. Their order decides which one a single lookup returns and the order in
    // which messages are delivered.
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so a newly constructed object is not yet
    // treated as active.
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroying_ = false;
    bool keepOnLoad_ = false;
    bool inBatch_ = false; // made in the World's current batch, not yet woken
    double destroyAt_ = -1;
    long serial_ = 0; // creation order
};

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    // Gets the TypeInfo for T from the registry, then uses the untyped overload. T must be a type
    // that can be created, since a reference cannot stand for the nullptr returned otherwise.
    return static_cast<T&>(*AddComponent(TypeRegistry::instance().ensure<T>()));
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    // dynamic_cast also matches classes derived from T, so asking for a base class returns the
    // first component that fits, in components_ order.
    for (const auto& c : components_)
        if (!c->removed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> out;
    for (const auto& c : components_)
        if (!c->removed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
    return out;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    // Checked again at each level of the recursion, so an inactive child hides its whole subtree
    // unless includeInactive is set.
    if (!includeInactive && !activeInHierarchy_) return {};
    // The object itself comes before its children, and each child's subtree is finished before the
    // next child: with children A and B, a match deep under A beats one on B.
    if (auto r = GetComponent<T>()) return r;
    for (Transform* child : transform_->children())
        if (auto r = child->gameObject().GetComponentInChildren<T>(includeInactive)) return r;
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto& r : GetComponents<T>())
        out.push_back(r);
    // Keeps the same depth-first order as the single lookup, so the first element here is what
    // GetComponentInChildren returns.
    for (Transform* child : transform_->children())
        for (auto& r : child->gameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(r);
    return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    // Starts with this object, so its own component wins over an ancestor's. Inactive objects are
    // searched too.
    for (Transform* t = transform_; t; t = t->parent())
        if (auto r = t->gameObject().GetComponent<T>()) return r;
    return {};
}

// Defined here and not with Component because the body needs the complete GameObject class.
template <class T>
Ref<T> Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

} // namespace host
