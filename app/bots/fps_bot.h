#pragma once
// A bot that plays the first-person levels as a person would: in the menus it clicks play and
// the level button; in a level it turns with mouse motion, walks with the movement keys toward
// the nearest soldier it can reach, fires the left mouse button while the crosshair covers
// one, reloads with R, walks to ammunition and picks it up with the use key when it runs low,
// and clicks the buttons of the end dialogs.
//
// It sees what a player sees: soldiers and pickups among the scene objects where a ray from the
// camera reaches them, its own health, rounds and shots off the player, the dialogs that are up.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/app/bot.h"
#include "host/core/ref.h"
#include "host/input/key_code.h"
#include "host/input/scripted_input.h"
#include "host/math/vector.h"

namespace host {
class Camera;
class CharacterDamage;
class GameObject;
} // namespace host

namespace app {

class FpsBot : public host::Bot {
public:
    struct Options {
        int levelsToPlay = 0; // quit once this many levels have ended; 0: play on
        int firstLevel = 1;   // the level button it clicks in the level panel, 1 to 3
    };
    struct LevelResult {
        std::string scene; // the level's scene name
        int index = 0;     // its place in the scene list
        bool won = false;
        int kills = 0;
        int health = 0;
        long shots = 0;
        double gameTime = 0; // seconds in the level
    };

    FpsBot(host::World& world, Options options);

    void beforeFrame() override;
    std::string account() const override;

    const std::vector<LevelResult>& results() const { return results_; }
    // "bot: level NAME (scene I) won: K kills, ...", also logged when a level ends.
    static std::string describe(const LevelResult& r);

private:
    enum class Place { Other, MainMenu, SwitchMenu, LevelPanel, Level };

    void sceneChanged();
    Place placeOfScene() const;
    void playMenu();
    void playLevel();
    void endLevel(bool won);
    void leaveLevel();

    // Looking at the level.
    host::Ref<host::GameObject> chooseEnemy(host::Camera& camera, bool& visible) const;
    // The nearest ammunition for the weapon in that slot, leaving out items that would not come up.
    host::Ref<host::GameObject> nearestAmmo(int weaponSlot) const;
    bool canSee(host::Camera& camera, host::GameObject& target, host::Vector3 point) const;
    int kills() const;
    long shotsFired() const;

    // Moving and aiming.
    // Turns toward a point; returns how many degrees the view is still off.
    float lookAt(host::Camera& camera, host::Vector3 point);
    void walkToward(host::Vector3 point, bool walk);
    host::Vector3 waypointToward(host::GameObject& player, host::Vector3 goal);
    host::Vector3 throughGateway(host::GameObject& player, host::Vector3 goal);

    // Device input.
    bool clickObject(const host::Ref<host::GameObject>& button);
    void hold(host::KeyCode key, bool down);
    void tapKey(host::KeyCode key);
    void releaseAll();

    host::World& world_;
    Options options_;
    host::ScriptedInput input_;
    long frame_ = 0;
    int scene_ = -1;
    std::string sceneName_;
    Place place_ = Place::Other;
    long sceneFrame_ = 0;
    double sceneTime_ = 0;
    long clickUpFrame_ = -1;
    long lastClick_ = -1000;
    std::set<host::KeyCode> held_;
    std::vector<host::KeyCode> tapsToRelease_;

    // The level under way.
    std::vector<host::Ref<host::CharacterDamage>> soldiers_; // every counted soldier seen so far
    long shotsAtStart_ = 0;
    bool resultTaken_ = false;
    long resultFrame_ = 0;
    host::Vector3 lastPosition_;
    long lastProgressFrame_ = 0;
    long sidestepUntil_ = 0;
    int sidestepSide_ = 1;
    int detourSide_ = 1; // +1: round to the right
    long lastReload_ = -1000, lastUse_ = -1000, lastSwitch_ = -1000;
    std::map<const host::GameObject*, int> useTries_;
    std::vector<host::Ref<host::GameObject>> ignored_;
    const host::GameObject* fetching_ = nullptr;
    long fetchSince_ = 0;
    long triggerFrames_ = 0;
    struct Passed {
        host::Ref<host::GameObject> gateway;
        long until = 0;
    };
    std::vector<Passed> passedGateways_; // frames the bot has wanted to fire in a row

    int nextLevel_ = 1;
    int levelsEnded_ = 0;
    std::vector<LevelResult> results_;
    bool quitting_ = false;
};

// --bot fps and --bot fps:N.
void registerFpsBot(host::BotRegistry& registry);

} // namespace app
