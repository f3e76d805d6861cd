/*
 * Checks how damage, NPC gunfire and pickups act on a soldier, the player and the weapon holder. A
 * soldier is a StubSoldier paired with a CharacterDamage; the stub exposes its sight range and
 * counts deaths, while effects on the player are read from the lists the recording target keeps.
 * Shots and pick-ups are started by message, as Fire and PickUpItem, whereas damage and the
 * reticle choice are called directly. Tests that need a player build it and its weapons first,
 * then run a frame before acting.
 */
#include "host/kits/fps/ammo_pickup.h"
#include "host/kits/fps/character_damage.h"
#include "host/kits/fps/drink_pickup.h"
#include "host/kits/fps/food_pickup.h"
#include "host/kits/fps/health_pickup.h"
#include "host/kits/fps/npc_attack.h"
#include "host/kits/fps/pickup_reticle.h"
#include "host/kits/fps/weapon_pickup.h"
#include "tests/host/kits/fps/fps_fixture.h"

namespace fpstest {
namespace {

// A soldier as the kit sees it: a sight range and where it last saw the player.
class StubSoldier : public Behaviour, public FpsSoldierTarget {
public:
    static constexpr const char* typeName = "StubSoldier";
    // Die overrides nothing in the target interface, so it is exposed by name for a death message
    // to reach it.
    static void Reflect(TypeBuilder<StubSoldier>& t) { t.method("Die", &StubSoldier::Die); }
    float range = 30;
    Vector3 seen{};
    int deaths = 0;
    // Returned by reference so that a hit can widen the range in place; the test then reads the
    // new value from range.
    float& sightRange() override { return range; }
    Vector3 lastVisiblePlayerPosition() const override { return seen; }
    float eyeHeight() const override { return 0.4f; }
    void Die() { ++deaths; }
};

class Damage : public FpsFixture {
protected:
    StubSoldier& soldier(Vector3 at, float hitPoints) {
        GameObject& go = box("Soldier", at + Vector3(0, 0.9f, 0), {0.6f, 1.8f, 0.6f}, "Flesh");
        go.layer = 9;
        go.transform().setPosition(at);
        auto& s = go.AddComponent<StubSoldier>();
        go.AddComponent<CharacterDamage>().hitPoints = hitPoints;
        return s;
    }
};

TEST_F(Damage, ADeathLowersTheSoldierCountOnceAndWidensSightOnlyWhileAlive) {
    StubSoldier& s = soldier({0, 0, 5}, 50);
    CharacterDamage& hp = *s.GetComponent<CharacterDamage>();
    // SoldNums is static and outlives the World, so the test sets its own starting count.
    FpsShared::SoldNums = 2;
    struct Hit {
        float damage;
        float hitPoints, range;
        int soldiers, deaths;
    } hits[] = {
        {20, 30, 90, 2, 0},  // survives: sight x3
        {20, 10, 270, 2, 0}, // again
        {25, 0, 270, 1, 1},  // killed: never below 0, one death
        {25, 0, 270, 1, 1},  // shooting the body changes nothing
    };
    // The rows hit one soldier in turn, so each builds on the last: 50 - 20 = 30 with sight 30 x 3
    // = 90, then 10 with 270, then 10 - 25 stops at 0. The killing hit leaves the range at 270 and
    // takes the count from 2 to 1.
    for (const auto& h : hits) {
        hp.ApplyDamage(h.damage);
        EXPECT_FLOAT_EQ(hp.hitPoints, h.hitPoints);
        EXPECT_FLOAT_EQ(s.range, h.range);
        EXPECT_EQ(FpsShared::SoldNums, h.soldiers);
        EXPECT_EQ(s.deaths, h.deaths);
    }
}

TEST_F(Damage, AnNpcShotThatReachesThePlayerCallsApplyDamage) {
    makePlayer({0, 0, 0});
    StubSoldier& s = soldier({0, 0, 10}, 100);
    auto& gun = s.gameObject().AddComponent<NPCAttack>();
    // With these three at zero the bullet goes straight to the last seen position, so the hit does
    // not depend on chance.
    gun.baseInaccuracy = gun.inaccuracyPerMetre = gun.inaccuracyPerSpeed = 0;
    gun.damageSpread = 0;
    s.seen = {0, 1.0f, 0}; // the player's chest
    step();
    s.gameObject().BroadcastMessage("Fire", {}, SendMessageOptions::RequireReceiver);
    ASSERT_EQ(target->damage.size(), 1u);
    EXPECT_FLOAT_EQ(target->damage[0], gun.damage);

    // A wall in between takes the bullet.
    box("Wall", {0, 1, 5}, {4, 4, 0.3f});
    step();
    s.gameObject().BroadcastMessage("Fire");
    // The size stays at 1 while shots reaches 2: the second round was fired but stopped at z = 5,
    // halfway to the player.
    EXPECT_EQ(target->damage.size(), 1u);
    EXPECT_EQ(gun.shots, 2);
}

TEST_F(Damage, NpcAimScattersMoreWithDistanceAndPlayerMovement) {
    NPCAttack gun;
    EXPECT_LT(gun.inaccuracyAt(5, 0), gun.inaccuracyAt(40, 0));
    EXPECT_LT(gun.inaccuracyAt(20, 0), gun.inaccuracyAt(20, 6.5f));
}

TEST_F(Damage, PickupsHealFeedWaterAndArm) {
    makePlayer();
    addFists();
    // Slots follow the order of the addWeapon calls: fists 0, rifle 1, sniper 2. The weaponNumber
    // of each pickup below refers to these.
    WeaponBehavior& rifle = addWeapon("rifle", 30, 10, FireMode::Automatic, 0.1f);
    rifle.maxAmmo = 50;
    WeaponBehavior& sniper = addWeapon("sniper", 5, 0, FireMode::Single, 1.0f);
    sniper.haveWeapon = false;
    // These lead to the expected changes of -40 and -70, since each pickup brings its value down
    // to zero.
    target->hunger = 40;
    target->thirst = 70;
    step();

    auto item = [&](const char* name) -> GameObject& {
        GameObject& go = box(name, {0, 1, 2}, {0.3f, 0.3f, 0.3f}, "Usable");
        return go;
    };
    GameObject& medkit = item("Medkit");
    medkit.AddComponent<HealthPickup>().healthToAdd = 35;
    GameObject& ration = item("Ration");
    ration.AddComponent<FoodPickup>();
    GameObject& canteen = item("Canteen");
    canteen.AddComponent<DrinkPickup>();
    GameObject& box1 = item("Ammo box");
    auto& ammo = box1.AddComponent<AmmoPickup>();
    ammo.weaponNumber = 1;
    ammo.ammoToAdd = 30;
    GameObject& box2 = item("Second ammo box");
    box2.AddComponent<AmmoPickup>().weaponNumber = 1;
    GameObject& rifleOnFloor = item("Sniper rifle");
    rifleOnFloor.AddComponent<WeaponPickup>().weaponNumber = 2;

    for (GameObject* g : {&medkit, &ration, &canteen, &box1, &box2, &rifleOnFloor})
        g->SendMessageUpwards("PickUpItem");
    step();
    EXPECT_EQ(target->heals, std::vector<float>{35});
    EXPECT_EQ(target->hungerChanges, std::vector<float>{-40});
    EXPECT_EQ(target->thirstChanges, std::vector<float>{-70});
    EXPECT_EQ(rifle.ammo, 50); // 10 + 30, then the second box tops up to the maximum
    EXPECT_TRUE(sniper.haveWeapon);
    // Well past the 0.2 s switchTime, so the change to the newly taken weapon has finished.
    run(0.6f);
    EXPECT_EQ(weapons->currentWeapon, 2);
    for (const char* used : {"Medkit", "Ration", "Canteen", "Ammo box", "Sniper rifle"})
        EXPECT_FALSE(GameObject::Find(used)) << used;

    // A full pouch leaves the next box lying.
    GameObject& box3 = item("Third ammo box");
    box3.AddComponent<AmmoPickup>().weaponNumber = 1;
    box3.SendMessageUpwards("PickUpItem");
    step();
    // The rifle already holds its maxAmmo of 50, so nothing is taken and the box must survive the
    // frame.
    EXPECT_TRUE(GameObject::Find("Third ammo box"));
}

TEST_F(Damage, TheReticleOverAnItemSaysWhetherItCanBeTaken) {
    makePlayer();
    WeaponBehavior& pistol = addWeapon("pistol", 12, 24, FireMode::Single, 0.2f);
    WeaponBehavior& rifle = addWeapon("rifle", 30, 60, FireMode::Automatic, 0.1f);
    rifle.haveWeapon = false;
    step();
    PickupReticles r{std::make_shared<Texture>(1, 1, "pickup"), std::make_shared<Texture>(1, 1, "swap"),
                     std::make_shared<Texture>(1, 1, "none"), true};
    auto own = std::make_shared<Texture>(1, 1, "own");
    GameObject& gunItem = box("Rifle item", {0, 1, 2}, {0.3f, 0.3f, 0.3f});
    auto& wp = gunItem.AddComponent<WeaponPickup>();
    wp.weaponNumber = 1;
    wp.weaponPickupReticle = own;
    GameObject& medkit = box("Medkit", {1, 1, 2}, {0.3f, 0.3f, 0.3f});
    medkit.AddComponent<HealthPickup>();
    GameObject& plain = box("Switch", {2, 1, 2}, {0.3f, 0.3f, 0.3f});

    struct Case {
        const char* name;
        int maxWeapons;
        bool rifleHeld, removeOnUse;
        GameObject* item;
        const char* expected;
    } cases[] = {
        {"a weapon not carried shows its own", 4, false, true, &gunItem, "own"},
        {"a full switcher offers a swap", 1, false, true, &gunItem, "swap"},
        {"carried and kept on use: nothing to take", 4, true, false, &gunItem, "none"},
        {"carried and used up: its own", 4, true, true, &gunItem, "own"},
        {"full, carried, kept: nothing to take", 2, true, false, &gunItem, "none"},
        {"a medkit without its own falls back", 4, false, true, &medkit, "pickup"},
        {"anything else usable", 4, false, true, &plain, "pickup"},
    };
    // The pistol is carried in every row, so the count is 1, or 2 with the rifle. A limit of 1 is
    // thus full without the rifle and gives swap; with a limit of 2 and the rifle held, already
    // carrying it outweighs the full switcher and gives none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        weapons->maxWeapons = c.maxWeapons;
        rifle.haveWeapon = c.rifleHeld;
        rifle.removeOnUse = c.removeOnUse;
        // haveWeapon was set directly, so the stored total has to be brought up to date before the
        // choice is made.
        weapons->totalWeapons = weapons->countWeapons();
        auto tex = choosePickupReticle(*c.item, weapons, r);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->name, c.expected);
    }
    (void)pistol;
}

} // namespace
} // namespace fpstest
