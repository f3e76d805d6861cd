/*
 * Connects an AnimationClip to the transforms of one object and carries its curve values into a
 * PoseMixer. bind turns curve paths into mixer channels and must run first; sampleClip then adds a
 * weighted pose, while writeClip writes a single pose directly. Both walk curves, channels and
 * segments by the same index, so the clip's curve list must not change after binding. Events take
 * another path: sendAnimationEvent passes one to the object's behaviours or logs that nobody
 * receives it.
 */
#include "host/anim/clip_binding.h"

#include <cmath>
#include <string>
#include <unordered_set>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/world.h"

namespace host {
namespace {
PoseChannelKind channelKind(CurveProperty p) {
    switch (p) {
    case CurveProperty::LocalPosition:
        return PoseChannelKind::Position;
    case CurveProperty::LocalScale:
        return PoseChannelKind::Scale;
    // Quaternion and Euler curves both end here and so use the same kind of channel.
    default:
        return PoseChannelKind::Rotation;
    }
}
} // namespace

void ClipBinding::bind(const AnimationClip& c, Transform& root, PoseMixer& mixer, const char* owner) {
    // Rebinding the same clip keeps the flag, so a path that is still missing is not logged again.
    if (clip != &c) warned = false;
    // A plain pointer that does not own the clip, which must outlive the binding's use of it.
    clip = &c;
    const auto& curves = c.curves();
    channels.resize(curves.size());
    segments.assign(curves.size(), 0);
    reportedEvents.resize(c.events().size());
    for (size_t i = 0; i < curves.size(); ++i) {
        Transform* target = curves[i].path.empty() ? &root : root.Find(curves[i].path);
        if (!target) {
            // The curve keeps its slot so that indices stay aligned, and sampling skips it. Only
            // the first missing path is logged; later ones are just marked.
            channels[i] = -1;
            if (!warned)
                log::warnf("{} on '{}': clip '{}' animates '{}', which is not below the object", owner,
                           root.gameObject().name, c.name, curves[i].path);
            warned = true;
            continue;
        }
        channels[i] = mixer.channelFor(*target, channelKind(curves[i].curve.property));
    }
    bound = true;
}

void sampleClip(ClipBinding& binding, float localTime, float weight, PoseMixer& mixer) {
    if (!binding.clip || weight <= 0) return;
    const auto& curves = binding.clip->curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        int channel = binding.channels[i];
        if (channel < 0) continue;
        const AnimationCurve& curve = curves[i].curve;
        switch (curve.property) {
        case CurveProperty::LocalPosition:
        case CurveProperty::LocalScale:
            // The span entry belongs to this binding, so objects sharing a clip at different times
            // do not disturb each other's place in it.
            mixer.add(channel, curve.evaluateVector(localTime, &binding.segments[i]), weight);
            break;
        case CurveProperty::LocalRotation:
        case CurveProperty::LocalEulerAngles:
            mixer.add(channel, curve.evaluateRotationRaw(localTime, &binding.segments[i]), weight);
            break;
        }
    }
}

void writeClip(ClipBinding& binding, float localTime, PoseMixer& mixer, const World& world) {
    if (!binding.clip) return;
    const auto& curves = binding.clip->curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        int channel = binding.channels[i];
        if (channel < 0) continue;
        const AnimationCurve& curve = curves[i].curve;
        switch (curve.property) {
        case CurveProperty::LocalPosition:
        case CurveProperty::LocalScale:
            mixer.write(world, channel, curve.evaluateVector(localTime, &binding.segments[i]));
            break;
        case CurveProperty::LocalRotation:
        case CurveProperty::LocalEulerAngles:
            mixer.write(world, channel, curve.evaluateRotationRaw(localTime, &binding.segments[i]));
            break;
        }
    }
}

namespace {
struct UnreceivedAnimationEvents {
    std::unordered_set<std::string> keys;
};
} // namespace

void sendAnimationEvent(GameObject& target, ClipBinding& binding, const AnimationEvent& event) {
    bool hasReceiver = false;
    for (const auto& c : target.components())
        if (c->type().isBehaviour && c->type().method(event.function)) {
            hasReceiver = true;
            break;
        }
    if (!hasReceiver) {
        // The index comes from pointer subtraction, so event must be a reference into the bound
        // clip's own event list, not a copy.
        size_t index = size_t(&event - binding.clip->events().data());
        if (index < binding.reportedEvents.size() && !binding.reportedEvents[index]) {
            binding.reportedEvents[index] = true;
            // A clip shared by many objects reports its missing receiver once per World, naming
            // the first object, instead of once for every object that plays it.
            auto& reported = target.world().service<UnreceivedAnimationEvents>().keys;
            // The line break keeps clip and function apart in the key: without it "ab" with "c"
            // would equal "a" with "bc". insert yields true only for a new key.
            if (reported.insert(binding.clip->name + "\n" + event.function).second)
                log::warnf("animation event {} of clip '{}' has no receiver on '{}' (nor, unreported, on "
                           "other objects playing it)",
                           event.function, binding.clip->name, target.name);
        }
        return;
    }
    target.SendMessage(event.function, event.argument);
}

} // namespace host
