#pragma once
// A computer terminal that switches the view to a security-camera rig. The player's use ray and
// the terminal share three flags: the terminal's volume sets `useComp`, the use ray sets `comp`
// when it points at the terminal (tag "En11") from inside, and `computer` is set while the
// camera view is up. The terminal's icon shows exactly while `comp` is set; pressing it (or the
// use input while it shows) brings up the rig, and walking out of the volume always puts the
// normal view back.
//
// The flags belong to the level: they start clear in every run and every scene load.
#include <string>
#include <string_view>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/render/camera.h"

namespace game {

class Computer : public host::Behaviour {
public:
    static constexpr const char* typeName = "Computer";
    static void Reflect(host::TypeBuilder<Computer>& t) {
        t.field("canvs", &Computer::canvs);
        t.field("weaponCam", &Computer::weaponCam);
        t.field("cameras", &Computer::cameras);
        t.field("compIcon", &Computer::compIcon);
        t.field("lookAroundPic", &Computer::lookAroundPic);
        t.method("ComputerClick", &Computer::ComputerClick);
        t.method("UseRayHit", &Computer::UseRayHit);
    }
    static void ResetStatics() { computer = comp = useComp = false; }

    static inline bool computer = false; // the security-camera view is active
    static inline bool comp = false;     // the terminal's on-screen icon is shown
    static inline bool useComp = false;  // the player stands in the terminal's volume

    static constexpr const char* kTerminalTag = "En11";
    static constexpr const char* kUseButton = "Use";   // the input map's button that presses the icon
    static constexpr float kViewingDepth = -3;         // the main camera drops under the rig's cameras
    static constexpr float kViewingFieldOfView = 0.4f; // degrees: the main view narrows to nothing
    static constexpr float kNormalDepth = -1;

    // What the player's use ray reports each time it hits something: the terminal's tag from
    // inside its volume raises the icon, anything else takes it down.
    static void useRayHit(std::string_view tag);
    // The same as a named message, for rays that cannot reach the class.
    void UseRayHit(std::string tag) { useRayHit(tag); }

    host::Ref<host::GameObject> canvs;         // the gameplay canvas
    host::Ref<host::Camera> weaponCam;         // draws the weapon in hand
    host::Ref<host::GameObject> cameras;       // the security-camera rig
    host::Ref<host::GameObject> compIcon;      // the on-screen terminal button
    host::Ref<host::GameObject> lookAroundPic; // wired in the levels, read by nothing

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(host::Collider& other) override;
    void OnTriggerExit(host::Collider& other) override;
    // The terminal icon.
    void ComputerClick();

private:
    host::Ref<host::Camera> viewer_; // the main camera narrowed by ComputerClick
    float viewerFieldOfView_ = 60;   // its field of view before, given back on leaving
};

} // namespace game
