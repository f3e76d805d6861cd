#pragma once
// A GUI style: how a control looks in each of its states (background image, text colour),
// its font, text placement, and the borders, padding and margins around its content.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/core/field_codec.h"
#include "host/gui/gui_types.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/render/texture.h"

namespace host {

class GuiDrawList;
class FontAtlas;

struct GUIStyleState {
    std::shared_ptr<Texture> background;
    Color textColor = Color::black();
};

class GUIStyle {
public:
    std::string name;
    GUIStyleState normal, hover, active, focused;
    GUIStyleState onNormal, onHover, onActive, onFocused; // the same while a toggle is on
    RectOffset border;   // pixels of the background kept unstretched at each edge
    RectOffset padding;  // between the control's edge and its content
    RectOffset margin;   // space kept around the control by layouts
    RectOffset overflow; // the background drawn beyond the rectangle
    Vector2 contentOffset;
    int fontSize = 0; // pixels; 0: the default size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    ImagePosition imagePosition = ImagePosition::ImageLeft;
    bool wordWrap = false;
    TextClipping clipping = TextClipping::Overflow;
    float fixedWidth = 0, fixedHeight = 0; // 0: not fixed
    bool stretchWidth = true, stretchHeight = false;

    GUIStyle() = default;
    explicit GUIStyle(std::string n) : name(std::move(n)) {}

    // A style that draws nothing and has no padding.
    static const GUIStyle& none();

    FontAtlas& font() const;
    float lineHeight() const;
    // The state a control in these conditions draws with; an empty hover or active state falls
    // back to the normal one (on states likewise to onNormal, then normal).
    const GUIStyleState& stateFor(bool hover, bool active, bool on, bool focused) const;
    // Size of the content plus padding (width ignores wrapping).
    Vector2 CalcSize(const GUIContent& content) const;
    float CalcHeight(const GUIContent& content, float width) const;

    // Draws background and content into a draw list. tint multiplies the background,
    // contentTint the text and image.
    void Draw(GuiDrawList& out, const Rect& rect, const GUIContent& content, bool hover, bool active, bool on,
              bool focused, const Color& tint = Color::white(), const Color& contentTint = Color::white(),
              const Rect& clip = {}) const;
};

// Draws a texture into rect with its borders kept at their pixel size (nine slices).
void drawSlicedTexture(GuiDrawList& out, const Rect& rect, const std::shared_ptr<Texture>& texture,
                       const RectOffset& border, const Color& color, const Rect& clip);

// Reads a style from content (the format is described in content/skins/README.md). Textures
// come through the context's assets; "extends" names a style that the read one starts from.
struct StyleReader {
    FieldContext& ctx;
    std::function<const GUIStyle*(const std::string& name)> styleNamed;
    bool read(GUIStyle& out, const nlohmann::json& j, const std::string& path) const;
};

// A style as a behaviour's field in content: a style object as in a skin file.
template <>
struct FieldCodec<GUIStyle> : PlainCopy<GUIStyle> {
    static bool read(GUIStyle& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path);
};

} // namespace host
