/*
 * Turns a playback time into a curve value. A running time is first folded into the clip's length,
 * then the curve finds the two keys around it and blends between them. Times, values and slopes
 * are parallel arrays that have to stay the same size and order, so new keys go in through one
 * insertion routine that also refreshes the slopes. Evaluation leaves the curve unchanged; the
 * remembered span belongs to the caller.
 */
#include "host/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "host/math/mathf.h"

namespace host {

std::optional<WrapMode> parseWrapMode(std::string_view name) {
    for (const auto& [n, mode] : EnumNames<WrapMode>::values)
        if (name == n) return mode;
    return std::nullopt;
}

// With length 2, Loop maps 5 to 1 and -0.5 to 1.5, and PingPong maps 3 to 1 on its way back. A
// clip without length gives 0, which also keeps zero out of the fmod divisor.
float clipLocalTime(WrapMode mode, double time, float length) {
    if (length <= 0) return 0;
    switch (mode) {
    case WrapMode::Loop: {
        double t = std::fmod(time, double(length));
        return float(t < 0 ? t + length : t);
    }
    case WrapMode::PingPong: {
        double period = 2.0 * length;
        double t = std::fmod(time, period);
        if (t < 0) t += period;
        return float(t <= length ? t : period - t);
    }
    default:
        return float(std::clamp(time, 0.0, double(length)));
    }
}

AnimationCurve& AnimationCurve::key(float time, Vector3 value) {
    insert(time, Vector4(value, 0));
    return *this;
}

AnimationCurve& AnimationCurve::key(float time, Quaternion q) {
    q.Normalize();
    insert(time, Vector4(q.x, q.y, q.z, q.w));
    return *this;
}

void AnimationCurve::insert(float time, Vector4 value) {
    auto at = std::lower_bound(times_.begin(), times_.end(), time);
    size_t i = size_t(at - times_.begin());
    if (at != times_.end() && *at == time) {
        values_[i] = value;
    } else {
        times_.insert(at, time);
        values_.insert(values_.begin() + std::ptrdiff_t(i), value);
    }
    // q and -q are the same rotation, so a flip changes no pose. The pass runs front to back
    // because flipping one key can put the next on the wrong side. property has to be set before
    // keys are added, since only an insertion runs this.
    if (property == CurveProperty::LocalRotation) {
        // Keep neighbouring keys in one hemisphere so that blending takes the short way round.
        for (size_t k = 1; k < values_.size(); ++k)
            if (Vector4::Dot(values_[k - 1], values_[k]) < 0) values_[k] = -values_[k];
    }
    updateSlopes();
}

void AnimationCurve::updateSlopes() {
    size_t n = times_.size();
    slopes_.assign(n, Vector4::zero());
    // Keys at 0, 1 and 3 seconds with values 0, 2 and 6 give the middle key (6 - 0) / 3 = 2 per
    // second.
    for (size_t i = 1; i + 1 < n; ++i) {
        float span = times_[i + 1] - times_[i - 1];
        if (span > 0) slopes_[i] = (values_[i + 1] - values_[i - 1]) / span;
    }
}

size_t AnimationCurve::segmentAt(float time, int* hint) const {
    const size_t n = times_.size(); // at least 2, and time lies strictly inside the keys
    if (hint) {
        size_t h = size_t(*hint);
        if (h + 1 < n && times_[h] <= time && time < times_[h + 1]) return h;
        if (h + 2 < n && times_[h + 1] <= time && time < times_[h + 2]) {
            *hint = int(h + 1);
            return h + 1;
        }
    }
    // upper_bound finds the first key after time, so the key before it starts the span; a time
    // exactly on a key belongs to the span that key starts.
    size_t i = size_t(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
    if (hint) *hint = int(i);
    return i;
}

Vector4 AnimationCurve::evaluate(float time, int* segment) const {
    size_t n = times_.size();
    if (n == 0) return property == CurveProperty::LocalRotation ? Vector4(0, 0, 0, 1) : Vector4::zero();
    if (time <= times_.front()) return values_.front();
    if (time >= times_.back()) return values_.back();
    size_t i = segmentAt(time, segment);
    float t0 = times_[i], t1 = times_[i + 1];
    float span = t1 - t0;
    float u = span > 0 ? (time - t0) / span : 1.0f;
    const Vector4& a = values_[i];
    const Vector4& b = values_[i + 1];
    switch (interpolation) {
    case Interpolation::Step:
        return a;
    case Interpolation::Linear:
        if (property == CurveProperty::LocalRotation) {
            Quaternion q = Quaternion::SlerpUnclamped({a.x, a.y, a.z, a.w}, {b.x, b.y, b.z, b.w}, u);
            return {q.x, q.y, q.z, q.w};
        }
        return a + (b - a) * u;
    // Slopes are per second while u runs from 0 to 1, so they are multiplied by span to match.
    case Interpolation::Smooth: {
        float u2 = u * u, u3 = u2 * u;
        float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
        float h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
        return a * h00 + slopes_[i] * (h10 * span) + b * h01 + slopes_[i + 1] * (h11 * span);
    }
    }
    return a;
}

Quaternion AnimationCurve::evaluateRotationRaw(float time, int* segment) const {
    Vector4 v = evaluate(time, segment);
    if (property == CurveProperty::LocalEulerAngles) return Quaternion::Euler(v.x, v.y, v.z);
    return {v.x, v.y, v.z, v.w};
}

Quaternion AnimationCurve::evaluateRotation(float time) const {
    Quaternion q = evaluateRotationRaw(time);
    return property == CurveProperty::LocalEulerAngles ? q : Quaternion::Normalize(q);
}

void AnimationClip::SetCurve(std::string path, AnimationCurve curve) {
    // Read before the curve is moved away. Replacing a 3 second curve by a 1 second one leaves
    // length at 3.
    length = std::max(length, curve.endTime());
    for (auto& c : curves_)
        if (c.path == path && c.curve.property == curve.property) {
            c.curve = std::move(curve);
            return;
        }
    curves_.push_back({std::move(path), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

} // namespace host
