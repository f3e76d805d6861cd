/*
 * Runs a mission from set-up through the frame step to the GUI pass. Awake records the screen size
 * from which Start lays out the touch areas. Update turns input into shots, scope and pause, and
 * copies the shared MAX_HEALTH into currentHealth; OnGUI reads that state to choose between HUD
 * and dialogs and tests objectives and failure itself. Two static flags of other classes,
 * isRocketFire and isterrainhit, are lowered here once handled. Delayed work goes through Invoke
 * by method name and runs on game time, so it waits while the time scale is 0.
 */
#include "mission/game_manager.h"

#include "controls/mouse_lock.h"
#include "enemies/air/helidestoryscript.h"
#include "enemies/ground/launcher_enemy.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/core/world.h"
#include "host/gui/gui.h"
#include "host/gui/gui_skin.h"
#include "host/gui/screen_elements.h"
#include "host/input/input.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "mission/mission_keys.h"
#include "options/options_screen.h"

namespace game {

using host::PlayerPrefs;

// Binds string keys to members for scene content. The keys are a contract with that content, so a
// member can be renamed freely only while its string stays the same.
void GameManager::Reflect(host::TypeBuilder<GameManager>& t) {
    using G = GameManager;
    t.field("GunMachine", &G::GunMachine);
    t.field("gun1", &G::gun1);
    t.field("gun2", &G::gun2);
    t.field("muzzleFlash_1", &G::muzzleFlash_1);
    t.field("muzzleFlash_2", &G::muzzleFlash_2);
    t.field("heliplayerobj", &G::heliplayerobj);
    t.field("endpointobj", &G::endpointobj);
    t.field("attackDistnew", &G::attackDistnew);
    t.field("explosion", &G::explosion);
    t.field("smokeEffect", &G::smokeEffect);
    t.field("armyjeep", &G::armyjeep);
    t.field("truck", &G::truck);
    t.field("prefebFireEffect", &G::prefebFireEffect);
    t.field("bloodSplash", &G::bloodSplash);
    t.field("Regdoll", &G::Regdoll);
    t.field("LauncherRegdoll", &G::LauncherRegdoll);
    t.field("metal", &G::metal);
    t.field("smokeEffectpartical", &G::smokeEffectpartical);
    t.field("smallexplosion", &G::smallexplosion);
    t.field("dieEffect", &G::dieEffect);
    t.field("dust", &G::dust);
    t.field("prefebTerrain", &G::prefebTerrain);
    t.field("heliEffectss", &G::heliEffectss);
    t.field("wood", &G::wood);
    t.field("heiSmokeEffect", &G::heiSmokeEffect);
    t.field("texting", &G::texting);
    t.field("guiSkin", &G::guiSkin);
    t.field("Style", &G::Style);
    t.field("Style_a", &G::Style_a);
    t.field("Style_b", &G::Style_b);
    t.field("Style_c", &G::Style_c);
    t.field("texsnipperPointer", &G::texsnipperPointer);
    t.field("missionFailed", &G::missionFailed);
    t.field("texFire", &G::texFire);
    t.field("coin", &G::coin);
    t.field("coin1", &G::coin1);
    t.field("texSnipper", &G::texSnipper);
    t.field("targetPointer", &G::targetPointer);
    t.field("clockBG", &G::clockBG);
    t.field("clockFG", &G::clockFG);
    t.field("texBG", &G::texBG);
    t.field("pauseTex", &G::pauseTex);
    t.field("levelCompleted", &G::levelCompleted);
    t.field("HeliSound", &G::HeliSound);
    t.field("FireSound", &G::FireSound);
    t.field("metalSound", &G::metalSound);
    t.field("woodSound", &G::woodSound);
    t.field("explosionSound", &G::explosionSound);
    t.field("helidestroySound", &G::helidestroySound);
    t.field("buttonclick", &G::buttonclick);
    t.field("circleBackSound", &G::circleBackSound);
    t.field("ctAffirmSound", &G::ctAffirmSound);
    t.field("allQuietSound", &G::allQuietSound);
    t.field("anyoneSeeAnythingSound", &G::anyoneSeeAnythingSound);
    t.field("nothingHappeningOverHereSound", &G::nothingHappeningOverHereSound);
    t.field("ctEnemysSound", &G::ctEnemysSound);
    t.field("currentHealth", &G::currentHealth);
    t.field("INITIAL_HEALTH", &G::INITIAL_HEALTH);
    t.field("chkforgamegui", &G::chkforgamegui);
    t.field("rectFire", &G::rectFire);
    t.field("rectZoom", &G::rectZoom);
    t.field("enemyHelifire_1", &G::enemyHelifire_1);
    t.field("heliEnemyHealth", &G::heliEnemyHealth);
    t.field("u", &G::u);
    t.field("w", &G::w);
    t.field("y", &G::y);
    t.field("isEffectStart", &G::isEffectStart);
    t.field("bestScore", &G::bestScore);
    t.field("soundRestart", &G::soundRestart);
    t.field("playerGunBurst", &G::playerGunBurst);
    t.field("m_LastFrameShot", &G::m_LastFrameShot);
    t.field("gfirstbtn", &G::gfirstbtn);
    t.field("gsecondbtn", &G::gsecondbtn);
    t.field("gthirdbtn", &G::gthirdbtn);
    t.field("gfourthbtn", &G::gfourthbtn);
    t.field("gfifthbtn", &G::gfifthbtn);
    t.field("gsixthbtn", &G::gsixthbtn);
    t.field("gseventhbtn", &G::gseventhbtn);
    t.field("geighthbtn", &G::geighthbtn);
    t.field("gninthbtn", &G::gninthbtn);
    t.field("gtenbtn", &G::gtenbtn);
    t.field("fireEffect", &G::fireEffect);
    t.field("bloodEffect", &G::bloodEffect);
    t.field("metalEffect", &G::metalEffect);
    t.field("tanks", &G::tanks);
    t.field("tankss", &G::tankss);

    // The names passed to Invoke and InvokeRepeating in this file are registered here; a renamed
    // method needs its string changed in both places.
    t.method("HeliSoundOn", &G::HeliSoundOn);
    t.method("Enemysound", &G::Enemysound);
    t.method("PlayFirstVoiceSound", &G::PlayFirstVoiceSound);
    t.method("PlaySeconVoiceSound", &G::PlaySeconVoiceSound);
    t.method("PlayThirdVoiceSound", &G::PlayThirdVoiceSound);
    t.method("PlayForthVoiceSound", &G::PlayForthVoiceSound);
    t.method("PlayFithVoiceSound", &G::PlayFithVoiceSound);
    t.method("PlaySixthVoiceSound", &G::PlaySixthVoiceSound);
    t.method("texting1", &G::texting1);
    t.method("Explosion", &G::Explosion);
    t.method("stopp", &G::stopp);
    t.method("muzzle_start", &G::muzzle_start);
    t.method("muzzle_stop", &G::muzzle_stop);
    t.method("SmokeEffct", &G::SmokeEffct);
    t.method("BulletFire", &G::BulletFire);
    t.method("Zoombtns", &G::Zoombtns);
    t.method("HitFire", &G::HitFire);
    t.method("OnColliderHit", &G::OnColliderHit);
    t.method("OnDeath", &G::OnDeath);
    t.method("PlayButtonSound", &G::PlayButtonSound);
}

void GameManager::Awake() {
    // Must come before Start, which computes the touch areas and skin font sizes from SW and SH.
    SW = float(host::Screen::width());
    SH = float(host::Screen::height());
}

void GameManager::Start() {
    // These flags are static and outlive a scene change. A gamebtn_2, gamebtn_6 or gamebtn_7 left
    // true would make OnGUI run its button action in the first pass of the new mission.
    enemyHelifire_2 = false;
    gamebtn_1 = gamebtn_2 = gamebtn_3 = gamebtn_4 = gamebtn_5 = false;
    gamebtn_6 = gamebtn_7 = gamebtn_8 = gamebtn_9 = gamebtn_10 = false;
    enemyHelifire_1 = 0;
    soundRestart = false;
    gfirstbtn = gsecondbtn = gthirdbtn = gfourthbtn = gfifthbtn = 0;
    gsixthbtn = gseventhbtn = geighthbtn = gninthbtn = gtenbtn = 0;

    // Both sides come from the width, which keeps the areas square. On a 1000 by 600 screen the
    // fire area is 150 by 150 at (850, 48) and the zoom area, same size, starts at y = 228.
    rectFire = host::Rect(0.85f * SW, 0.08f * SH, 0.15f * SW, 0.15f * SW);
    rectZoom = host::Rect(0.85f * SW, 0.38f * SH, 0.15f * SW, 0.15f * SW);

    showGuns(true);
    // Scales with the screen height and drops the fraction: 720 pixels give 64.8, so 64.
    if (texting) texting->fontSize = int(float(host::Screen::height()) * 0.09f);
    MouseLock::sensitivityX = MouseLock::sensitivityY = 0.65f;
    setMuzzleFlash(false);
    // The first run is immediate, then one follows every 24 seconds. HeliSoundOn tests the switch
    // again each time, so turning effects off later silences the next repeat.
    if (effectsSoundOn()) InvokeRepeating("HeliSoundOn", 0, 24);
    // Lasts only until the first Update, which overwrites it with MAX_HEALTH, so 100 turns into
    // 1000.
    currentHealth = 100;
    MAX_HEALTH = 1000;
    Invoke("muzzle_stop", 0);
    isPause = false;

    // Enemy fire stays silent for the first two seconds of a mission.
    if (auto enemyFire = host::GameObject::Find("Enemybulletsound")) {
        if (auto source = enemyFire->GetComponent<host::AudioSource>()) source->mute = true;
    } else {
        host::log::warnf("GameManager: the mission scene has no object named 'Enemybulletsound'");
    }
    // Undoes the mute above. The object is looked up by name again at that moment, so one that has
    // gone by then is simply skipped.
    Invoke("Enemysound", 2);

    if (guiSkin) {
        // Styles 0 and 1 follow the screen height, style 2 the width. The sizes are written into
        // the skin itself, so other users of that skin see them too.
        guiSkin->custom(0).fontSize = int(0.032f * SH);
        guiSkin->custom(1).fontSize = int(0.052f * SH);
        guiSkin->custom(2).fontSize = int(0.02f * SW);
    }
}

void GameManager::Update() {
    using host::Input;
    // Mouse and keyboard count only while no finger is on the screen. Fire repeats as long as the
    // button or key is held, whereas the scope toggles once per press.
    if (Input::touchCount() == 0) {
        if (Input::GetMouseButton(0) || Input::GetKey(host::KeyCode::LeftControl)) BulletFire();
        if (Input::GetMouseButtonDown(1)) Zoombtns();
    }
    for (const host::Touch& touch : Input::touches())
        if (rectZoom.Contains(touch.position) &&
            (touch.phase == host::TouchPhase::Ended || touch.phase == host::TouchPhase::Canceled))
            Zoombtns();

    // The player rig's height is pinned every frame.
    if (auto player = host::GameObject::Find("Player")) {
        // Only the height is replaced; x and z keep what movement gave them. The value is local,
        // so it is relative to the player's parent object.
        host::Vector3 p = player->transform().localPosition();
        player->transform().setLocalPosition({p.x, 7.934039f, p.z});
    } else if (!warnedNoPlayer_) {
        // Update runs every frame, so this flag keeps the log to a single warning.
        warnedNoPlayer_ = true;
        host::log::warnf("GameManager: the mission scene has no object named 'Player'");
    }

    if (LauncherEnemy::isRocketFire) {
        if (explosion) {
            explosion->SetActive(true);
            if (auto particles = explosion->GetComponent<host::ParticleSystem>()) particles->Play();
        }
        // Lowered at once so that one launch sets off one explosion; its sound follows a second
        // later through Explosion.
        LauncherEnemy::isRocketFire = false;
        Invoke("Explosion", 1);
    }

    if (!options::capturesInput() && Input::GetKeyDown(host::KeyCode::Escape)) {
        // Pausing only flips the flag here, and OnGUI shows the dialog from it. Resuming also
        // brings the guns back and restores normal time. While the options screen captures input,
        // Escape is left to it.
        isPause = !isPause;
        if (!isPause) {
            showGuns(true);
            host::Time::setTimeScale(1);
            InvokeRepeating("HeliSoundOn", 0, 24);
        }
    }

    // Enemies lower the static MAX_HEALTH, not this field. The copy is what carries their damage
    // to the dialogs and the failure test in OnGUI.
    currentHealth = MAX_HEALTH;
    // Asked for in every frame, so from 3.5 seconds into the mission the text is cleared again and
    // again, and a message set later does not stay for long.
    invokeAt("texting1", 3.5f, textingDue_);
}

void GameManager::OnGUI() {
    if (!isPause && !chkforgamegui) DrawGamePlayGUI();

    // The objectives, each tested on the values of this moment: exact counts for missions 1 to 3.
    if (enemycounter == 20 && isFirstMission()) drawCompleteDialog(1);
    // A mission counts as completed only when the kill count, its stored level number and the
    // mission kind all agree; the third and fourth also need the enemy helicopter down.
    if (enemycounter == 25 && PlayerPrefs::GetInt("levelno_2") == 2 && missionKind() == 4)
        drawCompleteDialog(2);

    // Reads the current screen height instead of SH, so these sizes follow a resize by themselves.
    // At 720 pixels Style gets 31 and Style_a 26, fractions dropped.
    const float h = float(host::Screen::height());
    Style.fontSize = int(0.044f * h);
    Style_a.fontSize = int(0.037f * h);
    Style_b.fontSize = int(0.06f * h);
    Style_c.fontSize = int(0.06f * h);

    if (enemycounter == 25 && PlayerPrefs::GetInt("levelno_3") == 3 && enemyHelifire_2 && missionKind() == 5)
        drawCompleteDialog(3);
    // The argument is the mission number, not the number in the key: "levelno_5" belongs to
    // mission 4.
    if (enemycounter >= 35 && PlayerPrefs::GetInt("levelno_5") == 5 && enemyHelifire_2 && missionKind() == 6)
        drawCompleteDialog(4);

    if (!chkforgamegui) drawScorePanel();
    // Set after the score panel and before the crosshair and the pause controls, so the order of
    // these calls decides what is drawn with the scene's skin.
    if (guiSkin) host::GUI::skin = guiSkin;
    if (currentHealth > 0 && !isSnipper && !chkforgamegui) drawCrosshair();
    if (!isPause && !chkforgamegui) drawPauseButton();
    // Needs health above 0, so the pause dialog gives way to the failure dialog once the player is
    // dead.
    if (isPause && currentHealth > 0 && !chkforgamegui) {
        if (auto source = GetComponent<host::AudioSource>()) source->Stop();
        DrawPauseDialog();
    }

    // Failure: health gone, or the player's helicopter has reached the end point.
    if (heliplayerobj && endpointobj &&
        host::Vector3::Distance(heliplayerobj->position(), endpointobj->position()) < attackDistnew)
        currentHealth = 0;
    // With the default attackDistnew of 20, a distance of 19.9 fails the mission and exactly 20
    // does not. The zero written above lasts until the next Update copies MAX_HEALTH back, so the
    // distance is judged anew in each pass and OnDeath runs in each pass while the failure holds.
    if (currentHealth <= 0) OnDeath();

    // The flags are not lowered in this method, so an action is called in each pass for as long as
    // its flag stays true.
    if (gamebtn_2) pausebtnfun();
    if (gamebtn_6) nextbtnfun();
    if (gamebtn_7) backbtnfun();

    if (helidestoryscript::isterrainhit) {
        // This test is for playOwnOneShot, which does not look at the switch; playAtCamera checks
        // it by itself.
        if (effectsSoundOn()) {
            playAtCamera(helidestroySound);
            playOwnOneShot(helidestroySound, 1);
        }
        // Lowered even with effects off; otherwise the crash would be heard late, once they were
        // turned on.
        helidestoryscript::isterrainhit = false;
    }
}

// ---- scheduled calls

void GameManager::HeliSoundOn() {
    if (effectsSoundOn()) playOwnOneShot(HeliSound, 1);
}

void GameManager::Enemysound() {
    if (auto enemyFire = host::GameObject::Find("Enemybulletsound"))
        if (auto source = enemyFire->GetComponent<host::AudioSource>()) source->mute = false;
}

// The six voice calls do not consult the effects switch, so it matters for them only if the caller
// tests it. A clip left unset plays nothing.
void GameManager::PlayFirstVoiceSound() { playOwnOneShot(circleBackSound, 1); }
void GameManager::PlaySeconVoiceSound() { playOwnOneShot(ctAffirmSound, 1); }
void GameManager::PlayThirdVoiceSound() { playOwnOneShot(allQuietSound, 1); }
void GameManager::PlayForthVoiceSound() { playOwnOneShot(anyoneSeeAnythingSound, 1); }
void GameManager::PlayFithVoiceSound() { playOwnOneShot(nothingHappeningOverHereSound, 1); }
void GameManager::PlaySixthVoiceSound() { playOwnOneShot(ctEnemysSound, 1); }

void GameManager::texting1() {
    // Empties the string but keeps the text object active, so a new message can be shown by
    // setting the text alone.
    if (texting) texting->text.clear();
}

void GameManager::Explosion() {
    if (!effectsSoundOn()) return;
    playAtCamera(explosionSound);
    // The same clip plays twice at once: at full volume at this object's position and very
    // faintly, at 0.05, from its own source.
    playOwnOneShot(explosionSound, 0.05f);
}

// Freezes game time and with it the calls waiting in Invoke. The resume branch in Update sets the
// scale back to 1.
void GameManager::stopp() { host::Time::setTimeScale(0); }

void GameManager::muzzle_start() { setMuzzleFlash(true); }
void GameManager::muzzle_stop() { setMuzzleFlash(false); }

void GameManager::SmokeEffct() {
    if (smokeEffect) smokeEffect->SetActive(true);
}

// ---- helpers

namespace {
// Sets the object first, then each descendant's own active state. Showing therefore also turns on
// children that had been inactive beforehand, not just those hidden by an earlier call.
void setActiveRecursively(host::GameObject& object, bool active) {
    object.SetActive(active);
    for (host::Transform* child : object.transform().children())
        setActiveRecursively(child->gameObject(), active);
}
} // namespace

void GameManager::showGuns(bool shown) {
    if (gun1) setActiveRecursively(*gun1, shown);
    if (gun2) setActiveRecursively(*gun2, shown);
}

// Switches only the renderers, so the flash objects stay active and showGuns does not decide
// whether a flash is visible.
void GameManager::setMuzzleFlash(bool on) {
    if (muzzleFlash_1) muzzleFlash_1->setEnabled(on);
    if (muzzleFlash_2) muzzleFlash_2->setEnabled(on);
}

void GameManager::flash() {
    setMuzzleFlash(true);
    // The stop runs on game time: a flash caught by a freeze stays visible until time moves on.
    Invoke("muzzle_stop", 0.15f);
}

// The frame step and the dialogs ask for the same call again in every frame or GUI pass. A call
// due at the same moment as the one already pending would do the same thing at the same time,
// so it is left out: without this, a frozen game (time scale 0) would pile up calls that never
// come due and then all run in one frame.
void GameManager::invokeAt(const char* method, float delay, double& lastDue) {
    // At time 10 with delay 3.5 the call is due at 13.5. Asking again at the same time gives the
    // identical sum, so the exact comparison holds; a frame at 10.02 gives 13.52 and is scheduled.
    // Each method needs its own lastDue, or two names would block each other.
    const double due = host::Time::timeAsDouble() + delay;
    if (due == lastDue) return;
    lastDue = due;
    Invoke(method, delay);
}

// Sets both axes to one value; MouseLock keeps them as statics, so the gain applies wherever they
// are read and not just to this object.
void GameManager::setLookGain(float gain) { MouseLock::sensitivityX = MouseLock::sensitivityY = gain; }

void GameManager::playAtCamera(const std::shared_ptr<host::AudioClip>& clip) {
    if (clip && effectsSoundOn()) host::AudioSource::PlayClipAtPoint(clip, transform().position(), 1);
}

void GameManager::playOwnOneShot(const std::shared_ptr<host::AudioClip>& clip, float volume) {
    if (!clip) return;
    // Needs an AudioSource on the same object and stays silent without one. The pause dialog stops
    // this source, unlike sounds started through playAtCamera.
    if (auto source = GetComponent<host::AudioSource>()) source->PlayOneShot(clip, volume);
}

// Returns a reference, so sizes set by callers persist. Without a skin the index is ignored and
// all callers share one style: a size set for index 0 also shows at index 2.
host::GUIStyle& GameManager::custom(int index) {
    if (guiSkin) return guiSkin->custom(index);
    if (!warnedNoSkin_) {
        warnedNoSkin_ = true;
        host::log::warnf("GameManager on '{}' has no guiSkin; its buttons are drawn plain",
                         gameObject().name);
    }
    return noSkinStyle_; // never the shared default skin, whose sizes the dialogs would change
}

} // namespace game
