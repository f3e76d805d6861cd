#pragma once
// Ref<T>: how behaviours hold on to objects and components. It reads as empty once its target
// is destroyed and throws MissingReference when used empty.
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "host/core/object_id.h"

namespace host {

class Object;

struct MissingReference : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resolves an id in the current World; nullptr when it names nothing alive.
Object* resolveObject(ObjectId id);
ObjectId idOf(const Object* object);
[[noreturn]] void throwMissingReference(const std::type_info& type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? idOf(target) : ObjectId{}) {}
    Ref(T& target) : id_(idOf(&target)) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    static Ref fromId(ObjectId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

    T* get() const { return id_ ? static_cast<T*>(resolveObject(id_)) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    T& require() const {
        T* p = get();
        if (!p) throwMissingReference(typeid(T));
        return *p;
    }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    ObjectId id_;
};

// Downcast of a reference (empty when the target is not a U).
template <class U, class T>
Ref<U> ref_cast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

} // namespace host
