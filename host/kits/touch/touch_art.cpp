#include "host/kits/touch/touch_art.h"

#include <algorithm>
#include <cmath>

#include "host/core/screen.h"
#include "host/gui/gui.h"
#include "host/gui/gui_style.h"
#include "host/gui/panel_texture.h"
#include "host/kits/touch/touch_controls.h"

namespace host::touchart {

namespace {

constexpr int kRoundSize = 128; // pixels of the painted discs and rings; drawn scaled down
constexpr float kRingWidth = 5; // outline width in painted pixels

// Coverage of a pixel by a shape given as a signed distance (negative inside), one pixel of
// smoothing: crisp at any size the textures are drawn.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Paints a shape about the texture's middle, turned by quarter turns clockwise.
std::shared_ptr<Texture> paint(const char* name, float (*shape)(float x, float y), int quarterTurns = 0) {
    auto t = std::make_shared<Texture>(kRoundSize, kRoundSize, name);
    t->wrapMode = TextureWrap::Clamp;
    for (int y = 0; y < kRoundSize; ++y)
        for (int x = 0; x < kRoundSize; ++x) {
            float px = x + 0.5f - kRoundSize * 0.5f, py = y + 0.5f - kRoundSize * 0.5f;
            for (int i = 0; i < quarterTurns; ++i) // turn the sample point back anticlockwise
                std::swap(px, py), px = -px;
            const float a = shape(px, py);
            t->SetPixel(x, y, {1, 1, 1, a});
        }
    t->Apply();
    return t;
}

float discShape(float x, float y) { return coverage(std::hypot(x, y) - (kRoundSize * 0.5f - 1.5f)); }

float ringShape(float x, float y) {
    const float r = kRoundSize * 0.5f - 1.5f - kRingWidth * 0.5f;
    return coverage(std::fabs(std::hypot(x, y) - r) - kRingWidth * 0.5f);
}

// A rounded triangle pointing up (+y), inside the square.
float arrowShape(float x, float y) {
    const float h = kRoundSize * 0.36f;
    // Three edges: the base below, and two slanted sides meeting at the tip.
    const float base = -(y + h * 0.6f);
    const float nx = 0.8944f, ny = 0.4472f; // normal of a side with slope 2
    const float right = x * nx + y * ny - h * 0.45f;
    const float left = -x * nx + y * ny - h * 0.45f;
    return coverage(std::max({base, right, left}));
}

} // namespace

std::shared_ptr<Texture> disc() {
    static std::shared_ptr<Texture> t = paint("touch disc", discShape);
    return t;
}

std::shared_ptr<Texture> ring() {
    static std::shared_ptr<Texture> t = paint("touch ring", ringShape);
    return t;
}

std::shared_ptr<Texture> arrow(int quarterTurns) {
    static std::shared_ptr<Texture> t[4] = {
        paint("touch arrow up", arrowShape, 0), paint("touch arrow right", arrowShape, 1),
        paint("touch arrow down", arrowShape, 2), paint("touch arrow left", arrowShape, 3)};
    return t[((quarterTurns % 4) + 4) % 4];
}

void drawArrow(Vector2 centre, Vector2 direction, float radius, const Color& tint) {
    int turns = 0;
    if (std::fabs(direction.x) > std::fabs(direction.y))
        turns = direction.x > 0 ? 1 : 3;
    else
        turns = direction.y >= 0 ? 0 : 2;
    drawRound(arrow(turns), centre, radius, tint);
}

std::shared_ptr<Texture> panel() {
    static std::shared_ptr<Texture> t = [] {
        PanelRecipe r;
        r.size = 48;
        r.radius = 14;
        r.edgeWidth = 2.5f;
        r.fillTop = {0.2f, 0.22f, 0.16f, 0.62f};
        r.fillBottom = {0.09f, 0.1f, 0.08f, 0.7f};
        r.edge = {0.945f, 0.898f, 0.741f, 0.8f};
        r.highlight = {1, 1, 1, 0.14f};
        return makePanelTexture(r, "touch button");
    }();
    return t;
}

Rect toGui(const Rect& s) { return {s.x, float(Screen::height()) - s.y - s.height, s.width, s.height}; }

void drawRound(const std::shared_ptr<Texture>& image, Vector2 centre, float radius, const Color& tint) {
    const Color before = GUI::color;
    GUI::color = tint;
    GUI::DrawTexture(toGui({centre.x - radius, centre.y - radius, radius * 2, radius * 2}), image);
    GUI::color = before;
}

void drawPanel(const Rect& screen, const Color& tint) {
    static GUIStyle style = [] {
        GUIStyle s("touch button");
        s.normal.background = panel();
        const int b = 16;
        s.border = {b, b, b, b};
        return s;
    }();
    const Color before = GUI::color;
    GUI::color = tint;
    GUI::Box(toGui(screen), std::string(), style);
    GUI::color = before;
}

void drawLabel(const Rect& screen, const std::string& text, int fontSize, const Color& color) {
    GUIStyle style("touch label");
    style.fontSize = fontSize;
    style.fontStyle = FontStyle::Bold;
    style.alignment = TextAnchor::MiddleCenter;
    style.normal.textColor = color;
    GUI::Label(toGui(screen), text, style);
}

bool repainting() { return Event::current().type == EventType::Repaint && TouchControls::shown(); }

} // namespace host::touchart
