/*
 * Builds a rig and a clip that fit each other: the curve paths in the clip name the same children
 * that the rig creates, so renaming or moving a part in one means changing the other. One clip can
 * drive many rigs, since it refers to parts by path and not by object. Adding a player and
 * starting the clip is left to the caller.
 */
#pragma once
// A small animated rig for the allocation test and the benchmark: a root with four parts and
// a looping clip of ten curves over them (positions, quaternion and Euler rotations, scale,
// linear and smooth keys).
#include <memory>
#include <string>

#include "host/anim/animation.h"
#include "host/anim/animator.h"
#include "host/core/game_object.h"

namespace animtest {

inline std::shared_ptr<host::AnimationClip> rigClip(const std::string& name, float phase) {
    using host::AnimationCurve;
    using host::CurveProperty;
    using host::Interpolation;
    using host::Quaternion;
    using host::Vector3;
    auto clip = std::make_shared<host::AnimationClip>(name);
    clip->wrapMode = host::WrapMode::Loop;
    auto wave = [&](CurveProperty p, Interpolation i, float amplitude) {
        AnimationCurve c(p, i);
        for (int k = 0; k <= 8; ++k) {
            // 0.785 is close to a quarter of pi, so keys 0 to 8 cover about one full sine wave and
            // the last key nearly equals the first, which keeps the one-second loop free of a
            // jump. With phase 0, key 2 has s near the full amplitude: 0.05 gives a scale of about
            // (1.05, 1, 1.05).
            float s = amplitude * std::sin(float(k) * 0.785f + phase);
            if (p == CurveProperty::LocalRotation)
                c.key(float(k) / 8, Quaternion::Euler(s, s * 0.5f, 0));
            else
                c.key(float(k) / 8,
                      p == CurveProperty::LocalScale ? Vector3(1 + s, 1, 1 + s) : Vector3(s, 0, s * 0.5f));
        }
        return c;
    };
    clip->SetCurve("", wave(CurveProperty::LocalPosition, Interpolation::Smooth, 0.2f));
    clip->SetCurve("", wave(CurveProperty::LocalEulerAngles, Interpolation::Linear, 20));
    clip->SetCurve("", wave(CurveProperty::LocalScale, Interpolation::Linear, 0.05f));
    clip->SetCurve("Body", wave(CurveProperty::LocalPosition, Interpolation::Smooth, 0.1f));
    clip->SetCurve("Body", wave(CurveProperty::LocalRotation, Interpolation::Smooth, 10));
    clip->SetCurve("Body/Head", wave(CurveProperty::LocalRotation, Interpolation::Linear, 25));
    clip->SetCurve("ArmL", wave(CurveProperty::LocalRotation, Interpolation::Smooth, 40));
    clip->SetCurve("ArmL", wave(CurveProperty::LocalPosition, Interpolation::Linear, 0.05f));
    clip->SetCurve("ArmR", wave(CurveProperty::LocalRotation, Interpolation::Smooth, 40));
    clip->SetCurve("ArmR", wave(CurveProperty::LocalPosition, Interpolation::Linear, 0.05f));
    return clip;
}

inline host::GameObject& makeRig(const std::string& name) {
    auto& root = host::GameObject::Create(name);
    auto part = [](const char* n, host::Transform& parent) -> host::Transform& {
        auto& go = host::GameObject::Create(n);
        go.transform().SetParent(&parent, false);
        return go.transform();
    };
    auto& body = part("Body", root.transform());
    // Head hangs under the body, not the root, to match the clip's path Body/Head.
    part("Head", body);
    part("ArmL", root.transform());
    part("ArmR", root.transform());
    return root;
}

} // namespace animtest
