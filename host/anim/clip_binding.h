#pragma once
// A clip bound to one animated object: each curve's mixer channel, found by its path below
// the object. Binding resolves names once; sampling then touches no strings and allocates
// nothing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/anim/animation_clip.h"
#include "host/anim/pose_mixer.h"

namespace host {

class GameObject;
class Transform;
class World;

struct ClipBinding {
    const AnimationClip* clip = nullptr;
    std::vector<int> channels; // per curve; -1 where the path names no transform
    std::vector<int> segments; // per curve: the key span sampled last
    bool bound = false;
    bool warned = false;              // a missing path has been reported for this binding
    std::vector<bool> reportedEvents; // per event: its lack of a receiver has been reported

    // Binds clip to root's hierarchy; owner names the player in the warning for a missing path.
    void bind(const AnimationClip& clip, Transform& root, PoseMixer& mixer, const char* owner);
    void invalidate() { bound = false; }
};

// Adds the clip's pose at a local time (within [0, length]) to the mixer's open layer.
void sampleClip(ClipBinding& binding, float localTime, float weight, PoseMixer& mixer);
// Writes the clip's pose at a local time straight to its transforms: the frame's only clip.
void writeClip(ClipBinding& binding, float localTime, PoseMixer& mixer, const World& world);

// Calls visit(event) for each event whose time the playback passes between the unwrapped
// times from and to: once per pass, so a loop that wraps several times within one step meets
// an event once per wrap. from is excluded unless includeStart (a fresh start); to is included.
// Playing backwards (to < from) meets the events in reverse order. visit returns false to stop.
template <class Visit>
void forEachEventPassed(const AnimationClip& clip, WrapMode mode, double from, double to, bool includeStart,
                        Visit&& visit);

// Calls an event of the bound clip on every behaviour of the object that has its method; an
// event nobody receives is reported once per binding.
void sendAnimationEvent(GameObject& target, ClipBinding& binding, const AnimationEvent& event);

// ---------------------------------------------------------------- implementation

namespace detail {
// Most passes of a looping clip handled in one step; a clip far shorter than a frame would
// otherwise fire without bound.
inline constexpr long maxEventPassesPerStep = 64;

inline bool passedOver(double at, double lo, double hi, bool includeLo) {
    return (at > lo || (includeLo && at == lo)) && at <= hi;
}
} // namespace detail

template <class Visit>
void forEachEventPassed(const AnimationClip& clip, WrapMode mode, double from, double to, bool includeStart,
                        Visit&& visit) {
    const auto& events = clip.events();
    if (events.empty() || (from == to && !includeStart)) return;
    const double length = clip.length;
    const bool forward = to >= from;
    const bool cyclic = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0;
    // Unwrapped times of an event on pass k, and the range of passes the step touches.
    auto timeOnPass = [&](long k, double e) {
        if (!cyclic) return e;
        bool backLeg = mode == WrapMode::PingPong && (k % 2 != 0);
        return double(k) * length + (backLeg ? length - e : e);
    };
    long first = 0, last = 0;
    if (cyclic) {
        first = long(std::floor(std::min(from, to) / length));
        last = long(std::floor(std::max(from, to) / length));
        if (last - first > detail::maxEventPassesPerStep) {
            if (forward)
                first = last - detail::maxEventPassesPerStep;
            else
                last = first + detail::maxEventPassesPerStep;
        }
    }
    const int n = int(events.size());
    if (forward) {
        for (long k = first; k <= last; ++k) {
            bool reversed = mode == WrapMode::PingPong && cyclic && (k % 2 != 0);
            for (int s = 0; s < n; ++s) {
                const AnimationEvent& e = events[size_t(reversed ? n - 1 - s : s)];
                if (detail::passedOver(timeOnPass(k, e.time), from, to, includeStart))
                    if (!visit(e)) return;
            }
        }
    } else {
        for (long k = last; k >= first; --k) {
            bool reversed = !(mode == WrapMode::PingPong && cyclic && (k % 2 != 0));
            for (int s = 0; s < n; ++s) {
                const AnimationEvent& e = events[size_t(reversed ? n - 1 - s : s)];
                double at = timeOnPass(k, e.time);
                if ((at < from || (includeStart && at == from)) && at >= to)
                    if (!visit(e)) return;
            }
        }
    }
}

} // namespace host
