#pragma once
// A bot that plays the sniper campaign as a person would: it waits out the splash, taps the
// campaign menu's play and level buttons, and in a mission turns the view with mouse motion,
// fires with the left mouse button while the crosshair covers an enemy, toggles the scope with
// the right button for far targets, and taps the buttons of the end dialogs (or, asked to, works
// them with a game pad: the d-pad moves the focus to the button it wants and A presses it).
//
// It looks only at what a player can see: the HUD's texts and health bar as the GUI drew them
// in the last frame, the camera's view, and enemies where the camera shows them unhidden. As a
// stand-in for eyes it finds the enemies among the scene objects by the tags a shot acts on,
// and keeps those in front of the camera that a ray from the camera reaches first.
#include <string>
#include <vector>

#include "host/app/bot.h"
#include "host/core/ref.h"
#include "host/input/scripted_input.h"
#include "host/math/rect.h"
#include "host/math/vector.h"

namespace host {
class Camera;
class GameObject;
} // namespace host

namespace app {

class SniperBot : public host::Bot {
public:
    struct Options {
        int missionsToPlay = 0;  // quit once this many missions have ended; 0: play on
        int firstMission = 1;    // the level button it taps in the campaign menu
        bool padDialogs = false; // the end dialogs by d-pad and A rather than by taps
    };
    struct MissionResult {
        int mission = 0; // 1 to 4
        bool won = false;
        int kills = 0; // as the HUD counted them
        int helicopters = 0;
        int health = 0;      // read off the health bar, 0 to 1000
        double gameTime = 0; // seconds in the mission
    };
    // What the HUD showed in the last frame.
    struct Seen {
        bool hud = false;     // the mission counters are on screen
        bool failed = false;  // the failure dialog's enemies-left line is on screen
        int kills = -1;       // "Marines : N/.."
        int target = -1;      // "Marines : ../T"
        int helicopters = -1; // "Helicopter : N/1"
        float health = -1;    // from the health bar's fill, -1 when it is not drawn
    };

    SniperBot(host::World& world, Options options);

    void beforeFrame() override;
    std::string account() const override;

    const Options& options() const { return options_; }
    const std::vector<MissionResult>& results() const { return results_; }
    long shotsAimed() const { return shotsAimed_; }
    const Seen& seen() const { return seen_; }

private:
    void sceneChanged();
    void playMenu();
    void playMission();
    void endMission(bool won);
    Seen look() const;

    // Aiming and firing.
    host::Ref<host::GameObject> chooseTarget(host::Camera& camera) const;
    bool visible(host::Camera& camera, host::GameObject& enemy, host::Vector3& aimPoint) const;
    host::Ref<host::GameObject> enemyUnderCrosshair(host::Camera& camera) const;
    bool recentlyKilled(const host::GameObject& enemy) const;
    void aimAt(host::Camera& camera, host::Vector3 aimPoint);
    void scan(host::Camera& camera);

    // Device input.
    void tap(host::Vector2 guiPoint); // a finger down now and up in the next frame; GUI coordinates
    void moveMouse(host::Vector2 delta);
    void holdFire(bool held);
    void pressScope();
    void releaseAll();
    // Moves the pad's focus onto the dialog button at `button` (GUI pixels) and presses it.
    void padToButton(const host::Rect& button);
    void padPress(host::PadButton b); // down now, up in the next frame

    host::World& world_;
    Options options_;
    host::ScriptedInput input_;
    long frame_ = 0; // frames seen by the bot
    int scene_ = -1;
    long sceneFrame_ = 0;  // the bot's frame when the scene was entered
    double sceneTime_ = 0; // game time then
    Seen seen_, lastHud_;
    bool resultTaken_ = false;
    long resultFrame_ = 0;
    long tapUpFrame_ = -1;
    long padUpFrame_ = -1;
    host::PadButton padHeld_ = host::PadButton::A;
    bool padConnected_ = false;
    host::Vector2 tapPoint_;
    long lastMenuTap_ = -1000;
    int menuStep_ = 0;
    bool mousePlaced_ = false;
    bool fireHeld_ = false;
    long scopeUpFrame_ = -1;
    long lastScopeToggle_ = -1000;
    host::Ref<host::GameObject> target_;
    long targetSince_ = 0;
    long lastTargetScan_ = -1000;
    float scanDirection_ = 1; // +1: turning right
    host::Ref<host::GameObject> firingAt_;
    struct Killed {
        host::Ref<host::GameObject> enemy;
        long until = 0;
    };
    std::vector<Killed> killed_;
    std::vector<Killed> givenUp_; // out of reach (beyond the look limits); tried again later
    long shotsAimed_ = 0;
    int nextMission_ = 1;
    int missionsEnded_ = 0;
    std::vector<MissionResult> results_;
    bool quitting_ = false;
};

// --bot sniper and --bot sniper:N.
void registerSniperBot(host::BotRegistry& registry);

} // namespace app
