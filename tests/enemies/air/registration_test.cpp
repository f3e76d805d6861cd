// The helicopter behaviours as content sees them: their exact type names, every public field
// settable from a scene file, and the methods called by name.
#include <string>
#include <vector>

#include "air_fixture.h"
#include "enemies/air/heli_ai.h"
#include "enemies/air/heli_enemy_instantiate.h"
#include "enemies/air/heli_rotation.h"
#include "enemies/air/heli_script_invoke.h"
#include "enemies/air/heli_soldier_ai.h"
#include "enemies/air/helidestoryscript.h"
#include "enemies/air/helienemyscriptt1.h"
#include "enemies/air/rotors.h"
#include "host/scene/scene_loader.h"

namespace {

using airtest::AirTest;

// One row of the registration table. The field list has to be complete, because the test compares
// its length with the registered count, while the method list holds just the names that must be
// present. A type may register further methods without failing.
struct TypeCase {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> methods;
};

// Names are matched as strings, so each one must be spelled exactly as it was registered, odd
// spellings such as "TooManyEnmies" and the space in "Main wing" included. Scene files use the
// same strings, so renaming a member in the C++ code must leave the registered string alone. An
// empty field list is a real expectation too: "backWingRotation" must register zero fields.
const std::vector<TypeCase> typeCases = {
    {"helienemyscriptt1",
     {"enemy1",      "enemy2",        "buildings1",  "buildings1_1", "buildings2",  "buildings3",
      "buildings4",  "buildings4_1",  "buildings5",  "buildings5_1", "buildings6",  "buildings6_1",
      "buildings7",  "buildings7_1",  "buildings8",  "buildings8_1", "buildings9",  "buildings10",
      "buildings11", "buildings12",   "buildings13", "buildings14",  "buildings15", "buildings16",
      "buildings17", "buildings17_1", "enmPos1",     "enmPos2",      "model",       "step",
      "attackDist"},
     {}},
    {"helidestoryscript",
     {"dieEffects1", "dieEffects2", "dieEffects3", "dieEffects4", "dieEffects5", "dieEffects6", "destroyheli",
      "destroyheli1", "timeOut", "enemyhelicopter", "smokeEffectpartical", "smokeEffectpart1", "instance"},
     {}},
    {"HeliAI",
     {"verticalDistance", "maxMovementSpeed", "target", "helitarget", "tooManyEnemiesSound",
      "shootShootSound"},
     {"ShouldInstantiateHeliEnemy", "EnemiesJumpOut", "TooManyEnmies", "ShootEnmies", "heliReadyToFly"}},
    {"HeliAIReturn", {"verticalDistance", "maxMovementSpeed", "target", "heliChild"}, {}},
    {"HeliScriptInvoke",
     {"ArrivingScript", "DepartingScript", "heliSittingEnemyScriptOn", "heliStandingEnemy2ScriptOn",
      "heliStandingEnemy1ScriptOn", "heliStandingEnemy3ScriptOn", "needBackupSound", "areaCleardSound",
      "heliEnemyInstantiation", "enemyHeliAudio"},
     {"HeliflyToArrive", "StartHeliAudio", "StopHeliAudio", "BackupSound", "CleardSound"}},
    {"HeliScriptInvoke1",
     {"ArrivingScript", "DepartingScript", "heliSittingEnemyScriptOn", "heliStandingEnemy2ScriptOn",
      "heliStandingEnemy1ScriptOn", "heliStandingEnemy3ScriptOn", "needBackupSound", "areaCleardSound",
      "heliEnemyInstantiation", "enemyHeliAudio"},
     {"HeliflyToArrive", "StartHeliAudio", "StopHeliAudio", "BackupSound", "CleardSound"}},
    {"HeliEnemyInstantiate",
     {"enemy1", "enemy2", "enemy3", "enemy4"},
     {"TopEnemyInvoke", "EnemySeonndInstantiate", "EnemyThirdInstantiate", "EnemyForthInstantiate"}},
    {"HeliSoldierAI",
     {"attackDist",    "runDistance",   "player",     "player2",       "target",     "checkHitByEnemy",
      "firstChild",    "moveAnim",      "attackAnim", "idleAnim",      "runAnim",    "zombieFootStep",
      "zombieAttack1", "zombieAttack2", "model",      "localSpeed",    "pauseCheck", "gameManager_var",
      "jump",          "onetime1",      "flame",      "rocketPostion", "posGo",      "AIScriptInvoke"},
     {"Attack"}},
    {"HeliMainWing", {"topfan", "wingsSpeed"}, {}},
    {"HeliBackWingSpin", {"backFan", "wingsSpeed"}, {}},
    {"HeliWing1", {"topfan", "wingsSpeed", "v"}, {}},
    {"HeliWing", {"topfan", "v"}, {}},
    {"backWingRotation", {}, {}},
    {"Main wing", {"topfan"}, {}},
    {"HeliRotation", {"position"}, {}},
};

TEST_F(AirTest, EveryBehaviourIsRegisteredUnderItsNameWithItsFieldsAndCalls) {
    for (const TypeCase& c : typeCases) {
        const host::TypeInfo* t = host::TypeRegistry::instance().find(c.type);
        // This has to be an assertion that ends the test, because the next lines dereference the
        // pointer. As a result, rows after an unknown type stay unchecked until that type is
        // registered.
        ASSERT_NE(t, nullptr) << c.type;
        // Together with the lookups below, the count makes the match exact in both directions. A
        // field missing from the type fails its lookup, and a field added to the type without a
        // new entry in the row fails here. For "HeliMainWing" the row has 2 names, so a third
        // registered field would be reported.
        EXPECT_EQ(t->fields.size(), c.fields.size()) << c.type;
        for (const char* f : c.fields)
            EXPECT_NE(t->field(f), nullptr) << c.type << "." << f;
        for (const char* m : c.methods)
            EXPECT_NE(t->method(m), nullptr) << c.type << "." << m;
    }
    // Class-wide state is not per object.
    EXPECT_EQ(host::TypeRegistry::instance().find("HeliWing")->field("wingsSpeed"), nullptr);
    // The result of find is used without a null check. That works because both types have a row in
    // the table, and the loop would have ended the test if either were unregistered.
    EXPECT_EQ(host::TypeRegistry::instance().find("helidestoryscript")->field("isterrainhit"), nullptr);
}

TEST_F(AirTest, ASceneFileSetsTheFieldsAndReferences) {
    // References are written as object names, and the type of the receiving field decides what
    // they resolve to. "Goal" becomes a transform in "player" but the object itself in "topfan",
    // and "Troop" in "ArrivingScript" becomes the HeliAI component on that object. "Troop" also
    // holds the director, so one of its references points back at its own object.
    const char* scene = R"({"objects": [
        {"name": "Goal"}, {"name": "Aim"}, {"name": "Muzzle"},
        {"name": "Rider", "components": [{"type": "HeliSoldierAI", "enabled": false, "attackDist": 3.5,
            "localSpeed": 2, "jump": false, "player": "Goal", "checkHitByEnemy": "Aim", "posGo": "Muzzle"}]},
        {"name": "Spawner", "components": [{"type": "HeliEnemyInstantiate", "enabled": false}]},
        {"name": "Troop", "components": [
            {"type": "HeliAI", "enabled": false, "verticalDistance": 12, "maxMovementSpeed": 30, "target": "Goal"},
            {"type": "HeliScriptInvoke", "ArrivingScript": "Troop", "heliSittingEnemyScriptOn": "Rider",
             "heliEnemyInstantiation": "Spawner"}]},
        {"name": "Rotor", "components": [{"type": "Main wing", "topfan": "Goal"},
            {"type": "HeliBackWingSpin", "wingsSpeed": 250, "backFan": "Aim"}]},
        {"name": "Orbit", "components": [{"type": "HeliRotation", "position": [1, 2, 3]}]},
        {"name": "Dropper", "components": [{"type": "helienemyscriptt1", "attackDist": 80, "buildings4_1": "Goal"}]}
    ]})";
    host::ContentDiagnostics diag;
    ASSERT_TRUE(host::loadSceneJson(world, nlohmann::json::parse(scene), "air scene", diag));
    // Checked apart from the return value, so a scene that loads but leaves a complaint in the
    // diagnostics still fails.
    EXPECT_TRUE(diag.ok());
    host::GameObject* goal = world.find("Goal");

    auto* rider = world.find("Rider")->GetComponent<game::HeliSoldierAI>().get();
    ASSERT_NE(rider, nullptr);
    EXPECT_FALSE(rider->enabled());
    EXPECT_FLOAT_EQ(rider->attackDist, 3.5f);
    EXPECT_FLOAT_EQ(rider->localSpeed, 2);
    EXPECT_FALSE(rider->jump);
    // References are compared by address, which proves the field points at the object in this
    // world and not merely at one with equal values.
    EXPECT_EQ(rider->player.get(), &goal->transform());
    EXPECT_EQ(rider->posGo.get(), &world.find("Muzzle")->transform());
    EXPECT_FLOAT_EQ(rider->runDistance, 0.1f); // defaults where the scene sets nothing

    auto* arriving = world.find("Troop")->GetComponent<game::HeliAI>().get();
    EXPECT_FLOAT_EQ(arriving->verticalDistance, 12);
    EXPECT_FLOAT_EQ(arriving->maxMovementSpeed, 30);
    auto* director = world.find("Troop")->GetComponent<game::HeliScriptInvoke>().get();
    // The leg and the director sit on the same object, so this also covers a component reference
    // to a sibling.
    EXPECT_EQ(director->ArrivingScript.get(), arriving);
    EXPECT_EQ(director->heliSittingEnemyScriptOn.get(), rider);
    EXPECT_EQ(director->heliEnemyInstantiation.get(),
              world.find("Spawner")->GetComponent<game::HeliEnemyInstantiate>().get());

    EXPECT_EQ(world.find("Rotor")->GetComponent<game::MainWing>()->topfan.get(), goal);
    EXPECT_FLOAT_EQ(world.find("Rotor")->GetComponent<game::HeliBackWingSpin>()->wingsSpeed, 250);
    // A JSON array of three numbers fills a vector field in x, y, z order.
    EXPECT_EQ(world.find("Orbit")->GetComponent<game::HeliRotation>()->position, host::Vector3(1, 2, 3));
    auto* dropper = world.find("Dropper")->GetComponent<game::helienemyscriptt1>().get();
    EXPECT_EQ(dropper->attackDist, 80);
    EXPECT_EQ(dropper->buildings4_1.get(), &goal->transform());

    // The director enables its rider by reference once the jump-out order stands.
    frame();
    // The order is class-wide state, so setting it here reaches the director without the HeliAI in
    // this scene, which is disabled and would not raise it. The frame before it lets the
    // components get through their first update with no order standing.
    game::HeliAI::heliEnemiesJumpOut = true;
    // The scene wires just the sitting rider. The three standing rider fields are left unset, so
    // this frame also shows that the director copes with missing riders.
    frame();
    EXPECT_TRUE(rider->enabled());
}

// No frame runs here, so the values read are those the components have right after being added. A
// scene that leaves a field out gets these numbers, so changing a default changes existing
// content.
TEST_F(AirTest, DefaultsOfTheTuningValues) {
    host::GameObject& go = makeAt("Defaults", {});
    EXPECT_FLOAT_EQ(go.AddComponent<game::HeliMainWing>().wingsSpeed, 1000);
    EXPECT_FLOAT_EQ(go.AddComponent<game::HeliBackWingSpin>().wingsSpeed, 1000);
    EXPECT_FLOAT_EQ(go.AddComponent<game::HeliWing1>().wingsSpeed, 20);
    EXPECT_EQ(go.AddComponent<game::helienemyscriptt1>().attackDist, 50);
    auto& soldier = go.AddComponent<game::HeliSoldierAI>();
    EXPECT_FLOAT_EQ(soldier.attackDist, 1.7f);
    EXPECT_FLOAT_EQ(soldier.localSpeed, 0.8f);
    EXPECT_TRUE(soldier.jump);
    // Read through the class and not through the soldier above, since this flag is shared by all
    // soldiers.
    EXPECT_TRUE(game::HeliSoldierAI::sixtime);
    EXPECT_FLOAT_EQ(go.AddComponent<game::helidestoryscript>().timeOut, 10000);
    EXPECT_FLOAT_EQ(game::helidestoryscript::crashHeight, -85.80334f);
}

} // namespace
