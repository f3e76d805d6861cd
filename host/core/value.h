/*
 * Wraps one argument in a variant, so callers and methods need not agree on its exact type
 * beforehand. The constructors pick the stored form: doubles become floats, and refs and object
 * pointers become ids. as<T>() converts back on the receiving side, where an empty optional means
 * the value does not fit. TypeBuilder's one-parameter methods use it to turn a Value into their
 * parameter.
 */
#pragma once
// Value: the one optional argument of a method called by name (messages, deferred calls,
// animation events, UI bindings). Numbers convert into each other; objects travel as ids.
#include <any>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/quaternion.h"
#include "host/math/vector.h"

namespace host {

class Value {
public:
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Quaternion,
                                 Color, ObjectId, std::any>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(float(v)) {}
    // Without this overload a string literal would convert to bool. The pointer must not be null.
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Vector2 v) : v_(v) {}
    Value(Vector3 v) : v_(v) {}
    Value(Quaternion v) : v_(v) {}
    Value(Color v) : v_(v) {}
    template <class T>
    Value(const Ref<T>& r) : v_(r.id()) {}
    template <class T>
        requires std::is_base_of_v<Object, T>
    Value(T* p) : v_(p ? idOf(p) : ObjectId{}) {}
    // Anything else travels as itself.
    template <class T>
    static Value any(T v) {
        Value out;
        out.v_ = std::any(std::move(v));
        return out;
    }

    bool empty() const { return std::holds_alternative<std::monostate>(v_); }
    const Storage& storage() const { return v_; }

    // The value as a T when it is one or converts to one.
    template <class T>
    std::optional<T> as() const;

    std::string describe() const;

private:
    Storage v_;
};

namespace detail {
// Tells as() whether the requested type is a Ref and, through Target, which object type it refers
// to.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
} // namespace detail

template <class T>
std::optional<T> Value::as() const {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int> || std::is_same_v<U, float> ||
                  std::is_same_v<U, double>) {
        // Conversions follow C++ casts: 2.7f read as int gives 2, true read as float gives 1, and
        // a nonzero number read as bool gives true. An empty Value does not count as 0 here and
        // yields no result.
        if (auto p = std::get_if<bool>(&v_)) return U(*p);
        if (auto p = std::get_if<int>(&v_)) return U(*p);
        if (auto p = std::get_if<float>(&v_)) return U(*p);
    } else if constexpr (detail::IsRef<U>::value) {
        if (auto p = std::get_if<ObjectId>(&v_)) {
            using Target = typename detail::IsRef<U>::Target;
            Object* o = resolveObject(*p);
            // An id that resolves to nothing gives a null ref, whereas a live object of another
            // type is a mismatch and gives no result.
            if (!o) return U();
            if (auto* t = dynamic_cast<Target*>(o)) return U(t);
            return std::nullopt;
        }
        if (empty()) return U();
    } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_pointer_t<U>>) {
        // Here a wrong type gives a null pointer inside a filled optional, so the caller sees null
        // and not a failed conversion.
        if (auto p = std::get_if<ObjectId>(&v_)) return dynamic_cast<U>(resolveObject(*p));
        if (empty()) return U(nullptr);
    } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, Vector2> ||
                         std::is_same_v<U, Vector3> || std::is_same_v<U, Quaternion> ||
                         std::is_same_v<U, Color>) {
        if (auto p = std::get_if<U>(&v_)) return *p;
        // A Vector2 widens with z = 0, so (3, 4) reads as (3, 4, 0); a Vector3 does not narrow to
        // a Vector2.
        if constexpr (std::is_same_v<U, Vector3>)
            if (auto p = std::get_if<Vector2>(&v_)) return Vector3(p->x, p->y, 0);
    }
    // Values made by any() come back only under their exact type, as any_cast does no conversion.
    if (auto p = std::get_if<std::any>(&v_))
        if (auto q = std::any_cast<U>(p)) return *q;
    return std::nullopt;
}

} // namespace host
