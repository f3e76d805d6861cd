// Screen-space texture and text elements: placement by viewport anchor, scale and pixel inset,
// hit tests, drawing order by z, and fading by colour.
#include "host/core/game_object.h"
#include "host/gui/screen_elements.h"
#include "tests/host/gui/gui_test_support.h"

namespace {

class ScreenElementTest : public guitest::GuiWorld {
protected:
    host::GUITexture& texture(const char* name, host::Vector3 position, host::Rect inset) {
        auto& go = host::GameObject::Create(name);
        go.transform().setLocalPosition(position);
        go.transform().setLocalScale({0, 0, 1});
        auto& t = go.AddComponent<host::GUITexture>();
        t.texture = std::make_shared<host::Texture>(8, 8, name);
        t.pixelInset = inset;
        return t;
    }
};

TEST_F(ScreenElementTest, TextureSitsAtItsAnchorPlusInsetAndHitTests) {
    auto& knob = texture("knob", {0.25f, 0.5f, 0}, {-32, -32, 64, 64});
    EXPECT_EQ(knob.GetScreenRect(), host::Rect(168, 268, 64, 64));
    EXPECT_TRUE(knob.HitTest(host::Vector2(200, 300)));
    EXPECT_FALSE(knob.HitTest(host::Vector2(240, 300)));
    // Scale adds a share of the screen, centred on the anchor.
    knob.transform().setLocalScale({0.1f, 0.1f, 1});
    EXPECT_EQ(knob.GetScreenRect(), host::Rect(128, 238, 144, 124));
}

TEST_F(ScreenElementTest, HigherZDrawsOverAndTransparentOnesAreSkipped) {
    auto& ring = texture("ring", {0.5f, 0.5f, 2}, {-50, -50, 100, 100});
    auto& base = texture("base", {0.5f, 0.5f, 1}, {-50, -50, 100, 100});
    auto& hidden = texture("hidden", {0.5f, 0.5f, 3}, {-50, -50, 100, 100});
    hidden.color.a = 0;
    frames(2);
    const auto& b = drawList().batches;
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].texture, base.texture);
    EXPECT_EQ(b[1].texture, ring.texture);
    // Drawn in GUI pixels: the rectangle (350, 250)-(450, 350) from the top-left.
    const auto& v = drawList().vertices[drawList().indices[b[0].firstIndex]];
    EXPECT_FLOAT_EQ(v.position.x, 350);
    EXPECT_FLOAT_EQ(v.position.y, 250);
}

TEST_F(ScreenElementTest, TextAnchorPlacesTheBlockAndIsShown) {
    auto& go = host::GameObject::Create("Health");
    go.transform().setLocalPosition({0.5f, 0.1f, 0});
    auto& text = go.AddComponent<host::GUIText>();
    text.text = "Health 100";
    text.fontSize = 20;
    text.pixelOffset = {0, 10};
    text.anchor = host::TextAnchor::LowerCenter;
    host::Rect r = text.GetScreenRect();
    EXPECT_NEAR(r.center().x, 400, 0.5f);
    EXPECT_NEAR(r.y, 70, 0.5f); // the block's bottom sits on the anchor
    EXPECT_GT(r.width, 60);
    frames(2);
    EXPECT_EQ(gui().shown().texts, std::vector<std::string>{"Health 100"});
    text.text.clear();
    frame();
    EXPECT_TRUE(gui().shown().texts.empty());
}

} // namespace
