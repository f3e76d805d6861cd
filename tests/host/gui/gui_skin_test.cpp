// Skins from content: the game's skin file, styles that extend others, panel recipes, and
// faults that name the file and the JSON path.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "host/core/log.h"

#include "host/core/game_object.h"
#include "host/gui/gui_skin.h"
#include "host/scene/assets.h"
#include "host/scene/content_file.h"
#include "host/scene/scene_loader.h"
#include "tests/host/gui/gui_test_support.h"

namespace {

// A behaviour whose skin and style come from the scene, as the game's HUD behaviours do.
class StyledHud : public host::Behaviour {
public:
    // Has to match the "type" of the component in the scene JSON, just as the field names below
    // have to match its keys.
    static constexpr const char* typeName = "StyledHud";
    static void Reflect(host::TypeBuilder<StyledHud>& t) {
        t.field("guiSkin", &StyledHud::guiSkin);
        t.field("Style", &StyledHud::Style);
    }
    std::shared_ptr<host::GUISkin> guiSkin;
    host::GUIStyle Style;
};

class SkinTest : public guitest::GuiWorld {
protected:
    // Does nothing unless useSkinFile ran. The old content root is put back as well as the folder
    // removed, since otherwise later tests in this process would look for content in a deleted
    // folder.
    void TearDown() override {
        if (!tempRoot.empty()) {
            host::setContentRoot(savedRoot);
            std::filesystem::remove_all(tempRoot);
        }
    }
    // A content root holding one skin file.
    void useSkinFile(const std::string& name, const std::string& text) {
        // Call this once per test: a second call would save the temporary root as the one to
        // restore. The process id in the folder name keeps test processes running side by side
        // apart.
        savedRoot = host::contentRoot();
        tempRoot = std::filesystem::temp_directory_path() / ("gui_skin_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(tempRoot / "skins");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything loads it.
        std::ofstream(tempRoot / "skins" / (name + ".json")) << text;
        host::setContentRoot(tempRoot);
    }
    std::filesystem::path savedRoot, tempRoot;
};

TEST_F(SkinTest, GameSkinLoadsWithItsNumberedStyles) {
    host::ContentDiagnostics diag;
    auto skin = world.service<host::AssetRegistry>().get<host::GUISkin>("game", diag);
    // The text after << is evaluated only when the assertion fails, so front() is not called on an
    // empty error list.
    ASSERT_TRUE(diag.ok()) << diag.errors().front().describe();
    ASSERT_TRUE(skin);
    ASSERT_EQ(skin->customStyles.size(), 14u);
    EXPECT_EQ(skin->customStyles[0].fontSize, 28);
    const host::GUIStyle& yes = skin->custom(3);
    ASSERT_TRUE(yes.normal.background && yes.active.background);
    EXPECT_NE(yes.normal.background, yes.active.background);  // a visible pressed state
    EXPECT_EQ(yes.alignment, host::TextAnchor::MiddleCenter); // from the button it extends
    EXPECT_EQ(yes.border, (host::RectOffset{15, 15, 15, 15}));
}

TEST_F(SkinTest, StyleExtendsAnotherAndReadsEveryKind) {
    // The styles form a chain: the first extends the built-in name "label", the second extends the
    // first by its "name". The second has no name itself and is reached by its index.
    useSkinFile("menu", R"({
      "customStyles": [
        {"name": "title", "extends": "label", "fontSize": 33, "fontStyle": "Bold", "alignment": "LowerRight",
         "padding": [1, 2, 3, 4], "normal": {"textColor": "#ff000080"}},
        {"extends": "title", "fontSize": 12, "onNormal": {"background": {"panel": {"radius": 4, "edgeWidth": 1}}}}
      ]})");
    host::ContentDiagnostics diag;
    auto skin = host::loadSkinAsset("menu", diag);
    ASSERT_TRUE(diag.ok()) << diag.errors().front().describe();
    ASSERT_EQ(skin->customStyles.size(), 2u);
    const auto& title = skin->customStyles[0];
    EXPECT_EQ(title.fontSize, 33);
    EXPECT_EQ(title.fontStyle, host::FontStyle::Bold);
    EXPECT_EQ(title.alignment, host::TextAnchor::LowerRight);
    EXPECT_EQ(title.padding, (host::RectOffset{1, 2, 3, 4}));
    // The last two hex digits are alpha: 80 is 128 of 255, about half opaque.
    EXPECT_EQ(title.normal.textColor, host::Color(1, 0, 0, 128 / 255.0f));
    EXPECT_TRUE(title.wordWrap); // the label's
    const auto& second = skin->customStyles[1];
    EXPECT_EQ(second.fontSize, 12);
    // Not set in the second style, so it comes from "title", while the font size of 12 replaces
    // the inherited 33.
    EXPECT_EQ(second.alignment, host::TextAnchor::LowerRight);
    ASSERT_TRUE(second.onNormal.background);
    EXPECT_EQ(second.border, (host::RectOffset{6, 6, 6, 6})); // radius 4 + outline 1 + 1
}

TEST_F(SkinTest, FaultsNameTheFileAndPathAndTheRestIsKept) {
    useSkinFile("broken", R"({"customStyles": [{"fontSzie": 3, "fontSize": 20, "alignment": "Middle"}]})");
    host::ContentDiagnostics diag;
    // Both faults are expected, so they are collected without being logged.
    diag.setLogging(false);
    auto skin = host::loadSkinAsset("broken", diag);
    ASSERT_TRUE(skin);
    ASSERT_EQ(diag.errors().size(), 2u);
    for (const auto& e : diag.errors())
        EXPECT_EQ(e.file, "skins/broken.json");
    // Sorted so that the test does not depend on the order in which the two faults are reported.
    // The misspelt key and the unknown alignment each cost only their own setting: the valid
    // fontSize of 20 beside them is kept.
    std::vector<std::string> paths{diag.errors()[0].path, diag.errors()[1].path};
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/customStyles/0/alignment", "/customStyles/0/fontSzie"}));
    EXPECT_EQ(skin->customStyles.at(0).fontSize, 20);
}

TEST_F(SkinTest, BehaviourFieldsReadSkinsByNameAndStylesInline) {
    // The type has to be registered before the scene is loaded, because the loader meets it only
    // as the string "StyledHud".
    host::TypeRegistry::instance().add<StyledHud>();
    auto scene = nlohmann::json::parse(R"({"objects": [{"name": "GameManager", "components": [
        {"type": "StyledHud", "guiSkin": "game",
         "Style": {"extends": "label", "fontSize": 31, "alignment": "MiddleRight", "textColor": [1, 1, 0]}}]}]})");
    host::ContentDiagnostics diag;
    ASSERT_TRUE(host::loadSceneJson(world, scene, "hud.json", diag));
    ASSERT_TRUE(diag.ok()) << diag.errors().front().describe();
    auto hud = host::GameObject::Find("GameManager")->GetComponent<StyledHud>();
    ASSERT_TRUE(hud->guiSkin);
    EXPECT_EQ(hud->guiSkin->customStyles.size(), 14u);
    EXPECT_EQ(hud->Style.fontSize, 31);
    EXPECT_EQ(hud->Style.alignment, host::TextAnchor::MiddleRight);
    // The scene gives textColor once at the top of the style, not under a state, and it reaches
    // the hover state too.
    EXPECT_EQ(hud->Style.hover.textColor, host::Color::yellow());
    // The scene sets no padding, so the value must be that of the label in the game skin.
    EXPECT_EQ(hud->Style.padding,
              world.service<host::AssetRegistry>().get<host::GUISkin>("game", diag)->label.padding);
}

TEST_F(SkinTest, MissingCustomStyleFallsBackToTheLabelWithOneWarning) {
    auto skin = host::GUISkin::builtin();
    // Capturing starts with an empty list, so the count below covers just the two lookups. It is
    // switched off again before the check so that it does not carry over into later tests.
    host::log::setCapture(true);
    host::log::clearCaptured();
    // Comparing addresses shows that the fallback is the skin's own label and not a copy. The
    // second, identical lookup is there to show that the warning is not repeated.
    EXPECT_EQ(&skin->custom(9), &skin->label);
    EXPECT_EQ(&skin->custom(9), &skin->label);
    auto lines = host::log::captured();
    host::log::setCapture(false);
    EXPECT_EQ(lines.size(), 1u);
}

} // namespace
