// The compound from its real content, walked as a player walks it: keys to move, mouse motion
// to look and the use key, or a game pad's sticks and use button, from the start through the gate and past
// the sandbag nest to the computer terminal, whose security cameras come up and go again when the player
// walks off.
#include <gtest/gtest.h>

#include <string>

#include "fps/fps_player.h"
#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/input/key_code.h"
#include "host/input/scripted_input.h"
#include "host/render/camera.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_loader.h"
#include "level/computer.h"
#include "sandbox/register_types.h"

namespace {

using namespace host;
using game::Computer;

constexpr double kFrame = 1.0 / 50;
constexpr float kLevelFov = 65; // the levels' main camera

enum class Device { KeysAndMouse, Pad };
enum class Way { Forward, Right, Back };

class CompoundTerminal : public testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        if (pad()) input_.padConnect(0);
        registerHostTypes();
        sandbox::registerTypes(TypeRegistry::instance());
        game::registerTypes(TypeRegistry::instance());
        TypeRegistry::instance().resetStatics();
        ContentDiagnostics diag;
        ASSERT_TRUE(Project::load(diag));
        ASSERT_TRUE(loadSceneFile(world_, sceneFilePath("fps/compound"), diag));
        for (const auto& e : diag.errors())
            ADD_FAILURE() << e.describe();
        player_ = GameObject::Find("Player");
        auto zone = GameObject::Find("Terminal zone");
        ASSERT_TRUE(player_ && zone);
        terminal_ = zone->GetComponent<Computer>().get();
        ASSERT_TRUE(terminal_ && terminal_->cameras && terminal_->canvs && terminal_->compIcon);
        // The walk, not the fight: the yard's soldiers stand down once the player has counted
        // them on its first frame (with none counted the level would be won at once).
        run(0.5);
        for (const char* name : {"Soldier 1", "Soldier 2", "Soldier 3", "Soldier 4"})
            if (auto soldier = GameObject::Find(name)) soldier->SetActive(false);
    }
    void run(double seconds) { world_.frames(int(seconds * 50 + 0.5), kFrame); }
    bool pad() const { return GetParam() == Device::Pad; }
    // Holds a movement key, or the left stick over, for a while, as a player does.
    void walk(Way way, double seconds) {
        static constexpr KeyCode keys[] = {KeyCode::W, KeyCode::D, KeyCode::S};
        const PadAxis axis = way == Way::Right ? PadAxis::LeftX : PadAxis::LeftY;
        const float push = way == Way::Back ? -1 : 1;
        if (pad())
            input_.padAxis(0, axis, push);
        else
            input_.pressKey(keys[int(way)]);
        run(seconds);
        if (pad())
            input_.padAxis(0, axis, 0);
        else
            input_.releaseKey(keys[int(way)]);
        run(0.1);
    }
    // Looks down until the terminal's icon shows: the mouse in one motion, the right stick held.
    void lookDownAtTheTerminal() {
        if (!pad()) {
            input_.mouseMoveBy({0, -150});
            run(0.5);
            return;
        }
        input_.padAxis(0, PadAxis::RightY, -0.5f);
        for (int i = 0; i < 150 && !terminal_->compIcon->activeSelf(); ++i)
            run(1.0 / 50);
        input_.padAxis(0, PadAxis::RightY, 0);
        run(0.2);
    }
    void pressUse() {
        if (pad())
            input_.padButton(0, PadButton::Y, true);
        else
            input_.pressKey(KeyCode::F);
        run(0.1);
        if (pad())
            input_.padButton(0, PadButton::Y, false);
        else
            input_.releaseKey(KeyCode::F);
        run(0.2);
    }
    bool overlaysShown() const {
        auto* player = player_->GetComponent<game::FPSPlayer>().get();
        return player && player->healthGuiObjInstance && player->healthGuiObjInstance->activeSelf() &&
               player->CrosshairGuiObjInstance && player->CrosshairGuiObjInstance->activeSelf();
    }
    static float flatDistance(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }
    Vector3 at() const { return player_->transform().position(); }
    static float mainFov() {
        Ref<Camera> cam = Camera::main();
        return cam ? cam->fieldOfView : -1;
    }
    void expectNormalView() const {
        EXPECT_FALSE(Computer::computer);
        EXPECT_FALSE(terminal_->cameras->activeSelf());
        EXPECT_TRUE(terminal_->canvs->activeSelf());
        EXPECT_NEAR(mainFov(), kLevelFov, 0.01f);
    }

    World world_;
    ScriptedInput input_{world_};
    Ref<GameObject> player_;
    Computer* terminal_ = nullptr;
};

TEST_P(CompoundTerminal, APlayerWalksThroughTheGateToTheTerminalAndViewsTheCameras) {
    // Up the track and through the gate, which opens as the player comes up to it.
    walk(Way::Forward, 6.4);
    EXPECT_GT(at().z, 10) << "the gate let the player into the yard";
    // A step to the right, to pass the sandbag nest on its east side, then on to the terminal.
    walk(Way::Right, 0.6);
    walk(Way::Forward, 4.6);
    EXPECT_GT(at().z, 27.8f) << "the player reached the terminal's desk; stopped at z " << at().z;
    EXPECT_TRUE(Computer::useComp) << "standing at the terminal";
    EXPECT_FALSE(terminal_->compIcon->activeSelf()) << "the icon waits until the player looks at it";
    // The screens face the player who comes up to them, not the wall behind.
    for (const char* screen : {"Terminal/Screen", "Monitors/Feed1"}) {
        auto front = GameObject::Find(screen);
        auto back = GameObject::Find(std::string(screen).substr(0, std::string(screen).find('/')));
        ASSERT_TRUE(front && back) << screen;
        EXPECT_LT(flatDistance(at(), front->transform().position()),
                  flatDistance(at(), back->transform().position()))
            << screen;
    }

    // Looking down at the screen brings up its icon; the use input presses it.
    lookDownAtTheTerminal();
    ASSERT_TRUE(terminal_->compIcon->activeInHierarchy());
    pressUse();
    EXPECT_TRUE(Computer::computer);
    EXPECT_TRUE(terminal_->cameras->activeSelf());
    EXPECT_FALSE(terminal_->canvs->activeSelf()) << "no HUD over the camera feeds";
    EXPECT_FALSE(overlaysShown()) << "nor the player's texts and crosshair";
    // The feeds and the black screen between them are drawn over the player's view.
    Ref<Camera> main = Camera::main();
    ASSERT_TRUE(main);
    for (const auto& feed : terminal_->cameras->GetComponentsInChildren<Camera>())
        EXPECT_GT(feed->depth, main->depth) << feed->gameObject().name;

    // Walking back out of the terminal's volume puts the player's own view back.
    walk(Way::Back, 1.0);
    expectNormalView();
    EXPECT_TRUE(overlaysShown());
    EXPECT_FALSE(terminal_->compIcon->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Devices, CompoundTerminal, testing::Values(Device::KeysAndMouse, Device::Pad),
                         [](const auto& info) {
                             return std::string(info.param == Device::Pad ? "Pad" : "KeysAndMouse");
                         });

} // namespace
