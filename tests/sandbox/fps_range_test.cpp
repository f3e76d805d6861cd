// The first-person range played as a level, from its content: it counts its soldiers, is won
// when they are down and lost in the burning ground, and the pause key works the pause dialog.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "fps/fps_player.h"
#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/input/scripted_input.h"
#include "host/kits/fps/character_damage.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_loader.h"
#include "sandbox/register_types.h"

namespace {

using namespace host;
using game::FPSPlayer;

class FpsRange : public testing::Test {
protected:
    void SetUp() override {
        registerHostTypes();
        sandbox::registerTypes(TypeRegistry::instance());
        game::registerTypes(TypeRegistry::instance());
        TypeRegistry::instance().resetStatics();
        ASSERT_TRUE(Project::load(diag_));
        ASSERT_TRUE(loadSceneFile(world_, sceneFilePath("sandbox/fpsrange"), diag_));
        for (const auto& e : diag_.errors())
            ADD_FAILURE() << e.describe();
        run(0.5);
        player_ = GameObject::Find("Player")->GetComponent<FPSPlayer>().get();
        ASSERT_NE(player_, nullptr);
    }
    GameObject& find(const std::string& name) {
        auto go = GameObject::Find(name);
        if (!go) throw std::runtime_error("no object named " + name);
        return *go;
    }
    void run(double seconds) { world_.frames(int(seconds * 50 + 0.5), 1.0 / 50); }
    bool shown(const Ref<GameObject>& dialog) const { return dialog && dialog->activeSelf(); }

    World world_;
    ContentDiagnostics diag_;
    ScriptedInput input_{world_};
    FPSPlayer* player_ = nullptr;
};

TEST_F(FpsRange, BringingDownItsSoldiersCompletesTheLevel) {
    const char* soldiers[] = {"Sparring soldier", "Sentry east", "Sentry far"};
    EXPECT_EQ(FPSPlayer::SoldNums, 3) << "one count per soldier";
    for (const char* name : soldiers) {
        EXPECT_FALSE(shown(player_->levelCompleteDialog));
        find(name).GetComponent<CharacterDamage>()->ApplyDamage(1000);
        run(0.3);
    }
    EXPECT_EQ(FPSPlayer::SoldNums, 0);
    run(2);
    EXPECT_TRUE(shown(player_->levelCompleteDialog));
    EXPECT_FALSE(shown(player_->controlDailog));
    EXPECT_FALSE(shown(player_->gameOverDialog));
    run(0.6);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(FpsRange, StayingInTheBurningGroundEndsInTheGameOverDialog) {
    GameObject& fire = find("Burning ground");
    GameObject& body = find("Player");
    body.transform().setPosition(fire.transform().position() + Vector3(0, 0.05f, 0));
    run(1.5);
    EXPECT_LT(player_->hitPoints, 100);
    EXPECT_GT(player_->hitPoints, 0) << "a moment in the fire is not yet fatal";
    run(6);
    EXPECT_LT(player_->hitPoints, 1);
    EXPECT_TRUE(shown(player_->gameOverDialog));
    EXPECT_FALSE(shown(player_->levelCompleteDialog));
}

TEST_F(FpsRange, ThePauseKeyOpensAndClosesThePauseDialog) {
    input_.tapKey(KeyCode::Escape);
    run(1);
    EXPECT_TRUE(shown(player_->pauseDailog));
    EXPECT_TRUE(FPSPlayer::gamePaused);
    EXPECT_EQ(Time::timeScale(), 0);
    input_.tapKey(KeyCode::Escape);
    run(0.5);
    EXPECT_FALSE(shown(player_->pauseDailog));
    EXPECT_TRUE(shown(player_->controlDailog));
    EXPECT_FALSE(FPSPlayer::gamePaused);
    EXPECT_EQ(Time::timeScale(), 1);
}

} // namespace
