/*
 * Calls the methods that content binds to UI events and reads those bindings from JSON. A binding
 * keeps names, and call looks up the behaviour and method anew each time, so a target that has
 * gone or changed is noticed at the call. Reading goes on after a bad key, so one pass can report
 * several faults.
 */
#include "host/gui/ui_event.h"

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/world.h"

namespace host {

bool UiBinding::call(const Value& dynamicArgument, const char* context) const {
    GameObject* go = target.get();
    if (!go) {
        log::warnf("{}: the target of the binding to '{}' is missing", context, method);
        return false;
    }
    for (const auto& c : go->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        // Behaviours being destroyed are passed over, so a later one with the same method can
        // still take the call.
        if (!b || b->isBeingDestroyed() || (!type.empty() && b->type().name != type)) continue;
        const MethodInfo* mi = b->type().method(method);
        if (!mi) continue;
        // An argument from content wins over the event's own value. Without one, a slider's 0.5
        // reaches a method of arity 1, while other methods get an empty Value.
        Value arg = hasArgument ? argument : mi->arity == 1 ? dynamicArgument : Value();
        go->world().callMethod(*b, *mi, arg, method.c_str());
        return true;
    }
    log::warnf("{}: no behaviour{}{} on '{}' has a method '{}'", context, type.empty() ? "" : " of type ",
               type, go->name, method);
    return false;
}

bool readUiBinding(UiBinding& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path) {
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
        ctx.expected(path, "a binding {\"target\": object, \"method\": name, \"argument\": optional value}");
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const auto& v = it.value();
        std::string p = path + "/" + k;
        if (k == "target") {
            // The read stands before "&& ok" so that it still runs, and reports, after an earlier
            // key has failed.
            ok = FieldCodec<Ref<GameObject>>::read(out.target, v, ctx, p) && ok;
        } else if (k == "method") {
            out.method = v.get<std::string>();
        } else if (k == "type") {
            ok = FieldCodec<std::string>::read(out.type, v, ctx, p) && ok;
        } else if (k == "argument") {
            out.hasArgument = true;
            // Integers must be tested before numbers, because is_number is true for both: 3
            // becomes an int and 3.0 a float. A null counts as no argument.
            if (v.is_boolean())
                out.argument = Value(v.get<bool>());
            else if (v.is_number_integer())
                out.argument = Value(v.get<int>());
            else if (v.is_number())
                out.argument = Value(v.get<float>());
            else if (v.is_string())
                out.argument = Value(v.get<std::string>());
            else if (v.is_null())
                out.hasArgument = false;
            else {
                ctx.expected(p, "a bool, number or text argument, found " + jsonKind(v));
                ok = false;
            }
        } else {
            ctx.expected(p, "a binding key (target, method, type, argument)");
            ok = false;
        }
    }
    if (!out.target) {
        // The message here is for an absent key; a target that was given but is still empty just
        // fails the read.
        if (!j.contains("target")) ctx.expected(path + "/target", "the object the binding calls");
        ok = false;
    }
    return ok;
}

} // namespace host
