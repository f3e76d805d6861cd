#pragma once
// A GUI skin: the styles of the standard controls and a list of numbered custom styles.
// Skins are assets of kind "skin", read from content/skins/NAME.json.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/gui/gui_style.h"
#include "host/scene/content_file.h"

namespace host {

class GUISkin {
public:
    static constexpr const char* assetKind = "skin";

    std::string name;
    GUIStyle box{"box"}, button{"button"}, toggle{"toggle"}, label{"label"}, textField{"textField"},
        window{"window"};
    std::vector<GUIStyle> customStyles;

    // A standard style by name, then a custom style by its name; nullptr when there is none.
    GUIStyle* FindStyle(std::string_view styleName);
    const GUIStyle* FindStyle(std::string_view styleName) const;
    // Custom style i, or (after one warning per skin and number) the label style.
    GUIStyle& custom(int i);

    // The skin made in code that every other skin starts from: rounded, semi-transparent dark
    // panels with bright text and an orange pressed state.
    static std::shared_ptr<GUISkin> builtin();

private:
    std::vector<int> warned_;
};

// Reads a skin file's JSON into a skin (starting from the built-in one); faults go to ctx.
bool readSkin(GUISkin& out, const nlohmann::json& j, FieldContext& ctx);
// Loads content/skins/NAME.json; textures come from the current World's assets.
std::shared_ptr<GUISkin> loadSkinAsset(const std::string& name, ContentDiagnostics& diag);

} // namespace host
