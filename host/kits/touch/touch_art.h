#pragma once
// The look of the on-screen controls: soft-edged discs, rings and arrows painted in code once
// per run and tinted when drawn, in the campaign's colours (cream lines on dark, translucent
// olive fills), and the helpers that draw them into the immediate-mode GUI in screen pixels.
#include <memory>
#include <string>

#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vector.h"
#include "host/render/texture.h"

namespace host {

namespace touchart {

inline constexpr Color line{0.945f, 0.898f, 0.741f, 0.85f}; // #f1e5bd, the campaign's text colour
inline constexpr Color fill{0.13f, 0.15f, 0.11f, 0.45f};    // dark olive glass
inline constexpr Color pressed{0.96f, 0.62f, 0.18f, 0.75f}; // the skins' orange pressed state

std::shared_ptr<Texture> disc(); // a filled circle, white, anti-aliased rim
std::shared_ptr<Texture> ring(); // a circle's outline, white
// A triangle pointing up, turned by quarter turns clockwise (1 right, 2 down, 3 left), white.
std::shared_ptr<Texture> arrow(int quarterTurns);
std::shared_ptr<Texture> panel(); // a rounded button panel with an outline

// Screen pixels (origin bottom-left) to a GUI rectangle (origin top-left).
Rect toGui(const Rect& screen);
// A square of side 2 × radius about a centre in screen pixels, tinted.
void drawRound(const std::shared_ptr<Texture>& image, Vector2 centre, float radius, const Color& tint);
// An arrow about a centre pointing along one of the four screen directions (y up).
void drawArrow(Vector2 centre, Vector2 direction, float radius, const Color& tint);
void drawPanel(const Rect& screen, const Color& tint);
// Text centred in a screen rectangle, in the campaign's bold cream.
void drawLabel(const Rect& screen, const std::string& text, int fontSize, const Color& color = line);
// Only in the repaint pass, and only while the controls are shown.
bool repainting();

} // namespace touchart

} // namespace host
