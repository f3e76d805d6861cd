/*
 * Runs the range player's health, its use key and its HUD. Damage and healing change hitPoints and
 * push the rounded value to the health display; falling below 1 sets a restart time that Update()
 * waits for. Update() also casts the use ray from the main camera and records in overItem_ whether
 * it meets something usable, which OnGUI() then reads to choose the reticle and the hint. The
 * fades are instantiated from templates, and a template that is not set just leaves its effect
 * out.
 */
#include "sandbox/range_player.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/gui/gui.h"
#include "host/gui/gui_style.h"
#include "host/kits/fps/fps_interface_ref.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/hud_text.h"
#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/level_load_fade.h"
#include "host/kits/fps/pain_fade.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/screen_fill.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/math/quaternion.h"
#include "host/physics/physics.h"
#include "host/render/camera.h"

namespace sandbox {

using namespace host;

namespace {
constexpr float kPainAlphaPerDamage = 1.0f / 25; // a 25-point hit flashes at full strength
constexpr float kPainSeconds = 0.75f;
} // namespace

void RangePlayer::Start() {
    if (levelLoadFadeObj)
        if (auto fade = Instantiate(levelLoadFadeObj, Vector3(), Quaternion::identity()))
            if (Ref<LevelLoadFade> f = fade->GetComponent<LevelLoadFade>())
                f->FadeAndLoadLevel(Color::black(), 2, true);
    // The display would otherwise keep its own number until the first hit or heal.
    showHealth();
}

void RangePlayer::showHealth() {
    if (!healthHud) return;
    for (auto& t : healthHud->GetComponentsInChildren<HudText>())
        t->healthGui = std::nearbyint(hitPoints);
}

void RangePlayer::ApplyDamage(float damage) {
    // Below 1 counts as dead. Later hits are dropped, so they cannot push the restart time back.
    if (hitPoints < 1) return;
    hitPoints -= damage;
    showHealth();
    // The flash's opacity is damage / 25 with a ceiling of 0.8: a 10-point hit gives 0.4, and hits
    // of 20 points or more look the same.
    if (painFadeObj)
        if (auto fade = Instantiate(painFadeObj, Vector3(), Quaternion::identity()))
            if (Ref<PainFade> f = fade->GetComponent<PainFade>())
                f->FadeIn(Color(0.45f, 0, 0, std::min(0.8f, damage * kPainAlphaPerDamage)), nullptr,
                          kPainSeconds);
    if (hitPoints < 1) respawnAt_ = Time::time() + 2; // on the range a death just restarts it
}

void RangePlayer::HealPlayer(float amount) {
    // Healing does not bring a dead player back while the restart is pending.
    if (hitPoints < 1) return;
    // Capped at the maximum: 90 points healed by 25 give 100, not 115.
    hitPoints = std::min(maximumHitPoints, hitPoints + amount);
    showHealth();
}

void RangePlayer::Update() {
    // A respawnAt_ of -1 means no restart is pending. It is cleared before the fade starts, so
    // that the fade is started once and not on each following frame.
    if (respawnAt_ > 0 && Time::time() >= respawnAt_) {
        respawnAt_ = -1;
        if (levelLoadFadeObj)
            if (auto fade = Instantiate(levelLoadFadeObj, Vector3(), Quaternion::identity()))
                if (Ref<LevelLoadFade> f = fade->GetComponent<LevelLoadFade>())
                    f->FadeAndLoadLevel(Color::black(), 1.5f, false);
    }
    auto input = InterfaceRef<FpsInput>::on(gameObject());
    Ref<Camera> cam = Camera::main();
    // Cleared before the early return, so the pickup hint does not linger when there is no input
    // or camera.
    overItem_ = false;
    if (!input || !cam) return;
    bool held = input->useHold;
    RaycastHit hit;
    // Takes the player's own layer out of the mask, or the ray, which starts at the camera, could
    // stop at the player's own body.
    uint32_t mask = Physics::DefaultRaycastLayers & ~(1u << gameObject().layer);
    if (Physics::Raycast(cam->transform().position(), cam->transform().forward(), hit, useReach, mask,
                         QueryTriggerInteraction::Ignore) &&
        hit.gameObject && hit.gameObject->CompareTag("Usable")) {
        overItem_ = true;
        // Acts only on the frame the key goes down, so holding it does not use the item again and
        // again.
        if (held && !useWasHeld_) {
            // Both messages go up from the object that was hit, so a script on a parent of the
            // collider can answer either one.
            hit.gameObject->SendMessageUpwards("PickUpItem");
            hit.gameObject->SendMessageUpwards("ActivateObject");
        }
    }
    // Kept up to date even when the ray meets nothing: a key already held while the view sweeps
    // onto an item does not pick it up.
    useWasHeld_ = held;
}

// Draws from back to front: the water, then one of scope, pickup reticle or crosshair, then the
// panel and its text.
void RangePlayer::OnGUI() {
    float w = float(Screen::width()), h = float(Screen::height());
    // One layout unit, a pixel at a height of 720 and 1.5 pixels at 1080, which keeps the HUD's
    // proportions.
    float u = h / 720.0f;
    // Crosshair: four short ticks that open with the weapon's spread; a ring over usable items.
    PlayerWeapons* weapons = nullptr;
    if (Ref<PlayerWeapons> pw = gameObject().GetComponentInChildren<PlayerWeapons>()) weapons = pw.get();
    WeaponBehavior* weapon = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
    // The drawing below tints through GUI::color; the caller's colour is put back before the
    // labels.
    Color saved = GUI::color;
    float cx = w / 2, cy = h / 2;
    if (Ref<FPSWalker> walker = GetComponent<FPSWalker>(); walker && walker->holdingBreath) {
        // Under water: the murk of the pool, and the breath left.
        GUI::color = Color(0.08f, 0.3f, 0.36f, 0.55f);
        GUI::DrawTexture(Rect(0, 0, w, h), whiteTexture());
        // The lower limit of 0.1 avoids a division by zero when breathSeconds is 0.
        float left = walker->breathLeft() / std::max(0.1f, walker->breathSeconds);
        GUI::color = Color(0, 0, 0, 0.4f);
        GUI::DrawTexture(Rect(cx - 120 * u, h - 60 * u, 240 * u, 10 * u), whiteTexture());
        GUI::color = walker->drowning ? Color(0.9f, 0.2f, 0.1f, 0.9f) : Color(0.75f, 0.9f, 1, 0.9f);
        GUI::DrawTexture(Rect(cx - 120 * u, h - 60 * u, 240 * u * left, 10 * u), whiteTexture());
    }
    Ironsights* sights = gameObject().GetComponent<Ironsights>().get();
    // The scope needs a weapon that hides its aiming crosshair and a zoom nearly complete, so it
    // does not appear while the sights are still coming up.
    bool scoped = weapon && !weapon->showAimingCrosshair && sights && sights->zoomAmount > 0.9f;
    if (scoped) {
        // The scope: black beyond a round field, fine cross hairs, a red dot.
        float r = h * 0.46f;
        GUI::color = Color(0, 0, 0, 1);
        // Four rectangles blacken the screen outside the square that encloses the round field.
        GUI::DrawTexture(Rect(0, 0, cx - r, h), whiteTexture());
        GUI::DrawTexture(Rect(cx + r, 0, w - cx - r, h), whiteTexture());
        GUI::DrawTexture(Rect(cx - r, 0, 2 * r, cy - r + 1), whiteTexture());
        GUI::DrawTexture(Rect(cx - r, cy + r - 1, 2 * r, h - cy - r + 1), whiteTexture());
        // Each band is masked by the circle's half width at its edge farther from the centre, so
        // the mask never leaves a gap outside the circle. With r at 460 the top band has yc = 460
        // and half = 0, and its two bars meet in the middle. The extra pixel of height hides seams
        // between bands.
        for (int i = 0; i < 48; ++i) {
            // The corners of the square around the field, in bands
            float y0 = cy - r + 2 * r * i / 48.0f, y1 = cy - r + 2 * r * (i + 1) / 48.0f;
            float yc = std::max(std::fabs(y0 - cy), std::fabs(y1 - cy));
            float half = std::sqrt(std::max(0.0f, r * r - yc * yc));
            GUI::DrawTexture(Rect(cx - r, y0, r - half, y1 - y0 + 1), whiteTexture());
            GUI::DrawTexture(Rect(cx + half, y0, r - half, y1 - y0 + 1), whiteTexture());
        }
        GUI::DrawTexture(Rect(cx - r, cy - 0.75f * u, 2 * r, 1.5f * u), whiteTexture());
        GUI::DrawTexture(Rect(cx - 0.75f * u, cy - r, 1.5f * u, 2 * r), whiteTexture());
        GUI::color = Color(0.9f, 0.1f, 0.05f, 1);
        GUI::DrawTexture(Rect(cx - 2.5f * u, cy - 2.5f * u, 5 * u, 5 * u), whiteTexture());
    } else if (overItem_) {
        GUI::color = Color(1, 0.85f, 0.3f, 0.9f);
        GUI::DrawTexture(Rect(cx - 10 * u, cy - 1.5f * u, 20 * u, 3 * u), whiteTexture());
        GUI::DrawTexture(Rect(cx - 1.5f * u, cy - 10 * u, 3 * u, 20 * u), whiteTexture());
    } else if (weapon && !(weapon->reloading)) {
        // With no spread the ticks start 6 units from the centre, and with a spread of 1 at 12.
        // They are left out during a reload.
        float gap = (6 + weapon->spreadNow() * 6) * u, len = 9 * u, th = 2 * u;
        GUI::color = Color(1, 1, 1, 0.8f);
        GUI::DrawTexture(Rect(cx - gap - len, cy - th / 2, len, th), whiteTexture());
        GUI::DrawTexture(Rect(cx + gap, cy - th / 2, len, th), whiteTexture());
        GUI::DrawTexture(Rect(cx - th / 2, cy - gap - len, th, len), whiteTexture());
        GUI::DrawTexture(Rect(cx - th / 2, cy + gap, th, len), whiteTexture());
    }
    // Panel with rounds and weapon name, bottom right.
    GUI::color = Color(0, 0, 0, 0.45f);
    GUI::DrawTexture(Rect(w - 270 * u, h - 92 * u, 250 * u, 72 * u), whiteTexture());
    GUI::color = saved;
    GUIStyle big;
    big.fontSize = int(34 * u);
    big.normal.textColor = Color(0.95f, 0.93f, 0.85f, 1);
    big.alignment = TextAnchor::MiddleRight;
    // Copied after big is filled in, so it keeps the right alignment.
    GUIStyle small = big;
    small.fontSize = int(17 * u);
    small.normal.textColor = Color(0.85f, 0.8f, 0.6f, 1);
    if (weapon) {
        // The counts are static members shared by the weapons, hence the dashes when show is off.
        std::string rounds = WeaponBehavior::show
                                 ? fmt::format("{} / {}", WeaponBehavior::bultsleft, WeaponBehavior::ammoleft)
                                 : "--";
        GUI::Label(Rect(w - 262 * u, h - 92 * u, 230 * u, 46 * u), rounds, big);
        std::string mode = weapon->unarmed                           ? "MELEE"
                           : weapon->fireMode == FireMode::Automatic ? "AUTO"
                           : weapon->fireMode == FireMode::Burst     ? "BURST"
                                                                     : "SEMI";
        std::string line =
            weapon->reloading ? "RELOADING..." : fmt::format("{}  [{}]", weapon->weaponName, mode);
        GUI::Label(Rect(w - 262 * u, h - 50 * u, 230 * u, 26 * u), line, small);
    }
    if (overItem_) {
        GUIStyle hint = small;
        hint.alignment = TextAnchor::MiddleCenter;
        GUI::Label(Rect(cx - 150 * u, cy + 22 * u, 300 * u, 24 * u), "F  pick up", hint);
    }
}

} // namespace sandbox
