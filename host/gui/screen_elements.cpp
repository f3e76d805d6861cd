/*
 * Places textures and texts by their object's position, taken as a fraction of the screen size,
 * and draws them into a GUI draw list. OnEnable registers an element with the GuiModule of its
 * world. GetScreenRect stays in screen space with y up, and draw flips the result to GUI space
 * just before output.
 */
#include "host/gui/screen_elements.h"

#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/font.h"
#include "host/gui/gui_draw_list.h"
#include "host/gui/gui_module.h"
#include "host/gui/gui_shown.h"

namespace host {
namespace {
// A screen rectangle (origin bottom-left) as GUI pixels (origin top-left).
Rect toGui(const Rect& r) { return {r.x, float(Screen::height()) - r.yMax(), r.width, r.height}; }
} // namespace

Rect GUITexture::GetScreenRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    Vector3 p = transform().position(), s = transform().localScale();
    float sw = s.x * w, sh = s.y * h;
    // On a screen 800 wide, position 0.5 and scale 0.25 give a width of 200 and a left edge of
    // 300. With scale 0 the inset alone sets the size.
    return {p.x * w - sw * 0.5f + pixelInset.x, p.y * h - sh * 0.5f + pixelInset.y, sw + pixelInset.width,
            sh + pixelInset.height};
}

void GUITexture::OnEnable() { GuiModule::of(gameObject().world()).addScreenElement(*this); }

void GUITexture::draw(GuiDrawList& out, GuiShown& shown) const {
    if (!texture || color.a <= 0) return;
    Rect r = GetScreenRect();
    if (r.width <= 0 || r.height <= 0) return;
    out.addQuad(toGui(r), {0, 0, 1, 1}, color, texture);
    GuiShown::add(shown.textures, GuiShown::nameOf(texture.get()));
}

Rect GUIText::GetScreenRect() const {
    FontAtlas& atlas = Fonts::atlas(fontStyle, fontSize);
    Vector2 size = measureText(atlas, text);
    float w = float(Screen::width()), h = float(Screen::height());
    Vector3 p = transform().position();
    float ax = p.x * w + pixelOffset.x, ay = p.y * h + pixelOffset.y;
    // Anchor rows run top to bottom; screen y runs upwards.
    float left = ax - size.x * anchorX(anchor);
    // A lower anchor has anchorY = 1, which puts the top one text height above the point.
    float top = ay + size.y * anchorY(anchor);
    return {left, top - size.y, size.x, size.y};
}

void GUIText::OnEnable() { GuiModule::of(gameObject().world()).addScreenElement(*this); }

void GUIText::draw(GuiDrawList& out, GuiShown& shown) const {
    if (text.empty()) return;
    // Recorded before the alpha test, so a fully transparent text still counts as shown, unlike a
    // transparent texture.
    GuiShown::add(shown.texts, text);
    if (color.a <= 0) return;
    TextDraw how;
    how.rect = toGui(GetScreenRect());
    how.anchor = TextAnchor(int(TextAnchor::UpperLeft) + int(alignment) % 3);
    how.color = color;
    drawText(out, Fonts::atlas(fontStyle, fontSize), text, how);
}

} // namespace host
