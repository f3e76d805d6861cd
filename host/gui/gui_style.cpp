/*
 * Measures and draws a control in one style. CalcSize and CalcHeight work out the room that
 * content needs, and Draw adds the background, the image and the text to a draw list in that
 * order, so later parts cover earlier ones. Measuring and drawing share the atlas from font(),
 * which ties both to the same font style and size.
 */
#include "host/gui/gui_style.h"

#include <algorithm>
#include <cmath>

#include "host/gui/font.h"
#include "host/gui/gui_draw_list.h"
#include "host/gui/gui_geometry.h"

namespace host {

const GUIStyle& GUIStyle::none() {
    static const GUIStyle empty("none");
    return empty;
}

FontAtlas& GUIStyle::font() const { return Fonts::atlas(fontStyle, fontSize); }
float GUIStyle::lineHeight() const { return font().lineHeight(); }

// A press wins over hover, and hover over focus; on picks the set of four. A control that is on,
// hovered and focused gets onHover. The parameter hover hides the member of that name, hence
// this->hover.
const GUIStyleState& GUIStyle::stateFor(bool hover, bool isActive, bool on, bool hasFocus) const {
    if (on) return isActive ? onActive : hover ? onHover : hasFocus ? onFocused : onNormal;
    return isActive ? active : hover ? this->hover : hasFocus ? focused : normal;
}

// A 16x16 image and a 40x20 text need 56x20 side by side, or 40x36 with the image above. Padding
// of 8, 8, 5, 5 makes the first 72x30. A fixed size replaces the sum, padding included.
Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    Vector2 size{0, 0};
    if (content.image && imagePosition != ImagePosition::TextOnly)
        size = {float(content.image->width()), float(content.image->height())};
    if (!content.text.empty() && imagePosition != ImagePosition::ImageOnly) {
        Vector2 t = measureText(font(), content.text);
        if (imagePosition == ImagePosition::ImageAbove)
            size = {std::max(size.x, t.x), size.y + t.y};
        else
            size = {size.x + t.x, std::max(size.y, t.y)};
    }
    size.x = fixedWidth > 0 ? fixedWidth : size.x + float(padding.horizontal());
    size.y = fixedHeight > 0 ? fixedHeight : size.y + float(padding.vertical());
    return size;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    if (fixedHeight > 0) return fixedHeight;
    // The given width includes the padding: 100 with 8 on both sides leaves 84 for the text to
    // wrap in.
    float inner = width - float(padding.horizontal());
    float h = 0;
    if (!content.text.empty()) h = measureText(font(), content.text, inner, wordWrap).y;
    if (content.image) h = std::max(h, float(content.image->height()));
    return h + float(padding.vertical());
}

void drawSlicedTexture(GuiDrawList& out, const Rect& rect, const std::shared_ptr<Texture>& tex,
                       const RectOffset& border, const Color& color, const Rect& clip) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0 || rect.width <= 0 || rect.height <= 0) return;
    float tw = float(tex->width()), th = float(tex->height());
    if (border.horizontal() == 0 && border.vertical() == 0) {
        out.addQuad(rect, {0, 0, 1, 1}, color, tex, clip);
        return;
    }
    // Borders shrink together when the rectangle is smaller than both of them.
    float kx = std::min(1.0f, rect.width / float(std::max(1, border.horizontal())));
    // Borders of 13 + 13 in a height of 20 give a factor of 20 / 26, so both shrink to about 10
    // and the middle row vanishes. The max with 1 avoids a division by zero when one axis has no
    // border.
    float ky = std::min(1.0f, rect.height / float(std::max(1, border.vertical())));
    float xs[4] = {rect.x, rect.x + float(border.left) * kx, rect.xMax() - float(border.right) * kx,
                   rect.xMax()};
    float ys[4] = {rect.y, rect.y + float(border.top) * ky, rect.yMax() - float(border.bottom) * ky,
                   rect.yMax()};
    // Texture coordinates: u left to right; v from the top of the image (1) downwards.
    float us[4] = {0, float(border.left) / tw, 1 - float(border.right) / tw, 1};
    // These use the full borders, so a shrunken corner still shows its whole image. A top border
    // of 13 in a texture 32 high ends at 1 - 13 / 32, about 0.59.
    float vs[4] = {1, 1 - float(border.top) / th, float(border.bottom) / th, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect r = Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            if (r.width <= 0 || r.height <= 0) continue;
            // v falls as j grows, so vs[j + 1] is the smaller value and goes in as the minimum.
            Rect uv = Rect::MinMaxRect(us[i], vs[j + 1], us[i + 1], vs[j]);
            out.addQuad(r, uv, color, tex, clip);
        }
}

void GUIStyle::Draw(GuiDrawList& out, const Rect& rect, const GUIContent& content, bool hover, bool isActive,
                    bool on, bool hasFocus, const Color& tint, const Color& contentTint,
                    const Rect& clip) const {
    const GUIStyleState& state = stateFor(hover, isActive, on, hasFocus);
    // The background may reach beyond rect by the overflow, and the style's own clipping does not
    // cut it.
    if (state.background) drawSlicedTexture(out, overflow.Add(rect), state.background, border, tint, clip);

    Rect inner = padding.Remove(rect);
    inner.x += contentOffset.x, inner.y += contentOffset.y;
    Rect contentClip = clipping == TextClipping::Clip ? intersectClip(clip, inner) : clip;
    // The background has already been added here; just the content is skipped.
    if (isEmptyClip(contentClip)) return;

    bool showImage = content.image && imagePosition != ImagePosition::TextOnly;
    bool showText = !content.text.empty() && imagePosition != ImagePosition::ImageOnly;
    Rect textRect = inner;
    if (showImage) {
        // The image fits the content area (aspect kept); beside or above a text it takes the
        // room it needs and the text the rest.
        float iw = float(content.image->width()), ih = float(content.image->height());
        Rect imageArea = inner;
        if (showText) {
            if (imagePosition == ImagePosition::ImageAbove) {
                float th = lineHeight();
                imageArea.height = std::max(0.0f, inner.height - th);
                textRect = {inner.x, inner.y + imageArea.height, inner.width, th};
            } else {
                // Beside a text the image gets at most half the width. In an area of 100x20 a
                // 32x16 image takes 20 * 32 / 16 = 40, and the text gets the other 60.
                float w = std::min(inner.width * 0.5f, ih > 0 ? inner.height * iw / ih : 0.0f);
                imageArea.width = w;
                textRect = {inner.x + w, inner.y, inner.width - w, inner.height};
            }
        }
        Rect fitted = fitRect(imageArea, iw, ih, anchorX(alignment), anchorY(alignment));
        out.addQuad(fitted, {0, 0, 1, 1}, contentTint, content.image, contentClip);
    }
    if (showText) {
        TextDraw how;
        how.rect = textRect;
        how.anchor = alignment;
        how.wrap = wordWrap;
        // The state's colour is multiplied by contentTint, while tint affects the background
        // alone.
        how.color = state.textColor * contentTint;
        how.clip = contentClip;
        drawText(out, font(), content.text, how);
    }
}

} // namespace host
