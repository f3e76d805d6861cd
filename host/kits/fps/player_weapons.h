#pragma once
// The weapon switcher on the holder of the first-person weapons: the weapons it may carry in
// slot order, the selected one, switching (lower the old, raise the new), next, previous and by
// number, holstering to the unarmed slot, dropping a weapon as a pickup and taking one from a
// pickup (swapping the selected one when full). It finds the player (input, walker, iron sights)
// on the nearest ancestor carrying the input record.
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_interface_ref.h"

namespace host {

class WeaponBehavior;
class FPSWalker;
class Ironsights;
class WeaponEffects;

class PlayerWeapons : public Behaviour {
public:
    static constexpr const char* typeName = "PlayerWeapons";
    static void Reflect(TypeBuilder<PlayerWeapons>& t) {
        t.field("weaponOrder", &PlayerWeapons::weaponOrder);
        t.field("firstWeapon", &PlayerWeapons::firstWeapon);
        t.field("maxWeapons", &PlayerWeapons::maxWeapons);
        t.field("switchTime", &PlayerWeapons::switchTime);
        t.field("playerObj", &PlayerWeapons::playerObj);
        t.field("dropDistance", &PlayerWeapons::dropDistance);
        t.method("SelectNextWeapon", &PlayerWeapons::SelectNextWeapon);
        t.method("SelectPreviousWeapon", &PlayerWeapons::SelectPreviousWeapon);
        t.method("HolsterWeapon", &PlayerWeapons::HolsterWeapon);
        t.method("DropWeapon", &PlayerWeapons::DropWeapon);
    }

    std::vector<Ref<GameObject>> weaponOrder; // slot n is what "Select Weapon n" picks; 0 is unarmed
    int firstWeapon = 0;
    int maxWeapons = 4;        // carried weapons that count (addsToTotalWeaps) at most
    float switchTime = 0.5f;   // seconds to lower one weapon and raise the next
    Ref<GameObject> playerObj; // empty: the nearest ancestor with an input record
    float dropDistance = 1.2f;

    int currentWeapon = 0;
    int totalWeapons = 0;
    bool switching = false;
    Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Starts a switch to the slot; false when it holds no carried weapon or is the current one.
    bool SelectWeapon(int slot);
    void SelectNextWeapon();
    void SelectPreviousWeapon();
    void HolsterWeapon();
    void DropWeapon();
    // A pickup's weapon: carried from now on and selected. When the switcher is full the selected
    // weapon is dropped in exchange. False when the slot is unknown or nothing would change.
    bool GiveWeapon(int slot);

    WeaponBehavior* weaponAt(int slot) const;
    int countWeapons() const;
    bool full() const { return totalWeapons >= maxWeapons; }
    // 0 with the weapon up, 1 fully lowered, while a switch runs.
    float switchDip() const;

    FpsInput* input() const { return input_.get(); }
    FPSWalker* walker() const;
    Ironsights* ironsights() const;
    WeaponEffects* effects() const;
    GameObject* player() const { return playerObj.get(); }

private:
    void activate(int slot);
    int step(int from, int direction) const;
    void finishSwitch();

    InterfaceRef<FpsInput> input_;
    Ref<FPSWalker> walker_;
    Ref<Ironsights> ironsights_;
    Ref<WeaponEffects> effects_;
    int pendingWeapon_ = -1;
    float switchStart_ = 0;
    bool swapped_ = false;
};

} // namespace host
