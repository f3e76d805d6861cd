/*
 * Turns the JSON of an animator into an AnimatorController, reporting faults through a Reader on
 * the way. Loading checks the name, reads the file and hands the result to parseAnimatorJson,
 * which also accepts JSON already in memory. Parsing runs in dependency order: parameters, states,
 * default state, then transitions, because later parts name earlier ones and those names are
 * stored as indices. The read functions append to one shared controller, and a faulty entry
 * usually costs only itself, not its neighbours.
 */
#include "host/anim/animator_file.h"

#include <algorithm>

#include "host/anim/anim_content.h"
#include "host/anim/clip_file.h"
#include "host/core/world.h"
#include "host/scene/assets.h"

namespace host {
namespace {

using animcontent::describe;
using animcontent::Reader;
using nlohmann::json;

// Builds the path of a list element for reports: at("/states", 2) gives "/states/2", counting from
// 0.
std::string at(const std::string& path, size_t i) { return path + "/" + std::to_string(i); }

// Clips come from the current World's assets when there is one, so scenes share them.
std::shared_ptr<AnimationClip> clipByName(const std::string& name, ContentDiagnostics& diag) {
    if (World* w = World::current()) return w->service<AssetRegistry>().get<AnimationClip>(name, diag);
    // Without a World there is no registry to ask, so two states naming the same clip get separate
    // copies, each parsed from the file.
    return loadClipFile(name, diag);
}

// Leaves the parameter out when its name is missing, empty or taken, or its type is unknown. A
// faulty default is milder: it is reported and the parameter is added with 0, so conditions naming
// it still resolve.
void readParameter(Reader& r, const json& p, const std::string& path, AnimatorController& c) {
    if (!p.is_object()) {
        r.expected(path, "a parameter {\"name\", \"type\"}, found " + describe(p));
        return;
    }
    r.onlyKeys(p, path, {"name", "type", "default"});
    auto name = r.text(p, path, "name");
    auto type = r.text(p, path, "type");
    if (!name || name->empty()) {
        r.expected(path + "/name", "the parameter's name");
        return;
    }
    if (c.findParameter(*name) >= 0) {
        r.expected(path + "/name", "a name not used by another parameter, found \"" + *name + "\"");
        return;
    }
    AnimatorParameterType t;
    if (type && *type == "bool")
        t = AnimatorParameterType::Bool;
    else if (type && *type == "float")
        t = AnimatorParameterType::Float;
    else if (type && *type == "int")
        t = AnimatorParameterType::Int;
    else if (type && *type == "trigger")
        t = AnimatorParameterType::Trigger;
    else {
        r.expected(path + "/type", "bool, float, int or trigger" + (type ? ", found \"" + *type + "\"" : ""));
        return;
    }
    // The four types share one float: false and true become 0 and 1, and the int 3 becomes 3.0.
    float value = 0;
    if (auto d = p.find("default"); d != p.end()) {
        bool boolean = t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
        // The JSON type must match the parameter type. An int takes 2 but not 2.0, which the JSON
        // library holds as floating point; a float takes both.
        if (boolean && d->is_boolean())
            value = d->get<bool>() ? 1.0f : 0.0f;
        else if (t == AnimatorParameterType::Int && d->is_number_integer())
            value = float(d->get<int>());
        else if (t == AnimatorParameterType::Float && d->is_number())
            value = d->get<float>();
        else
            r.expected(path + "/default", std::string(boolean                           ? "true or false"
                                                      : t == AnimatorParameterType::Int ? "a whole number"
                                                                                        : "a number") +
                                              ", found " + describe(*d));
    }
    c.addParameter(*name, t, value);
}

// A clip that cannot be found is reported but does not drop the state, which is added with a null
// clip so that transitions and defaultState can still refer to it.
void readState(Reader& r, const json& s, const std::string& path, AnimatorController& c) {
    if (!s.is_object()) {
        r.expected(path, "a state {\"name\", \"clip\"}, found " + describe(s));
        return;
    }
    r.onlyKeys(s, path, {"name", "clip", "speed"});
    auto name = r.text(s, path, "name");
    // "*" is refused because readTransition reads it in "from" as any state, so a state of that
    // name could not be chosen there.
    if (!name || name->empty() || *name == "*") {
        r.expected(path + "/name", "the state's name");
        return;
    }
    if (c.findState(*name) >= 0) {
        r.expected(path + "/name", "a name not used by another state, found \"" + *name + "\"");
        return;
    }
    std::shared_ptr<AnimationClip> clip;
    if (auto clipName = r.text(s, path, "clip"); clipName && !clipName->empty()) {
        clip = clipByName(*clipName, r.diagnostics());
        if (!clip) r.expected(path + "/clip", "the name of a clip, found \"" + *clipName + "\"");
    }
    // A missing speed becomes 1. There is no range check, so zero and negative speeds are passed
    // on as written.
    c.addState(*name, std::move(clip), r.number(s, path, "speed").value_or(1.0f));
}

// Returns nullopt after a fault so that the caller can drop the transition. The parameter is
// resolved first because its type decides which modes fit and whether a threshold is needed.
std::optional<AnimatorCondition> readCondition(Reader& r, const json& k, const std::string& path,
                                               const AnimatorController& c) {
    if (!k.is_object()) {
        r.expected(path, "a condition {\"parameter\", \"mode\"}, found " + describe(k));
        return std::nullopt;
    }
    r.onlyKeys(k, path, {"parameter", "mode", "threshold"});
    auto name = r.text(k, path, "parameter");
    int index = name ? c.findParameter(*name) : -1;
    if (index < 0) {
        r.expected(path + "/parameter",
                   "the name of a parameter" + (name ? ", found \"" + *name + "\"" : ""));
        return std::nullopt;
    }
    AnimatorParameterType type = c.parameters[size_t(index)].type;
    bool boolean = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    AnimatorCondition cond;
    cond.parameter = index;
    auto mode = r.text(k, path, "mode");
    if (!mode && boolean) mode = "if";
    struct ModeName {
        const char* name;
        ConditionMode mode;
        bool forBool, forFloat, forInt;
    };
    // The flags tell whether a mode suits bool and trigger, float, and int parameters, in that
    // order.
    static constexpr ModeName modes[] = {{"if", ConditionMode::If, true, false, false},
                                         {"ifNot", ConditionMode::IfNot, true, false, false},
                                         {"greater", ConditionMode::Greater, false, true, true},
                                         {"less", ConditionMode::Less, false, true, true},
                                         {"equals", ConditionMode::Equals, false, false, true},
                                         {"notEqual", ConditionMode::NotEqual, false, false, true}};
    const ModeName* found = nullptr;
    for (const auto& m : modes)
        if (mode && *mode == m.name) found = &m;
    // An unknown mode leaves found null and fails here. "equals" on a float parameter does find
    // its row, but forFloat is false, so the report asks for greater or less.
    bool fits = found && (boolean                                ? found->forBool
                          : type == AnimatorParameterType::Float ? found->forFloat
                                                                 : found->forInt);
    // Triggers share the forBool column, so the table alone would let "ifNot" through for them.
    if (type == AnimatorParameterType::Trigger && found && found->mode == ConditionMode::IfNot) fits = false;
    if (!fits) {
        const char* allowed = type == AnimatorParameterType::Trigger ? "if"
                              : boolean                              ? "if or ifNot"
                              : type == AnimatorParameterType::Float ? "greater or less"
                                                                     : "greater, less, equals or notEqual";
        r.expected(path + "/mode", std::string(allowed) + " for the parameter \"" + *name + "\"" +
                                       (mode ? ", found \"" + *mode + "\"" : ""));
        return std::nullopt;
    }
    cond.mode = found->mode;
    if (!boolean) {
        auto threshold = r.number(k, path, "threshold");
        if (!threshold) {
            // Only an absent key is reported here; a key that is present but gave no number just
            // ends the condition.
            if (!k.contains("threshold")) r.expected(path + "/threshold", "the number to compare with");
            return std::nullopt;
        }
        cond.threshold = *threshold;
    }
    return cond;
}

void readTransition(Reader& r, const json& t, const std::string& path, AnimatorController& c) {
    if (!t.is_object()) {
        r.expected(path, "a transition {\"from\", \"to\"}, found " + describe(t));
        return;
    }
    r.onlyKeys(t, path, {"from", "to", "conditions", "exitTime", "duration"});
    auto from = r.text(t, path, "from");
    auto to = r.text(t, path, "to");
    // Marks an unresolved source. It must differ from anyState and from real state indices, or the
    // check below would mix them up.
    constexpr int unknown = -2;
    int fromIndex = unknown;
    if (from && *from == "*")
        fromIndex = AnimatorTransition::anyState;
    else if (from && c.findState(*from) >= 0)
        fromIndex = c.findState(*from);
    int toIndex = to ? c.findState(*to) : -1;
    // Faults are collected rather than returned at once, so one load reports a bad source, target
    // and conditions together.
    bool ok = true;
    if (fromIndex == unknown) {
        r.expected(path + "/from",
                   "the name of a state or \"*\"" + (from ? ", found \"" + *from + "\"" : ""));
        ok = false;
    }
    if (toIndex < 0) {
        r.expected(path + "/to", "the name of a state" + (to ? ", found \"" + *to + "\"" : ""));
        ok = false;
    }
    AnimatorTransition tr;
    tr.from = fromIndex;
    tr.to = toIndex;
    // A negative duration is reported, but the transition stays and keeps its default duration.
    if (auto d = r.number(t, path, "duration")) {
        if (*d >= 0)
            tr.duration = *d;
        else
            r.expected(path + "/duration", "a duration of 0 or more, found " + std::to_string(*d));
    }
    // Giving a number at all turns the exit time on, so 0 differs from leaving it out. A negative
    // value such as -0.5 is raised to 0 without a report.
    if (auto e = r.number(t, path, "exitTime")) {
        tr.hasExitTime = true;
        tr.exitTime = std::max(0.0f, *e);
    }
    if (const json* conditions = r.list(t, path, "conditions"))
        for (size_t i = 0; i < conditions->size(); ++i) {
            // One faulty condition drops the whole transition: kept with fewer conditions, it
            // could fire when the file does not want it to. The loop still continues, to report
            // faults in later conditions.
            auto cond = readCondition(r, (*conditions)[i], at(path + "/conditions", i), c);
            if (cond)
                tr.conditions.push_back(*cond);
            else
                ok = false;
        }
    if (ok) c.transitions.push_back(std::move(tr));
}

} // namespace

// Only joins the path; loadAnimatorFile checks the name before calling this. "door" gives
// animators/door.json below the content root.
std::filesystem::path animatorFilePath(const std::string& name) {
    return contentRoot() / "animators" / (name + ".json");
}

std::shared_ptr<AnimatorController> loadAnimatorFile(const std::string& name, ContentDiagnostics& diag) {
    if (!animcontent::isSafeAssetName(name)) {
        diag.report({"content/animators", "", "expected an animator name, found \"" + name + "\""});
        return nullptr;
    }
    auto file = animatorFilePath(name);
    auto j = readContentFile(file, diag);
    if (!j) return nullptr;
    return parseAnimatorJson(*j, name, contentRelative(file), diag);
}

// Returns nullptr only when j is not an object. After other faults the controller may be
// incomplete, even without states, so a caller that needs a faultless file must look at diag too.
std::shared_ptr<AnimatorController> parseAnimatorJson(const json& j, const std::string& name,
                                                      const std::string& label, ContentDiagnostics& diag) {
    Reader r(label, diag);
    if (!j.is_object()) {
        r.expected("", "an animator {\"states\": [...]}, found " + describe(j));
        return nullptr;
    }
    r.onlyKeys(j, "", {"parameters", "defaultState", "states", "transitions"});
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    if (const json* params = r.list(j, "", "parameters"))
        for (size_t i = 0; i < params->size(); ++i)
            readParameter(r, (*params)[i], at("/parameters", i), *c);
    if (const json* states = r.list(j, "", "states"))
        for (size_t i = 0; i < states->size(); ++i)
            readState(r, (*states)[i], at("/states", i), *c);
    // Also reached when the list had entries but none could be added.
    if (c->states.empty()) r.expected("/states", "a list of at least one state");
    // Needs the states to be in place. An unknown name is reported and leaves defaultState at its
    // initial value.
    if (auto d = r.text(j, "", "defaultState")) {
        int index = c->findState(*d);
        if (index >= 0)
            c->defaultState = index;
        else
            r.expected("/defaultState", "the name of a state, found \"" + *d + "\"");
    }
    if (const json* transitions = r.list(j, "", "transitions")) {
        for (size_t i = 0; i < transitions->size(); ++i)
            readTransition(r, (*transitions)[i], at("/transitions", i), *c);
        // Any-state transitions are checked before those of the playing state.
        std::stable_partition(c->transitions.begin(), c->transitions.end(), [](const AnimatorTransition& t) {
            // The partition is stable, so file order still ranks the transitions within both
            // groups: A, *1, B, *2 becomes *1, *2, A, B.
            return t.from == AnimatorTransition::anyState;
        });
    }
    return c;
}

} // namespace host
