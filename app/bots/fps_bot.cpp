#include "app/bots/fps_bot.h"

#include <charconv>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "fps/fps_player.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/gui/canvas.h"
#include "host/kits/fps/ammo_pickup.h"
#include "host/kits/fps/character_damage.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/math/mathf.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/render/camera.h"
#include "level/gate_operner.h"
#include "menus/events_menu.h"
#include "menus/level_manager.h"
#include "menus/main_menu_manager.h"

namespace app {

using namespace host;

namespace {

// How the look feels: degrees of turn per unit of mouse motion are the axis scale (0.1) times
// the look's sensitivity (3), a little less while aiming down the sights.
constexpr float degreesPerMouseUnit = 0.3f;
constexpr float aimGain = 0.25f;      // of the error corrected per frame; the look smooths input
constexpr float maxTurnPerFrame = 12; // degrees
constexpr float fireWithin = 1.6f;    // degrees off the aim point that still fire
constexpr float fireRange = 40;       // metres
constexpr float closeEnough = 14;     // metres: stop walking toward a soldier in sight
constexpr float pickupReach = 1.4f;   // metres (flat) from an item to reach for it
constexpr int lowAmmo = 8;            // rounds left in all below which it fetches more
constexpr int lastRounds = 2;         // rounds left in all at which it takes up another weapon
constexpr int maxUseTries = 6;        // presses of the use key on one item before giving up on it
constexpr long fetchFrames = 900;     // frames going for one item before giving up on it
constexpr long stuckCheckEvery = 30;  // frames
constexpr float stuckBelow = 0.25f;   // metres moved in that time while walking
constexpr long sidestepFor = 45;      // frames
constexpr long settleFrames = 30;     // frames after a scene load before acting
constexpr long clickEvery = 40;       // frames between menu clicks
constexpr long introWatch = 120;      // frames of an insertion watched before skipping it
constexpr long triggerCycle = 10, triggerRest = 2; // frames: the trigger is let go 2 in every 10
constexpr long adClickEvery = 20;                  // frames between presses on an ad's button
constexpr long dialogWait = 60;                    // frames a dialog is up before its button is clicked
constexpr uint32_t playerLayerBit = 1u << 8, enemyLayerBit = 1u << 9;
constexpr float gatewayReached = 1.2f;    // metres (flat) from a gate's volume that count as through
constexpr long gatewayForgetFrames = 900; // frames before a gateway passed may be used again
constexpr float probeMetres = 3.5f;       // how far ahead it looks for a way round
constexpr float eyeAboveChest = 0.6f;

float yawOf(Vector3 d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg; }
float pitchOf(Vector3 d) {
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return std::atan2(d.y, flat) * Mathf::Rad2Deg;
}
float flatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Where a shot at a character lands well: the middle of its hit volume.
Vector3 aimPointOf(GameObject& target) {
    if (Ref<Collider> volume = target.GetComponent<Collider>(); volume && volume->enabled())
        return volume->bounds().center + Vector3(0, 0.25f, 0);
    return target.transform().position() + Vector3(0, 1.2f, 0);
}

bool isWithin(const GameObject& child, const GameObject& root) {
    for (const Transform* t = &child.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

} // namespace

FpsBot::FpsBot(World& world, Options options)
    : world_(world), options_(options), input_(world), nextLevel_(std::clamp(options.firstLevel, 1, 3)) {}

// ---- the frame

void FpsBot::beforeFrame() {
    ++frame_;
    if (clickUpFrame_ == frame_) input_.now().mouseUp(0);
    for (KeyCode key : tapsToRelease_)
        input_.now().releaseKey(key);
    tapsToRelease_.clear();
    if (quitting_) {
        world_.requestQuit();
        return;
    }
    if (world_.sceneIndex != scene_ || world_.sceneName != sceneName_) sceneChanged();
    if (frame_ - sceneFrame_ < settleFrames) return;
    // A full-screen advertisement covers everything until its close or skip button is pressed.
    for (const char* adButton : {"Ad close button", "Ad skip button"})
        if (Ref<GameObject> b = GameObject::Find(adButton)) {
            releaseAll();
            if (frame_ - lastClick_ >= adClickEvery && clickUpFrame_ < frame_ && clickObject(b))
                lastClick_ = frame_;
            return;
        }
    if (place_ == Place::Other && frame_ % 30 == 0) place_ = placeOfScene();
    // A level that opens with an insertion brings its player up at the landing; the bot skips
    // the ride with its button.
    if (place_ == Place::Other && frame_ - sceneFrame_ > introWatch && frame_ - lastClick_ >= clickEvery &&
        clickUpFrame_ < frame_ && clickObject(GameObject::Find("Skip")))
        lastClick_ = frame_;
    if (place_ == Place::Level)
        playLevel();
    else if (place_ != Place::Other)
        playMenu();
}

FpsBot::Place FpsBot::placeOfScene() const {
    if (!FindObjectsOfType<game::FPSPlayer>().empty()) return Place::Level;
    if (!FindObjectsOfType<game::MainMenuManager>().empty()) return Place::MainMenu;
    if (!FindObjectsOfType<game::EVENTS>().empty()) return Place::SwitchMenu;
    if (!FindObjectsOfType<game::levelManager>().empty()) return Place::LevelPanel;
    return Place::Other;
}

void FpsBot::sceneChanged() {
    if (place_ == Place::Level && !resultTaken_) endLevel(false); // left by a restart or the menu
    releaseAll();
    scene_ = world_.sceneIndex;
    sceneName_ = world_.sceneName;
    sceneFrame_ = frame_;
    sceneTime_ = world_.time().time;
    place_ = placeOfScene();
    resultTaken_ = false;
    soldiers_.clear();
    ignored_.clear();
    useTries_.clear();
    passedGateways_.clear();
    shotsAtStart_ = shotsFired();
    lastProgressFrame_ = frame_;
    sidestepUntil_ = 0;
    if (Ref<GameObject> player = GameObject::Find("Player")) lastPosition_ = player->transform().position();
    if (options_.levelsToPlay > 0 && levelsEnded_ >= options_.levelsToPlay) quitting_ = true;
}

// ---- menus

void FpsBot::playMenu() {
    if (frame_ - lastClick_ < clickEvery || clickUpFrame_ >= frame_) return;
    const std::string level = fmt::format("Level {}", nextLevel_);
    Ref<GameObject> target;
    switch (place_) {
    case Place::MainMenu: {
        // The level panel opens over the main buttons; coming back after "next" it is up already.
        Ref<GameObject> panel = GameObject::Find("Scenes");
        target = panel ? GameObject::Find(level) : GameObject::Find("Play");
        break;
    }
    case Place::SwitchMenu:
        target = GameObject::Find("Play");
        break;
    case Place::LevelPanel:
        target = GameObject::Find(level);
        break;
    default:
        break;
    }
    if (clickObject(target)) lastClick_ = frame_;
}

// ---- a level

void FpsBot::playLevel() {
    Ref<GameObject> complete = GameObject::Find("Level complete dialog");
    Ref<GameObject> over = GameObject::Find("Game over dialog");
    if (!resultTaken_ && (complete || over)) endLevel(bool(complete));
    if (resultTaken_) {
        releaseAll();
        if (frame_ - resultFrame_ < dialogWait || frame_ - lastClick_ < clickEvery) return;
        if (options_.levelsToPlay > 0 && levelsEnded_ >= options_.levelsToPlay) {
            quitting_ = true;
            return;
        }
        Ref<GameObject> dialog = complete ? complete : over;
        if (!dialog) return;
        Transform* button =
            dialog->transform().Find(dialog->name + " panel/" + (complete ? "Next" : "Restart"));
        if (button && clickObject(Ref<GameObject>(&button->gameObject()))) lastClick_ = frame_;
        return;
    }

    Ref<Camera> camera = Camera::main();
    Ref<GameObject> player = GameObject::Find("Player");
    if (!camera || !player) return;

    // Every counted soldier once seen, so that kills include those whose bodies are gone.
    if (frame_ % 15 == 0 || soldiers_.empty())
        for (const Ref<CharacterDamage>& c : FindObjectsOfType<CharacterDamage>()) {
            if (!c->countsAsSoldier) continue;
            if (std::none_of(soldiers_.begin(), soldiers_.end(),
                             [&](const Ref<CharacterDamage>& s) { return s.get() == c.get(); }))
                soldiers_.push_back(c);
        }

    // Rounds: reload an empty clip; take up a fuller weapon or fetch ammunition when nearly out.
    // The last round stays in: where running dry loses, an empty gun would end the level.
    Ref<PlayerWeapons> switcher;
    for (const Ref<PlayerWeapons>& w : FindObjectsOfType<PlayerWeapons>())
        switcher = w;
    Ref<WeaponBehavior> weapon = switcher ? switcher->CurrentWeaponBehaviorComponent : Ref<WeaponBehavior>();
    if (weapon && weapon->unarmed) weapon = {};
    const int clip = weapon ? weapon->bulletsLeft : 0, spare = weapon ? weapon->ammo : 0;
    if (weapon && clip == 0 && spare > 0 && !weapon->reloading && frame_ - lastReload_ > 90) {
        tapKey(KeyCode::R);
        lastReload_ = frame_;
    }
    if (switcher && clip + spare <= lastRounds && !switcher->switching && frame_ - lastSwitch_ > 60) {
        int best = -1, bestRounds = clip + spare;
        for (size_t i = 0; i < switcher->weaponOrder.size() && i < 10; ++i) {
            const Ref<GameObject>& slot = switcher->weaponOrder[i];
            Ref<WeaponBehavior> w = slot ? slot->GetComponent<WeaponBehavior>() : Ref<WeaponBehavior>();
            if (!w || w->unarmed || !w->haveWeapon || int(i) == switcher->currentWeapon) continue;
            if (w->bulletsLeft + w->ammo > bestRounds) best = int(i), bestRounds = w->bulletsLeft + w->ammo;
        }
        if (best >= 0) {
            tapKey(KeyCode(int(KeyCode::Alpha0) + best));
            lastSwitch_ = frame_;
        }
    }

    bool visible = false;
    Ref<GameObject> enemy = chooseEnemy(*camera, visible);

    // Low on rounds: fetch more, unless a soldier is in sight and there are rounds to spare for him.
    const bool fetch = switcher && clip + spare < lowAmmo && (!visible || clip + spare <= lastRounds);
    if (Ref<GameObject> ammo = fetch ? nearestAmmo(switcher->currentWeapon) : Ref<GameObject>()) {
        hold(KeyCode::Mouse0, false);
        if (ammo.get() != fetching_) fetching_ = ammo.get(), fetchSince_ = frame_;
        const Vector3 item = ammo->transform().position();
        const float off = lookAt(*camera, item);
        const bool near = flatDistance(player->transform().position(), item) < pickupReach;
        walkToward(item, !near);
        if (near && off < 4 && frame_ - lastUse_ > 20) {
            tapKey(KeyCode::F);
            lastUse_ = frame_;
            ++useTries_[ammo.get()];
        }
        // An item that will not come up, or cannot be reached, is left for the next one.
        if (useTries_[ammo.get()] > maxUseTries || frame_ - fetchSince_ > fetchFrames)
            ignored_.push_back(ammo);
        return;
    }

    if (!enemy) {
        releaseAll();
        return;
    }
    const Vector3 aim = aimPointOf(*enemy);
    const float distance = Vector3::Distance(camera->transform().position(), aim);
    // Out of sight the bot looks where it walks, around whatever stands in the way.
    const float off = lookAt(*camera, visible ? aim : waypointToward(*player, throughGateway(*player, aim)));
    walkToward(aim, !visible || distance > closeEnough);
    const bool shoot =
        visible && distance < fireRange && off < fireWithin && (!weapon || (clip > 0 && clip + spare > 1));
    // The trigger is let go now and then: a pistol or a rifle on single shots fires once a press.
    if (shoot)
        ++triggerFrames_;
    else
        triggerFrames_ = 0;
    hold(KeyCode::Mouse0, shoot && triggerFrames_ % triggerCycle < triggerCycle - triggerRest);
}

int FpsBot::kills() const {
    return int(std::count_if(soldiers_.begin(), soldiers_.end(),
                             [](const Ref<CharacterDamage>& s) { return !s || s->dead; }));
}

long FpsBot::shotsFired() const {
    long shots = 0;
    for (const Ref<PlayerWeapons>& switcher : FindObjectsOfType<PlayerWeapons>())
        for (const Ref<WeaponBehavior>& w :
             switcher->gameObject().GetComponentsInChildren<WeaponBehavior>(true))
            if (!w->unarmed) shots += w->shotsFired;
    return shots;
}

void FpsBot::endLevel(bool won) {
    LevelResult r;
    r.scene = sceneName_;
    r.index = scene_;
    r.won = won;
    r.kills = kills();
    r.shots = std::max(0L, shotsFired() - shotsAtStart_);
    if (Ref<GameObject> player = GameObject::Find("Player"))
        if (Ref<game::FPSPlayer> p = player->GetComponent<game::FPSPlayer>())
            r.health = int(std::lround(std::max(0.0f, p->hitPoints)));
    r.gameTime = world_.time().time - sceneTime_;
    results_.push_back(r);
    log::infof("{}", describe(r));
    resultTaken_ = true;
    resultFrame_ = frame_;
    ++levelsEnded_;
    if (won) nextLevel_ = std::min(3, nextLevel_ + 1);
}

// ---- looking

bool FpsBot::canSee(Camera& camera, GameObject& target, Vector3 point) const {
    const Vector3 eye = camera.transform().position();
    const Vector3 to = point - eye;
    RaycastHit hit;
    if (!Physics::Raycast(eye, to.normalized(), hit, to.magnitude() + 0.5f,
                          Physics::AllLayers & ~playerLayerBit, QueryTriggerInteraction::Ignore))
        return false;
    return hit.gameObject && isWithin(*hit.gameObject, target);
}

// The nearest live soldier in sight, else the nearest one anywhere (walking brings it into sight).
Ref<GameObject> FpsBot::chooseEnemy(Camera& camera, bool& visible) const {
    const Vector3 eye = camera.transform().position();
    Ref<GameObject> bestSeen, bestAny;
    float seenDistance = 0, anyDistance = 0;
    for (const Ref<CharacterDamage>& s : soldiers_) {
        if (!s || s->dead || !s->gameObject().activeInHierarchy()) continue;
        GameObject& go = s->gameObject();
        const Vector3 aim = aimPointOf(go);
        const float d = Vector3::Distance(eye, aim);
        if (!bestAny || d < anyDistance) bestAny = Ref<GameObject>(&go), anyDistance = d;
        if (d < fireRange * 1.5f && (!bestSeen || d < seenDistance) && canSee(camera, go, aim))
            bestSeen = Ref<GameObject>(&go), seenDistance = d;
    }
    visible = bool(bestSeen);
    return bestSeen ? bestSeen : bestAny;
}

Ref<GameObject> FpsBot::nearestAmmo(int weaponSlot) const {
    Ref<GameObject> player = GameObject::Find("Player");
    if (!player) return {};
    const Vector3 at = player->transform().position();
    Ref<GameObject> best;
    float bestDistance = 0;
    for (const Ref<AmmoPickup>& a : FindObjectsOfType<AmmoPickup>()) {
        if (a->weaponNumber != weaponSlot) continue;
        GameObject* item = &a->gameObject();
        if (std::any_of(ignored_.begin(), ignored_.end(),
                        [&](const Ref<GameObject>& i) { return i.get() == item; }))
            continue;
        const float d = Vector3::Distance(at, a->transform().position());
        if (!best || d < bestDistance) best = Ref<GameObject>(item), bestDistance = d;
    }
    return best;
}

// ---- moving and aiming

float FpsBot::lookAt(Camera& camera, Vector3 point) {
    const Vector3 view = camera.transform().forward();
    const Vector3 to = point - camera.transform().position();
    const float yawError = Mathf::DeltaAngle(yawOf(view), yawOf(to));
    const float pitchError = pitchOf(to) - pitchOf(view);
    const float off = std::sqrt(yawError * yawError + pitchError * pitchError);
    if (off < 0.2f) return off;
    Vector2 turn(Mathf::Clamp(yawError * aimGain, -maxTurnPerFrame, maxTurnPerFrame),
                 Mathf::Clamp(pitchError * aimGain, -maxTurnPerFrame, maxTurnPerFrame));
    input_.now().mouseMoveBy(turn / degreesPerMouseUnit);
    return off;
}

// Where to make for first when a wall stands between the bot and its goal: the gateway (a gate's
// volume) that makes the shortest way round, until the bot has been through it.
Vector3 FpsBot::throughGateway(GameObject& player, Vector3 goal) {
    const Vector3 from = player.transform().position() + Vector3(0, 1.0f, 0);
    const uint32_t walls = Physics::AllLayers & ~playerLayerBit & ~enemyLayerBit;
    const Vector3 to = goal - from;
    if (!Physics::Raycast(from, to.normalized(), to.magnitude(), walls, QueryTriggerInteraction::Ignore))
        return goal;
    std::erase_if(passedGateways_, [&](const Passed& p) { return !p.gateway || p.until < frame_; });
    Ref<GameObject> best;
    float bestWay = 0;
    for (const Ref<game::gateOperner>& g : FindObjectsOfType<game::gateOperner>()) {
        GameObject* gateway = &g->gameObject();
        if (std::any_of(passedGateways_.begin(), passedGateways_.end(),
                        [&](const Passed& p) { return p.gateway.get() == gateway; }))
            continue;
        const Vector3 at = gateway->transform().position();
        if (flatDistance(from, at) < gatewayReached) {
            passedGateways_.push_back({Ref<GameObject>(gateway), frame_ + gatewayForgetFrames});
            continue;
        }
        const float way = Vector3::Distance(from, at) + Vector3::Distance(at, goal);
        if (!best || way < bestWay) best = Ref<GameObject>(gateway), bestWay = way;
    }
    return best ? best->transform().position() + Vector3(0, 0.5f, 0) : goal;
}

// A point a few metres off along the first open bearing from the straight line to the goal,
// trying the side it last went round first, so that it follows a wall to its end.
Vector3 FpsBot::waypointToward(GameObject& player, Vector3 goal) {
    const Vector3 from = player.transform().position() + Vector3(0, 1.0f, 0);
    Vector3 to = goal - from;
    to.y = 0;
    const float reach = std::min(probeMetres, to.magnitude());
    if (to.sqrMagnitude() < 1e-4f) return goal;
    const float straight = yawOf(to);
    static constexpr float bearings[] = {0, 25, 50, 75, 100, 130};
    const int first = detourSide_;
    for (float b : bearings)
        for (int side : {first, -first}) {
            const float yaw = (straight + float(side) * b) * Mathf::Deg2Rad;
            const Vector3 dir(std::sin(yaw), 0, std::cos(yaw));
            const bool open =
                !Physics::Raycast(from, dir, reach, Physics::AllLayers & ~playerLayerBit & ~enemyLayerBit,
                                  QueryTriggerInteraction::Ignore);
            if (open) {
                if (b > 0) detourSide_ = side;
                return from + dir * reach + Vector3(0, eyeAboveChest, 0);
            }
            if (b == 0) break; // straight ahead has no sides
        }
    return goal;
}

// Forward while the way is open; a while to one side when the walk makes no headway.
void FpsBot::walkToward(Vector3 point, bool walk) {
    Ref<GameObject> player = GameObject::Find("Player");
    if (!player) return;
    const Vector3 at = player->transform().position();
    if (!walk) {
        hold(KeyCode::W, false), hold(KeyCode::A, false), hold(KeyCode::D, false);
        lastPosition_ = at;
        lastProgressFrame_ = frame_;
        return;
    }
    (void)point;
    if (frame_ - lastProgressFrame_ >= stuckCheckEvery) {
        if (flatDistance(at, lastPosition_) < stuckBelow && frame_ >= sidestepUntil_) {
            sidestepUntil_ = frame_ + sidestepFor;
            sidestepSide_ = -sidestepSide_;
        }
        lastPosition_ = at;
        lastProgressFrame_ = frame_;
    }
    const bool sidestep = frame_ < sidestepUntil_;
    hold(KeyCode::W, true);
    hold(KeyCode::D, sidestep && sidestepSide_ > 0);
    hold(KeyCode::A, sidestep && sidestepSide_ < 0);
}

// ---- device input

bool FpsBot::clickObject(const Ref<GameObject>& button) {
    if (!button) return false;
    Ref<RectTransform> rect = button->GetComponent<RectTransform>();
    if (!rect || rect->screenRect.width <= 0) return false;
    const Rect& r = rect->screenRect;
    input_.now().mouseMove({r.x + r.width / 2, r.y + r.height / 2});
    input_.now().mouseDown(0);
    clickUpFrame_ = frame_ + 1;
    return true;
}

void FpsBot::hold(KeyCode key, bool down) {
    const bool isHeld = held_.count(key) > 0;
    if (down == isHeld) return;
    if (key == KeyCode::Mouse0) {
        // The pointer may rest on a button from the last click: fire from the middle of the view.
        if (down) input_.now().mouseMove({0.5f * float(Screen::width()), 0.5f * float(Screen::height())});
        down ? input_.now().mouseDown(0) : input_.now().mouseUp(0);
    } else {
        down ? input_.now().pressKey(key) : input_.now().releaseKey(key);
    }
    if (down)
        held_.insert(key);
    else
        held_.erase(key);
}

void FpsBot::tapKey(KeyCode key) {
    input_.now().pressKey(key);
    tapsToRelease_.push_back(key);
}

void FpsBot::releaseAll() {
    for (KeyCode key : std::vector<KeyCode>(held_.begin(), held_.end()))
        hold(key, false);
}

// ---- the account

std::string FpsBot::describe(const LevelResult& r) {
    return fmt::format("bot: level {} (scene {}) {}: {} kills, health {}, {} shots, {:.1f} s of game time",
                       r.scene, r.index, r.won ? "won" : "lost", r.kills, r.health, r.shots, r.gameTime);
}

std::string FpsBot::account() const {
    std::string out;
    for (const LevelResult& r : results_)
        out += describe(r) + "\n";
    if (results_.empty()) {
        out += "bot: no level ended";
        if (place_ == Place::Level) {
            int health = 0;
            if (Ref<GameObject> player = GameObject::Find("Player"))
                if (Ref<game::FPSPlayer> p = player->GetComponent<game::FPSPlayer>())
                    health = int(std::lround(std::max(0.0f, p->hitPoints)));
            out += fmt::format(" (in {}: {} kills, health {}, {} shots)", sceneName_, kills(), health,
                               std::max(0L, shotsFired() - shotsAtStart_));
        }
        out += "\n";
    }
    out += fmt::format("bot: {:.1f} s of game time in all\n", world_.time().time);
    return out;
}

void registerFpsBot(BotRegistry& registry) {
    registry.add({"fps", "fps, or fps:N to quit after N first-person levels",
                  [](World& world, const std::optional<std::string>& argument) -> std::unique_ptr<Bot> {
                      FpsBot::Options options;
                      if (argument) {
                          const char* first = argument->data();
                          const char* last = first + argument->size();
                          auto [end, ec] = std::from_chars(first, last, options.levelsToPlay);
                          if (ec != std::errc() || end != last || options.levelsToPlay < 1) {
                              log::errorf("--bot 'fps:{}': expected fps or fps:N with N a positive count "
                                          "of levels",
                                          *argument);
                              return nullptr;
                          }
                      }
                      return std::make_unique<FpsBot>(world, options);
                  }});
}

} // namespace app
