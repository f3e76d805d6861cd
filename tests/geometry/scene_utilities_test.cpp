// The small scene behaviours: the sky switcher, the delayed re-parenting, the spinner that runs
// down, the forward mover and the key-R coin toss.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/gnral_static.h"
#include "geometry/move.h"
#include "geometry/rotate_nali.h"
#include "geometry/runtimechild.h"
#include "geometry/sky_switcher.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/gui/gui_install.h"
#include "host/gui/gui_module.h"
#include "host/input/input_module.h"
#include "host/input/scripted_input.h"
#include "host/math/rect.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "host/render/primitives.h"
#include "host/render/render_install.h"

namespace {

using host::Rect;
using host::Vector3;

constexpr double dt = 1.0 / 60;

// ---- Gui: the sky switcher on an 800 x 600 screen

class SkySwitcherTest : public ::testing::Test {
protected:
    // The click positions and button rectangles below are worked out for 800 x 600, so a different
    // size here would need new numbers there.
    void SetUp() override {
        host::registerGuiTypes();
        host::registerRenderTypes();
        host::Screen::setSize(800, 600);
        host::InputModule::of(world);
        host::GuiModule::of(world);
        sky = &host::Primitives::Create(host::PrimitiveType::Sphere);
        sky->name = "Sky";
    }
    // Gives the switcher materials named sky0, sky1 and so on, then runs two frames, since the
    // tests read shown() straight after this call and need the GUI drawn by then. Zero materials
    // is a valid case.
    void build(int materials) {
        switcher = &host::GameObject::Create("Sky switcher").AddComponent<game::Gui>();
        for (int i = 0; i < materials; ++i) {
            auto m = std::make_shared<host::Material>();
            m->name = "sky" + std::to_string(i);
            switcher->mats.push_back(m);
        }
        // A model without a renderer and an empty entry are passed over.
        switcher->models = {host::Ref<host::GameObject>(sky), host::Ref<host::GameObject>(),
                            host::Ref<host::GameObject>(&host::GameObject::Create("Bare"))};
        world.frame(dt);
        world.frame(dt);
    }
    // An empty result means the renderer has no material, which lets the tests tell a press that
    // assigned one from a press that did nothing.
    std::string skyMaterial() const {
        auto m = sky->GetComponent<host::MeshRenderer>()->sharedMaterial();
        return m ? m->name : "";
    }
    // A click in the middle of a GUI rectangle (top-left origin), then a frame for its effect.
    void click(const Rect& r) {
        // The pointer's y runs up from the bottom while GUI rectangles run down from the top,
        // hence the flip: prevRect has its centre at (30, 20), so the pointer goes to (30, 580).
        host::Vector2 p{r.x + r.width / 2, 600 - (r.y + r.height / 2)};
        input.mouseMove(p).mouseDown(0);
        world.frame(dt);
        // Press and release fall in separate frames, so the GUI sees both halves of the click; the
        // last frame redraws, so shown() holds the controls as they are after the change.
        input.mouseUp(0);
        world.frame(dt);
        world.frame(dt);
    }
    const host::GuiShown& shown() { return host::GuiModule::of(world).shown(); }
    // Rows are 30 apart: row 0 starts at y 10, row 2 at y 70. The right column ends at x 790, the
    // same margin of 10 as on the left.
    static Rect leftButton(int row) { return {10, float(10 + 30 * row), 110, 20}; }
    static Rect rightButton(int row) { return {680, float(10 + 30 * row), 110, 20}; }
    static constexpr Rect toggleRect{350, 570, 200, 30};
    static constexpr Rect prevRect{5, 5, 50, 30}, nextRect{745, 5, 50, 30};

    host::World world;
    host::ScriptedInput input{world};
    host::GameObject* sky = nullptr;
    game::Gui* switcher = nullptr;
};

TEST_F(SkySwitcherTest, PrevAndNextWrapAroundTheMaterials) {
    build(3);
    EXPECT_EQ(shown().labels, std::vector<std::string>{"Skysphere : sky0"});
    EXPECT_EQ(shown().buttons, (std::vector<std::string>{"Toogle buttons", "Prev", "Next"}));
    click(prevRect);
    EXPECT_EQ(switcher->currentSky(), 2);
    EXPECT_EQ(skyMaterial(), "sky2");
    EXPECT_EQ(shown().labels, std::vector<std::string>{"Skysphere : sky2"});
    click(nextRect);
    EXPECT_EQ(skyMaterial(), "sky0");
    click(nextRect);
    EXPECT_EQ(skyMaterial(), "sky1");
}

TEST_F(SkySwitcherTest, OneMaterialStaysPutAndItsListButtonIsOnTheRight) {
    build(1);
    click(prevRect);
    EXPECT_EQ(skyMaterial(), "sky0");
    // With one material the index can't change, so clearing the renderer first shows that Next
    // assigns the material again even when it lands on the same entry.
    sky->GetComponent<host::MeshRenderer>()->setSharedMaterial(nullptr);
    click(nextRect);
    EXPECT_EQ(skyMaterial(), "sky0");
    click(toggleRect);
    ASSERT_TRUE(switcher->listMode());
    EXPECT_EQ(shown().buttons, (std::vector<std::string>{"Toogle buttons", "sky0"}));
    sky->GetComponent<host::MeshRenderer>()->setSharedMaterial(nullptr);
    // The left column gets the smaller half of the list: none of one here, two of five in the next
    // test.
    click(leftButton(0));
    EXPECT_EQ(skyMaterial(), "") << "no button on the left";
    click(rightButton(0));
    EXPECT_EQ(skyMaterial(), "sky0");
}

TEST_F(SkySwitcherTest, FiveMaterialsListTwoOnTheLeftAndThreeOnTheRight) {
    build(5);
    click(toggleRect);
    ASSERT_TRUE(switcher->listMode());
    EXPECT_EQ(shown().buttons,
              (std::vector<std::string>{"Toogle buttons", "sky0", "sky1", "sky2", "sky3", "sky4"}));
    // The order matters: the last entry presses a spot with no button, so it expects sky3 left
    // over from the press before it. The left column holds sky0 and sky1, the right one sky2 to
    // sky4.
    const struct {
        Rect where;
        const char* expected;
    } presses[] = {{rightButton(2), "sky4"}, {leftButton(0), "sky0"},  {rightButton(0), "sky2"},
                   {leftButton(1), "sky1"},  {rightButton(1), "sky3"}, {leftButton(2), "sky3"}};
    for (const auto& p : presses) {
        click(p.where);
        EXPECT_EQ(skyMaterial(), p.expected) << "button at " << p.where.x << ", " << p.where.y;
    }
    EXPECT_EQ(switcher->currentSky(), 3);
    click(toggleRect);
    EXPECT_FALSE(switcher->listMode());
    EXPECT_EQ(shown().buttons, (std::vector<std::string>{"Toogle buttons", "Prev", "Next"}));
}

TEST_F(SkySwitcherTest, NoMaterialsShowsTheLabelAndNothingToPress) {
    build(0);
    EXPECT_EQ(shown().labels, std::vector<std::string>{"Skysphere : "});
    EXPECT_EQ(shown().buttons, std::vector<std::string>{"Toogle buttons"});
    const std::string before = skyMaterial();
    click(prevRect);
    click(toggleRect);
    click(rightButton(0));
    EXPECT_EQ(skyMaterial(), before);
}

// ---- runtimechild

TEST(RuntimeChild, CarriesThePlayerOnceTwoSecondsAfterItsFirstFrame) {
    host::World world;
    host::GameObject& heli = host::GameObject::Create("Helicopter");
    heli.transform().setPosition({10, 20, 30});
    host::GameObject& player = host::GameObject::Create("Player");
    player.transform().setPosition({11, 19, 28});
    auto& carrier = heli.AddComponent<game::runtimechild>();
    carrier.player = host::Ref<host::GameObject>(&player);
    world.frame(dt); // Start: the wait begins
    // The two loops stop 0.05 s either side of the 2 s mark, three frames at this step, so the
    // checks don't depend on the exact frame on which the wait ends.
    while (world.time().time < 1.95)
        world.frame(dt);
    EXPECT_EQ(player.transform().parent(), nullptr);
    while (world.time().time < 2.05)
        world.frame(dt);
    ASSERT_EQ(player.transform().parent(), &heli.transform());
    EXPECT_EQ(player.transform().position(), Vector3(11, 19, 28)) << "keeps its place in the world";
    // The offset from the carrier is (1, -1, -2), so raising the helicopter by 5 takes the player
    // from y 19 to 24.
    heli.transform().setPosition({10, 25, 30});
    EXPECT_EQ(player.transform().position(), Vector3(11, 24, 28)) << "rides along";

    // A second run by name ends at once.
    player.transform().SetParent(nullptr);
    carrier.StartCoroutine("parent");
    // 200 frames are about 3.3 s, longer than the 2 s wait, so a second re-parenting would have
    // happened by now.
    world.frames(200, dt);
    EXPECT_EQ(player.transform().parent(), nullptr);
}

TEST(RuntimeChild, WithoutAPlayerLogsAndGoesOn) {
    host::World world;
    host::log::setCapture(true);
    host::log::clearCaptured();
    host::GameObject::Create("Helicopter").AddComponent<game::runtimechild>();
    world.frames(150, dt);
    bool warned = false;
    for (const auto& line : host::log::captured())
        warned = warned || line.text.find("no player") != std::string::npos;
    host::log::setCapture(false);
    EXPECT_TRUE(warned);
}

// ---- RotateNali and move

TEST(RotateNali, ASpeedOf35TurnsOnFourFramesAndStops) {
    host::World world;
    auto& spinner = host::GameObject::Create("Nali").AddComponent<game::RotateNali>();
    spinner.speed = 90; // the first frame sets it back to 0
    world.frame(dt);
    EXPECT_EQ(spinner.speed, 0);
    EXPECT_EQ(spinner.transform().rotation(), host::Quaternion::identity());
    for (bool reverse : {false, true}) {
        spinner.reverse = reverse;
        spinner.transform().setRotation(host::Quaternion::identity());
        spinner.speed = 35;
        const float sign = reverse ? -1.0f : 1.0f;
        float heading = 0;
        // Each frame turns by the current speed times the frame time, then the speed drops by 10
        // and stops at 0 instead of going from 5 to -5. The turn adds up to 35 + 25 + 15 + 5 = 80
        // times dt, about 1.33 degrees; the two zero frames show that the spinner then stays
        // still.
        for (float rate : {35.0f, 25.0f, 15.0f, 5.0f, 0.0f, 0.0f}) {
            world.frame(dt);
            heading += sign * rate * float(dt);
            EXPECT_EQ(spinner.transform().rotation(), host::Quaternion::Euler(0, heading, 0))
                << "rate " << rate << (reverse ? " reversed" : "");
        }
        EXPECT_EQ(spinner.speed, 0);
        EXPECT_NEAR(heading, sign * 80 * float(dt), 1e-5f);
    }
}

TEST(RotateNali, TurnsAboutItsOwnUpAxis) {
    host::World world;
    auto& spinner = host::GameObject::Create("Nali").AddComponent<game::RotateNali>();
    spinner.transform().setEulerAngles({0, 0, 90}); // lying on its side: its up is world -x
    // The first frame resets the speed to 0, so the speed has to be set after it.
    world.frame(dt);
    spinner.speed = 35;
    world.frame(0.1);
    // A turn multiplied on the right acts about the object's own axes; with the factors swapped it
    // would be about world up. The angle is 35 * 0.1 = 3.5 degrees, the first step before any
    // slowing.
    host::Quaternion expected = host::Quaternion::Euler(0, 0, 90) * host::Quaternion::Euler(0, 3.5f, 0);
    EXPECT_EQ(spinner.transform().rotation(), expected);
}

TEST(Move, StepsOneUnitAlongWorldZEveryFrameWhateverTheFrameTime) {
    host::World world;
    host::GameObject& parent = host::GameObject::Create("Parent");
    // With the parent turned 90 degrees about y, a step along local z would show up on world x, so
    // ending at (1, 2, 6) shows that the step is taken in world space.
    parent.transform().setEulerAngles({0, 90, 0});
    host::GameObject& go = host::GameObject::Create("Mover");
    go.transform().SetParent(&parent.transform());
    go.transform().setPosition({1, 2, 3});
    go.AddComponent<game::move>();
    world.frame(dt);
    world.frame(0.3);
    world.frame(0.001);
    EXPECT_EQ(go.transform().position(), Vector3(1, 2, 6));
}

// ---- gnralStatic

TEST(GnralStatic, EachPressOfRLogsOneCoinToss) {
    host::World world;
    host::InputModule::of(world);
    host::ScriptedInput input(world);
    auto& debug = host::GameObject::Create("Debug").AddComponent<game::gnralStatic>();
    host::log::setCapture(true);
    host::log::clearCaptured();
    world.frame(dt);
    std::vector<std::string> draws;
    for (int press = 0; press < 6; ++press) {
        input.pressKey(host::KeyCode::R);
        world.frame(dt);
        EXPECT_TRUE(debug.held());
        // Each press is held for four frames in all, so logging while the key is down instead of
        // on the press would give 24 lines, not 6.
        world.frames(3, dt); // held: no more draws
        input.releaseKey(host::KeyCode::R);
        world.frame(dt);
        EXPECT_FALSE(debug.held());
    }
    for (const auto& line : host::log::captured())
        draws.push_back(line.text);
    host::log::setCapture(false);
    ASSERT_EQ(draws.size(), 6u);
    for (const auto& d : draws)
        EXPECT_TRUE(d == "0" || d == "1") << d;
    EXPECT_EQ(draws.back(), std::to_string(debug.lastDraw()));
}

} // namespace
