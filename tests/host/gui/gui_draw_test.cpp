// What the immediate-mode GUI draws: texture scale modes, styles' fonts and backgrounds, depth
// and window order, and the trace of what is shown.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "host/core/game_object.h"
#include "host/core/trace.h"
#include "host/gui/font.h"
#include "host/gui/gui.h"
#include "tests/host/gui/gui_test_support.h"

namespace {

using host::GUI;
using host::Rect;
using host::Texture;

// Draws whatever the test puts in `draw`.
class Painter : public host::Behaviour {
public:
    // A painter may get a pass before its test has set `draw`, and calling an empty std::function
    // throws.
    void OnGUI() override {
        if (draw) draw();
    }
    // The tests' lambdas capture their locals by reference, so no frame may call one after those
    // locals are gone.
    std::function<void()> draw;
};

class GuiDrawTest : public guitest::GuiWorld {
protected:
    Painter& painter(const char* name = "Painter") {
        return host::GameObject::Create(name).AddComponent<Painter>();
    }
    // The quads drawn with a texture, as (x0, y0, x1, y1) of their first vertex pair.
    std::vector<Rect> quadsOf(const std::shared_ptr<Texture>& t, std::vector<Rect>* uvs = nullptr) {
        std::vector<Rect> out;
        const auto& dl = drawList();
        for (const auto& b : dl.batches) {
            // One texture can be spread over several batches, so the search goes on after the
            // first match.
            if (b.texture != t) continue;
            // Each quad is two triangles with six indices. The first and third index name opposite
            // corners, which is enough to rebuild the rectangle.
            for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 6) {
                const auto& v0 = dl.vertices[dl.indices[i]];
                const auto& v2 = dl.vertices[dl.indices[i + 2]];
                out.push_back(Rect::MinMaxRect(v0.position.x, v0.position.y, v2.position.x, v2.position.y));
                // Texture v runs upwards while screen y runs downwards, so the lower right corner
                // holds the smallest v and the two are swapped here.
                if (uvs) uvs->push_back(Rect::MinMaxRect(v0.uv.x, v2.uv.y, v2.uv.x, v0.uv.y));
            }
        }
        return out;
    }
    // Batches are drawn in list order, so a larger index means on top. Returns the first batch
    // with the texture, or -1 when it was not drawn.
    int batchIndexOf(const std::shared_ptr<Texture>& t) {
        const auto& b = drawList().batches;
        for (size_t i = 0; i < b.size(); ++i)
            if (b[i].texture == t) return int(i);
        return -1;
    }
};

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// `quad` is the expected place in GUI pixels. `uv` is the part of the texture shown, as position
// and size in the range 0..1.
struct ScaleCase {
    const char* name;
    int texW, texH;
    host::ScaleMode mode;
    Rect quad, uv;
};

class ScaleModeTest : public GuiDrawTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleModeTest, TextureLandsWhereTheModeSays) {
    const ScaleCase& c = GetParam();
    auto tex = std::make_shared<Texture>(c.texW, c.texH, "picture");
    painter().draw = [&] { GUI::DrawTexture({10, 20, 100, 100}, tex, c.mode); };
    // A new behaviour joins the GUI passes from the next frame, so the second frame is the one
    // sure to show it.
    frames(2);
    std::vector<Rect> uvs;
    auto quads = quadsOf(tex, &uvs);
    ASSERT_EQ(quads.size(), 1u);
    expectRect(quads[0], c.quad);
    expectRect(uvs[0], c.uv);
}

// In fit_wide, 200 by 100 shrinks to 100 by 50 and is centred, leaving 25 above: y is 20 + 25 =
// 45. In crop_wide the height fills the area and the width would be 200, so only the middle half
// is shown: u starts at 0.25 and spans 0.5.
INSTANTIATE_TEST_SUITE_P(
    Modes, ScaleModeTest,
    ::testing::Values(
        ScaleCase{"stretch", 200, 100, host::ScaleMode::StretchToFill, {10, 20, 100, 100}, {0, 0, 1, 1}},
        ScaleCase{"fit_wide", 200, 100, host::ScaleMode::ScaleToFit, {10, 45, 100, 50}, {0, 0, 1, 1}},
        ScaleCase{"fit_tall", 50, 100, host::ScaleMode::ScaleToFit, {35, 20, 50, 100}, {0, 0, 1, 1}},
        ScaleCase{
            "crop_wide", 200, 100, host::ScaleMode::ScaleAndCrop, {10, 20, 100, 100}, {0.25f, 0, 0.5f, 1}},
        ScaleCase{
            "crop_tall", 50, 100, host::ScaleMode::ScaleAndCrop, {10, 20, 100, 100}, {0, 0.25f, 1, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuiDrawTest, CustomStyleFontSizeAndBackgroundAreUsed) {
    // The glyph checks below need a usable font, so the test stops here if there is none.
    ASSERT_TRUE(host::Fonts::available());
    auto plate = std::make_shared<Texture>(16, 16, "plate");
    auto skin = host::GUISkin::builtin();
    host::GUIStyle big("big");
    big.fontSize = 40;
    big.normal.background = plate;
    big.normal.textColor = host::Color::yellow();
    big.alignment = host::TextAnchor::MiddleCenter;
    // Copied after `big` is complete, so the two differ only in size and background. That leaves a
    // single quad with the plate texture.
    host::GUIStyle small = big;
    small.fontSize = 20;
    small.normal.background.reset();
    skin->customStyles = {big, small};
    painter().draw = [&] {
        GUI::skin = skin;
        // A one-letter text gives exactly one glyph quad in each atlas, which the size checks
        // below count on.
        GUI::Button({10, 10, 200, 80}, "H", GUI::skin->customStyles[0]);
        GUI::Button({10, 200, 200, 80}, "H", GUI::skin->customStyles[1]);
    };
    frames(2);
    auto backgrounds = quadsOf(plate);
    ASSERT_EQ(backgrounds.size(), 1u);
    expectRect(backgrounds[0], {10, 10, 200, 80});

    // Atlases are looked up by style and size, so each button's glyph can be found by its own
    // texture.
    auto bigGlyphs = quadsOf(host::Fonts::atlas(host::FontStyle::Normal, 40).texture());
    auto smallGlyphs = quadsOf(host::Fonts::atlas(host::FontStyle::Normal, 20).texture());
    ASSERT_EQ(bigGlyphs.size(), 1u);
    ASSERT_EQ(smallGlyphs.size(), 1u);
    // A capital H is about 0.73 em tall.
    EXPECT_NEAR(bigGlyphs[0].height, 29, 2);
    EXPECT_NEAR(bigGlyphs[0].height / smallGlyphs[0].height, 2.0f, 0.15f);
    // The glyph is tinted with the state's text colour and centred in the button.
    const auto& dl = drawList();
    auto glyphBatch = std::find_if(dl.batches.begin(), dl.batches.end(), [](const host::GuiBatch& b) {
        return b.texture == host::Fonts::atlas(host::FontStyle::Normal, 40).texture();
    });
    // The batch is known to exist, because a quad with this texture was asserted above.
    EXPECT_EQ(dl.vertices[dl.indices[glyphBatch->firstIndex]].color, host::Color::yellow());
    // The button's centre is 10 + 200 / 2 = 110 across and 10 + 80 / 2 = 50 down. The tolerance
    // allows for the glyph's own margins.
    EXPECT_NEAR(bigGlyphs[0].center().x, 110, 3);
    EXPECT_NEAR(bigGlyphs[0].center().y, 50, 3);
}

TEST_F(GuiDrawTest, LowerDepthDrawsOverEarlierHigherDepth) {
    auto front = std::make_shared<Texture>(4, 4, "front"), back = std::make_shared<Texture>(4, 4, "back");
    // Created first and so run first in the pass. Without its lower depth it would end up beneath
    // the other texture.
    painter("Front").draw = [&] {
        GUI::depth = -1;
        GUI::DrawTexture({0, 0, 50, 50}, front);
    };
    // GUI state carries on from one behaviour to the next within a pass, so each sets its own.
    painter("Back").draw = [&] {
        GUI::depth = 0;
        GUI::DrawTexture({0, 0, 50, 50}, back);
    };
    frames(2);
    EXPECT_GT(batchIndexOf(front), batchIndexOf(back));
}

TEST_F(GuiDrawTest, GuiColourTintsAndDisabledControlsFade) {
    auto tex = std::make_shared<Texture>(4, 4, "tinted");
    painter().draw = [&] {
        GUI::color = {1, 0.5f, 0.25f, 1};
        // Disabling halves the alpha, which turns the colour's 1 into the 0.5 expected below.
        GUI::enabled = false;
        GUI::DrawTexture({0, 0, 50, 50}, tex);
    };
    frames(2);
    const auto& dl = drawList();
    int b = batchIndexOf(tex);
    // A missing batch gives -1, which would turn into a huge index in the cast below.
    ASSERT_GE(b, 0);
    EXPECT_EQ(dl.vertices[dl.indices[dl.batches[size_t(b)].firstIndex]].color,
              host::Color(1, 0.5f, 0.25f, 0.5f));
}

TEST_F(GuiDrawTest, WindowDragsTakesThePointerAndDrawsOnTop) {
    auto under = std::make_shared<Texture>(4, 4, "under");
    Rect window{100, 100, 200, 120};
    int buttonClicks = 0, windowButtonClicks = 0;
    host::Vector2 pressedAt;
    painter().draw = [&] {
        if (GUI::Button({120, 120, 60, 30}, under)) ++buttonClicks; // covered by the window
        // The call returns the rectangle after any drag. It has to be stored and passed in again,
        // or the window would jump back in the next pass.
        window = GUI::Window(
            7, window,
            [&](int id) {
                EXPECT_EQ(id, 7);
                if (host::Event::current().type == host::EventType::MouseDown)
                    pressedAt = host::Event::current().mousePosition;
                if (GUI::Button({150, 80, 40, 30}, "OK")) ++windowButtonClicks; // window coordinates
                // Comes after the button, so that a press on the button is taken before the rest
                // of the window is offered for dragging.
                GUI::DragWindow();
            },
            "Stats");
    };
    frames(2);
    // A drag that starts on the covered button moves the window instead.
    down(130, 130);
    frame();
    // The pointer moves by (30, 20), which takes the window from (100, 100) to (130, 120).
    move(160, 150);
    frame();
    up(160, 150);
    frame();
    EXPECT_EQ(buttonClicks, 0);
    expectRect(window, {130, 120, 200, 120});
    EXPECT_EQ(pressedAt, host::Vector2(30, 30)); // events inside a window are in its coordinates
    // The window's own button, at window (150, 80), is now on screen at (280, 200).
    down(285, 205);
    // Relative to the moved window this is (155, 85), inside the button that starts at (150, 80).
    up(285, 205);
    frame();
    EXPECT_EQ(windowButtonClicks, 1);
    // The window is drawn after the button it covers.
    auto glyphs = host::Fonts::atlas(host::FontStyle::Bold, 16).texture();
    // The covered button shows a texture and no text, so the bold glyphs can only come from the
    // window.
    EXPECT_GT(batchIndexOf(glyphs), batchIndexOf(under));
}

TEST_F(GuiDrawTest, TraceTellsWhatIsShownOnlyWhenItChanges) {
    host::trace::setCapture(true);
    host::trace::clearCaptured();
    int score = 0;
    auto coin = std::make_shared<Texture>(4, 4, "coin");
    painter().draw = [&] {
        GUI::Label({10, 10, 200, 40}, "Marines : " + std::to_string(score) + "/20");
        GUI::Button({10, 60, 100, 40}, "Pause");
        // A button without text appears in the trace under its texture's name in brackets.
        GUI::Button({10, 110, 100, 40}, coin);
    };
    // Four frames with the same content must give a single event. The changed score then adds the
    // second.
    frames(4);
    score = 1;
    frames(3);
    auto events = host::trace::capturedOf("gui");
    // Ends the capture before the ASSERT, which may leave the test early.
    host::trace::setCapture(false);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["labels"], nlohmann::json({"Marines : 0/20"}));
    EXPECT_EQ(events[0]["buttons"], nlohmann::json({"Pause", "[coin]"}));
    EXPECT_EQ(events[1]["labels"], nlohmann::json({"Marines : 1/20"}));
    EXPECT_EQ(gui().shown().labels, std::vector<std::string>{"Marines : 1/20"});
}

TEST_F(GuiDrawTest, WrappedLabelBreaksAtSpacesWithinItsWidth) {
    auto& atlas = host::Fonts::atlas(host::FontStyle::Normal, 16);
    // The last argument switches wrapping on. The second layout below uses the same text and width
    // without it.
    auto layout = host::layoutText(atlas, host::decodeUtf8("More Levels are comming soon"), 90, true);
    ASSERT_GT(layout.lines.size(), 1u);
    for (const auto& line : layout.lines)
        EXPECT_LE(line.width, 90.0f);
    auto single = host::layoutText(atlas, host::decodeUtf8("More Levels are comming soon"), 90, false);
    EXPECT_EQ(single.lines.size(), 1u);
    // Shows that the text really is wider than 90, so the wrapped result above was not just a text
    // that fitted.
    EXPECT_GT(single.width, 90.0f);
}

TEST_F(GuiDrawTest, FullAtlasStartsOverAndKeepsDrawing) {
    auto& atlas = host::Fonts::atlas(host::FontStyle::Normal, 200);
    host::GuiDrawList out;
    std::string many;
    for (char32_t c = 0x100; c < 0x300; ++c) { // more large glyphs than one atlas holds
        // Encodes each code point as two UTF-8 bytes, which suits the whole range below 0x800. For
        // example, 0x100 becomes 0xc4 0x80.
        many += char(0xc0 | (c >> 6));
        many += char(0x80 | (c & 0x3f));
    }
    host::TextDraw how;
    // Wide enough that the long line of large glyphs has room.
    how.rect = {0, 0, 100000, 300};
    host::drawText(out, atlas, many, how);
    // Four vertices per glyph, so more than 400 of the 512 characters must have been drawn. The
    // rest are allowed to be missing.
    ASSERT_GT(out.vertices.size(), 400u * 4);
    for (const auto& v : out.vertices) {
        // Coordinates outside 0..1 would point beyond the texture, so this catches glyphs placed
        // wrongly when the atlas starts over.
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    // Text drawn afterwards still finds its glyphs.
    host::GuiDrawList again;
    host::drawText(again, atlas, "OK", how);
    // Two letters with four vertices each.
    EXPECT_EQ(again.vertices.size(), 8u);
}

// The byte 0xff cannot occur in UTF-8 and gives one mark. The pair 0xc3 0xa9 is a whole character
// and is kept. 0xe2 0x82 begins a three-byte character whose last byte is missing, so it gives two
// marks.
TEST_F(GuiDrawTest, StrayBytesInTextBecomeQuestionMarks) {
    // One mark per byte that is not part of a whole character, here a cut-off one at the end.
    EXPECT_EQ(host::decodeUtf8("a\xff\xc3\xa9\xe2\x82"), std::u32string(U"a?\u00e9??"));
}

} // namespace
