#pragma once
// The sniper mission controller, one per mission scene on the player's camera: the run-wide
// mission state (health, pause, scope, counters), the objectives of the four missions, firing
// and hit resolution, the kill reactions, the HUD and the pause, failure and completion dialogs.
//
// Its work is split over several files by topic: game_manager.cpp (set-up, frame step, GUI pass
// order, scheduled calls), game_manager_fire.cpp (shots and what they strike),
// game_manager_kills.cpp (kill reactions), game_manager_hud.cpp (HUD) and
// game_manager_dialogs.cpp (dialogs and button feedback).
#include <memory>
#include <string>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/math/rect.h"
#include "host/physics/physics_types.h"

#include "host/gui/gui_style.h"

namespace host {
class AudioClip;
class Animation;
class GUISkin;
class GUIText;
class Renderer;
} // namespace host

namespace game {

class GameManager : public host::Behaviour {
public:
    static constexpr const char* typeName = "GameManager";
    static void Reflect(host::TypeBuilder<GameManager>& t);

    // ---- run-wide state shared with the enemies, menus and controls
    static inline float MAX_HEALTH = 1000; // the player's health; enemies lower it directly
    static inline bool isPause = false;
    static inline bool isSnipper = false; // the scope view is on
    static inline int score = 0;
    static inline int enemycounter = 0;
    static inline int helicounter = 0;
    static inline bool enemyHelifire_2 = false; // the enemy helicopter has been brought down
    static inline int t = 0;                    // 1 once an "Enemy6" soldier has been killed
    // Press feedback of the dialog buttons: each keeps an enlarged copy of its button on screen.
    static inline bool gamebtn_1 = false;
    static inline bool gamebtn_2 = false;
    static inline bool gamebtn_3 = false;
    static inline bool gamebtn_4 = false;
    static inline bool gamebtn_5 = false;
    static inline bool gamebtn_6 = false;
    static inline bool gamebtn_7 = false;
    static inline bool gamebtn_8 = false;
    static inline bool gamebtn_9 = false;
    static inline bool gamebtn_10 = false;
    static inline bool barealhit = false;  // an "OilDrum" has been shot
    static inline bool barealhit1 = false; // an "OilDrum1" has been shot

    static void ResetStatics() {
        MAX_HEALTH = 1000;
        isPause = false;
        isSnipper = false;
        score = 0;
        enemycounter = 0;
        helicounter = 0;
        enemyHelifire_2 = false;
        t = 0;
        gamebtn_1 = gamebtn_2 = gamebtn_3 = gamebtn_4 = gamebtn_5 = false;
        gamebtn_6 = gamebtn_7 = gamebtn_8 = gamebtn_9 = gamebtn_10 = false;
        barealhit = barealhit1 = false;
    }

    // ---- scene references and templates
    host::Ref<host::GameObject> GunMachine; // its clip player holds "Fire"
    host::Ref<host::GameObject> gun1, gun2;
    host::Ref<host::Renderer> muzzleFlash_1, muzzleFlash_2;
    host::Ref<host::Transform> heliplayerobj, endpointobj;
    float attackDistnew = 20;
    host::Ref<host::GameObject> explosion;
    host::Ref<host::GameObject> smokeEffect;
    host::Ref<host::GameObject> armyjeep, truck;
    host::Ref<host::GameObject> prefebFireEffect, bloodSplash, Regdoll, LauncherRegdoll, metal,
        smokeEffectpartical, smallexplosion, dieEffect, dust, prefebTerrain, heliEffectss, wood,
        heiSmokeEffect;
    host::Ref<host::GUIText> texting;

    // ---- GUI skin, styles and textures
    std::shared_ptr<host::GUISkin> guiSkin;
    host::GUIStyle Style, Style_a, Style_b, Style_c;
    std::shared_ptr<host::Texture> texsnipperPointer, missionFailed, texFire, coin, coin1, texSnipper,
        targetPointer, clockBG, clockFG, texBG, pauseTex, levelCompleted;

    // ---- sounds
    std::shared_ptr<host::AudioClip> HeliSound, FireSound, metalSound, woodSound, explosionSound,
        helidestroySound, buttonclick, circleBackSound, ctAffirmSound, allQuietSound, anyoneSeeAnythingSound,
        nothingHappeningOverHereSound, ctEnemysSound;

    // ---- working state (public so that content and other behaviours may read or preset it)
    float currentHealth = 0;
    float INITIAL_HEALTH = 1000;
    bool chkforgamegui = false;    // an end dialog is on screen; hides the HUD
    host::Rect rectFire, rectZoom; // touch areas (origin bottom-left)
    int enemyHelifire_1 = 0;       // hits on the enemy helicopter since its last fall
    int heliEnemyHealth = 0;       // hits on heli-borne soldiers, all of them together
    int u = 0, w = 0, y = 0;       // oil-drum bookkeeping: "Enemy7" kills, "Enemy5" kills, table column
    bool isEffectStart = false;
    int bestScore = 0;
    bool soundRestart = false;
    int playerGunBurst = 0;
    long m_LastFrameShot = -10;
    float gfirstbtn = 0, gsecondbtn = 0, gthirdbtn = 0, gfourthbtn = 0, gfifthbtn = 0, gsixthbtn = 0,
          gseventhbtn = 0, geighthbtn = 0, gninthbtn = 0, gtenbtn = 0;
    host::Ref<host::GameObject> fireEffect, bloodEffect, metalEffect, tanks, tankss;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnScreenSizeChanged() override;

    // ---- calls by name (deferred, repeating, scene bindings)
    void HeliSoundOn();
    void Enemysound();
    void PlayFirstVoiceSound();
    void PlaySeconVoiceSound();
    void PlayThirdVoiceSound();
    void PlayForthVoiceSound();
    void PlayFithVoiceSound();
    void PlaySixthVoiceSound();
    void texting1();
    void Explosion();
    void stopp();
    void muzzle_start();
    void muzzle_stop();
    void SmokeEffct();

    // ---- firing and hit resolution
    void BulletFire();
    void Zoombtns();
    void HitFire();
    void OnColliderHit();
    const host::RaycastHit& hit() const { return hit_; }

    // ---- kill reactions
    void hitEnemy1();
    void hitEnemy2();
    void hitEnemy3();
    void hitEnemy4();
    void hitEnemy5();
    void hitEnemy6();
    void hitEnemy7();
    void hitEnemy8();
    void hitEnemy9();
    void hitTowerEnemy();
    void HitHeliEnemy();

    // ---- HUD and dialogs
    void DrawGamePlayGUI();
    void DrawPauseDialog();
    void OnDeath();
    void PlayButtonSound();
    void resumebtnfun();
    void restartbtnfun();
    void pausebtnfun();
    void menubtnfun();
    void nextbtnfun();
    void backbtnfun();
    void menupausebtnfun();
    void restartpausebtnfun();
    void texSnipperbtnfun();

    float screenWidth() const { return SW; }
    float screenHeight() const { return SH; }

private:
    float SW = 0, SH = 0; // the screen size the HUD is laid out for

    host::RaycastHit hit_;
    bool mousePressOnGui_ = false;                   // the held left button went down on a GUI control
    float healthBefore_ = 1000;                      // MAX_HEALTH in the last frame
    int killsBefore_ = 0;                            // kills and helicopters in the last frame
    float edgeFlashUntil_ = -1, killMarkUntil_ = -1; // game time
    float edgeFlashStrength_ = 0;                    // 0 to 1, by the damage taken
    float leftTriggerBefore_ = 0;                    // the pad's left trigger in the last frame
    bool warnedNoPlayer_ = false;
    bool warnedNoGun_ = false;
    double textingDue_ = -1, stoppDue_ = -1;
    host::GUIStyle noSkinStyle_; // stands in for the custom styles when the scene sets no skin
    bool warnedNoSkin_ = false;

    void layOut();
    float hudHeight() const;
    // ---- hit and kill feedback
    void noticeHitsAndKills();
    void tintHealthFill(const host::Rect& fill);
    void drawDamageEdge();
    bool drawKillMarker();
    // One line of dialog text inside `panel`: `top` and `height` are fractions of its height,
    // `from` and `to` of the width inside its margins.
    void drawDialogLine(const host::Rect& panel, float top, float height, const std::string& text,
                        float from = 0, float to = 1);
    // "Kills : K    Score : S    Time : m:ss" of the mission so far.
    std::string missionSummary() const;

    // ---- desktop and game-pad input: fire, scope and pause
    void readDeviceInput();
    bool fireAllowed() const;
    bool pausePressed() const;

    // ---- helpers shared by the topic files
    void showGuns(bool shown);
    void setMuzzleFlash(bool on);
    void flash();
    void setLookGain(float gain);
    void invokeAt(const char* method, float delay, double& lastDue);
    void playAtCamera(const std::shared_ptr<host::AudioClip>& clip);
    void playOwnOneShot(const std::shared_ptr<host::AudioClip>& clip, float volume);
    host::GUIStyle& custom(int index);
    host::Ref<host::GameObject> spawnAtHit(const host::Ref<host::GameObject>& original);
    host::GameObject* struckObject() const;
    void spark();
    void blood();
    bool playDeathClip(host::GameObject& struck, const char* clip, int layer, float speed = 1);
    void shotHeliEnemy();
    void shotContainer();
    void shotHeliEffct();
    void shotSandbags();
    void shotHeliPad();
    void shotTerrain();
    void shotHeliEffectss();
    void shotWoodenTower();
    void enemyHeliHit();
    void enemyHeliDown(const host::Ref<host::GameObject>& smoke);
    void oilDrum();
    void oilDrum1();
    bool dyingOnBack(float objectDelay, bool removeCollider, bool countKillAlways);

    void drawScorePanel();
    void drawCrosshair();
    void drawPauseButton();
    void drawCompleteDialog(int mission);
    void drawEnemiesLeft(const host::Rect& panel, float leftTop, float lineHeight);
    void feedback(bool& flag, float deadline, const host::Rect& rect, int style);
    void leaveMission();
};

} // namespace game
