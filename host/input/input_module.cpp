/*
 * Collects raw input events, from live sources and from a script, and turns them once per frame
 * into the state the game polls and the events it reads from a queue. input() drives this: it
 * gathers the due events, optionally converts the mouse to touch, records them, clears last
 * frame's edges in beginFrame(), passes the events through apply() and then smooths the key axes.
 * Named queries resolve through lookup(), which loads the map on first need, and combine the
 * bindings sharing that name. The touch and track lists are parallel, as are the smoothed values
 * and the map's bindings, so each pair must change together.
 */
#include "host/input/input_module.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "host/core/log.h"
#include "host/core/world.h"
#include "host/input/input_events.h"
#include "host/scene/json_text.h"

namespace host {
namespace {

// Taps closer than this in time and space count as one multi-tap.
constexpr double multiTapSeconds = 0.35;
constexpr float multiTapPixels = 40;

// A line of an input script is one flat event; its frame times are those a run may take.
constexpr int maxScriptLineDepth = 4;
constexpr double minScriptFrameTime = 1e-4, maxScriptFrameTime = 1.0; // seconds

// Moves value toward target by at most maxStep and lands exactly on it rather than overshooting.
// With maxStep 0.06, 0 becomes 0.06 and 0.95 becomes 1. maxStep must not be negative.
float towards(float value, float target, float maxStep) {
    if (std::fabs(target - value) <= maxStep) return target;
    return value + (target > value ? maxStep : -maxStep);
}

} // namespace

// Finds the world's module or adds it on first use, so callers need not care who asks first.
InputModule& InputModule::of(World& world) {
    if (auto* m = world.module<InputModule>()) return *m;
    return world.addModule<InputModule>(world);
}

InputModule::InputModule(World& world) : world_(world) {}
InputModule::~InputModule() {
    // writeRecord() flushes only on frames that had events, so a trailing frame-time line may
    // still be buffered here.
    if (record_) record_->flush();
}

// Replaces the map and everything indexed by it. Setting mapLoaded_ keeps the lazy load from
// overwriting a map supplied by the caller.
void InputModule::setMap(InputMap map) {
    map_ = std::move(map);
    mapLoaded_ = true;
    // One slot per binding, in the same order; bindingValue() and updateAxes() index it by binding
    // position. Axes in mid-glide restart from 0.
    smoothed_.assign(map_.bindings().size(), 0.0f);
    // A name missing from the old map may exist in the new one, and if not it deserves a new
    // warning.
    unknown_.clear();
}

const InputMap& InputModule::map() {
    if (!mapLoaded_) {
        ContentDiagnostics diag;
        setMap(InputMap::load(diag));
    }
    return map_;
}

// ---------------------------------------------------------------- sources

void InputModule::pushAt(long frame, const RawInput& e) {
    // A frame already reached cannot be scheduled any more, so the event waits in pending_ for the
    // next input().
    if (frame <= world_.frameCount()) {
        pending_.push_back(e);
        return;
    }
    // Searching from scheduledNext_ keeps new events out of the consumed head, where they would
    // never be read. upper_bound places an event after those of the same frame, preserving push
    // order: with 5, 5, 9 waiting, another 5 goes in front of the 9.
    auto it = std::upper_bound(scheduled_.begin() + std::ptrdiff_t(scheduledNext_), scheduled_.end(), frame,
                               [](long f, const Scheduled& s) { return f < s.frame; });
    scheduled_.insert(it, Scheduled{frame, -1, e});
}

// Reads one JSON object per line and queues its events. A faulty line is skipped and the rest
// still plays, so true means the file could be read, not that every line was accepted. Scripts add
// to what is already queued.
bool InputModule::playScript(const std::string& file) {
    std::error_code ec;
    std::ifstream in;
    // Restricting this to regular files keeps a directory, which some platforms let a stream open,
    // from passing as an empty script.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file);
    if (!in.is_open() || !in) {
        log::errorf("input script {}: cannot be read", file);
        return false;
    }
    std::vector<Scheduled> byFrame, byTime;
    std::string line;
    int lineNo = 0, faults = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Blank lines and # comments are skipped without a fault. The first test must come first:
        // it guarantees that the second one finds a character to index. The \r covers files with
        // Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos ||
            line[line.find_first_not_of(" \t")] == '#')
            continue;
        auto fault = [&](const std::string& what) {
            // The count goes on past 20 but the log stops there, so a wholly wrong file cannot
            // flood it.
            if (++faults <= 20) log::warnf("input script {}:{}: {}; line skipped", file, lineNo, what);
        };
        JsonTextFault textFault;
        auto parsed = parseJsonText(line, maxScriptLineDepth, textFault);
        if (!parsed || !parsed->is_object()) {
            fault("expected one JSON object per line");
            continue;
        }
        const nlohmann::json& j = *parsed;
        bool hasFrame =
            j.contains("frame") && j["frame"].is_number_integer() && j["frame"].get<long long>() >= 0;
        bool hasTime = j.contains("time") && j["time"].is_number() &&
                       std::isfinite(j["time"].get<double>()) && j["time"].get<double>() >= 0;
        // A frame-time line is a setting, not an event: it is handled here and never reaches
        // rawInputFromJson(), even if it holds other fields.
        if (j.contains("frameTime")) {
            const auto& dt = j["frameTime"];
            // Zero or less would stop game time for good; NaN would never end a run.
            if (hasFrame && dt.is_number() && dt.get<double>() >= minScriptFrameTime &&
                dt.get<double>() <= maxScriptFrameTime)
                frameTimes_.emplace_back(j["frame"].get<long>(), dt.get<double>());
            else
                fault(fmt::format("expected \"frame\" and a \"frameTime\" from {} to {} seconds",
                                  minScriptFrameTime, maxScriptFrameTime));
            continue;
        }
        if (!hasFrame && !hasTime) {
            fault("expected \"frame\" (a whole number from 0) or \"time\" (seconds from 0)");
            continue;
        }
        std::string error;
        auto e = rawInputFromJson(j, error);
        if (!e) {
            fault(error);
            continue;
        }
        // When a line gives both, "frame" wins and "time" is ignored.
        if (hasFrame)
            byFrame.push_back({j["frame"].get<long>(), -1, *e});
        else
            byTime.push_back({0, j["time"].get<double>(), *e});
    }
    // Stable sorts keep the file's order among events of the same frame or time, so a press and
    // its release written for one frame are not swapped. Sorting before pushAt() also matters for
    // frames already reached, since pending_ keeps plain arrival order.
    std::stable_sort(byFrame.begin(), byFrame.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    std::stable_sort(byTime.begin(), byTime.end(), [](auto& a, auto& b) { return a.time < b.time; });
    // Stability decides duplicates here: scriptedFrameTime() picks the last entry for a frame, so
    // the line read later wins.
    std::stable_sort(frameTimes_.begin(), frameTimes_.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& s : byFrame)
        pushAt(s.frame, s.event);
    // Timed lines join the frame list as they come due, in input().
    timed_.insert(timed_.end(), byTime.begin(), byTime.end());
    // Only the part not yet played is sorted; moving entries across timedNext_ would replay some
    // events and lose others.
    std::stable_sort(timed_.begin() + std::ptrdiff_t(timedNext_), timed_.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    return true;
}

// A frame time holds from its frame until the next entry. With entries (0, 0.02) and (100, 0.05),
// frame 99 gives 0.02 and frame 100 gives 0.05. Before the first entry, or with none, the result
// is empty.
std::optional<double> InputModule::scriptedFrameTime(long frame) const {
    auto it = std::upper_bound(frameTimes_.begin(), frameTimes_.end(), frame,
                               [](long f, const auto& p) { return f < p.first; });
    if (it == frameTimes_.begin()) return std::nullopt;
    return std::prev(it)->second;
}

// Starts a new recording, truncating the file. If it cannot be opened, a recording already running
// carries on untouched.
bool InputModule::record(const std::string& file) {
    auto out = std::make_unique<std::ofstream>(file, std::ios::trunc);
    if (!*out) {
        log::errorf("input recording {}: cannot be written", file);
        return false;
    }
    record_ = std::move(out);
    // No real frame time equals -1, so the first recorded frame writes its frame time.
    recordedFrameTime_ = -1;
    return true;
}

void InputModule::writeRecord(const std::vector<RawInput>& events) {
    long frame = world_.frameCount();
    double dt = world_.time().unscaledDeltaTime;
    // Only changes are written, which suffices because scriptedFrameTime() carries the last value
    // forward.
    if (dt != recordedFrameTime_) {
        recordedFrameTime_ = dt;
        *record_ << nlohmann::json{{"frame", frame}, {"frameTime", dt}}.dump() << '\n';
    }
    for (const auto& e : events) {
        nlohmann::json j = toJson(e);
        j["frame"] = frame;
        *record_ << j.dump() << '\n';
    }
    if (!events.empty()) record_->flush();
}

// Rewrites left-button events as touches. Presses and releases of the left button are dropped in
// favour of the touch, so they do not reach Mouse0; moves stay and gain a TouchMove while the
// button is down. The finger id is left at RawInput's default, so these touches all belong to one
// finger.
void InputModule::translateTouchMouse(std::vector<RawInput>& events) {
    std::vector<RawInput> out;
    out.reserve(events.size());
    for (const auto& e : events) {
        bool left = (e.type == RawInputType::MouseDown || e.type == RawInputType::MouseUp) && e.button == 0;
        if (!left) {
            out.push_back(e);
            if (e.type == RawInputType::MouseMove && touchMouseDown_) {
                RawInput t;
                t.type = RawInputType::TouchMove;
                t.position = e.position;
                out.push_back(t);
            }
            continue;
        }
        RawInput t;
        t.type = e.type == RawInputType::MouseDown ? RawInputType::TouchBegin : RawInputType::TouchEnd;
        t.position = e.position;
        // A second press without a release, or a release without a press, is dropped, so begins
        // and ends strictly alternate.
        if (t.type == RawInputType::TouchBegin && touchMouseDown_) continue;
        if (t.type == RawInputType::TouchEnd && !touchMouseDown_) continue;
        touchMouseDown_ = t.type == RawInputType::TouchBegin;
        out.push_back(t);
    }
    events.swap(out);
}

// ---------------------------------------------------------------- the input step

void InputModule::input() {
    if (!mapLoaded_) {
        ContentDiagnostics diag;
        setMap(InputMap::load(diag));
    }
    long frame = world_.frameCount();
    double now = world_.time().realtime;
    std::vector<RawInput> events;
    // Due timed events come first, then scheduled ones, then live ones. Within a frame this order
    // decides the outcome, for example which mouse position is the last.
    while (timedNext_ < timed_.size() && timed_[timedNext_].time <= now)
        events.push_back(timed_[timedNext_++].event);
    while (scheduledNext_ < scheduled_.size() && scheduled_[scheduledNext_].frame <= frame)
        events.push_back(scheduled_[scheduledNext_++].event);
    // Erasing from the front shifts the whole remainder, so it is done in large batches rather
    // than every frame.
    if (scheduledNext_ > 4096) { // keep the consumed head from growing without bound
        scheduled_.erase(scheduled_.begin(), scheduled_.begin() + std::ptrdiff_t(scheduledNext_));
        scheduledNext_ = 0;
    }
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // Conversion comes before recording, so the file holds the touches. Played back with
    // conversion on, they pass through unchanged, as only left-button events start a simulated
    // touch.
    if (touchMouse_) translateTouchMouse(events);
    if (record_) writeRecord(events);

    // Must run before the events are applied: it clears the edges and deltas that apply() is about
    // to fill in.
    beginFrame();
    auto& queue = world_.service<InputEventQueue>();
    queue.events.clear();
    for (const auto& e : events)
        apply(e, queue);
    // deltaTime is the time since this touch last changed, not the frame length: a finger that
    // moved at 1.00 s and next at 1.25 s reports 0.25. A touch that began this frame reports 0,
    // because its track starts at now.
    for (size_t i = 0; i < touches_.size(); ++i)
        if (tracks_[i].changed) {
            touches_[i].deltaTime = float(now - tracks_[i].lastChange);
            tracks_[i].lastChange = now;
        }
    // A touch counts as held until its phase says it ended, so a tap that begins and ends within
    // one frame still counts in that frame.
    queue.pointerHeld = held_[size_t(KeyCode::Mouse0)] || held_[size_t(KeyCode::Mouse1)] ||
                        held_[size_t(KeyCode::Mouse2)] ||
                        std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
                            return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
                        });
    // Runs after the events so the axes see this frame's keys, and on unscaled time so smoothing
    // does not slow down or stop with game time.
    updateAxes(world_.time().unscaledDeltaTime);
}

// Clears what lasts a single frame and ages the touches. Held keys, mouse position, tilt and pad
// state carry over until an event changes them.
void InputModule::beginFrame() {
    down_.reset();
    up_.reset();
    mouseDelta_ = {};
    scroll_ = {};
    typed_.clear();
    for (size_t i = 0; i < touches_.size();) {
        Touch& t = touches_[i];
        TouchTrack& tr = tracks_[i];
        // An ended touch has been visible for one frame and goes now. One with endNext set has so
        // far been seen only as begun, so it stays for another frame.
        if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) && !tr.endNext) {
            touches_.erase(touches_.begin() + std::ptrdiff_t(i));
            tracks_.erase(tracks_.begin() + std::ptrdiff_t(i));
            continue;
        }
        t.deltaPosition = {};
        // A postponed end counts as a change, so input() updates the touch's deltaTime on the
        // frame that shows it.
        tr.changed = tr.endNext;
        t.phase = tr.endNext ? tr.endPhase : TouchPhase::Stationary;
        tr.endNext = false;
        ++i;
    }
}

// Records edges only: a repeated press or a release of a key not held changes nothing. A press and
// release within one frame sets both down_ and up_ and leaves the key not held, so quick taps are
// not lost.
void InputModule::keyEvent(KeyCode k, bool down) {
    if (!valid(k)) return;
    size_t i = size_t(k);
    if (down && !held_[i]) {
        held_[i] = true;
        down_[i] = true;
    } else if (!down && held_[i]) {
        held_[i] = false;
        up_[i] = true;
    }
}

// Applies one event to the polled state and, for keys, pointers, scroll and text, adds an entry to
// the queue. Tilt and pad events change state only.
void InputModule::apply(const RawInput& e, InputEventQueue& queue) {
    // Mouse events pass finger -1, and touches pass button 0 with their own finger id, so queue
    // readers can tell them apart.
    auto pointer = [&](InputEventType type, Vector2 pos, int button, int finger) {
        InputEvent ev;
        ev.type = type;
        ev.position = pos;
        ev.button = button;
        ev.fingerId = finger;
        queue.events.push_back(ev);
        queue.pointerPosition = pos;
    };
    auto findTouch = [&](int finger) -> int {
        for (size_t i = 0; i < touches_.size(); ++i)
            if (touches_[i].fingerId == finger) return int(i);
        return -1;
    };
    double now = world_.time().realtime;
    switch (e.type) {
    case RawInputType::KeyDown:
    case RawInputType::KeyUp: {
        bool down = e.type == RawInputType::KeyDown;
        keyEvent(e.key, down);
        InputEvent ev;
        ev.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
        ev.keyCode = int(e.key);
        ev.position = mousePosition_;
        // Queued even when the key was already down, so repeats reach queue readers though
        // keyEvent() ignores them.
        queue.events.push_back(ev);
        break;
    }
    case RawInputType::MouseMove:
        mousePosition_ = e.position;
        // Several moves may arrive in one frame, so the deltas add up while the position keeps the
        // latest.
        mouseDelta_ += e.delta;
        pointer(InputEventType::PointerMove, e.position, 0, -1);
        break;
    case RawInputType::MouseDown:
    case RawInputType::MouseUp: {
        bool down = e.type == RawInputType::MouseDown;
        // Buttons outside 0 to 6 set no key but still produce a pointer event.
        if (e.button >= 0 && e.button < 7) keyEvent(mouseButtonKey(e.button), down);
        mousePosition_ = e.position;
        pointer(down ? InputEventType::PointerDown : InputEventType::PointerUp, e.position, e.button, -1);
        break;
    }
    case RawInputType::Scroll: {
        scroll_ += e.delta;
        InputEvent ev;
        ev.type = InputEventType::Scroll;
        ev.position = mousePosition_;
        ev.scroll = e.delta;
        queue.events.push_back(ev);
        break;
    }
    case RawInputType::TouchBegin: {
        int i = findTouch(e.finger);
        if (i >= 0 && touches_[size_t(i)].phase != TouchPhase::Ended &&
            touches_[size_t(i)].phase != TouchPhase::Canceled && !tracks_[size_t(i)].endNext) {
            RawInput move = e; // a finger that is already down only moves
            move.type = RawInputType::TouchMove;
            apply(move, queue);
            break;
        }
        // The same finger came back before its ended touch was removed. The old entry goes first,
        // because findTouch() returns the first match and two touches with one id would hide the
        // new one.
        if (i >= 0) {
            touches_.erase(touches_.begin() + i);
            tracks_.erase(tracks_.begin() + i);
        }
        Touch t;
        t.fingerId = e.finger;
        t.position = e.position;
        t.phase = TouchPhase::Began;
        // Time and distance run from where and when the last touch ended to where this one begins.
        // After a lift at 1.00 s, a touch at 1.25 s within 40 pixels gets tapCount 2, while one at
        // 1.50 s starts again at 1. A negative lastTapTime_ means there has been no tap yet.
        bool again = lastTapTime_ >= 0 && now - lastTapTime_ <= multiTapSeconds &&
                     Vector2::Distance(e.position, lastTapPosition_) <= multiTapPixels;
        t.tapCount = again ? lastTapCount_ + 1 : 1;
        touches_.push_back(t);
        tracks_.push_back(TouchTrack{now, false, TouchPhase::Ended, true});
        pointer(InputEventType::PointerDown, e.position, 0, e.finger);
        break;
    }
    case RawInputType::TouchMove: {
        int i = findTouch(e.finger);
        if (i < 0) break;
        Touch& t = touches_[size_t(i)];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) break;
        if (!(e.position == t.position)) {
            t.deltaPosition += e.position - t.position;
            t.position = e.position;
            // Began is kept for the whole frame, even if the finger also moves, so pollers cannot
            // miss the start.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            tracks_[size_t(i)].changed = true;
        }
        pointer(InputEventType::PointerMove, e.position, 0, e.finger);
        break;
    }
    case RawInputType::TouchEnd:
    case RawInputType::TouchCancel: {
        int i = findTouch(e.finger);
        if (i < 0) break;
        Touch& t = touches_[size_t(i)];
        TouchTrack& tr = tracks_[size_t(i)];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled || tr.endNext) break;
        TouchPhase end = e.type == RawInputType::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
        // Overwriting Began would hide the touch's start. Instead the end waits for beginFrame():
        // frame 10 shows Began, frame 11 Ended or Canceled, and frame 12 no longer has the touch.
        if (t.phase == TouchPhase::Began) { // seen as begun this frame, as ended the next
            tr.endNext = true;
            tr.endPhase = end;
        } else {
            t.phase = end;
        }
        tr.changed = true;
        // A cancelled touch is no tap and leaves the multi-tap chain as it was.
        if (end == TouchPhase::Ended) {
            lastTapTime_ = now;
            lastTapPosition_ = e.position;
            lastTapCount_ = t.tapCount;
        }
        pointer(InputEventType::PointerUp, e.position, 0, e.finger);
        break;
    }
    case RawInputType::Tilt:
        acceleration_ = e.tilt;
        break;
    case RawInputType::PadConnect:
        // A repeated connect is ignored, so the pad keeps its axes, buttons and place in the list.
        if (std::none_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == e.pad; })) {
            Pad p;
            p.id = e.pad;
            p.name = e.text;
            pads_.push_back(p);
        }
        break;
    case RawInputType::PadDisconnect: {
        auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == e.pad; });
        if (it == pads_.end()) break;
        // Copied because erasing the pad invalidates the iterator, and the buttons are needed
        // afterwards.
        auto buttons = it->buttons;
        pads_.erase(it);
        // Releases what this pad was holding, since no button-up will follow. The pad is already
        // out of the list, so a button held on another pad keeps its key down.
        for (int b = 0; b < int(PadButton::Count); ++b)
            if (buttons[size_t(b)] &&
                std::none_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.buttons[size_t(b)]; }))
                keyEvent(keyOfPadButton(PadButton(b)), false);
        break;
    }
    case RawInputType::PadAxisMove:
        // An axis keeps its value until the next move event; an unknown pad id matches nothing.
        for (auto& p : pads_)
            if (p.id == e.pad) p.axes[int(e.axis)] = std::clamp(e.value, -1.0f, 1.0f);
        break;
    case RawInputType::PadButtonDown:
    case RawInputType::PadButtonUp: {
        if (e.button < 0 || e.button >= int(PadButton::Count)) break;
        bool down = e.type == RawInputType::PadButtonDown;
        bool known = false;
        for (auto& p : pads_)
            if (p.id == e.pad) p.buttons[size_t(e.button)] = down, known = true;
        // A press from a pad not in the list would leave a key down that no disconnect could
        // release.
        if (!known) break;
        bool anyHeld = std::any_of(pads_.begin(), pads_.end(),
                                   [&](const Pad& p) { return p.buttons[size_t(e.button)]; });
        // All pads share one key per button. If two pads hold the same button and one lets go, the
        // key stays down until the second does too.
        if (down || !anyHeld) keyEvent(keyOfPadButton(PadButton(e.button)), down);
        break;
    }
    case RawInputType::Text: {
        typed_ += e.text;
        InputEvent ev;
        ev.type = InputEventType::Text;
        ev.text = e.text;
        queue.events.push_back(ev);
        break;
    }
    }
}

std::vector<std::string> InputModule::padNames() const {
    std::vector<std::string> names;
    for (const auto& p : pads_)
        names.push_back(p.name);
    return names;
}

// ---------------------------------------------------------------- named axes and buttons

float InputModule::padAxis(int padIndex, PadAxis a) const {
    // padIndex counts connected pads in connection order, not pad ids, so a disconnect moves later
    // pads down by one. An index past the end reads 0.
    if (padIndex >= 0) return size_t(padIndex) < pads_.size() ? pads_[size_t(padIndex)].axes[int(a)] : 0;
    // For any pad, the strongest deflection wins with its sign kept: 0.5 and -0.8 give -0.8. On a
    // tie the pad connected first wins.
    float best = 0;
    for (const auto& p : pads_)
        if (std::fabs(p.axes[int(a)]) > std::fabs(best)) best = p.axes[int(a)];
    return best;
}

// Advances the smoothed value of each key binding by one frame. The other sources have no
// smoothing and their slots stay 0.
void InputModule::updateAxes(float dt) {
    const auto& bindings = map_.bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        const AxisBinding& b = bindings[i];
        if (b.source != AxisSource::Keys) continue;
        // Opposite keys held together cancel to 0, and the value then falls back at the gravity
        // rate.
        float target =
            float(key(b.positive) || key(b.altPositive)) - float(key(b.negative) || key(b.altNegative));
        float& v = smoothed_[i];
        // With sensitivity 3 and a 0.02 s frame, reversing from 0.6 gives -0.06 at once with snap,
        // but 0.54 without it.
        if (b.snap && target != 0 && v != 0 && (target > 0) != (v > 0)) v = 0;
        v = target != 0 ? towards(v, target, b.sensitivity * dt) : towards(v, 0, b.gravity * dt);
    }
}

// b must be a reference into map_.bindings(), not a copy: the smoothed value is found from its
// address. raw makes a difference for key bindings only.
float InputModule::bindingValue(const AxisBinding& b, bool raw) const {
    float v = 0;
    switch (b.source) {
    case AxisSource::Keys:
        if (raw)
            v = float(key(b.positive) || key(b.altPositive)) - float(key(b.negative) || key(b.altNegative));
        else
            v = smoothed_[size_t(&b - map_.bindings().data())];
        if (std::fabs(v) < b.dead) v = 0;
        return b.invert ? -v : v;
    case AxisSource::MouseX:
        v = mouseDelta_.x * b.sensitivity;
        break;
    case AxisSource::MouseY:
        v = mouseDelta_.y * b.sensitivity;
        break;
    case AxisSource::MouseWheel:
        v = scroll_.y * b.sensitivity;
        break;
    case AxisSource::Pad: {
        float p = padAxis(b.pad, b.padAxis);
        // The dead zone tests the stick itself, before scaling: with dead 0.19 and sensitivity 3,
        // a drift of 0.15 reads 0, although its scaled 0.45 would pass.
        v = std::fabs(p) < b.dead ? 0 : p * b.sensitivity;
        break;
    }
    }
    // Mouse values are tested after scaling, so raising the sensitivity lets smaller motions
    // through. Pads were tested above and must not be tested again.
    if (b.source != AxisSource::Pad && std::fabs(v) < b.dead) v = 0;
    return b.invert ? -v : v;
}

// Returns the indices of the bindings with that name, or null for an unknown one, which is warned
// about once per map since callers may ask every frame.
const std::vector<int>* InputModule::lookup(std::string_view name) {
    if (!mapLoaded_) {
        ContentDiagnostics diag;
        setMap(InputMap::load(diag));
    }
    const auto* found = map_.find(name);
    if (!found && unknown_.insert(std::string(name)).second)
        log::warnf("Input: no axis or button named '{}' in content/input/input_map.json; it reads as 0",
                   name);
    return found;
}

// The binding with the largest magnitude wins and keeps its sign: a key at -1 beats a stick at
// 0.4. Values are not summed, so two devices together cannot exceed the stronger one.
float InputModule::axis(std::string_view name) {
    const auto* idx = lookup(name);
    if (!idx) return 0;
    float best = 0;
    for (int i : *idx) {
        float v = bindingValue(map_.bindings()[size_t(i)], false);
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// Like axis(), but keys read -1, 0 or 1 at once, without the glide.
float InputModule::axisRaw(std::string_view name) {
    const auto* idx = lookup(name);
    if (!idx) return 0;
    float best = 0;
    for (int i : *idx) {
        float v = bindingValue(map_.bindings()[size_t(i)], true);
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// Only the two positive keys of key bindings count. Negative keys, mouse motion and pad axes never
// press a button, and dead and invert play no part.
bool InputModule::button(std::string_view name) {
    const auto* idx = lookup(name);
    if (!idx) return false;
    for (int i : *idx) {
        const auto& b = map_.bindings()[size_t(i)];
        if (b.source == AxisSource::Keys && (key(b.positive) || key(b.altPositive))) return true;
    }
    return false;
}

// True if any of the name's positive keys went down this frame, even if it was released again
// within it.
bool InputModule::buttonDown(std::string_view name) {
    const auto* idx = lookup(name);
    if (!idx) return false;
    for (int i : *idx) {
        const auto& b = map_.bindings()[size_t(i)];
        if (b.source == AxisSource::Keys && (keyDown(b.positive) || keyDown(b.altPositive))) return true;
    }
    return false;
}

bool InputModule::buttonUp(std::string_view name) {
    const auto* idx = lookup(name);
    if (!idx) return false;
    for (int i : *idx) {
        const auto& b = map_.bindings()[size_t(i)];
        if (b.source == AxisSource::Keys && (keyUp(b.positive) || keyUp(b.altPositive))) return true;
    }
    return false;
}

} // namespace host
