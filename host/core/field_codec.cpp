/*
 * Reads colours and layer masks from JSON and words the faults for what cannot be read. Each codec
 * tries the accepted spellings of its value in turn; when none fits, it reports what was expected
 * at the JSON path, returns false and leaves its output as it was. The colour codec passes its
 * list and object forms to readFloats, and jsonKind describes the offending value in the messages.
 * componentOn stands apart: it finds an object's first component that passes the caller's test.
 */
#include "host/core/field_codec.h"

#include <cstdio>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace host {

std::string jsonKind(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return j.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string:
        return "the text \"" + j.get<std::string>() + "\"";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "the number " + j.dump();
    case nlohmann::json::value_t::array:
        return "a list of " + std::to_string(j.size());
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "something else";
    }
}

Object* componentOn(GameObject& object, const std::type_info&, bool (*isA)(Object*)) {
    for (const auto& c : object.components())
        if (isA(c.get())) return c.get();
    return nullptr;
}

namespace detail {
// Entries that are not given keep what the caller put in `out`, so defaults must be set
// beforehand. On failure some entries may already be overwritten.
bool readFloats(float* out, int minCount, int maxCount, const char* const* keys, const nlohmann::json& j,
                FieldContext& ctx, const std::string& path, const char* what, int* count) {
    if (j.is_array()) {
        int n = int(j.size());
        if (n < minCount || n > maxCount) {
            ctx.expected(path, std::string(what) + ", found " + jsonKind(j));
            return false;
        }
        for (int i = 0; i < n; ++i) {
            if (!numberFits<float>(j[size_t(i)])) {
                ctx.expected(path + "/" + std::to_string(i),
                             "a number within the range of float, found " + jsonKind(j[size_t(i)]));
                return false;
            }
            out[i] = j[size_t(i)].get<float>();
        }
        if (count) *count = n;
        return true;
    }
    if (j.is_object()) {
        int n = 0;
        for (int i = 0; i < maxCount; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) continue;
            if (!numberFits<float>(*it)) {
                ctx.expected(path + "/" + keys[i],
                             "a number within the range of float, found " + jsonKind(*it));
                return false;
            }
            out[i] = it->get<float>();
            // The count reaches to the last key present and is not the number of keys: with only r
            // and b given, n is 3 and g keeps its default.
            n = i + 1;
        }
        // A second pass catches misspelt keys, which the first one takes for missing.
        for (auto& [k, v] : j.items()) {
            bool known = false;
            for (int i = 0; i < maxCount; ++i)
                known = known || k == keys[i];
            if (!known) {
                ctx.expected(path + "/" + k, std::string("only the keys of ") + what);
                return false;
            }
        }
        if (count) *count = std::max(n, minCount);
        return true;
    }
    ctx.expected(path, std::string(what) + ", found " + jsonKind(j));
    return false;
}
} // namespace detail

bool FieldCodec<Color>::read(Color& out, const nlohmann::json& j, FieldContext& ctx,
                             const std::string& path) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        // "#ff8000" gives r = 255, g = 128, b = 0 and leaves alpha at 255, opaque. For text of
        // another length n stays 0, which leads to the fault.
        if (s.size() == 7 && s[0] == '#') n = std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b);
        if (s.size() == 9 && s[0] == '#') n = std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a);
        if (n >= 3) {
            out = Color(float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, float(a) / 255.f);
            return true;
        }
        ctx.expected(path, "a colour \"#rrggbb\" or \"#rrggbbaa\", found " + jsonKind(j));
        return false;
    }
    static const char* keys[] = {"r", "g", "b", "a"};
    // Alpha starts at 1, so a list of three or an object without "a" gives an opaque colour.
    float f[4] = {0, 0, 0, 1};
    if (!detail::readFloats(f, 3, 4, keys, j, ctx, path, "a colour [r, g, b, a] in 0..1")) return false;
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
}

bool FieldCodec<LayerMask>::read(LayerMask& out, const nlohmann::json& j, FieldContext& ctx,
                                 const std::string& path) {
    // A bare number is the mask itself, while numbers in a list are layer indices: 3 selects
    // layers 0 and 1, but [3] sets bit 3 alone, which is 8.
    if (j.is_number_integer() && numberFits<uint32_t>(j))
        return out = LayerMask(uint32_t(j.get<long long>())), true;
    if (j.is_string() && j.get<std::string>() == "Everything") return out = LayerMask::Everything(), true;
    if (j.is_array()) {
        uint32_t v = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            // Staying at -1 makes an element of the wrong type fail the same range check as a bad
            // index. The check must come before the shift, which is undefined for a negative
            // count.
            int layer = -1;
            if (j[i].is_number_integer() && numberFits<int>(j[i])) layer = j[i].get<int>();
            if (j[i].is_string()) layer = Layers::NameToLayer(j[i].get<std::string>());
            if (layer < 0 || layer >= Layers::Count) {
                ctx.expected(path + "/" + std::to_string(i),
                             "a layer name or number 0-31, found " + jsonKind(j[i]));
                return false;
            }
            v |= 1u << layer;
        }
        out = LayerMask(v);
        return true;
    }
    ctx.expected(path, "a layer mask (a number, \"Everything\" or a list of layers), found " + jsonKind(j));
    return false;
}

} // namespace host
