/*
 * Turns C++ member pointers into type-erased functions, so that content and messages can reach a
 * component knowing just its TypeInfo. TypeRegistry::add creates the entry, stores it, then lets
 * T::Reflect fill it through a TypeBuilder. The builder wraps each field in a read and a copy
 * function, and each method in a function taking a Value. Entries are created once per type and
 * live as long as the registry.
 */
#pragma once
// The type registry: each component type's name as content files spell it, its registered
// fields (read from content, copied by Instantiate) and its methods callable by name.
//
//   class Spinner : public host::Behaviour {
//   public:
//       static constexpr const char* typeName = "Spinner";
//       static void Reflect(host::TypeBuilder<Spinner>& t) {
//           t.field("speed", &Spinner::speed);
//           t.method("Flip", &Spinner::Flip);
//       }
//       ...
//   };
//   registry.add<Spinner>();
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/component.h"
#include "host/core/field_codec.h"
#include "host/core/sequence.h"
#include "host/core/value.h"

namespace host {

// Thrown when a method called by name gets an argument that does not convert to its parameter
// type.
struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldContext&, const std::string& path)> read;
    std::function<void(const Component& from, Component& to, const CopyRemap&)> copy;
};

// Just one of call and begin is set, and returnsSequence tells which; calling the other would
// throw std::bad_function_call.
struct MethodInfo {
    std::string name;
    int arity = 0;
    bool returnsSequence = false;
    std::function<void(Component&, const Value&)> call;        // plain methods
    std::function<Sequence(Component&, const Value&)> begin; // methods that return a Sequence
};

struct TypeInfo {
    std::string name;
    // type_index has no default constructor, so typeid(void) fills the place until add sets the
    // real type.
    std::type_index type = typeid(void);
    // Empty for types that are abstract or lack a default constructor, so test it before calling.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, MethodInfo> methods;
    // Phase bits computed by phaseMaskOf, 0 for a component that is not a Behaviour.
    unsigned phases = 0;
    bool isBehaviour = false;
    bool isTransform = false;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

// Finds at compile time which frame callbacks T overrides. &T::Update has the type void
// (Behaviour::*)() while the function is inherited straight from Behaviour; an override in T or in
// a class between them changes the class part of that type. A class overriding Update and OnGUI
// gets PhaseUpdate | PhaseGUI. The callbacks must be accessible from here and not overloaded, or
// taking their address does not compile.
template <class T>
constexpr unsigned phaseMaskOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        using Plain = void (Behaviour::*)();
        unsigned m = 0;
        if (!std::is_same_v<decltype(&T::Update), Plain>) m |= PhaseUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), Plain>) m |= PhaseLateUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) m |= PhaseFixedUpdate;
        if (!std::is_same_v<decltype(&T::OnGUI), Plain>) m |= PhaseGUI;
        return m;
    }
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class F>
    TypeBuilder& field(std::string name, F C::*member) {
        // The member may belong to a base of T, so inherited fields can be registered as well.
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo fi;
        fi.name = std::move(name);
        // The static_cast is unchecked: the caller must pass a component that really is of the
        // type this entry was registered for. The same holds for the other wrappers below.
        fi.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
            FieldCodec<F>::read(static_cast<C&>(c).*member, j, ctx, path);
        };
        fi.copy = [member](const Component& from, Component& to, const CopyRemap& remap) {
            FieldCodec<F>::copy(static_cast<const C&>(from).*member, static_cast<C&>(to).*member, remap);
        };
        replaceOrAdd(std::move(fi));
        return *this;
    }

    // A field read and copied through accessors (for values kept behind setters).
    template <class F, class Get, class Set>
    TypeBuilder& property(std::string name, Get get, Set set) {
        FieldInfo fi;
        fi.name = std::move(name);
        fi.read = [set](Component& c, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
            F value{};
            // The setter runs only when the codec reports success, so a failed read leaves the
            // component's value untouched.
            if (FieldCodec<F>::read(value, j, ctx, path)) set(static_cast<T&>(c), value);
        };
        fi.copy = [get, set](const Component& from, Component& to, const CopyRemap& remap) {
            // Copying goes through a temporary, so that the codec can apply the remap before the
            // setter sees the value.
            F value{};
            FieldCodec<F>::copy(get(static_cast<const T&>(from)), value, remap);
            set(static_cast<T&>(to), value);
        };
        replaceOrAdd(std::move(fi));
        return *this;
    }

    // Methods without a parameter accept a Value all the same and ignore it, so both kinds are
    // called alike.
    template <class C, class R>
    TypeBuilder& method(std::string name, R (C::*fn)()) {
        MethodInfo mi;
        mi.name = name;
        if constexpr (std::is_same_v<R, Sequence>) {
            mi.returnsSequence = true;
            mi.begin = [fn](Component& c, const Value&) { return (static_cast<C&>(c).*fn)(); };
        } else {
            mi.call = [fn](Component& c, const Value&) { (static_cast<C&>(c).*fn)(); };
        }
        // A later registration under the same name replaces the earlier one, overloads included,
        // since arity is not part of the key.
        info_.methods[name] = std::move(mi);
        return *this;
    }

    template <class C, class R, class P>
    TypeBuilder& method(std::string name, R (C::*fn)(P)) {
        using Arg = std::remove_cvref_t<P>;
        MethodInfo mi;
        mi.name = name;
        mi.arity = 1;
        // A missing argument becomes a default-constructed one: a method taking int receives 0.
        // One that is present but does not convert throws, naming the method and the value.
        auto convert = [name](const Value& v) -> Arg {
            if (v.empty()) return Arg{};
            auto a = v.as<Arg>();
            if (!a) throw BadArgument("method " + name + " cannot take the argument " + v.describe());
            return *a;
        };
        if constexpr (std::is_same_v<R, Sequence>) {
            mi.returnsSequence = true;
            mi.begin = [fn, convert](Component& c, const Value& v) { return (static_cast<C&>(c).*fn)(convert(v)); };
        } else {
            mi.call = [fn, convert](Component& c, const Value& v) { (static_cast<C&>(c).*fn)(convert(v)); };
        }
        info_.methods[name] = std::move(mi);
        return *this;
    }

    // Takes over the fields and methods of an already registered base type.
    template <class B>
    TypeBuilder& inherit();

    TypeInfo& info() { return info_; }

private:
    // Replaces in place, so a redefined field keeps its position in the list and names stay
    // unique.
    void replaceOrAdd(FieldInfo fi) {
        for (auto& f : info_.fields)
            if (f.name == fi.name) {
                f = std::move(fi);
                return;
            }
        info_.fields.push_back(std::move(fi));
    }
    TypeInfo& info_;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();

    // Registers T (idempotent) under T::typeName, with the fields and methods of T::Reflect.
    template <class T>
    const TypeInfo& add();
    // T's entry, registering it first when needed (types made in code without registration).
    template <class T>
    const TypeInfo& ensure() {
        // A function-local static makes the lookup happen once per T; later calls just return the
        // pointer.
        static const TypeInfo* cached = &add<T>();
        return *cached;
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<const TypeInfo*> all() const;

    // Functions that put class-wide statics back to their launch values; a new World runs them.
    void addStaticReset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }
    void resetStatics() const {
        // Runs in order of registration.
        for (const auto& r : resets_) r();
    }

private:
    TypeInfo* findMutable(std::type_index type);
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<std::function<void()>> resets_;
};

std::string demangledName(const std::type_info& type);

template <class T>
const TypeInfo& TypeRegistry::add() {
    static_assert(std::is_base_of_v<Component, T>, "registered types are components");
    // Makes repeated registration harmless: the existing entry is returned and Reflect does not
    // run again.
    if (TypeInfo* existing = findMutable(typeid(T))) return *existing;
    auto info = std::make_unique<TypeInfo>();
    // Name lookup also finds a typeName inherited from a base. A subclass should declare its own,
    // or it registers under the base's name and insert logs a clash.
    if constexpr (requires { T::typeName; })
        info->name = T::typeName;
    else
        info->name = demangledName(typeid(T));
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->phases = phaseMaskOf<T>();
    info->isBehaviour = std::is_base_of_v<Behaviour, T>;
    info->isTransform = std::is_same_v<T, Transform>;
    // Stored before Reflect runs, so a nested add, such as the one made by inherit, already finds
    // this type and does not register it twice. The reference stays valid while such calls add
    // further entries.
    TypeInfo& stored = insert(std::move(info));
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
        TypeBuilder<T> builder(stored);
        T::Reflect(builder);
    }
    if constexpr (requires { T::ResetStatics(); }) {
        addStaticReset([] { T::ResetStatics(); });
        // Also run at once, so the statics hold their launch values before a resetStatics call.
        T::ResetStatics();
    }
    return stored;
}

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::inherit() {
    static_assert(std::is_base_of_v<B, T>);
    // Registers the base if that has not happened yet.
    const TypeInfo& base = TypeRegistry::instance().add<B>();
    // Fields and methods differ on a clash: a base field replaces one already present, while
    // emplace keeps the method already there. Call inherit before registering T's own fields, so
    // that T's versions win.
    for (const auto& f : base.fields) replaceOrAdd(f);
    for (const auto& [n, m] : base.methods) info_.methods.emplace(n, m);
    return *this;
}

} // namespace host
