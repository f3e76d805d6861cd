#pragma once
// What the first-person kit needs from the game, and what the game reads of the kit: the player
// that the kit damages and heals, the soldiers whose sight damage widens, the input record that
// the walker, look, sights and weapons read, and the flags both sides share. The game's player,
// soldier and input behaviours implement these; the kit never sees their classes.
#include <optional>

#include "host/math/vector.h"

namespace host {

// Flags shared by the kit and the game's first-person player (its statics alias these). One set
// per run, back to these values whenever a World is made.
struct FpsShared {
    static inline bool gamePaused = false; // walker, look, sights, weapon switching, sway and bob stand still
    static inline int SoldNums = 0;        // enemy soldiers left; a death lowers it once
};

// The player as the kit's attacks, hazards and pickups see it.
class FpsPlayerTarget {
public:
    virtual ~FpsPlayerTarget() = default;
    virtual void ApplyDamage(float damage) = 0;
    virtual void HealPlayer(float healAmt) = 0;
    virtual void UpdateHunger(float hungerAmt) = 0;
    virtual void UpdateThirst(float thirstAmt) = 0;
    // Food and drink pickups subtract the current amount, which brings it back to 0.
    virtual float currentHunger() const = 0;
    virtual float currentThirst() const = 0;
    // A player that runs its own zoom logic says whether the weapon is zoomed; without one the
    // iron sights decide from the zoom input and their zoom mode.
    virtual std::optional<bool> zoomState() const { return std::nullopt; }
};

// An enemy soldier as the kit's attack and damage components see it.
class FpsSoldierTarget {
public:
    virtual ~FpsSoldierTarget() = default;
    // The range within which the soldier notices the player; damage multiplies it.
    virtual float& sightRange() = 0;
    virtual Vector3 lastVisiblePlayerPosition() const = 0;
    virtual float eyeHeight() const = 0;
};

// One frame of first-person input as plain fields. The game's input behaviour derives from this
// and fills it once per frame; the kit's components read it from the player's object.
struct FpsInput {
    float moveX = 0, moveY = 0; // strafe, forward
    float lookX = 0, lookY = 0;
    float mouseWheel = 0;
    bool fireHold = false, zoomHold = false;
    bool ReloadBtn = false;
    // true only in the frame the input went down
    bool reloadPress = false, fireModePress = false, jumpPress = false, holsterPress = false,
         dropPress = false, bulletTimePress = false, movePress = false, pausePress = false,
         selectNextPress = false, selectPrevPress = false;
    bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false,
         selectWeap4Press = false, selectWeap5Press = false, selectWeap6Press = false,
         selectWeap7Press = false, selectWeap8Press = false, selectWeap9Press = false,
         selectWeap0Press = false;
    // true while held
    bool jumpHold = false, crouchHold = false, proneHold = false, sprintHold = false, leanLeftHold = false,
         leanRightHold = false, useHold = false, moveHold = false, throwHold = false, restartHold = false;

    virtual ~FpsInput() = default;
};

} // namespace host
