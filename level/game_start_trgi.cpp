#include "level/game_start_trgi.h"

#include "level/scene_switches.h"

namespace game {

void GameStartTrgi::Start() { level::hide(Heli_Player); }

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
