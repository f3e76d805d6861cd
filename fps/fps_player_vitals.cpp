// The player's vitals: damage, healing, regeneration, hunger and thirst, their HUD texts, pain
// effects and death.
#include <algorithm>
#include <vector>

#include "fps/fps_player.h"
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/gui/screen_elements.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/hud_text.h"
#include "host/kits/fps/pain_fade.h"
#include "host/math/mathf.h"
#include "host/math/quaternion.h"
#include "host/math/random.h"
#include "host/render/camera.h"

namespace game {

using namespace host;

namespace {
constexpr float kPainFadeSeconds = 0.75f;
// Alpha grows with the hit: 2 damage gives a 0.4 flash and 5 gives 1.
constexpr float kPainAlphaPerDamage = 1.0f / 5;
constexpr float kPainGuardMinSeconds = 0.5f, kPainGuardMaxSeconds = 0.75f;
constexpr float kBigPainDamage = 30; // a hit above this hurts loudly
constexpr float kBigPainHealth = 40; // and so does any hit that leaves less health than this
constexpr float kHealthRed = 25, kHealthYellow = 40;
constexpr float kNeedYellow = 65, kNeedRed = 85;
constexpr int kKickDeadBand = 50; // kick degrees: a kick is 0 or at least this strong
constexpr float kZoomedKickDivisor = 3;
constexpr float kMaxKickBlend = 0.15f;

// The HUD texts of one HUD copy: the root's, then the first one below it.
std::vector<Ref<HudText>> hudTexts(const Ref<GameObject>& hud) {
    std::vector<Ref<HudText>> texts;
    if (!hud) return texts;
    texts = hud->GetComponentsInChildren<HudText>(true);
    if (texts.size() > 2) texts.resize(2);
    return texts;
}

// The HUD copy's root text takes the warning colour; its own textColor is the normal one.
void colourRoot(const Ref<GameObject>& hud, Color (*pick)(float, Color), float value) {
    // Only the root object is touched, and only if it holds both components; texts further down
    // the copy keep their colour.
    if (!hud) return;
    Ref<HudText> root = hud->GetComponent<HudText>();
    Ref<GUIText> text = hud->GetComponent<GUIText>();
    if (root && text) text->color = pick(value, root->textColor);
}
} // namespace

// Rounding -0.3 gives -0, which compares equal to 0 and so leaves as plain 0; otherwise a text
// made from it could show a minus sign.
float FPSPlayer::displayed(float value) {
    float r = Mathf::Round(value);
    return r == 0 ? 0.0f : r; // never a negative zero
}

// Both limits belong to the worse colour: 25 is red, 40 is yellow and 40.5 is normal.
Color FPSPlayer::healthColor(float health, Color normal) {
    if (health <= kHealthRed) return Color::red();
    if (health <= kHealthYellow) return Color::yellow();
    return normal;
}

// Needs run the other way from health, as more points are worse: 65 is still normal, 85 still
// yellow, 86 red.
Color FPSPlayer::needColor(float points, Color normal) {
    if (points <= kNeedYellow) return normal;
    if (points <= kNeedRed) return Color::yellow();
    return Color::red();
}

// Pushes weak kicks out to the band's edge and keeps their sign: 30 becomes 50, -7 becomes -50,
// while 0 and 80 pass unchanged.
int FPSPlayer::outOfDeadBand(int amount) {
    if (amount > 0 && amount < kKickDeadBand) return kKickDeadBand;
    if (amount < 0 && amount > -kKickDeadBand) return -kKickDeadBand;
    return amount;
}

// A larger kickAmt makes a weaker kick, since it divides. With kickAmt 10, 10 damage gives 0.1, or
// about 0.033 when zoomed, and 30 damage gives 0.3, which is cut to 0.15.
float FPSPlayer::kickBlend(float damage, float kickAmt, bool zoomedIn) {
    float t = damage / (kickAmt * 10);
    if (zoomedIn) t /= kZoomedKickDivisor;
    return std::clamp(t, 0.0f, kMaxKickBlend);
}

// Has to run before setUpVitals, which writes the first health figure into this copy.
void FPSPlayer::spawnHealthHud() {
    if (healthGuiObj) healthGuiObjInstance = Instantiate(healthGuiObj, Vector3(), transform().rotation());
}

// The HUD's first numbers (the health copy is already there), and the hunger and thirst copies.
void FPSPlayer::setUpVitals() {
    Quaternion facing = transform().rotation();
    for (auto& t : hudTexts(healthGuiObjInstance))
        t->healthGui = hitPoints;
    // A need that is switched off gets no HUD copy here, and tickVitals skips it as well.
    if (usePlayerHunger) {
        if (hungerGuiObj) hungerGuiObjInstance = Instantiate(hungerGuiObj, Vector3(), facing);
        for (auto& t : hudTexts(hungerGuiObjInstance))
            t->hungerGui = hungerPoints;
    }
    if (usePlayerThirst) {
        if (thirstGuiObj) thirstGuiObjInstance = Instantiate(thirstGuiObj, Vector3(), facing);
        for (auto& t : hudTexts(thirstGuiObjInstance))
            t->thirstGui = thirstPoints;
    }
}

// The figure is rounded but the colour follows the exact value, so 25.4 reads 25 and is still
// yellow.
void FPSPlayer::showHealth() {
    for (auto& t : hudTexts(healthGuiObjInstance))
        t->healthGui = displayed(hitPoints);
    colourRoot(healthGuiObjInstance, &FPSPlayer::healthColor, hitPoints);
}

// The member pointer says which HudText number to write, so hunger and thirst share this code.
void FPSPlayer::showNeed(const Ref<GameObject>& hud, float points, float HudText::*number) {
    for (auto& t : hudTexts(hud))
        (*t).*number = displayed(points);
    colourRoot(hud, &FPSPlayer::needColor, points);
}

void FPSPlayer::painFlash(Color color) {
    if (!painFadeObj) return;
    Ref<GameObject> flash = Instantiate(painFadeObj, Vector3(), Quaternion::identity());
    if (!flash) return;
    if (Ref<PainFade> fade = flash->GetComponentInChildren<PainFade>())
        fade->FadeIn(color, painTexture, kPainFadeSeconds);
}

// Without a main camera the sound comes from the player's own position.
void FPSPlayer::playAtCamera(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    Ref<Camera> cam = Camera::main();
    Vector3 at = cam ? cam->transform().position() : transform().position();
    AudioSource::PlayClipAtPoint(clip, at, 1.0f);
}

// Counts on ApplyDamage having already taken the damage off: 10 damage at 45 leaves 35, below the
// limit of 40, so even this small hit plays painBig. Hits inside the guard time are silent.
void FPSPlayer::playPainSound(float damage) {
    float now = Time::time();
    if (now <= gotHitTimer_) return;
    Ref<FPSWalker> walker = GetComponent<FPSWalker>();
    std::shared_ptr<AudioClip> clip;
    if (walker && walker->holdingBreath)
        clip = painDrown;
    else if (painBig && painLittle)
        clip = (damage > kBigPainDamage || hitPoints < kBigPainHealth) ? painBig : painLittle;
    // Leaving before the timer is set means that a hit with no clip does not hold back the next
    // sound.
    if (!clip) return;
    playAtCamera(clip);
    gotHitTimer_ = now + Random::Range(kPainGuardMinSeconds, kPainGuardMaxSeconds);
}

void FPSPlayer::kickCamera(float damage) {
    // Both amounts are drawn even without a camera, so the random stream does not depend on it.
    int x = outOfDeadBand(Random::Range(-99, 101));
    int y = outOfDeadBand(Random::Range(-99, 101));
    Ref<Camera> cam = Camera::main();
    if (!cam) return;
    Transform& t = cam->transform();
    // The drawn angles are only a target. The Slerp below goes at most 0.15 of the way there, so a
    // draw of 80 degrees turns the view by far less.
    Quaternion target = Quaternion::Euler(t.localEulerAngles() - Vector3(float(x), float(y), 0));
    t.setLocalRotation(
        Quaternion::Slerp(t.localRotation(), target, kickBlend(damage, painScreenKickAmt, zoomed)));
}

// The order matters: health drops first because the HUD, the choice of pain sound and the death
// test all read the new value. Death comes last, so the fatal hit still flashes, sounds and kicks.
// Below 1 counts as dead, so 0.5 left is fatal, and further hits return at once.
void FPSPlayer::ApplyDamage(float damage) {
    if (hitPoints < 1) return;
    // Restarts the wait of healthRegenDelay before tickVitals heals again.
    timeLastDamaged_ = Time::time();
    hitPoints -= damage;
    showHealth();
    // The health bar and health figure read this value, which stops at 0: a hit from 10 down to
    // -15 stores 0.
    healthS = std::max(0.0f, displayed(hitPoints));
    painFadeColor_ = Color(PainColor_.r, PainColor_.g, PainColor_.b, damage * kPainAlphaPerDamage);
    painFlash(painFadeColor_);
    playPainSound(damage);
    kickCamera(damage);
    if (hitPoints < 1) gameObject().SendMessage("Die");
}

// Cannot revive: once health is below 1 the call does nothing.
void FPSPlayer::HealPlayer(float healAmt) {
    if (hitPoints < 1) return;
    // Only the top is capped, so a negative amount takes health away; tickNeed does its damage
    // that way.
    hitPoints = std::min(maximumHitPoints, hitPoints + healAmt);
    showHealth();
}

void FPSPlayer::changeNeed(float& points, float maxPoints, float amount, float& lastChange,
                           const Ref<GameObject>& hud, float HudText::*number) {
    if (hitPoints < 1) return;
    // At the cap, std::min returns maxPoints itself, so the exact comparison in tickNeed holds: 98
    // plus 5 with a maximum of 100 gives exactly 100.
    points = std::min(maxPoints, points + amount);
    showNeed(hud, points, number);
    lastChange = Time::time(); // a pickup restarts the interval too
}

// This and UpdateThirst take a single float so that tickNeed can call either through its rise
// pointer.
void FPSPlayer::UpdateHunger(float hungerAmt) {
    changeNeed(hungerPoints, maxHungerPoints_, hungerAmt, lastHungerTime_, hungerGuiObjInstance,
               &HudText::hungerGui);
}

void FPSPlayer::UpdateThirst(float thirstAmt) {
    changeNeed(thirstPoints, maxThirstPoints_, thirstAmt, lastThirstTime_, thirstGuiObjInstance,
               &HudText::thirstGui);
}

void FPSPlayer::tickVitals() {
    float now = Time::time();
    // The rate is in hit points per second: at 10, a frame of 0.02 seconds heals 0.2. Reaching
    // maxRegenHealth stops it, as does a hit until the delay has passed again.
    if (regenerateHealth && hitPoints < maxRegenHealth && now > timeLastDamaged_ + healthRegenDelay)
        HealPlayer(healthRegenRate * Time::deltaTime());

    if (usePlayerHunger)
        tickNeed(now, hungerPoints, maxHungerPoints_, hungerInterval, lastHungerTime_, lastStarveTime_,
                 starveInterval, starveAmt, &FPSPlayer::UpdateHunger, true);
    if (usePlayerThirst)
        tickNeed(now, thirstPoints, maxThirstPoints_, thirstInterval, lastThirstTime_, lastThirstDamTime_,
                 thirstDamInterval, thirstDamAmt, &FPSPlayer::UpdateThirst, false);
}

// One point more each interval; once full, damage on its own interval (a flash but no sound or
// kick). Starving to death goes through the "Die" message, dying of thirst calls Die directly.
void FPSPlayer::tickNeed(float now, const float& points, float maxPoints, float interval,
                         const float& lastChange, float& lastDamage, float damageInterval, float damageAmt,
                         void (FPSPlayer::*rise)(float), bool dieByMessage) {
    // points refers to the very field that rise changes, so the test below sees the new value:
    // going from 99 to a maximum of 100 can hurt in the same call.
    if (now > lastChange + interval) (this->*rise)(1);
    if (points != maxPoints || now <= lastDamage + damageInterval || hitPoints <= 0) return;
    // damageAmt must be negative to hurt, because HealPlayer adds it.
    HealPlayer(damageAmt);
    // Uses PainColor_ with its own alpha, not one scaled by damage as in ApplyDamage.
    painFlash(PainColor_);
    if (hitPoints < 1) {
        if (dieByMessage)
            gameObject().SendMessage("Die");
        else
            Die();
    }
    // Hunger and thirst damage also puts off regeneration, just as a hit does.
    timeLastDamaged_ = now;
    lastDamage = now;
}

// Reached by the "Die" message or by a direct call. The walker's input is cleared so that the last
// movement does not carry on, and GameOver then runs as a coroutine.
void FPSPlayer::Die() {
    bulletTimeActive = false;
    Ref<FPSWalker> walker = GetComponent<FPSWalker>();
    playAtCamera(walker && walker->drowning ? dieDrown : die);
    if (walker) {
        walker->inputX = 0;
        walker->inputY = 0;
        walker->cancelSprint = true;
    }
    StartCoroutine(GameOver());
}

} // namespace game
