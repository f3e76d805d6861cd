#pragma once
// Screen-space elements placed by their object's position as a viewport point (x and y from 0
// to 1, origin bottom-left); z orders them (higher z draws over lower). They draw under the
// immediate-mode GUI.
#include <memory>
#include <string>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/gui/gui_types.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/render/texture.h"

namespace host {

class GuiDrawList;
struct GuiShown;

// A texture on the screen: its rectangle is the object's scale times the screen size, centred
// on the anchor, plus the pixel inset (x, y from the anchor, y up; width and height added).
class GUITexture : public Behaviour {
public:
    static constexpr const char* typeName = "GUITexture";
    static void Reflect(TypeBuilder<GUITexture>& t) {
        t.field("texture", &GUITexture::texture);
        t.field("color", &GUITexture::color);
        t.field("pixelInset", &GUITexture::pixelInset);
    }

    std::shared_ptr<Texture> texture;
    Color color = Color::white(); // multiplies the texture; its alpha fades the element
    Rect pixelInset;

    // The rectangle in screen pixels (origin bottom-left).
    Rect GetScreenRect() const;
    bool HitTest(const Vector2& screenPoint) const { return GetScreenRect().Contains(screenPoint); }
    bool HitTest(const Vector3& screenPoint) const { return HitTest(Vector2(screenPoint.x, screenPoint.y)); }

    void OnEnable() override;
    void draw(GuiDrawList& out, GuiShown& shown) const;
};

// A text on the screen: the anchor names which point of the text block sits at the viewport
// position plus the pixel offset.
class GUIText : public Behaviour {
public:
    static constexpr const char* typeName = "GUIText";
    static void Reflect(TypeBuilder<GUIText>& t) {
        t.field("text", &GUIText::text);
        t.field("fontSize", &GUIText::fontSize);
        t.field("fontStyle", &GUIText::fontStyle);
        t.field("color", &GUIText::color);
        t.field("anchor", &GUIText::anchor);
        t.field("alignment", &GUIText::alignment);
        t.field("pixelOffset", &GUIText::pixelOffset);
    }

    std::string text;
    int fontSize = 0; // 0: the default size
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAnchor alignment = TextAnchor::UpperLeft; // only its column counts: lines left, centred or right
    Vector2 pixelOffset;

    Rect GetScreenRect() const;
    bool HitTest(const Vector2& screenPoint) const { return GetScreenRect().Contains(screenPoint); }

    void OnEnable() override;
    void draw(GuiDrawList& out, GuiShown& shown) const;
};

} // namespace host
