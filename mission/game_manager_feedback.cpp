// What tells the player how the fight goes besides the counters: the health bar turns amber and
// then red as health falls, the screen's edges flash red when a shot strikes the gunship, and the
// crosshair flares red for a moment when a shot kills.
#include <algorithm>
#include <memory>

#include "host/core/time.h"
#include "host/gui/gui.h"
#include "mission/game_manager.h"

namespace game {

using host::GUI;

namespace {
constexpr float amberBelow = 0.5f; // of full health: the bar turns amber ...
constexpr float redBelow = 0.25f;  // ... and red
constexpr float edgeFlashSeconds = 0.35f;
// A hit of this much health flashes the edges at full strength; a rifle's single round (1)
// only tints them, so steady rifle fire does not paint the screen red.
constexpr float fullFlashDamage = 10;
constexpr float killMarkSeconds = 0.3f;
constexpr float killMarkGrowth = 1.35f; // the flared crosshair's size against the plain one
constexpr host::Color amber{1.0f, 0.62f, 0.08f, 0.8f};
constexpr host::Color red{0.92f, 0.1f, 0.06f, 0.85f};

// A plain white texel for tinted fills.
std::shared_ptr<host::Texture> whiteTexture() {
    static std::shared_ptr<host::Texture> white = [] {
        auto t = std::make_shared<host::Texture>(2, 2, "hud tint");
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                t->SetPixel(x, y, host::Color::white());
        return t;
    }();
    return white;
}

// A frame of red that is clear in the middle and strongest at the screen's edges.
std::shared_ptr<host::Texture> edgeTexture() {
    static std::shared_ptr<host::Texture> edge = [] {
        constexpr int n = 64;
        auto t = std::make_shared<host::Texture>(n, n, "hud damage edge");
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = std::abs((float(x) + 0.5f) / n * 2 - 1),
                            dy = std::abs((float(y) + 0.5f) / n * 2 - 1);
                const float d = std::max(dx, dy); // 0 at the centre, 1 at the edge
                const float a = std::clamp((d - 0.72f) / 0.28f, 0.0f, 1.0f);
                t->SetPixel(x, y, {1, 1, 1, a * a});
            }
        return t;
    }();
    return edge;
}

float fadeLeft(float until, float length) {
    return std::clamp((until - host::Time::time()) / length, 0.0f, 1.0f);
}
} // namespace

void GameManager::noticeHitsAndKills() {
    if (MAX_HEALTH < healthBefore_) {
        const float left = fadeLeft(edgeFlashUntil_, edgeFlashSeconds) * edgeFlashStrength_;
        edgeFlashStrength_ = std::min(1.0f, left + (healthBefore_ - MAX_HEALTH) / fullFlashDamage);
        edgeFlashUntil_ = host::Time::time() + edgeFlashSeconds;
    }
    healthBefore_ = MAX_HEALTH;
    const int kills = enemycounter + helicounter;
    if (kills > killsBefore_) killMarkUntil_ = host::Time::time() + killMarkSeconds;
    killsBefore_ = kills;
}

void GameManager::tintHealthFill(const host::Rect& fill) {
    const float left = currentHealth / INITIAL_HEALTH;
    if (left >= amberBelow) return;
    const host::Color before = GUI::color;
    GUI::color = left < redBelow ? red : amber;
    GUI::DrawTexture(fill, whiteTexture());
    GUI::color = before;
}

void GameManager::drawDamageEdge() {
    const float a = fadeLeft(edgeFlashUntil_, edgeFlashSeconds) * edgeFlashStrength_;
    if (a <= 0) return;
    const host::Color before = GUI::color;
    GUI::color = {red.r, red.g, red.b, a};
    GUI::DrawTexture(host::Rect(0, 0, SW, SH), edgeTexture());
    GUI::color = before;
}

bool GameManager::drawKillMarker() {
    const float a = fadeLeft(killMarkUntil_, killMarkSeconds);
    if (a <= 0 || !targetPointer) return false;
    const float w = float(targetPointer->width() / 2) * killMarkGrowth,
                h = float(targetPointer->height() / 2) * killMarkGrowth;
    const host::Color before = GUI::color;
    GUI::color = {1, 0.15f, 0.1f, a};
    GUI::DrawTexture(host::Rect(0.5f * SW - w / 2, 0.5f * SH - h / 2, w, h), targetPointer,
                     host::ScaleMode::ScaleToFit);
    GUI::color = before;
    return true;
}

} // namespace game
