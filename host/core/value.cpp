/*
 * Renders a Value as short text, used for instance in the BadArgument message of a method called
 * by name. std::visit picks the overload for the type currently held.
 */
#include "host/core/value.h"

#include <fmt/format.h>

namespace host {

std::string Value::describe() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return fmt::format("{}", v); }
        // Quoted, so the text "5" can be told from the number 5.
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(Vector2 v) const { return fmt::format("({}, {})", v.x, v.y); }
        std::string operator()(Vector3 v) const { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
        std::string operator()(Quaternion q) const { return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w); }
        std::string operator()(Color c) const { return fmt::format("rgba({}, {}, {}, {})", c.r, c.g, c.b, c.a); }
        // Tells just whether the id is set; the object itself is not looked up.
        std::string operator()(ObjectId id) const { return id ? "an object" : "no object"; }
        // type().name() is the implementation's spelling, which may be mangled.
        std::string operator()(const std::any& a) const { return std::string("a ") + a.type().name(); }
    };
    return std::visit(Visitor{}, v_);
}

} // namespace host
