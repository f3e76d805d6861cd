// Canvas UI from scene content: layout with reference-resolution scaling, buttons calling
// their bound methods by name, sliders following a drag, and the top-most element taking the
// pointer.
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/gui/canvas.h"
#include "host/gui/gui.h"
#include "host/gui/gui_draw_list.h"
#include "host/scene/scene_loader.h"
#include "tests/host/gui/gui_test_support.h"

namespace {

// Keeps the calls in the order they arrive, so tests can check the order and the argument as well
// as the number.
class MenuReceiver : public host::Behaviour {
public:
    static constexpr const char* typeName = "MenuReceiver";
    // These names are what the "method" entries of the onClick lists in kMenu refer to.
    static void Reflect(host::TypeBuilder<MenuReceiver>& t) {
        t.method("Level", &MenuReceiver::Level);
        t.method("play", &MenuReceiver::play);
    }
    void Level(int i) { calls.push_back("Level " + std::to_string(i)); }
    void play() { calls.push_back("play"); }
    std::vector<std::string> calls;
};

// Anchored offsets count y upwards, GUI pixels count it downwards. Play sits 100 below the centre
// of the 800 by 600 canvas, so its middle is at GUI (400, 400). Zoom hangs from the top left
// corner by its own top left corner, so it covers x 20..320 and y 20..50. The label's anchors
// stretch it over the whole button.
const char* kMenu = R"({"objects": [
  {"name": "Menu", "components": [{"type": "MenuReceiver"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [800, 600]}],
   "children": [
     {"name": "Play", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 60], "anchoredPosition": [0, -100]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Menu", "method": "Level", "argument": 2},
                                       {"target": "Menu", "method": "play"}]}],
      "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "PLAY", "fontSize": 24, "alignment": "MiddleCenter"}]}]},
     {"name": "Zoom", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "anchoredPosition": [20, -20], "sizeDelta": [300, 30]},
        {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 2}]}
   ]}
]})";

class CanvasTest : public guitest::GuiWorld {
protected:
    // The raw pointers kept here refer to components owned by the world's objects, so they hold
    // only as long as those objects exist.
    void SetUp() override {
        GuiWorld::SetUp();
        // The scene names this type, so it has to be registered before the load.
        host::TypeRegistry::instance().add<MenuReceiver>();
        host::ContentDiagnostics diag;
        ASSERT_TRUE(host::loadSceneJson(world, nlohmann::json::parse(kMenu), "menu test", diag));
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // error list.
        ASSERT_TRUE(diag.ok()) << diag.errors().front().describe();
        receiver = host::GameObject::Find("Menu")->GetComponent<MenuReceiver>().get();
        button = host::GameObject::Find("Play")->GetComponent<host::Button>().get();
        slider = host::GameObject::Find("Zoom")->GetComponent<host::Slider>().get();
        // Lays out the canvas once, so that the first press of a test meets elements with known
        // places.
        frame();
    }
    // Press and release are queued together and handled in one frame, which counts as one click.
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
        frame();
    }
    // The middle height of the last quad drawn this frame (GUI pixels).
    float lastDrawnCentreY() {
        const auto& v = world.service<host::GuiDrawList>().vertices;
        // A quad has four vertices. With fewer there is nothing to measure, and -1 lies outside
        // the screen.
        if (v.size() < 4) return -1;
        float sum = 0;
        for (size_t i = v.size() - 4; i < v.size(); ++i)
            sum += v[i].position.y;
        return sum / 4;
    }
    MenuReceiver* receiver = nullptr;
    host::Button* button = nullptr;
    host::Slider* slider = nullptr;
};

TEST_F(CanvasTest, ButtonCallsItsBoundMethodsByNameAndItsListeners) {
    int listened = 0;
    button->onClick.AddListener([&] { ++listened; });
    tap(400, 400); // the button spans GUI x 300..500, y 370..430
    // Both bindings run in the order of the content, the first with its argument 2 passed on as an
    // int.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Level 2", "play"}));
    EXPECT_EQ(listened, 1);
    EXPECT_EQ(gui().shown().texts, std::vector<std::string>{"PLAY"});
}

TEST_F(CanvasTest, PressReleasedOutsideOrOnADisabledButtonCallsNothing) {
    // The frame between press and release lets the button take hold of the pointer first, so this
    // covers a held press that ends elsewhere.
    down(400, 400);
    frame();
    up(700, 100);
    frame();
    button->interactable = false;
    tap(400, 400);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(CanvasTest, TopMostElementTakesThePointer) {
    auto& blocker = host::GameObject::Create("Curtain");
    // Added after the scene's own elements, the curtain becomes the canvas's last child and so
    // lies on top of them.
    blocker.transform().SetParent(&host::GameObject::Find("Canvas")->transform());
    auto& rt = blocker.AddComponent<host::RectTransform>();
    // Anchors at opposite corners with no extra size make it cover the whole canvas.
    rt.anchorMin = {0, 0}, rt.anchorMax = {1, 1}, rt.sizeDelta = {0, 0};
    // The image blocks the pointer although it is half transparent and has no button.
    blocker.AddComponent<host::Image>().color = {0, 0, 0, 0.5f};
    frame();
    tap(400, 400);
    EXPECT_TRUE(receiver->calls.empty());
    blocker.SetActive(false);
    frame();
    tap(400, 400);
    // One click makes two calls, one for each binding.
    EXPECT_EQ(receiver->calls.size(), 2u);
}

TEST_F(CanvasTest, CanvasCoversTheImmediateGui) {
    struct Under : host::Behaviour {
        void OnGUI() override {
            if (host::GUI::Button({350, 340, 100, 60}, "Under")) ++clicks;
        }
        int clicks = 0;
    };
    auto& under = host::GameObject::Create("Under").AddComponent<Under>();
    frame();
    tap(400, 400);
    EXPECT_EQ(under.clicks, 0);
    EXPECT_EQ(receiver->calls.size(), 2u);
    // At y 355 the point is inside the immediate button (y 340..400) but above the canvas button,
    // which starts at 370.
    tap(440, 355); // above the canvas button, on the part of the immediate one left uncovered
    EXPECT_EQ(under.clicks, 1);
}

TEST_F(CanvasTest, AnOverlayThatHoldsThePointerIsClickedAndDrawnOverTheCanvas) {
    struct Overlay : host::Behaviour {
        void OnGUI() override {
            // Covers y 360..420 and so overlaps the canvas button at the tapped point (400, 400).
            // Only the order of the two decides who gets the click.
            if (host::GUI::Button({350, 360, 100, 60}, "Overlay")) ++clicks;
        }
        int clicks = 0;
    };
    auto& overlay = host::GameObject::Create("Overlay").AddComponent<Overlay>();
    // Puts the immediate GUI above the canvas for both input and drawing until it is cleared
    // again.
    gui().overlayHoldsPointer = true;
    frame();
    tap(400, 400);
    EXPECT_EQ(overlay.clicks, 1);
    EXPECT_TRUE(receiver->calls.empty()); // the canvas button under it was not pressed
    // What is drawn last lies on top: the overlay's button (y 360..420) after the canvas, whose
    // last element is the slider at the top (y 20..50), and the other way round once it lets go.
    EXPECT_GT(lastDrawnCentreY(), 360);
    EXPECT_LT(lastDrawnCentreY(), 420);

    gui().overlayHoldsPointer = false;
    // The frame inside tap() already runs in the restored order, so the same point now reaches the
    // canvas button.
    tap(400, 400);
    EXPECT_EQ(overlay.clicks, 1);
    EXPECT_EQ(receiver->calls.size(), 2u);
    EXPECT_LT(lastDrawnCentreY(), 60);
}

TEST_F(CanvasTest, ReferenceResolutionScalesTheLayout) {
    // Twice the reference resolution in both directions, so sizes and offsets are doubled.
    host::Screen::setSize(1600, 1200);
    frame();
    host::Rect r = button->GetComponent<host::RectTransform>()->screenRect;
    EXPECT_FLOAT_EQ(r.x, 600);
    // This rectangle counts y from the bottom of the screen: the centre at 600 less the doubled
    // offset of 200 is 400, and half the height of 120 below that is 340.
    EXPECT_FLOAT_EQ(r.y, 340);
    EXPECT_FLOAT_EQ(r.width, 400);
    EXPECT_FLOAT_EQ(r.height, 120);
}

TEST_F(CanvasTest, SliderDragChangesItsValueInWholeSteps) {
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    EXPECT_FLOAT_EQ(slider->value(), 2);
    down(170, 35); // the middle of the slider (GUI x 20..320, y 20..50)
    frame();
    // The press alone sets the value: (170 - 20) / 300 is 0.5, which is 5 on the range 0..10.
    EXPECT_FLOAT_EQ(slider->value(), 5);
    move(269, 30);
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 8); // 8.3 rounds to 8
    move(700, 300);                      // dragging past the end, even off the slider, clamps
    frame();
    up(700, 300);
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    move(20, 35); // no longer held
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // Each change is reported once. Neither the release nor the move after it adds an entry.
    EXPECT_EQ(changes, (std::vector<float>{5, 8, 10}));
}

TEST_F(CanvasTest, SliderFillAndHandleFollowTheValue) {
    // Builds a child below the slider. The returned reference belongs to the new object, not to
    // the lambda.
    auto child = [&](const char* name) -> host::RectTransform& {
        auto& go = host::GameObject::Create(name);
        go.transform().SetParent(&slider->transform());
        return go.AddComponent<host::RectTransform>();
    };
    auto& fill = child("Fill");
    auto& handle = child("Handle");
    slider->fillRect = &fill;
    slider->handleRect = &handle;
    // On the range 0..10 the value 7 is the fraction 0.7, which the anchors below repeat.
    slider->setValue(7);
    // The anchors and the handle's screen rectangle are brought up to date by a frame, so they are
    // read after it.
    frame();
    EXPECT_FLOAT_EQ(fill.anchorMin.x, 0);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.7f);
    // Both anchors of the handle lie at the same fraction, so it moves along the slider without
    // being stretched, while the fill grows from 0.
    EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.7f);
    EXPECT_FLOAT_EQ(handle.anchorMax.x, 0.7f);
    // The handle sits 70 % along the slider (screen x 20..320).
    EXPECT_FLOAT_EQ(handle.screenRect.center().x, 20 + 0.7f * 300);
}

TEST_F(CanvasTest, BindingToAMissingMethodLogsAndGoesOn) {
    host::UiBinding b;
    b.target = host::GameObject::Find("Menu");
    b.method = "Nope";
    // Added behind the two working bindings, which still have to make their two calls.
    button->onClick.bindings.push_back(b);
    host::log::setCapture(true);
    // Drops what was captured earlier, since the test expects exactly one line from the click.
    host::log::clearCaptured();
    tap(400, 400);
    auto lines = host::log::captured();
    // Switched off before the checks, because a failing ASSERT leaves the test at once and would
    // leave the capture on.
    host::log::setCapture(false);
    EXPECT_EQ(receiver->calls.size(), 2u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("'Nope'"), std::string::npos);
}

TEST_F(CanvasTest, BadBindingInContentNamesThePath) {
    host::World other;
    host::ContentDiagnostics diag;
    // The error is expected here, so it is collected without being logged.
    diag.setLogging(false);
    auto scene = nlohmann::json::parse(R"({"objects": [{"name": "B", "components": [
        {"type": "Button", "onClick": [{"target": "Nowhere", "method": "play"}]}]}]})");
    host::loadSceneJson(other, scene, "bad.json", diag);
    ASSERT_FALSE(diag.ok());
    EXPECT_EQ(diag.errors()[0].file, "bad.json");
    // List positions in the path count from 0, so this names the target of the first onClick
    // entry.
    EXPECT_NE(diag.errors()[0].path.find("onClick/0/target"), std::string::npos) << diag.errors()[0].path;
    // The second world took over as the current one, so the fixture's world is made current again
    // for whatever runs next.
    world.makeCurrent();
}

} // namespace
