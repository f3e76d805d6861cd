#include "level/computer.h"

#include "host/core/log.h"
#include "host/core/module.h"
#include "host/core/world.h"
#include "host/input/input.h"
#include "host/render/camera.h"

namespace game {

namespace {

// Clears the terminal's flags when the scene that holds the terminal goes: a view left up or an
// icon left raised must not reach the next level.
class TerminalFlagsReset : public host::WorldModule {
public:
    void sceneUnloading() override { Computer::ResetStatics(); }
};

} // namespace

void Computer::useRayHit(std::string_view tag) {
    if (tag != kTerminalTag)
        comp = false;
    else if (useComp)
        comp = true;
}

void Computer::Awake() {
    host::World& world = host::World::require();
    if (!world.module<TerminalFlagsReset>()) world.addModule<TerminalFlagsReset>();
}

void Computer::Update() {
    if (compIcon && compIcon->activeSelf() != comp) compIcon->SetActive(comp);
    // The use input presses the icon: while the level plays the pointer is the look's, hidden
    // and captured, and a game pad has no pointer at all, so only a finger could reach it.
    if (comp && host::Input::GetButtonDown(kUseButton)) ComputerClick();
}

void Computer::OnTriggerEnter(host::Collider&) { useComp = true; }

void Computer::ComputerClick() {
    useComp = false;
    comp = false;
    if (cameras) cameras->SetActive(true);
    if (weaponCam) weaponCam->setEnabled(false);
    if (canvs) canvs->SetActive(false);
    if (auto main = host::Camera::main()) {
        if (!viewer_ || viewer_.get() != main.get()) viewerFieldOfView_ = main->fieldOfView;
        viewer_ = main;
        main->depth = kViewingDepth;
        main->fieldOfView = kViewingFieldOfView;
    }
    computer = true;
    host::log::info("Computer Trigger Enter");
}

void Computer::OnTriggerExit(host::Collider&) {
    useComp = false;
    comp = false;
    if (compIcon) compIcon->SetActive(false);
    if (cameras) cameras->SetActive(false);
    if (weaponCam) weaponCam->setEnabled(true);
    if (canvs) canvs->SetActive(true);
    if (auto main = host::Camera::main()) main->depth = kNormalDepth;
    // The narrowed view is given back too, or the player would walk on at a fraction of a degree.
    if (viewer_) viewer_->fieldOfView = viewerFieldOfView_;
    viewer_ = {};
    computer = false;
    host::log::info("Computer Trigger Exit");
}

} // namespace game
