/*
 * Holds the lookups of the type registry and the step that stores a new entry. TypeInfo objects
 * are owned by types_, while the maps by name and by type point at the same objects. Because each
 * one sits in its own allocation, those pointers stay valid as the vector grows. Lookups return
 * null for an unknown key.
 */
#include "host/core/type_registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/transform.h"

namespace host {

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    auto it = methods.find(std::string(n));
    return it == methods.end() ? nullptr : &it->second;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

TypeInfo* TypeRegistry::findMutable(std::type_index type) {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    TypeInfo& ref = *info;
    // emplace keeps the first holder of a name. A second type of that name is logged and can still
    // be found by its type, but not by name.
    auto [it, fresh] = byName_.emplace(ref.name, &ref);
    if (!fresh) log::errorf("two component types are both named '{}'", ref.name);
    byType_[ref.type] = &ref;
    types_.push_back(std::move(info));
    return ref;
}

std::string demangledName(const std::type_info& type) {
    int status = 0;
    char* p = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && p ? p : type.name();
    // __cxa_demangle returns malloc'ed memory that the caller must free; freeing null is harmless.
    std::free(p);
    // Drops the six characters of a leading "host::", so "host::Spinner" becomes "Spinner".
    if (out.rfind("host::", 0) == 0) out = out.substr(6);
    return out;
}


} // namespace host
