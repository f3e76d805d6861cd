#pragma once
// Animation clips: keyframe curves on the transforms of an animated object's hierarchy, found
// by a path of child names relative to the object ("" is the object itself, "Arm/Hand" a
// grandchild), and events that call a method by name on the object's behaviours.
//
// Clips are immutable once shared between players; content loads them from
// content/clips/NAME.json (see clip_file.h), code builds them with SetCurve / AddEvent.
#include <memory>
#include <string>
#include <vector>

#include "host/anim/wrap_mode.h"
#include "host/core/value.h"
#include "host/math/quaternion.h"
#include "host/math/vector.h"

namespace host {

enum class CurveProperty : unsigned char {
    LocalPosition,
    LocalRotation,    // quaternion keys, blended along the shortest arc
    LocalEulerAngles, // angle keys blended as numbers: 0 to 360 is a full turn
    LocalScale,
};

enum class Interpolation : unsigned char {
    Linear,
    Smooth, // cubic Hermite through the keys with Catmull-Rom slopes; flat at the first and last key
    Step,   // each key holds until the next
};

// One animated property: keys in ascending time, each a vector (x, y, z) or a quaternion
// (x, y, z, w). Slopes for smooth curves are kept up to date as keys are added.
class AnimationCurve {
public:
    CurveProperty property = CurveProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;

    AnimationCurve() = default;
    AnimationCurve(CurveProperty p, Interpolation i = Interpolation::Linear)
        : property(p), interpolation(i) {}

    // Adds a key, keeping keys sorted by time (a key at an existing time replaces it).
    AnimationCurve& key(float time, Vector3 value);
    AnimationCurve& key(float time, Quaternion value);

    int keyCount() const { return int(times_.size()); }
    float keyTime(int i) const { return times_[size_t(i)]; }
    Vector4 keyValue(int i) const { return values_[size_t(i)]; }
    float endTime() const { return times_.empty() ? 0.0f : times_.back(); }

    // The curve's value at a time; before the first key the first, after the last the last.
    // segment, when given, remembers the key span last used: playback that moves on a little
    // each frame then finds its span without a search.
    Vector4 evaluate(float time, int* segment = nullptr) const;
    Vector3 evaluateVector(float time, int* segment = nullptr) const {
        return Vector3(evaluate(time, segment));
    }
    Quaternion evaluateRotation(float time) const;
    // The same without the final normalisation (near unit length for smooth curves), for
    // callers that blend and normalise once at the end.
    Quaternion evaluateRotationRaw(float time, int* segment = nullptr) const;

private:
    void insert(float time, Vector4 value);
    size_t segmentAt(float time, int* hint) const;
    void updateSlopes();
    std::vector<float> times_;
    std::vector<Vector4> values_;
    std::vector<Vector4> slopes_; // value per second at each key, for smooth curves
};

struct AnimationEvent {
    float time = 0;
    std::string function; // method name on the animated object's behaviours
    Value argument;       // passed when the method takes one
};

struct ClipCurve {
    std::string path; // child path from the animated object; "" for the object itself
    AnimationCurve curve;
};

class AnimationClip {
public:
    static constexpr const char* assetKind = "clip";

    std::string name;
    float length = 0; // seconds; SetCurve grows it to the last key
    float frameRate = 30;
    WrapMode wrapMode = WrapMode::Default;

    AnimationClip() = default;
    explicit AnimationClip(std::string n) : name(std::move(n)) {}

    // Adds (or replaces) the curve of a property at a path.
    void SetCurve(std::string path, AnimationCurve curve);
    // Adds an event, keeping events in time order (events at the same time keep their order).
    void AddEvent(AnimationEvent event);
    void AddEvent(float time, std::string function, Value argument = {}) {
        AddEvent(AnimationEvent{time, std::move(function), std::move(argument)});
    }

    const std::vector<ClipCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::vector<ClipCurve> curves_;
    std::vector<AnimationEvent> events_;
};

} // namespace host
