#pragma once
// A door, hatch or switch the player works with the use key: "ActivateObject" (sent by the
// player's use ray) flips it between closed and open. Its object swings about its local y axis by
// `openAngle` degrees and slides by `openOffset` over `moveTime` seconds of game time, plays the
// matching sound, and, when `target` is set, sends `targetMessage` to it (a switch that opens a
// gate elsewhere). A toggle that is still moving ignores further presses.
#include <memory>
#include <string>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/math/quaternion.h"
#include "host/math/vector.h"

namespace host {

class ActivatedToggle : public Behaviour {
public:
    static constexpr const char* typeName = "ActivatedToggle";
    static void Reflect(TypeBuilder<ActivatedToggle>& t) {
        t.field("openAngle", &ActivatedToggle::openAngle);
        t.field("openOffset", &ActivatedToggle::openOffset);
        t.field("moveTime", &ActivatedToggle::moveTime);
        t.field("startsOpen", &ActivatedToggle::startsOpen);
        t.field("openSound", &ActivatedToggle::openSound);
        t.field("closeSound", &ActivatedToggle::closeSound);
        t.field("target", &ActivatedToggle::target);
        t.field("targetMessage", &ActivatedToggle::targetMessage);
        t.method("ActivateObject", &ActivatedToggle::ActivateObject);
    }

    float openAngle = 90;  // degrees about the local y axis (a door on its hinge)
    Vector3 openOffset;    // metres in the parent's space (a sliding hatch or a lever's knob)
    float moveTime = 0.8f; // seconds from one pose to the other
    bool startsOpen = false;
    std::shared_ptr<AudioClip> openSound, closeSound;
    Ref<GameObject> target;
    std::string targetMessage = "ActivateObject";

    void Start() override;
    void Update() override;
    void ActivateObject();

    bool isOpen() const { return open_; }
    bool moving() const { return progress_ < 1; }

private:
    bool open_ = false;
    float progress_ = 1; // 0..1 from the previous pose to the current one
    Vector3 closedPosition_;
    Quaternion closedRotation_;
    void place(float openness);
};

} // namespace host
