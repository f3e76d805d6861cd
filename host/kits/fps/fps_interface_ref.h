#pragma once
// A reference to a component by one of the kit's interfaces (the player, a soldier, the input
// record). The component owning the interface is held as a Ref, so the reference reads as empty
// once that component is destroyed, as every other reference does.
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

namespace host {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;

    // The first component of the object that implements I.
    static InterfaceRef on(const GameObject& object) {
        for (const auto& c : object.components())
            if (auto* i = dynamic_cast<I*>(c.get())) return InterfaceRef(*c, *i);
        return {};
    }
    // The nearest one on the object or its ancestors.
    static InterfaceRef inParents(const GameObject& object) {
        for (const Transform* t = &object.transform(); t; t = t->parent())
            if (InterfaceRef r = on(t->gameObject())) return r;
        return {};
    }

    I* get() const { return owner_ ? iface_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Component* owner() const { return owner_ ? owner_.get() : nullptr; }

private:
    InterfaceRef(Component& owner, I& iface) : owner_(&owner), iface_(&iface) {}
    Ref<Component> owner_;
    I* iface_ = nullptr;
};

} // namespace host
