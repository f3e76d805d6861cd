/*
 * Sets off explosives and damage zones and reads the harm from the player's recorded damage, a
 * soldier's CharacterDamage and a crate's velocity. Barrels go off when shot and mines when walked
 * on; either then removes itself, so the ones checked after removal are held by Ref, which turns
 * false. The blast formula is also checked alone, without a scene.
 */
#include "host/kits/fps/character_damage.h"
#include "host/kits/fps/damage_zone.h"
#include "host/kits/fps/explosive.h"
#include "host/physics/rigidbody.h"
#include "tests/host/kits/fps/fps_fixture.h"

namespace fpstest {
namespace {

class Hazards : public FpsFixture {
protected:
    Explosive& barrel(Vector3 at, bool mine = false) {
        GameObject& go =
            box(mine ? "Mine" : "Barrel", at, mine ? Vector3(1, 0.3f, 1) : Vector3(0.6f, 1, 0.6f));
        if (mine) go.GetComponent<BoxCollider>()->setIsTrigger(true);
        auto& e = go.AddComponent<Explosive>();
        e.isMine = mine;
        return e;
    }
};

TEST_F(Hazards, ABlastHurtsLessWithDistanceAndNothingBeyondItsRadius) {
    Explosive probe;
    struct Case {
        float distance, damage;
    } cases[] = {{0, 120}, {3, 60}, {5.4f, 12}, {6, 0}, {9, 0}};
    // The values fall in a straight line, 120 * (1 - distance / 6): 3 m gives 60, 5.4 m gives 12,
    // and 9 m stays at 0 instead of going negative.
    for (const auto& c : cases)
        EXPECT_NEAR(probe.damageAt(c.distance), c.damage, 0.01f) << c.distance;
}

TEST_F(Hazards, AShotBarrelGoesOffHurtsThePlayerAndSetsOffItsNeighbour) {
    makePlayer({0, 0, 0});
    Explosive& first = barrel({0, 0.5f, 3});
    host::Ref<Explosive> second(&barrel({0, 0.5f, 7})); // an exploded barrel removes itself
    GameObject& crate = box("Crate", {2, 0.5f, 3}, {0.5f, 0.5f, 0.5f});
    auto& body = crate.AddComponent<Rigidbody>();
    body.setMass(5);
    step();
    first.ApplyDamage(20);
    EXPECT_FALSE(first.exploded);
    first.ApplyDamage(20);
    EXPECT_TRUE(first.exploded);
    ASSERT_EQ(target->damage.size(), 1u); // once, though the player has several colliders' worth
    EXPECT_GT(target->damage[0], 30);
    EXPECT_LT(target->damage[0], 90);
    ASSERT_TRUE(second);
    // The neighbour, 4 m from the first barrel, is not set off within the same call; it goes off
    // during the frames that follow.
    EXPECT_FALSE(second->exploded);
    run(0.3f);
    EXPECT_FALSE(second) << "the neighbour went off and was removed";
    EXPECT_GT(body.velocity().magnitude(), 0.5f);
}

TEST_F(Hazards, AMineGoesOffUnderfootAndZonesHurtAtIntervals) {
    makePlayer({0, 0, 0});
    host::Ref<Explosive> mine(&barrel({0, 0.15f, 2}, true)); // removes itself when it goes off
    GameObject& fire = box("Fire", {0, 1, 8}, {2, 2, 2});
    fire.GetComponent<BoxCollider>()->setIsTrigger(true);
    auto& zone = fire.AddComponent<DamageZone>();
    zone.damage = 5;
    zone.interval = 0.5f;
    step();
    input->moveY = 1;
    run(0.6f);
    EXPECT_FALSE(mine) << "the mine went off under the walker and was removed";
    ASSERT_EQ(target->damage.size(), 1u);
    // Drops the mine's hit, so that only the zone's hits of 5 are left to compare.
    target->damage.clear();
    // At about 4 m/s the walker is near z = 8.8 after 2.2 s in total, inside the fire's span from
    // 7 to 9. The second spent standing there covers two intervals of 0.5 s.
    run(1.6f); // on into the fire
    input->moveY = 0;
    run(1.0f);
    EXPECT_GE(target->damage.size(), 2u);
    for (float d : target->damage)
        EXPECT_FLOAT_EQ(d, 5);

    // An instant-death zone takes everything a soldier has.
    GameObject& soldier = box("Soldier", {10, 1, 0}, {0.6f, 1.8f, 0.6f});
    soldier.AddComponent<Rigidbody>().setIsKinematic(true); // a moving character, as soldiers are
    auto& hp = soldier.AddComponent<CharacterDamage>();
    GameObject& pit = box("Pit", {10, 1, 0}, {2, 2, 2});
    pit.GetComponent<BoxCollider>()->setIsTrigger(true);
    pit.AddComponent<DamageZone>().instantDeath = true;
    run(0.1f);
    EXPECT_TRUE(hp.dead);
}

} // namespace
} // namespace fpstest
