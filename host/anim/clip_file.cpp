/*
 * Turns the JSON of a clip into an AnimationClip with curves and events, reporting faults through
 * a Reader. Loading checks the name, reads the file and passes the result to parseClipJson, which
 * also accepts JSON already in memory. The order of parsing matters: the frame rate comes before
 * the curves, whose keys may be given in frames, and the length comes before the events, whose
 * times are checked against it. A curve is built up key by key and joins the clip only once it
 * holds at least one.
 */
#include "host/anim/clip_file.h"

#include "host/anim/anim_content.h"

namespace host {
namespace {

using animcontent::describe;
using animcontent::Reader;
using nlohmann::json;

struct PropertyName {
    const char* name;
    CurveProperty property;
};
constexpr PropertyName propertyNames[] = {{"localPosition", CurveProperty::LocalPosition},
                                          {"localRotation", CurveProperty::LocalRotation},
                                          {"localEulerAngles", CurveProperty::LocalEulerAngles},
                                          {"localScale", CurveProperty::LocalScale}};

// The absent key is reported here with the list of choices; a key that is present but not readable
// as text returns nullopt with no further report from this function.
std::optional<CurveProperty> readProperty(Reader& r, const json& c, const std::string& path) {
    auto name = r.text(c, path, "property");
    if (!name) {
        if (!c.contains("property"))
            r.expected(path + "/property",
                       "a property: localPosition, localRotation, localEulerAngles or localScale");
        return std::nullopt;
    }
    for (const auto& p : propertyNames)
        if (*name == p.name) return p.property;
    r.expected(path + "/property",
               "localPosition, localRotation, localEulerAngles or localScale, found \"" + *name + "\"");
    return std::nullopt;
}

std::optional<Interpolation> readInterpolation(Reader& r, const json& c, const std::string& path) {
    auto name = r.text(c, path, "interpolation");
    // An absent key means linear, but one that is present and unreadable gives nullopt, so
    // readCurve drops the curve instead of quietly using linear.
    if (!name) return c.contains("interpolation") ? std::nullopt : std::optional(Interpolation::Linear);
    if (*name == "linear") return Interpolation::Linear;
    if (*name == "smooth") return Interpolation::Smooth;
    if (*name == "step") return Interpolation::Step;
    r.expected(path + "/interpolation", "linear, smooth or step, found \"" + *name + "\"");
    return std::nullopt;
}

// Adds one key to curve, or returns false and leaves the curve untouched. frameRate must be above
// 0, since frames are divided by it.
bool readKey(Reader& r, const json& k, const std::string& path, float frameRate, AnimationCurve& curve) {
    if (!k.is_object()) {
        r.expected(path, "a key {\"time\": seconds, \"value\": [...]}, found " + describe(k));
        return false;
    }
    r.onlyKeys(k, path, {"time", "frame", "value"});
    std::optional<float> time = r.number(k, path, "time");
    if (!time) {
        // Used only when "time" gave no number, so time wins if both are present. Frame 15 at a
        // rate of 30 becomes 0.5 seconds.
        if (auto frame = r.number(k, path, "frame")) time = *frame / frameRate;
    }
    if (!time) {
        if (!k.contains("time") && !k.contains("frame")) r.expected(path, "a \"time\" or a \"frame\"");
        return false;
    }
    if (*time < 0) {
        r.expected(path + "/time", "a time of 0 or more, found " + std::to_string(*time));
        return false;
    }
    auto v = k.find("value");
    // True for localRotation only. localEulerAngles counts as a plain 3-vector, so a fourth number
    // is refused for it.
    bool rotation = curve.property == CurveProperty::LocalRotation;
    const char* shape =
        rotation ? "Euler angles [x, y, z] or a quaternion [x, y, z, w]" : "a 3-vector [x, y, z]";
    if (v == k.end() || !v->is_array() || v->size() < 3 || v->size() > (rotation ? 4u : 3u)) {
        r.expected(path + "/value", std::string(shape) + (v == k.end() ? "" : ", found " + describe(*v)));
        return false;
    }
    float f[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_number()) {
            r.expected(path + "/value/" + std::to_string(i), "a number, found " + describe((*v)[i]));
            return false;
        }
        f[i] = (*v)[i].get<float>();
    }
    // Euler angle curves pass their numbers on unconverted, which keeps [0, 360, 0] distinct from
    // [0, 0, 0]; as quaternions both would be the same orientation.
    if (!rotation)
        curve.key(*time, Vector3(f[0], f[1], f[2]));
    else if (v->size() == 3)
        curve.key(*time, Quaternion::Euler(f[0], f[1], f[2]));
    else
        curve.key(*time, Quaternion(f[0], f[1], f[2], f[3]));
    return true;
}

void readCurve(Reader& r, const json& c, const std::string& path, AnimationClip& clip) {
    if (!c.is_object()) {
        r.expected(path, "a curve {\"path\", \"property\", \"keys\"}, found " + describe(c));
        return;
    }
    r.onlyKeys(c, path, {"path", "property", "interpolation", "keys"});
    // Without a path the curve gets an empty one, which ClipBinding::bind takes as the animated
    // object itself.
    std::string target = r.text(c, path, "path").value_or("");
    auto property = readProperty(r, c, path);
    auto interpolation = readInterpolation(r, c, path);
    const json* keys = r.list(c, path, "keys");
    if (!keys && !c.contains("keys")) r.expected(path + "/keys", "a list of keys");
    // Checked only after all the fields have been read, so one load reports faults in several of
    // them.
    if (!property || !interpolation || !keys) return;
    AnimationCurve curve(*property, *interpolation);
    // The result is ignored on purpose of the loop: a faulty key is left out and the remaining
    // ones still form the curve.
    for (size_t i = 0; i < keys->size(); ++i)
        readKey(r, (*keys)[i], path + "/keys/" + std::to_string(i), clip.frameRate, curve);
    // Catches both an empty list and a list whose keys were all refused.
    if (curve.keyCount() == 0) {
        r.expected(path + "/keys", "at least one key");
        return;
    }
    clip.SetCurve(std::move(target), std::move(curve));
}

std::optional<Value> readArgument(Reader& r, const json& a, const std::string& path) {
    if (a.is_boolean()) return Value(a.get<bool>());
    // Must come before is_number, which is also true for whole numbers: 1 becomes an int argument,
    // 1.0 a float.
    if (a.is_number_integer()) return Value(a.get<int>());
    if (a.is_number()) return Value(a.get<float>());
    if (a.is_string()) return Value(a.get<std::string>());
    r.expected(path, "a number, true/false or a text, found " + describe(a));
    return std::nullopt;
}

void readEvent(Reader& r, const json& e, const std::string& path, AnimationClip& clip) {
    if (!e.is_object()) {
        r.expected(path, "an event {\"time\", \"function\"}, found " + describe(e));
        return;
    }
    r.onlyKeys(e, path, {"time", "function", "argument"});
    auto time = r.number(e, path, "time");
    auto function = r.text(e, path, "function");
    if (!time && !e.contains("time")) r.expected(path + "/time", "the event's time in seconds");
    if (!function && !e.contains("function"))
        r.expected(path + "/function", "the name of the method to call");
    if (!time || !function) return;
    if (function->empty()) {
        r.expected(path + "/function", "a method name, found an empty text");
        return;
    }
    // Both ends are included: in a clip of length 1, an event at 1.0 is kept and one at 1.2 is
    // refused.
    if (*time < 0 || *time > clip.length) {
        r.expected(path + "/time", "a time within the clip (0 to " + std::to_string(clip.length) +
                                       "), found " + std::to_string(*time));
        return;
    }
    Value argument;
    if (auto a = e.find("argument"); a != e.end()) {
        auto v = readArgument(r, *a, path + "/argument");
        // A faulty argument drops the event, so the method is not called with an empty value in
        // its place. An absent argument is fine and leaves the default Value.
        if (!v) return;
        argument = std::move(*v);
    }
    clip.AddEvent(*time, std::move(*function), std::move(argument));
}

} // namespace

std::filesystem::path clipFilePath(const std::string& name) {
    return contentRoot() / "clips" / (name + ".json");
}

std::shared_ptr<AnimationClip> loadClipFile(const std::string& name, ContentDiagnostics& diag) {
    // The name becomes part of a file path, so it is checked before clipFilePath joins it.
    if (!animcontent::isSafeAssetName(name)) {
        diag.report({"content/clips", "", "expected a clip name, found \"" + name + "\""});
        return nullptr;
    }
    auto file = clipFilePath(name);
    auto j = readContentFile(file, diag);
    if (!j) return nullptr;
    return parseClipJson(*j, name, contentRelative(file), diag);
}

// Returns nullptr only when j is not an object. Other faults are reported and the clip is returned
// without the refused parts, possibly with no curves at all.
std::shared_ptr<AnimationClip> parseClipJson(const json& j, const std::string& name, const std::string& label,
                                             ContentDiagnostics& diag) {
    Reader r(label, diag);
    if (!j.is_object()) {
        r.expected("", "a clip {\"curves\": [...]}, found " + describe(j));
        return nullptr;
    }
    r.onlyKeys(j, "", {"length", "frameRate", "wrapMode", "curves", "events"});
    auto clip = std::make_shared<AnimationClip>(name);
    // A rate of 0 or less is refused because readKey divides by it; the clip then keeps its
    // default rate.
    if (auto rate = r.number(j, "", "frameRate")) {
        if (*rate > 0)
            clip->frameRate = *rate;
        else
            r.expected("/frameRate", "a frame rate above 0, found " + std::to_string(*rate));
    }
    if (auto mode = r.text(j, "", "wrapMode")) {
        if (auto parsed = parseWrapMode(*mode))
            clip->wrapMode = *parsed;
        else
            r.expected("/wrapMode", "Default, Once, Loop, PingPong or ClampForever, found \"" + *mode + "\"");
    }
    if (const json* curves = r.list(j, "", "curves"))
        for (size_t i = 0; i < curves->size(); ++i)
            readCurve(r, (*curves)[i], "/curves/" + std::to_string(i), *clip);
    // Read after the curves so that a length given in the file has the last word over one that
    // follows from the keys. A negative one is reported and changes nothing.
    if (auto length = r.number(j, "", "length")) {
        if (*length >= 0)
            clip->length = *length;
        else
            r.expected("/length", "a length of 0 or more, found " + std::to_string(*length));
    }
    if (const json* events = r.list(j, "", "events"))
        for (size_t i = 0; i < events->size(); ++i)
            readEvent(r, (*events)[i], "/events/" + std::to_string(i), *clip);
    return clip;
}

} // namespace host
