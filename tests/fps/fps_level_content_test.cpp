// The first-person levels from their real content, as a player meets them: the sniper rifle's
// scope in the outpost, the pause key, the pain flash of a hit, and the insertion's HUD that
// waits for the handover.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "fps/fps_player.h"
#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/world.h"
#include "host/gui/canvas.h"
#include "host/input/key_code.h"
#include "host/input/scripted_input.h"
#include "host/kits/ads/ad_hub.h"
#include "host/kits/ads/ad_overlay.h"
#include "host/kits/fps/hud_text.h"
#include "host/kits/fps/pain_fade.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/render/camera.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_loader.h"
#include "level/game_start_trgi.h"
#include "menus/main_menu_manager.h"
#include "sandbox/register_types.h"

namespace {

using namespace host;
using game::FPSPlayer;

constexpr float kUnzoomedFov = 65; // the levels' main camera

class FpsLevelContent : public testing::Test {
protected:
    // Each load starts a fresh world, so the cases of a table do not share a level.
    void load(const std::string& scene) {
        input_.reset();
        world_.reset();
        world_ = std::make_unique<World>();
        input_ = std::make_unique<ScriptedInput>(*world_);
        diag_ = ContentDiagnostics();
        registerHostTypes();
        sandbox::registerTypes(TypeRegistry::instance());
        game::registerTypes(TypeRegistry::instance());
        TypeRegistry::instance().resetStatics();
        ASSERT_TRUE(Project::load(diag_));
        ASSERT_TRUE(loadSceneFile(*world_, sceneFilePath(scene), diag_));
        for (const auto& e : diag_.errors())
            ADD_FAILURE() << e.describe();
    }
    GameObject& find(const std::string& name) {
        auto go = GameObject::Find(name);
        if (!go) throw std::runtime_error("no active object named " + name);
        return *go;
    }
    void run(double seconds) { world_->frames(int(seconds * 50 + 0.5), 1.0 / 50); }
    static float mainFov() {
        Ref<Camera> cam = Camera::main();
        return cam ? cam->fieldOfView : -1;
    }

    std::unique_ptr<World> world_;
    ContentDiagnostics diag_;
    std::unique_ptr<ScriptedInput> input_;
};

// Holding the zoom input looks through the scope for as long as it is held; a tap leaves the
// scope up until the next tap. The view narrows to the rifle's zoomed field of view and the scope
// (reticle and magnification slider) shows only while it does.
TEST_F(FpsLevelContent, TheSniperRifleScopesInWhileZoomIsHeldOrAfterATap) {
    enum How { Hold, Tap, RightButton };
    for (const char* level : {"fps/outpost", "fps/compound"})
        for (How how : {Hold, Tap, RightButton}) {
            SCOPED_TRACE(level);
            load(level);
            run(0.5);
            auto* player = find("Player").GetComponent<FPSPlayer>().get();
            ASSERT_NE(player, nullptr);
            input_->tapKey(KeyCode::Alpha4);
            run(1.2);
            WeaponBehavior* weapon = player->PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get();
            ASSERT_NE(weapon, nullptr);
            ASSERT_EQ(weapon->weaponName, "SNIPER RIFLE");
            ASSERT_TRUE(player->zoomSlider);
            EXPECT_NEAR(mainFov(), kUnzoomedFov, 0.01f);
            EXPECT_FALSE(player->zoomSlider->activeSelf());

            if (how == Hold) input_->pressKey(KeyCode::Z);
            if (how == Tap) input_->tapKey(KeyCode::Z);
            if (how == RightButton) input_->mouseDown(1);
            run(1.0);
            EXPECT_NEAR(mainFov(), weapon->zoomFOV, 0.01f) << how;
            EXPECT_LT(weapon->zoomFOV, 20) << "a sniper scope magnifies";
            EXPECT_TRUE(player->zoomSlider->activeSelf()) << how;

            if (how == Hold) input_->releaseKey(KeyCode::Z);
            if (how == Tap) input_->tapKey(KeyCode::Z);
            if (how == RightButton) input_->mouseUp(1);
            run(1.0);
            EXPECT_NEAR(mainFov(), kUnzoomedFov, 0.01f) << how;
            EXPECT_FALSE(player->zoomSlider->activeSelf()) << "the scope went with the zoom " << how;
            EXPECT_FALSE(player->zoomed);
        }
}

// Escape pauses and resumes as the pause button does; over an end dialog it does nothing.
TEST_F(FpsLevelContent, ThePauseKeyPausesAndResumesButNotOverAnEndDialog) {
    struct Case {
        const char* over; // the end dialog up, or none
        bool pauses;
    };
    const Case cases[] = {{"", true}, {"Level complete dialog", false}, {"Game over dialog", false}};
    for (const Case& c : cases) {
        load("fps/outpost");
        run(0.5);
        auto* player = find("Player").GetComponent<FPSPlayer>().get();
        ASSERT_NE(player, nullptr);
        Ref<GameObject> end = *c.over
                                  ? (std::string(c.over) == "Game over dialog" ? player->gameOverDialog
                                                                               : player->levelCompleteDialog)
                                  : Ref<GameObject>();
        if (end) end->SetActive(true);
        input_->tapKey(KeyCode::Escape);
        run(1.0);
        EXPECT_EQ(player->pauseDailog->activeSelf(), c.pauses) << c.over;
        EXPECT_EQ(FPSPlayer::gamePaused, c.pauses) << c.over;
        EXPECT_EQ(Time::timeScale(), c.pauses ? 0 : 1) << c.over;
        if (!c.pauses) continue;
        input_->tapKey(KeyCode::Escape);
        run(0.5);
        EXPECT_FALSE(player->pauseDailog->activeSelf());
        EXPECT_FALSE(FPSPlayer::gamePaused);
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

// A hit flashes the pain vignette: clear in the middle, red at the edges, at most full strength,
// and gone within the second.
TEST_F(FpsLevelContent, AHitFlashesTheVignetteBrieflyAtTheEdges) {
    load("fps/outpost");
    run(0.5);
    auto* player = find("Player").GetComponent<FPSPlayer>().get();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->painTexture);
    const Texture& vignette = *player->painTexture;
    const int w = vignette.width(), h = vignette.height();
    EXPECT_LT(vignette.GetPixel(w / 2, h / 2).a, 0.05f) << "the middle of the view stays clear";
    EXPECT_GT(vignette.GetPixel(0, 0).a, 0.3f) << "the corners redden";

    player->ApplyDamage(17); // alpha 17 / 5 asked for
    auto flashes = FindObjectsOfType<PainFade>();
    ASSERT_FALSE(flashes.empty());
    EXPECT_EQ(flashes.back()->texture(), player->painTexture);
    float strongest = 0;
    for (int i = 0; i < 40; ++i) { // 0.8 s
        for (const auto& f : FindObjectsOfType<PainFade>())
            strongest = std::max(strongest, f->alphaNow());
        world_->frame(1.0 / 50);
    }
    EXPECT_LE(strongest, 1.0f);
    EXPECT_GT(strongest, 0.5f);
}

// The insertion's intro shows the helicopter; the player's health texts and crosshair come up
// with the gameplay HUD when the player takes over (here by the skip button's call).
TEST_F(FpsLevelContent, TheInsertionShowsThePlayersHudOnlyFromTheHandover) {
    load("fps/insertion");
    run(1.0);
    auto* start = find("Game start").GetComponent<game::GameStartTrgi>().get();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->Heli_Player);
    EXPECT_FALSE(start->Heli_Player->activeSelf()) << "the squad waits for the handover";
    EXPECT_TRUE(FindObjectsOfType<HudText>().empty()) << "no health text over the intro";
    EXPECT_FALSE(GameObject::Find("Crosshair")) << "no crosshair over the intro";

    start->GameStart();
    run(0.5);
    auto* player = start->Heli_Player->GetComponentInChildren<FPSPlayer>().get();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(FindObjectsOfType<HudText>().empty());
    ASSERT_TRUE(player->CrosshairGuiObjInstance);
    EXPECT_TRUE(player->CrosshairGuiObjInstance->activeInHierarchy());
    ASSERT_TRUE(player->healthGuiObjInstance);
    EXPECT_TRUE(player->healthGuiObjInstance->activeInHierarchy());
}

// A game pad's Y is its use button, which the input map shares with the sniper missions' scope:
// in the levels a press picks up or uses what the player looks at and leaves the aim alone,
// while the left trigger still aims.
TEST_F(FpsLevelContent, ThePadsUseButtonDoesNotAim) {
    load("fps/outpost");
    input_->padConnect(0);
    run(0.5);
    auto* player = find("Player").GetComponent<FPSPlayer>().get();
    ASSERT_NE(player, nullptr);
    for (double held : {0.1, 1.0}) { // a tap toggles the aim, a hold aims while held
        input_->padButton(0, PadButton::Y, true);
        run(held);
        EXPECT_FALSE(player->zoomed) << "Y held " << held << " s";
        EXPECT_TRUE(player->InputComponent && player->InputComponent->useHold);
        input_->padButton(0, PadButton::Y, false);
        run(0.5);
        EXPECT_FALSE(player->zoomed) << "Y let go after " << held << " s";
        EXPECT_NEAR(mainFov(), kUnzoomedFov, 0.01f);
    }
    input_->padAxis(0, PadAxis::LeftTrigger, 1);
    run(1.0);
    EXPECT_TRUE(player->zoomed) << "the left trigger aims";
}

// A pad has no pointer: its A button works the level's dialogs and the full-screen ads they
// bring, which a mouse player clicks.
TEST_F(FpsLevelContent, ThePadsAButtonWorksTheDialogsAndTheirAds) {
    load("fps/outpost");
    input_->padConnect(0);
    run(0.5);
    auto* player = find("Player").GetComponent<FPSPlayer>().get();
    ASSERT_NE(player, nullptr);
    auto pressA = [&] {
        input_->padButton(0, PadButton::A, true);
        run(0.1);
        input_->padButton(0, PadButton::A, false);
        run(0.3);
    };
    auto adUp = [] { return ads::AdHub::current()->overlay().fullScreenShown(); };

    input_->padButton(0, PadButton::Start, true);
    run(0.1);
    input_->padButton(0, PadButton::Start, false);
    run(1.0);
    ASSERT_TRUE(FPSPlayer::gamePaused);
    ASSERT_TRUE(adUp()) << "the pause asks for a full-screen ad";
    pressA();
    EXPECT_TRUE(adUp()) << "the ad's button is not there yet";
    for (int i = 0; i < 40 && adUp(); ++i) {
        run(0.5);
        pressA();
    }
    EXPECT_FALSE(adUp()) << "A closes or skips the ad once it may";
    EXPECT_TRUE(FPSPlayer::gamePaused) << "the ad's press is not the dialog's";
    pressA();
    EXPECT_FALSE(FPSPlayer::gamePaused) << "A resumes";
    EXPECT_FALSE(player->pauseDailog->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);

    // Over the level-complete dialog A goes on to the next level.
    player->levelCompleteDialog->SetActive(true);
    game::MainMenuManager::next = false;
    pressA();
    EXPECT_TRUE(game::MainMenuManager::next);
}

// The insertion's skip button is on screen for a finger or the mouse; a pad's A presses it.
TEST_F(FpsLevelContent, ThePadsAButtonSkipsTheInsertion) {
    load("fps/insertion");
    input_->padConnect(0);
    run(1.0);
    auto* start = find("Game start").GetComponent<game::GameStartTrgi>().get();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->Heli_Player && start->tapBtn);
    ASSERT_TRUE(start->tapBtn->activeInHierarchy());
    ASSERT_FALSE(start->Heli_Player->activeSelf());
    input_->padButton(0, PadButton::A, true);
    run(0.1);
    input_->padButton(0, PadButton::A, false);
    run(0.5);
    EXPECT_TRUE(start->Heli_Player->activeSelf()) << "the squad leader is down and playing";
    EXPECT_FALSE(start->tapBtn->activeInHierarchy());
    EXPECT_FALSE(FPSPlayer::gamePaused) << "the press was the skip's only";
}

// After a real landing the insertion's radar comes up at the upper left, where the level's
// health bar is: it sits clear of the bar, the figure, the enemies left and the pause button.
TEST_F(FpsLevelContent, TheInsertionsRadarLeavesTheHealthBarReadable) {
    load("fps/insertion");
    Ref<GameObject> radar = GameObject::Find("Radar");
    ASSERT_FALSE(radar) << "no radar before the landing";
    for (int i = 0; i < 60 * 50 && !radar; ++i) {
        world_->frame(1.0 / 50);
        radar = GameObject::Find("Radar");
    }
    ASSERT_TRUE(radar) << "the parachute never landed";
    run(0.2);
    const Rect seen = radar->GetComponent<RectTransform>()->screenRect;
    ASSERT_GT(seen.width, 0);
    for (const char* widget : {"Health bar", "Health figure", "Enemies left", "Pause"}) {
        Ref<GameObject> go = GameObject::Find(widget);
        ASSERT_TRUE(go) << widget;
        const Rect r = go->GetComponent<RectTransform>()->screenRect;
        EXPECT_FALSE(seen.Overlaps(r)) << widget;
    }
}

} // namespace
