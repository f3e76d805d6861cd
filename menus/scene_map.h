#pragma once
// Where every scene that the game loads sits in the scene list. The list itself is content;
// these indices are what each loader asks for, so a list must put at each index a scene that
// holds what its loaders expect.
namespace game::scene_map {

// ---- campaign chain
// The splash is the first scene of the campaign list.
inline constexpr int campaignSplash = 0;
// The campaign main menu: the splash hands over to it; the mission dialogs and the level
// select screen return to it.
inline constexpr int campaignMenu = 1;
// The campaign scene after the main screen, opened by the alternate main screen's play button.
inline constexpr int campaignAfterMainScreen = 2;
// Sniper missions 1 to 4 sit at 2 to 5.
inline constexpr int firstMission = 2;
inline constexpr int missionCount = 4;
constexpr int missionScene(int mission) { return firstMission + mission - 1; }
// The alternate level select screen loads its first, second and fourth level buttons here.
inline constexpr int levelSelectFirst = 3;
inline constexpr int levelSelectSecond = 4;
inline constexpr int levelSelectFourth = 5;

// ---- first-person chains
// The first-person main menu.
inline constexpr int fpsMainMenu = 0;
// The scene after the main menu: the first level of the main menu's own panel, or the level
// panel scene in the chain whose main menu loads a separate panel.
inline constexpr int fpsAfterMainMenu = 1;
// The main menu's own level panel loads its three levels at 1, 2 and 3.
inline constexpr int fpsMenuLevel1 = 1;
inline constexpr int fpsMenuLevel2 = 2;
inline constexpr int fpsMenuLevel3 = 3;
// The separate level panel scene loads its three levels at 2, 3 and 4.
inline constexpr int fpsPanelLevel1 = 2;
inline constexpr int fpsPanelLevel2 = 3;
inline constexpr int fpsPanelLevel3 = 4;

} // namespace game::scene_map
