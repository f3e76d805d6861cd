#pragma once
// What a canvas button or slider calls: bindings from content ({"target": object, "method":
// name, "type": optional component type, "argument": optional value}) called by name through
// the type registry, and listeners added in code.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/field_codec.h"
#include "host/core/ref.h"
#include "host/core/value.h"

namespace host {

class GameObject;

struct UiBinding {
    Ref<GameObject> target;
    std::string method;
    std::string type; // empty: the first behaviour of the target that has the method
    Value argument;   // empty: none (a slider passes its value instead)
    bool hasArgument = false;

    // Calls the method; logs one line and returns false when there is nothing to call.
    bool call(const Value& dynamicArgument, const char* context) const;
};

template <class... A>
class UiEvent {
public:
    std::vector<UiBinding> bindings;

    void AddListener(std::function<void(A...)> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(A... args) const {
        Value dynamic;
        if constexpr (sizeof...(A) == 1) dynamic = Value(args...);
        for (const auto& b : bindings)
            b.call(dynamic, "UI event");
        auto copy = listeners_; // a listener may add or remove listeners
        for (const auto& f : copy)
            f(args...);
    }

private:
    std::vector<std::function<void(A...)>> listeners_;
};

bool readUiBinding(UiBinding& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path);

// Content gives a list of bindings; Instantiate copies the bindings (remapped), not the listeners.
template <class... A>
struct FieldCodec<UiEvent<A...>> {
    static bool read(UiEvent<A...>& out, const nlohmann::json& j, FieldContext& ctx,
                     const std::string& path) {
        if (!j.is_array()) {
            ctx.expected(path,
                         "a list of bindings {\"target\", \"method\", \"argument\"}, found " + jsonKind(j));
            return false;
        }
        out.bindings.clear();
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            UiBinding b;
            if (readUiBinding(b, j[i], ctx, path + "/" + std::to_string(i)))
                out.bindings.push_back(std::move(b));
            else
                ok = false;
        }
        return ok;
    }
    static void copy(const UiEvent<A...>& from, UiEvent<A...>& to, const CopyRemap& remap) {
        to.bindings = from.bindings;
        for (auto& b : to.bindings)
            b.target = Ref<GameObject>::fromId(remap.map(b.target.id()));
    }
};

} // namespace host
