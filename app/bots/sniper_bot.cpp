#include "app/bots/sniper_bot.h"

#include <charconv>

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/gui/gui_focus.h"
#include "host/gui/gui_module.h"
#include "host/input/raw_input.h"
#include "host/math/mathf.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/render/camera.h"

namespace app {

using namespace host;

namespace {

// The tags a sniper shot acts on as an enemy; oil drums and props are left alone, so that a
// kill count that must be met exactly is never overshot.
constexpr std::string_view enemyTags[] = {"EnemyHeli", "Enemy1", "Enemy2",     "Enemy3",
                                          "Enemy4",    "Enemy5", "Enemy6",     "Enemy7",
                                          "Enemy8",    "Enemy9", "TowerEnemy", "HeliEnmies"};
bool isEnemyTag(std::string_view tag) {
    return std::find(std::begin(enemyTags), std::end(enemyTags), tag) != std::end(enemyTags);
}

// Scenes of the campaign chain.
constexpr int splashScene = 0, menuScene = 1, firstMissionScene = 2, lastMissionScene = 5;

// How the controls feel: degrees of turn per unit of mouse motion is the axis scale (0.1) times
// the look gain, 0.65 in the normal view and 0.2 through the scope.
constexpr float mouseAxisScale = 0.1f;
constexpr float normalGain = 0.65f, scopeGain = 0.2f;
constexpr float maxTurnPerFrame = 20;               // degrees: a quick flick, not a teleport
constexpr float aimDamping = 0.6f;                  // of the error corrected per frame; targets move
constexpr float scopeAbove = 70, unscopeBelow = 45; // target distances, metres
constexpr long targetScanEvery = 6;                 // frames
constexpr long giveUpAfter = 240, retryAfter = 360; // frames on one target, frames before a retry
constexpr long killedFor = 180;                     // frames a downed enemy is ignored
constexpr float scanTurnPerFrame = 1.5f;            // degrees, while no enemy is in view
// How far the view turns from the helicopter's heading: the campaign's look stops 60° below the
// horizon, 25° above it and 120° to either side. A target past these is out of reach however
// the mouse moves; one close to them is taken first, before the flight carries it out of reach.
constexpr float lookDown = 60, lookUp = 25, lookSide = 120;
constexpr float reachMargin = 1.5f; // degrees kept from the stops
constexpr float urgencyWeight = 1, turnWeight = 0.25f;

// The heading the look turns from: the camera's parent (the helicopter's seat), or the world.
Vector3 heading(Camera& camera) {
    const Transform* seat = camera.transform().parent();
    Vector3 f = seat ? seat->forward() : Vector3::forward();
    f.y = 0;
    return f.sqrMagnitude() > 1e-6f ? f.normalized() : Vector3::forward();
}

// Angles of a direction from the heading: yaw to the side (signed) and pitch above the horizon.
Vector2 lookAngles(Camera& camera, Vector3 direction) {
    const Vector3 f = heading(camera);
    const Vector3 d = direction.normalized();
    const float side = f.x * d.z - f.z * d.x; // negative: to the right
    const float ahead = f.x * d.x + f.z * d.z;
    return {-std::atan2(side, ahead) * Mathf::Rad2Deg,
            std::asin(Mathf::Clamp(d.y, -1.0f, 1.0f)) * Mathf::Rad2Deg};
}

// Degrees left before the look's stops, negative when out of reach.
float reachLeft(Vector2 angles) {
    return std::min({lookSide - std::fabs(angles.x), angles.y + lookDown, lookUp - angles.y}) - reachMargin;
}

// Where the shot goes: the view centre (a hair below the middle).
Vector2 crosshair() { return {0.5f * float(Screen::width()), 0.498f * float(Screen::height())}; }

bool scoped(const Camera& camera) { return camera.fieldOfView < 30; }

int numberAfter(const std::string& text, std::string_view prefix) {
    if (text.rfind(prefix, 0) != 0) return -1;
    return std::atoi(text.c_str() + prefix.size());
}

} // namespace

SniperBot::SniperBot(World& world, Options options)
    : world_(world), options_(options), input_(world), nextMission_(std::clamp(options.firstMission, 1, 4)) {}

// ---- what the player sees

SniperBot::Seen SniperBot::look() const {
    Seen s;
    const GuiShown& shown = GuiModule::of(world_).shown();
    for (const std::string& label : shown.labels) {
        if (int k = numberAfter(label, "Marines : "); k >= 0) {
            s.hud = true, s.kills = k;
            if (auto slash = label.find('/'); slash != std::string::npos)
                s.target = std::atoi(label.c_str() + slash + 1);
        }
        if (int h = numberAfter(label, "Helicopter : "); h >= 0) s.helicopters = h;
        if (label.find(" Enemies are left ") != std::string::npos) s.failed = true;
    }
    // The health bar's fill: its left edge, top and height are fixed fractions of the screen
    // and its width grows with the health (1.668 × health/1020 × 0.332·H/1.23 at full).
    const float W = float(Screen::width()), H = float(Screen::height());
    const GuiDrawList& drawn = world_.service<GuiDrawList>();
    const float fullUnit = 0.332f * H / 1.23f;
    for (size_t v = 0; v + 3 < drawn.vertices.size(); v += 4) {
        const Vector2 a = drawn.vertices[v].position, c = drawn.vertices[v + 2].position;
        if (std::fabs(a.x - 0.175f * W) < 1 && std::fabs(a.y - 0.04f * H) < 1 &&
            std::fabs((c.y - a.y) - 0.0465f * H) < 1) {
            s.health = (c.x - a.x) / (1.668f * fullUnit) * 1020;
            break;
        }
    }
    if (s.hud && s.health < 0) s.health = 0; // the bar is drawn empty
    return s;
}

// ---- the frame

void SniperBot::beforeFrame() {
    ++frame_;
    if (tapUpFrame_ == frame_) input_.now().touchEnd(7, tapPoint_);
    if (padUpFrame_ == frame_) input_.now().padButton(0, padHeld_, false);
    if (scopeUpFrame_ == frame_) input_.now().mouseUp(1);
    if (quitting_) {
        world_.requestQuit();
        return;
    }
    if (world_.sceneIndex != scene_) sceneChanged();
    seen_ = look();
    if (scene_ == menuScene)
        playMenu();
    else if (scene_ >= firstMissionScene && scene_ <= lastMissionScene)
        playMission();
}

void SniperBot::sceneChanged() {
    const bool wasMission = scene_ >= firstMissionScene && scene_ <= lastMissionScene;
    if (wasMission && !resultTaken_) endMission(false); // left by a restart or the menu
    scene_ = world_.sceneIndex;
    sceneFrame_ = frame_;
    sceneTime_ = world_.time().time;
    resultTaken_ = false;
    lastHud_ = {};
    menuStep_ = 0;
    lastMenuTap_ = -1000;
    target_ = {};
    firingAt_ = {};
    killed_.clear();
    givenUp_.clear();
    if (fireHeld_) holdFire(false);
    if (options_.missionsToPlay > 0 && missionsEnded_ >= options_.missionsToPlay) quitting_ = true;
}

void SniperBot::playMenu() {
    // Main screen: play; then the level screen: the mission's button. Coming back from a
    // mission the level screen is already open, and a tap where play sits lands on a locked
    // slot there, so the same two taps serve both; they repeat until a mission loads.
    if (frame_ - sceneFrame_ < 30 || tapUpFrame_ >= frame_ || frame_ - lastMenuTap_ < 25) return;
    const float W = float(Screen::width()), H = float(Screen::height());
    if (menuStep_ % 2 == 0) {
        const float size = 0.35f * H;
        tap({0.11f * W + size / 2, (H / 1.2f - 0.0002f * H) / 2 + size / 2});
    } else {
        static constexpr float column[] = {0.13f, 0.34f, 0.55f, 0.76f};
        const float size = 0.12f * W;
        tap({column[nextMission_ - 1] * W + size / 2, 0.28f * H + size / 2});
    }
    ++menuStep_;
    lastMenuTap_ = frame_;
}

void SniperBot::playMission() {
    const float W = float(Screen::width()), H = float(Screen::height());
    if (seen_.hud) lastHud_ = seen_;
    const bool settled = frame_ - sceneFrame_ > 30;

    if (!resultTaken_ && settled && seen_.failed) endMission(false);
    if (!resultTaken_ && settled && !seen_.hud && !seen_.failed && lastHud_.hud) endMission(true);
    if (resultTaken_) {
        if (fireHeld_) holdFire(false);
        if (frame_ - resultFrame_ < 60 || tapUpFrame_ >= frame_ || padUpFrame_ >= frame_ || frame_ % 40 != 0)
            return;
        const bool won = results_.back().won;
        const bool enough = options_.missionsToPlay > 0 && missionsEnded_ >= options_.missionsToPlay;
        // Won: Next loads the following mission, and the bot quits once it is there; after the
        // last mission there is none to go to.
        if (enough && (!won || scene_ == lastMissionScene)) {
            quitting_ = true;
            return;
        }
        const Rect next(0.58f * W, 0.47f * H, 0.23f * H, 0.23f * H);
        const Rect restart(0.55f * W, 0.525f * H, 0.11f * W, 0.11f * W);
        const Rect& wanted = won ? next : restart;
        if (options_.padDialogs)
            padToButton(wanted);
        else
            tap(wanted.center());
        return;
    }

    Ref<Camera> camera = Camera::main();
    if (!camera || !seen_.hud) return;
    if (!mousePlaced_) {
        // The pointer rests in the look area, where mouse motion turns the view.
        RawInput place;
        place.type = RawInputType::MouseMove;
        place.position = {0.4f * W, 0.5f * H};
        input_.now().event(place);
        mousePlaced_ = true;
        return;
    }

    // Kills counted since the last frame belong to the enemy under fire.
    if (firingAt_ && seen_.kills > lastHud_.kills && lastHud_.kills >= 0) {
        killed_.push_back({firingAt_, frame_ + killedFor});
        if (target_.get() == firingAt_.get()) target_ = {};
        firingAt_ = {};
    }
    std::erase_if(killed_, [&](const Killed& k) { return !k.enemy || k.until < frame_; });
    std::erase_if(givenUp_, [&](const Killed& k) { return !k.enemy || k.until < frame_; });

    Vector3 aimPoint;
    const bool keep = target_ && !recentlyKilled(*target_) && visible(*camera, *target_, aimPoint);
    // A target still not down after a while is out of reach (beyond the look limits, or
    // moving too fast): try the others and come back to it later.
    const bool stale = keep && frame_ - targetSince_ > giveUpAfter;
    if (stale) givenUp_.push_back({target_, frame_ + retryAfter});
    if (!keep || stale || frame_ - lastTargetScan_ >= targetScanEvery) {
        Ref<GameObject> best = chooseTarget(*camera);
        lastTargetScan_ = frame_;
        if (!keep || stale) {
            target_ = best;
            targetSince_ = frame_;
        }
    }
    if (target_ && visible(*camera, *target_, aimPoint)) {
        aimAt(*camera, aimPoint);
        const float distance = Vector3::Distance(camera->transform().position(), aimPoint);
        const Vector3 screen = camera->WorldToScreenPoint(aimPoint);
        const float error = Vector2::Distance({screen.x, screen.y}, crosshair());
        const bool wantScope =
            scoped(*camera) ? distance > unscopeBelow : distance > scopeAbove && error < 0.06f * H;
        if (wantScope != scoped(*camera)) pressScope();
    } else if (scoped(*camera)) {
        pressScope();
    } else {
        scan(*camera);
    }

    Ref<GameObject> underCrosshair = enemyUnderCrosshair(*camera);
    const bool onEnemy = bool(underCrosshair);
    if (onEnemy) firingAt_ = underCrosshair;
    if (onEnemy && !fireHeld_) ++shotsAimed_;
    holdFire(onEnemy);
}

void SniperBot::endMission(bool won) {
    MissionResult r;
    r.mission = scene_ - firstMissionScene + 1;
    r.won = won;
    const Seen& last = seen_.hud ? seen_ : lastHud_;
    r.kills = std::max(0, last.kills);
    // The complete dialog covers the counter in the pass of the last kill: that kill is the
    // one that met the objective.
    if (won) r.kills = std::max(r.kills + 1, last.target);
    r.helicopters = std::max(0, last.helicopters);
    r.health = int(std::lround(std::max(0.0f, last.health)));
    if (!won && seen_.failed) r.health = int(std::lround(std::max(0.0f, lastHud_.health)));
    r.gameTime = world_.time().time - sceneTime_;
    results_.push_back(r);
    resultTaken_ = true;
    resultFrame_ = frame_;
    ++missionsEnded_;
    if (won) nextMission_ = std::min(4, r.mission + 1);
}

// ---- aiming

bool SniperBot::visible(Camera& camera, GameObject& enemy, Vector3& aimPoint) const {
    if (!enemy.activeInHierarchy()) return false;
    Ref<Collider> volume = enemy.GetComponent<Collider>();
    if (!volume || !volume->enabled()) return false;
    aimPoint = volume->bounds().center;
    const Vector3 eye = camera.transform().position();
    const Vector3 toEnemy = aimPoint - eye;
    if (Vector3::Dot(toEnemy.normalized(), camera.transform().forward()) < 0.26f) return false; // ±75°
    const Vector3 screen = camera.WorldToScreenPoint(aimPoint);
    if (screen.z <= 0) return false;
    RaycastHit hit;
    if (!Physics::Raycast(Ray(eye, toEnemy.normalized()), hit, toEnemy.magnitude() + 1, Physics::AllLayers))
        return false;
    return hit.collider && &hit.collider->gameObject() == &enemy;
}

bool SniperBot::recentlyKilled(const GameObject& enemy) const {
    for (const Killed& k : killed_)
        if (k.enemy.get() == &enemy) return true;
    for (const Killed& k : givenUp_)
        if (k.enemy.get() == &enemy) return true;
    return false;
}

// The visible enemy within the look's reach that is about to leave it (the flight carries the
// near ones under and behind the helicopter), with the turn to it as the tie-break: far ones
// ahead stay in reach for long and are taken later.
Ref<GameObject> SniperBot::chooseTarget(Camera& camera) const {
    Ref<GameObject> best;
    float bestScore = 0;
    const Vector3 eye = camera.transform().position();
    const Vector3 view = camera.transform().forward();
    for (std::string_view tag : enemyTags)
        for (const Ref<GameObject>& enemy : GameObject::FindGameObjectsWithTag(tag)) {
            Vector3 aimPoint;
            if (!enemy || recentlyKilled(*enemy) || !visible(camera, *enemy, aimPoint)) continue;
            const Vector3 direction = aimPoint - eye;
            const float reach = reachLeft(lookAngles(camera, direction));
            if (reach < 0) continue;
            const float turn = Vector3::Angle(view, direction);
            const float score = urgencyWeight * reach + turnWeight * turn;
            if (!best || score < bestScore) best = enemy, bestScore = score;
        }
    return best;
}

Ref<GameObject> SniperBot::enemyUnderCrosshair(Camera& camera) const {
    RaycastHit hit;
    if (!Physics::Raycast(camera.ViewportPointToRay({0.5f, 0.498f, 0}), hit, Physics::Infinity,
                          Physics::AllLayers))
        return {};
    if (!hit.collider) return {};
    GameObject& struck = hit.collider->gameObject();
    if (!isEnemyTag(struck.tag)) return {};
    for (const Killed& k : killed_)
        if (k.enemy.get() == &struck) return {};
    return Ref<GameObject>(&struck);
}

// Nobody in view: swing the view from stop to stop along the horizon's lower half, as a player
// looks around for the next one; the view comes back toward a gentle downward tilt.
void SniperBot::scan(Camera& camera) {
    const Vector2 angles = lookAngles(camera, camera.transform().forward());
    if (angles.x > lookSide - 10) scanDirection_ = -1;
    if (angles.x < -(lookSide - 10)) scanDirection_ = 1;
    const float pitchError = Mathf::Clamp(-20 - angles.y, -scanTurnPerFrame, scanTurnPerFrame);
    moveMouse(Vector2(scanDirection_ * scanTurnPerFrame, pitchError) / (mouseAxisScale * normalGain));
}

// Turns the view so that the aim point comes under the crosshair: the screen error becomes
// angles through the camera's field of view, and the angles become mouse motion.
void SniperBot::aimAt(Camera& camera, Vector3 aimPoint) {
    const Vector3 screen = camera.WorldToScreenPoint(aimPoint);
    const Vector2 error = Vector2(screen.x, screen.y) - crosshair();
    const float focal = 0.5f * float(Screen::height()) / std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float yaw = std::atan2(error.x, focal) * Mathf::Rad2Deg;
    const float pitch = std::atan2(error.y, focal) * Mathf::Rad2Deg;
    const float perUnit = mouseAxisScale * (scoped(camera) ? scopeGain : normalGain);
    Vector2 turn(yaw * aimDamping, pitch * aimDamping);
    turn.x = Mathf::Clamp(turn.x, -maxTurnPerFrame, maxTurnPerFrame);
    turn.y = Mathf::Clamp(turn.y, -maxTurnPerFrame, maxTurnPerFrame);
    if (std::fabs(error.x) < 0.5f && std::fabs(error.y) < 0.5f) return;
    moveMouse(turn / perUnit);
}

// ---- device input

void SniperBot::tap(Vector2 guiPoint) {
    releaseAll();
    tapPoint_ = {guiPoint.x, float(Screen::height()) - guiPoint.y};
    input_.now().touchBegin(7, tapPoint_);
    tapUpFrame_ = frame_ + 1;
}

void SniperBot::moveMouse(Vector2 delta) {
    RawInput motion;
    motion.type = RawInputType::MouseMove;
    motion.position = {0.4f * float(Screen::width()), 0.5f * float(Screen::height())};
    motion.delta = delta;
    input_.now().event(motion);
}

void SniperBot::holdFire(bool held) {
    if (held == fireHeld_) return;
    if (held)
        input_.now().mouseDown(0);
    else
        input_.now().mouseUp(0);
    fireHeld_ = held;
}

void SniperBot::pressScope() {
    if (frame_ - lastScopeToggle_ < 20 || scopeUpFrame_ >= frame_) return;
    input_.now().mouseDown(1);
    scopeUpFrame_ = frame_ + 1;
    lastScopeToggle_ = frame_;
}

void SniperBot::padPress(PadButton b) {
    if (!padConnected_) {
        input_.now().padConnect(0, "Bot pad");
        padConnected_ = true;
    }
    input_.now().padButton(0, b, true);
    padHeld_ = b;
    padUpFrame_ = frame_ + 1;
}

// What a pad player does: the first press shows where the focus is, the d-pad walks it round the
// dialog's buttons, and A presses the one wanted once the focus ring sits on it.
void SniperBot::padToButton(const Rect& button) {
    const std::optional<Rect> focused = GUIFocus::focusedRect();
    if (focused && focused->Contains(button.center()))
        padPress(PadButton::A);
    else
        padPress(PadButton::DpadRight);
}

void SniperBot::releaseAll() {
    if (fireHeld_) holdFire(false);
}

// ---- the account

std::string SniperBot::account() const {
    std::string out;
    for (const MissionResult& r : results_)
        out += fmt::format("bot: mission {} {}: {} kills{}, health {}, {:.1f} s of game time\n", r.mission,
                           r.won ? "won" : "lost", r.kills,
                           r.mission >= 3 ? fmt::format(", {} helicopter(s)", r.helicopters) : "", r.health,
                           r.gameTime);
    if (results_.empty()) {
        out += "bot: no mission ended";
        if (seen_.hud)
            out += fmt::format(" (in mission {}: {} kills, health {:.0f})", scene_ - firstMissionScene + 1,
                               seen_.kills, std::max(0.0f, seen_.health));
        out += "\n";
    }
    out +=
        fmt::format("bot: {} shots aimed, {:.1f} s of game time in all\n", shotsAimed_, world_.time().time);
    return out;
}

void registerSniperBot(BotRegistry& registry) {
    registry.add({"sniper",
                  "sniper, or sniper:N to quit after N missions (sniper:pad, sniper:N:pad: the end "
                  "dialogs by game pad)",
                  [](World& world, const std::optional<std::string>& argument) -> std::unique_ptr<Bot> {
                      SniperBot::Options options;
                      std::optional<std::string> count = argument;
                      constexpr std::string_view padSuffix = "pad";
                      if (count && count->ends_with(padSuffix)) {
                          const size_t rest = count->size() - padSuffix.size();
                          if (rest == 0 || (*count)[rest - 1] == ':') {
                              options.padDialogs = true;
                              count = rest == 0 ? std::nullopt : std::optional(count->substr(0, rest - 1));
                          }
                      }
                      if (count) {
                          const char* first = count->data();
                          const char* last = first + count->size();
                          auto [end, ec] = std::from_chars(first, last, options.missionsToPlay);
                          if (ec != std::errc() || end != last || options.missionsToPlay < 1) {
                              log::errorf("--bot 'sniper:{}': expected sniper, sniper:N, sniper:pad or "
                                          "sniper:N:pad with N a positive count of missions",
                                          *argument);
                              return nullptr;
                          }
                      }
                      return std::make_unique<SniperBot>(world, options);
                  }});
}

} // namespace app
