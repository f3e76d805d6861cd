#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/zoom_slider.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/gui/canvas.h"
#include "host/kits/fps/weapon_behavior.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A slider from 0 to 10 and a sniper rifle zoomed to 20 degrees, kept inactive so that only the
// slider touches it.
class ZoomSliderTest : public ::testing::Test {
protected:
    ZoomSliderTest() {
        host::log::setCapture(true);
        sniperObject.SetActive(false);
        rifle.zoomFOV = 20;
        slider.minValue = 0;
        slider.maxValue = 10;
    }
    ~ZoomSliderTest() override { host::log::setCapture(false); }

    host::World world;
    host::GameObject& sniperObject = host::GameObject::Create("Sniper");
    host::WeaponBehavior& rifle = sniperObject.AddComponent<host::WeaponBehavior>();
    host::GameObject& sliderObject = host::GameObject::Create("Zoom slider");
    host::Slider& slider = sliderObject.AddComponent<host::Slider>();
};

TEST_F(ZoomSliderTest, OnlyWholeStepCrossingsChangeTheFieldOfView) {
    struct Case {
        float start;
        std::vector<float> moves;
        float fov; // after the moves, from 20
    };
    const Case cases[] = {
        {3.9f, {4.1f}, 19},              // one whole number crossed upwards: narrower by a degree
        {4.1f, {4.9f}, 20},              // within a step: nothing
        {4.1f, {4.9f, 5.0f}, 19},        // the fractions add up to a crossing
        {7.5f, {2.2f}, 25},              // five steps down: wider by five
        {1.0f, {3.0f, 1.0f}, 20},        // there and back
        {0.0f, {10.0f}, 10},             // the whole range
        {2.0f, {2.99f, 2.0f, 2.5f}, 20}, // never leaving the step
    };
    for (const Case& c : cases) {
        rifle.zoomFOV = 20;
        slider.setValue(c.start);
        auto& zs = sliderObject.AddComponent<game::zoomSlider>();
        zs.Sniper = sniperObject;
        world.frame(kFrame); // its first frame reads the start value
        EXPECT_EQ(zs.PrezoomValue, int(c.start));
        for (float v : c.moves) {
            slider.setValue(v);
            world.frame(kFrame);
        }
        EXPECT_FLOAT_EQ(rifle.zoomFOV, c.fov) << c.start << " and " << c.moves.size() << " moves";
        host::Destroy(&zs);
        world.frame(kFrame);
    }
}

TEST_F(ZoomSliderTest, WithoutAWeaponItWarnsAndChangesNothing) {
    host::GameObject& bare = host::GameObject::Create("Bare slider");
    auto& s = bare.AddComponent<host::Slider>();
    s.maxValue = 10;
    auto& zs = bare.AddComponent<game::zoomSlider>();
    zs.Sniper = host::GameObject::Create("Not a weapon");
    world.frame(kFrame);
    s.setValue(6);
    world.frame(kFrame);
    EXPECT_EQ(zs.PrezoomValue, 6) << "it still follows the slider";
    bool warned = false;
    for (const auto& l : host::log::captured())
        warned |= l.text.find("no weapon component") != std::string::npos;
    EXPECT_TRUE(warned);
}

} // namespace
