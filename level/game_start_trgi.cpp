#include "level/game_start_trgi.h"

#include "host/gui/canvas.h"
#include "host/input/input.h"
#include "host/input/key_code.h"
#include "level/scene_switches.h"

namespace game {

void GameStartTrgi::Start() { level::hide(Heli_Player); }

// A pad has no pointer for the skip button: its A button presses it while it shows.
void GameStartTrgi::Update() {
    if (!tapBtn || !tapBtn->activeInHierarchy()) return;
    if (!host::Input::GetKeyDown(host::keyOfPadButton(host::PadButton::A))) return;
    if (auto skip = tapBtn->GetComponent<host::Button>()) skip->Press();
}

void GameStartTrgi::OnTriggerEnter(host::Collider&) { GameStart(); }

void GameStartTrgi::GameStart() {
    level::show(Heli_Player);
    level::show(fullG);
    level::hide(heli);
    level::hide(Cam_Sold);
    level::enableListener(MainCamAudListnr);
    level::hide(Instructions);
    level::hide(tapBtn);
    level::show(toolPack);
}

} // namespace game
