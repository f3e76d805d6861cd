/*
 * Turns JSON content into typed fields and copies those fields between objects, choosing a
 * FieldCodec specialisation from the field's type at compile time. Scalar codecs check and convert
 * values themselves, the vector-like ones collect floats through detail::readFloats, and
 * references and assets are looked up through the FieldContext. A list codec calls its element's
 * codec, so nesting works to whatever depth the types have. A failed read returns false, and
 * copying passes a CopyRemap along so that references can be redirected while plain values are
 * simply assigned.
 */
#pragma once
// How each kind of registered field is read from content and copied by Instantiate.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/layers.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/quaternion.h"
#include "host/math/rect.h"
#include "host/math/vector.h"

namespace host {

// A JSON number that F holds: within its range (converting one beyond it is undefined).
template <class F>
bool numberFits(const nlohmann::json& j) {
    // Compares as double before narrowing to F. For float, 1e39 is a valid JSON number but exceeds
    // about 3.4e38, so it is refused; infinity and NaN fail the comparison too.
    if constexpr (std::is_floating_point_v<F>) {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        return std::fabs(d) <= double(std::numeric_limits<F>::max());
    } else {
        using L = std::numeric_limits<F>;
        // The JSON library keeps unsigned and signed integers apart, so unsigned values are
        // compared as unsigned. For an 8-bit signed F, 200 <= 127 is false and the value is
        // refused.
        if (j.is_number_unsigned()) return j.get<unsigned long long>() <= (unsigned long long)(L::max());
        if (!j.is_number_integer()) return false;
        const long long v = j.get<long long>();
        // The v < 0 test must come before the unsigned comparison: -5 cast to unsigned would be
        // huge and fail against the maximum. A negative value that passed the minimum is already
        // in range, while for an unsigned F the minimum is 0 and -5 stops there.
        return v >= (long long)(L::min()) &&
               (v < 0 || (unsigned long long)(v) <= (unsigned long long)(L::max()));
    }
}

// Forward declarations are enough for the pointers and references here. Code that instantiates the
// Ref codec for a component type needs that type's full definition, because typeid and
// dynamic_cast require it.
class GameObject;
class Component;
class Transform;

// What the loader offers a field while reading it.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Reports a content fault at a JSON path: "expected <what>".
    virtual void expected(const std::string& path, const std::string& what) = 0;
    // The object named by a reference in content (a path within the file, or {"template": name}).
    virtual GameObject* object(const nlohmann::json& ref, const std::string& path) = 0;
    // An asset of a kind by name; nullptr (after reporting) when there is none.
    virtual std::shared_ptr<void> asset(std::string_view kind, const std::type_info& type,
                                        const std::string& name, const std::string& path) = 0;
};

// Maps references inside a copied hierarchy to the copies.
class CopyRemap {
public:
    virtual ~CopyRemap() = default;
    // The Ref codec calls this with the id held by the source field and stores whatever id comes
    // back in the copy.
    virtual ObjectId map(ObjectId original) const = 0;
};

// Enumerations read by name: specialise with `static constexpr std::pair<const char*, E> values[]`.
template <class E>
struct EnumNames;

std::string jsonKind(const nlohmann::json& j);
// Finds a component of a type on an object, for references to components.
Object* componentOn(GameObject& object, const std::type_info& type, bool (*isA)(Object*));

// Declared but not defined, so registering a field of a type without a specialisation fails to
// compile. Enable exists only for the specialisations that select a family of types with
// enable_if.
template <class F, class Enable = void>
struct FieldCodec;

// Base for codecs whose values hold no object references; assignment is enough and the remap is
// ignored.
template <class F>
struct PlainCopy {
    static void copy(const F& from, F& to, const CopyRemap&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static bool read(bool& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
        // The comma expression assigns out and then yields true, a form the scalar codecs share.
        // When a value is refused, out keeps what it held before.
        if (j.is_boolean()) return out = j.get<bool>(), true;
        // The integers 0 and 1 also count as booleans. 2 is refused, and so is 1.0, because it is
        // stored as a float.
        if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1))
            return out = j.get<long long>() == 1, true;
        ctx.expected(path, "true or false, found " + jsonKind(j));
        return false;
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>> : PlainCopy<F> {
    static bool read(F& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
        // The range is checked before the cast, so 300 for an 8-bit field is reported instead of
        // being wrapped to 44.
        if (j.is_number_integer() && numberFits<F>(j)) return out = F(j.get<long long>()), true;
        // Accepts floats with no fractional part: 3.0 becomes 3, while 3.5 differs from its
        // truncation and is refused. The limits are tested before the conversion because casting
        // an out-of-range double to an integer is undefined; 3e9 is therefore refused for a 32-bit
        // int.
        if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>() &&
            j.get<double>() >= double(std::numeric_limits<F>::min()) &&
            j.get<double>() <= double(std::numeric_limits<F>::max()))
            return out = F(j.get<double>()), true;
        ctx.expected(path, "a whole number within range, found " + jsonKind(j));
        return false;
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> : PlainCopy<F> {
    static bool read(F& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
        // Integers in the JSON pass as well, so 2 reads as 2.0.
        if (numberFits<F>(j)) return out = F(j.get<double>()), true;
        ctx.expected(path, "a number within the range of float, found " + jsonKind(j));
        return false;
    }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static bool read(std::string& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
        if (j.is_string()) return out = j.get<std::string>(), true;
        ctx.expected(path, "a text, found " + jsonKind(j));
        return false;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static bool read(E& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
        // Decided at compile time: an enumeration with an EnumNames specialisation reads names or
        // whole numbers, one without it reads whole numbers only.
        if constexpr (requires { EnumNames<E>::values; }) {
            if (j.is_string()) {
                // Names must match exactly, including case, and the first matching entry wins. A
                // text that matches none falls through to the error below, since it is not an
                // integer either.
                for (const auto& [n, v] : EnumNames<E>::values)
                    if (j.get<std::string>() == n) return out = v, true;
            }
            std::string names;
            // Joins the known names for the message; entries "Low" and "High" give "one of Low,
            // High, found ...".
            for (const auto& [n, v] : EnumNames<E>::values)
                names += (names.empty() ? "" : ", ") + std::string(n);
            if (j.is_number_integer()) return out = E(j.get<int>()), true;
            ctx.expected(path, "one of " + names + ", found " + jsonKind(j));
            return false;
        } else {
            if (j.is_number_integer()) return out = E(j.get<int>()), true;
            ctx.expected(path, "a whole number, found " + jsonKind(j));
            return false;
        }
    }
};

namespace detail {
// Shared reader for the fixed-size float types. Callers pass as many keys as maxCount, in the
// order of the floats in out, and give up when it returns false. Only the quaternion codec asks
// for count, since its meaning depends on how many numbers were given.
bool readFloats(float* out, int minCount, int maxCount, const char* const* keys, const nlohmann::json& j,
                FieldContext& ctx, const std::string& path, const char* what, int* count = nullptr);
}

template <>
struct FieldCodec<Vector2> : PlainCopy<Vector2> {
    static bool read(Vector2& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
        static const char* keys[] = {"x", "y"};
        float f[2] = {0, 0};
        if (!detail::readFloats(f, 2, 2, keys, j, ctx, path, "a 2-vector [x, y]")) return false;
        out = Vector2(f[0], f[1]);
        return true;
    }
};

template <>
struct FieldCodec<Vector3> : PlainCopy<Vector3> {
    static bool read(Vector3& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
        static const char* keys[] = {"x", "y", "z"};
        float f[3] = {0, 0, 0};
        // Two numbers are allowed as well as three. The array is zeroed beforehand, so a z that is
        // not supplied ends up 0.
        if (!detail::readFloats(f, 2, 3, keys, j, ctx, path, "a 3-vector [x, y, z]")) return false;
        out = Vector3(f[0], f[1], f[2]);
        return true;
    }
};

template <>
struct FieldCodec<Vector4> : PlainCopy<Vector4> {
    static bool read(Vector4& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
        static const char* keys[] = {"x", "y", "z", "w"};
        float f[4] = {0, 0, 0, 0};
        if (!detail::readFloats(f, 4, 4, keys, j, ctx, path, "a 4-vector [x, y, z, w]")) return false;
        out = Vector4(f[0], f[1], f[2], f[3]);
        return true;
    }
};

// Quaternions: three Euler angles in degrees, or four components [x, y, z, w].
template <>
struct FieldCodec<Quaternion> : PlainCopy<Quaternion> {
    static bool read(Quaternion& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
        static const char* keys[] = {"x", "y", "z", "w"};
        float f[4] = {0, 0, 0, 0};
        int n = 0;
        // The bounds 3 and 4 let both forms through, and n tells them apart afterwards.
        if (!detail::readFloats(f, 3, 4, keys, j, ctx, path,
                                "Euler angles [x, y, z] or a quaternion [x, y, z, w]", &n))
            return false;
        // With three numbers f[3] is not used: [0, 90, 0] becomes Euler(0, 90, 0), while [0, 0, 0,
        // 1] is passed on as the four components.
        out = n == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion(f[0], f[1], f[2], f[3]);
        return true;
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static bool read(Color& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path);
};

template <>
struct FieldCodec<Rect> : PlainCopy<Rect> {
    static bool read(Rect& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
        static const char* keys[] = {"x", "y", "width", "height"};
        float f[4] = {0, 0, 0, 0};
        if (!detail::readFloats(f, 4, 4, keys, j, ctx, path, "a rectangle [x, y, width, height]"))
            return false;
        out = Rect(f[0], f[1], f[2], f[3]);
        return true;
    }
};

// Layer masks: a number (bits), or a list of layer names and numbers.
template <>
struct FieldCodec<LayerMask> : PlainCopy<LayerMask> {
    static bool read(LayerMask& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path);
};

// References: null, "" (empty), a path of object names within the file ("Rig/Camera"), or
// {"template": "name"} for a template's original. A reference to a component names its object.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool read(Ref<T>& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
        // Cleared first, so a failed lookup leaves an empty reference and not the previous target.
        out.reset();
        // An explicit null or empty text is a valid way to say "no object", hence success with an
        // empty reference.
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
        GameObject* o = ctx.object(j, path);
        if (!o) return false;
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<T>(o);
        } else {
            // The captureless lambda becomes a plain function pointer, which lets the non-template
            // componentOn test for T. Because it uses dynamic_cast, a component derived from T is
            // accepted too.
            Object* c = componentOn(*o, typeid(T), [](Object* x) { return dynamic_cast<T*>(x) != nullptr; });
            if (!c) {
                ctx.expected(path, std::string("an object with a component of type ") + typeid(T).name());
                return false;
            }
            out = Ref<T>(static_cast<T*>(dynamic_cast<T*>(c)));
        }
        return true;
    }
    // Copies by id through the remap instead of assigning, because a plain assignment would leave
    // a copied hierarchy's references pointing into the original one.
    static void copy(const Ref<T>& from, Ref<T>& to, const CopyRemap& remap) {
        to = Ref<T>::fromId(remap.map(from.id()));
    }
};

// Assets (textures, clips, sounds, materials ...): by name from the asset registry.
template <class T>
    struct FieldCodec < std::shared_ptr<T>,
    std::enable_if_t < requires {
    T::assetKind;
} >> {static bool read(std::shared_ptr<T> & out, const nlohmann::json& j, FieldContext& ctx,
                       const std::string& path){out.reset();
// As with object references, null or an empty text means "none" and succeeds with an empty
// pointer.
if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
if (!j.is_string()) {
    ctx.expected(path, std::string("the name of a ") + T::assetKind + ", found " + jsonKind(j));
    return false;
}
// The context returns a type-erased pointer, and static_pointer_cast restores T without checking
// it while sharing the same ownership. The object returned must therefore really be a T, which is
// why typeid(T) is passed along.
out = std::static_pointer_cast<T>(ctx.asset(T::assetKind, typeid(T), j.get<std::string>(), path));
// The context has already reported a missing asset, so only the failure is passed on.
return out != nullptr;
} // namespace host
static void copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CopyRemap&) { to = from; }
}
;

template <class F>
struct FieldCodec<std::vector<F>> {
    static bool read(std::vector<F>& out, const nlohmann::json& j, FieldContext& ctx,
                     const std::string& path) {
        // Checked before out is cleared, so a value that is not a list leaves the old contents in
        // place.
        if (!j.is_array()) {
            ctx.expected(path, "a list, found " + jsonKind(j));
            return false;
        }
        out.clear();
        out.reserve(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            F item{};
            // The index is appended to the path, so a fault in the second element of "waypoints"
            // is reported at "waypoints/1".
            if (FieldCodec<F>::read(item, j[i], ctx, path + "/" + std::to_string(i)))
                out.push_back(std::move(item));
            else {
                // Reading goes on after a bad element so that the remaining faults are reported in
                // the same pass. The default value keeps positions aligned: [1, "x", 3] read as
                // ints gives {1, 0, 3} and returns false.
                ok = false;
                out.push_back(F{});
            }
        }
        return ok;
    }
    static void copy(const std::vector<F>& from, std::vector<F>& to, const CopyRemap& remap) {
        // Sized first so each element can be copied in place by its own codec; that is how
        // references inside lists are remapped too.
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i)
            FieldCodec<F>::copy(from[i], to[i], remap);
    }
};

} // namespace host
