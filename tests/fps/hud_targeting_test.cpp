// A canvas label hung over a target: wherever the element sits in the canvas (anchors, pivot,
// a parent panel, the canvas scale), its pivot lands 50 screen pixels above the target as the
// main camera sees it, and follows the target as it moves.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "fps/hud/text_targeting.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/gui/canvas.h"
#include "host/gui/gui_install.h"
#include "host/gui/gui_module.h"
#include "host/render/camera.h"

namespace {

using host::GameObject;
using host::Vector2;
using host::Vector3;

// Checks that a canvas label follows a target seen by the main camera, staying a fixed distance
// above it on the screen. The parameterised test builds a canvas, sometimes a panel, and a label
// from one Placement, then moves the target and compares the label's laid-out screen rectangle
// with the camera's projection of the target. Results are read after the frames have run, because
// layout and the label's own update both happen there. A separate test covers a label that has no
// canvas above it.
constexpr double kFrame = 1.0 / 60;

struct Placement {
    const char* what;
    float canvasScale;
    bool underPanel; // inside a panel anchored to the top-right corner, moved in by an offset
    Vector2 anchor, pivot, anchoredPosition;
};
// Found by GoogleTest through the type's namespace, so a failing case is reported by its
// description and not by its raw bytes.
void PrintTo(const Placement& p, std::ostream* os) { *os << p.what; }

// The screen size is set before the canvas is made, and the camera carries the MainCamera tag
// because the label is compared with the main camera's view.
class HudTargeting : public ::testing::TestWithParam<Placement> {
protected:
    HudTargeting() {
        host::registerGuiTypes();
        host::Screen::setSize(1000, 600);
        host::GuiModule::of(world);
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<host::Camera>();
        cam.transform().setPosition({0, 1.7f, -10});
    }

    host::World world;
    host::Camera* camera = nullptr;
};

TEST_P(HudTargeting, LabelPivotHangsFiftyPixelsAboveTheTarget) {
    const Placement& p = GetParam();
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<host::Canvas>().scaleFactor = p.canvasScale;
    host::Transform* parent = &canvasObject.transform();
    if (p.underPanel) {
        GameObject& panel = GameObject::Create("Panel");
        auto& rt = panel.AddComponent<host::RectTransform>();
        rt.anchorMin = rt.anchorMax = {1, 1};
        rt.pivot = {1, 1};
        // Counted from the top-right corner, so negative values move the panel inwards. On the
        // 1000 by 600 screen at scale 1 it covers 660 to 960 across and 370 to 570 up.
        rt.anchoredPosition = {-40, -30};
        rt.sizeDelta = {300, 200};
        // Passing false keeps the offsets just set instead of recomputing them to hold the old
        // world position.
        panel.transform().SetParent(parent, false);
        parent = &panel.transform();
    }
    GameObject& label = GameObject::Create("Label");
    auto& rt = label.AddComponent<host::RectTransform>();
    rt.anchorMin = rt.anchorMax = p.anchor;
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.anchoredPosition;
    rt.sizeDelta = {120, 30};
    label.transform().SetParent(parent, false);
    label.AddComponent<host::Text>().text = "Enemy";
    GameObject& soldier = GameObject::Create("Soldier");
    label.AddComponent<game::textTargeting>().target = &soldier.transform();

    // The targets differ in side, height and depth, and one label follows all three, so a position
    // worked out only once would fail from the second on.
    for (Vector3 at : {Vector3{0, 1, 5}, Vector3{-3, 0.5f, 12}, Vector3{4, 3, 20}}) {
        soldier.transform().setPosition(at);
        world.frames(2, kFrame); // the panel is placed by the first frame's layout
        const Vector3 seen = camera->WorldToScreenPoint(at);
        const host::Rect& r = rt.screenRect;
        // The pivot is a fraction of the rectangle, so its screen point is the corner plus that
        // share of the size: with pivot 0.5 and a width of 120 it lies 60 pixels in.
        EXPECT_NEAR(r.x + r.width * p.pivot.x, seen.x, 0.01f) << at.x << " " << at.y << " " << at.z;
        // The 50 are screen pixels at any canvas scale; at scale 2 they are 25 canvas units, so a
        // lift added in canvas units without dividing by the scale would land 100 pixels up.
        EXPECT_NEAR(r.y + r.height * p.pivot.y, seen.y + 50, 0.01f) << at.x << " " << at.y << " " << at.z;
        EXPECT_NEAR(r.width, 120 * p.canvasScale, 0.01f) << "the label keeps its size";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, HudTargeting,
    ::testing::Values(Placement{"centred", 1, false, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}},
                      Placement{"bottom-left pivot on a scaled canvas", 2, false, {0, 0}, {0, 0}, {25, 10}},
                      Placement{"in a corner panel", 1, true, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}},
                      Placement{"in a corner panel on a scaled canvas", 1.5f, true, {0, 1}, {0, 1}, {-5, 8}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "in a corner panel" becomes
        // "in_a_corner_panel".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// With no canvas there is nothing to place the label in, so it must stay where it was and name
// itself in a warning.
TEST(HudTargetingWithoutCanvas, SaysSoAndLeavesTheObjectWhereItIs) {
    host::log::setCapture(true);
    host::log::clearCaptured();
    host::World world;
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<host::Camera>();
    GameObject& soldier = GameObject::Create("Soldier");
    soldier.transform().setPosition({0, 0, 10});
    GameObject& label = GameObject::Create("Loose label");
    label.transform().setPosition({1, 2, 3});
    label.AddComponent<game::textTargeting>().target = &soldier.transform();
    // Several frames, so that a warning repeated in each of them would be counted more than once.
    world.frames(3, kFrame);
    EXPECT_EQ(label.transform().position(), (Vector3{1, 2, 3}));
    int warnings = 0;
    for (const auto& line : host::log::captured())
        if (line.level == host::LogLevel::Warning && line.text.find("Loose label") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
    // Capture is global and is switched off by hand here, as no fixture does it.
    host::log::setCapture(false);
}

} // namespace
