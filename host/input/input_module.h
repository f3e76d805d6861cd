#pragma once
// The input module: collects device events between frames (from SDL, a script file or the
// scripted-input API), and in the frame's input step turns them into this frame's keys, mouse,
// touches, tilt, game pads and named axes, fills the World's InputEventQueue for the GUI, and
// writes them to the recording when one is open.
#include <bitset>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/core/module.h"
#include "host/input/input_map.h"
#include "host/input/raw_input.h"
#include "host/input/touch.h"

namespace host {

class World;
struct InputEventQueue;

class InputModule : public WorldModule {
public:
    static InputModule& of(World& world);
    explicit InputModule(World& world);
    ~InputModule() override;

    // ---- sources
    // Applied in the next input step.
    void push(const RawInput& e) { pending_.push_back(e); }
    // Applied in the input step of frame `frame` (or the next one, if that has passed).
    void pushAt(long frame, const RawInput& e);
    // Replays a JSON-lines script; false (after reporting) when it cannot be read.
    bool playScript(const std::string& file);
    // Writes every event applied from now on to a JSON-lines file.
    bool record(const std::string& file);
    // The recorded frame time for a frame, when the script being replayed has one.
    std::optional<double> scriptedFrameTime(long frame) const;
    // The left mouse button acts as finger 0 (and is no longer a mouse button).
    void setTouchMouse(bool on) { touchMouse_ = on; }
    // Replaces the named axes and buttons (their smoothed values start again from rest).
    void setMap(InputMap map);
    // The map in use: content/input/input_map.json until setMap replaces it.
    const InputMap& map();

    // ---- state, as the Input functions read it
    bool key(KeyCode k) const { return valid(k) && held_[size_t(k)]; }
    bool keyDown(KeyCode k) const { return valid(k) && down_[size_t(k)]; }
    bool keyUp(KeyCode k) const { return valid(k) && up_[size_t(k)]; }
    bool anyKey() const { return held_.any(); }
    bool anyKeyDown() const { return down_.any(); }
    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    Vector2 scrollDelta() const { return scroll_; }
    Vector3 acceleration() const { return acceleration_; }
    const std::string& typedText() const { return typed_; }
    std::vector<std::string> padNames() const;

    float axis(std::string_view name);
    float axisRaw(std::string_view name);
    bool button(std::string_view name);
    bool buttonDown(std::string_view name);
    bool buttonUp(std::string_view name);

    void input() override;

private:
    struct Pad {
        int id = 0;
        std::string name;
        float axes[int(PadAxis::Count)] = {};
        std::bitset<int(PadButton::Count)> buttons;
    };
    struct TouchTrack {
        double lastChange = 0;
        bool endNext = false; // began and ended in one frame: ends in the next
        TouchPhase endPhase = TouchPhase::Ended;
        bool changed = false;
    };
    struct Scheduled {
        long frame = 0;
        double time = -1; // script lines stamped with real time
        RawInput event;
    };
    static bool valid(KeyCode k) { return int(k) > 0 && int(k) < keyCodeLimit; }
    void translateTouchMouse(std::vector<RawInput>& events);
    void apply(const RawInput& e, InputEventQueue& queue);
    void keyEvent(KeyCode k, bool down);
    void beginFrame();
    void updateAxes(float dt);
    float bindingValue(const AxisBinding& b, bool raw) const;
    float padAxis(int padIndex, PadAxis a) const;
    const std::vector<int>* lookup(std::string_view name);
    void writeRecord(const std::vector<RawInput>& events);

    World& world_;
    InputMap map_;
    bool mapLoaded_ = false;
    std::vector<float> smoothed_;             // per binding
    std::unordered_set<std::string> unknown_; // names already reported

    std::vector<RawInput> pending_;
    std::vector<Scheduled> scheduled_; // by frame, then arrival
    size_t scheduledNext_ = 0;
    std::vector<Scheduled> timed_; // script lines stamped with real time, by time
    size_t timedNext_ = 0;
    std::vector<std::pair<long, double>> frameTimes_; // from a replayed recording
    bool touchMouse_ = false;
    bool touchMouseDown_ = false;

    std::bitset<keyCodeLimit> held_, down_, up_;
    Vector2 mousePosition_, mouseDelta_, scroll_;
    Vector3 acceleration_{0, 0, -1}; // lying flat, screen up
    std::string typed_;
    std::vector<Touch> touches_;
    std::vector<TouchTrack> tracks_;
    Vector2 lastTapPosition_;
    double lastTapTime_ = -1;
    int lastTapCount_ = 0;
    std::vector<Pad> pads_; // in connection order

    std::unique_ptr<std::ofstream> record_;
    double recordedFrameTime_ = -1;
};

} // namespace host
