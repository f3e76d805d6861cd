// The mission behaviours as content sees them: registered under their class names, their
// public fields read from a scene file, their scheduled calls reachable by name.
#include "controls/camera_rotation.h"
#include "host/scene/scene_loader.h"
#include "mission/bullet.h"
#include "mission_fixture.h"

namespace missiontest {
namespace {

// Each test reaches the behaviours by a different route: the type registry by name, a scene parsed
// from JSON, and components added directly in code. A renamed class, method or field breaks
// content that still uses the old string, and these checks are what notice it.
class Registration : public MissionFixture {};

TEST_F(Registration, TypesAreKnownByTheirClassNames) {
    for (const char* name : {"GameManager", "bullet", "RocketCollision", "HeliWing", "helidestoryscript",
                             "MouseLock", "CameraRotation", "Headbobber"})
        EXPECT_NE(TypeRegistry::instance().find(name), nullptr) << name;
}

// The strings must match the registered names letter for letter, unusual spellings such as
// SmokeEffct and stopp included.
TEST_F(Registration, ScheduledCallsAreReachableByName) {
    const TypeInfo* type = TypeRegistry::instance().find("GameManager");
    // This one is an ASSERT because the loop below dereferences type; the checks inside the loop
    // are EXPECTs, so one run reports every missing method.
    ASSERT_NE(type, nullptr);
    for (const char* method :
         {"HeliSoundOn", "Enemysound", "texting1", "Explosion", "stopp", "muzzle_start", "muzzle_stop",
          "SmokeEffct", "HitFire", "PlayFirstVoiceSound", "PlaySixthVoiceSound"})
        EXPECT_NE(type->method(method), nullptr) << method;
}

TEST_F(Registration, SceneFileSetsThePublicFields) {
    // References are written as object names. Shell's bullet field names the very object that
    // carries the component, so a self-reference has to resolve too.
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Gun", "components": [{"type": "Animation"}]},
        {"name": "Flash", "components": [{"type": "MeshRenderer"}]},
        {"name": "Heli"}, {"name": "End", "position": [0, 0, 500]},
        {"name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera"},
            {"type": "GameManager", "GunMachine": "Gun", "muzzleFlash_1": "Flash", "heliplayerobj": "Heli",
             "endpointobj": "End", "attackDistnew": 35, "y": 2, "INITIAL_HEALTH": 900, "bestScore": 15,
             "Style_a": {"fontSize": 12}},
            {"type": "MouseLock", "axes": "MouseX", "minimumY": -5, "maximumY": 8},
            {"type": "CameraRotation", "target": "Heli", "distanceMin": 20, "yMaxLimit": 45}]},
        {"name": "Shell", "components": [{"type": "bullet", "bullet": "Shell", "drums2": "Heli"},
                                         {"type": "RocketCollision"}]}
    ]})");
    ContentDiagnostics diag;
    diag.setLogging(false);
    ASSERT_TRUE(loadSceneJson(world, scene, "registration scene", diag));
    // Each collected error becomes its own failure with its path, so a field that did not load is
    // named even though logging is off.
    for (const auto& e : diag.errors())
        ADD_FAILURE() << e.path << ": " << e.message;
    auto camera = GameObject::Find("Main Camera");
    ASSERT_TRUE(camera);
    auto gm = camera->GetComponent<GameManager>();
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->GunMachine.get(), GameObject::Find("Gun").get());
    EXPECT_TRUE(gm->muzzleFlash_1);
    EXPECT_EQ(gm->attackDistnew, 35);
    EXPECT_EQ(gm->y, 2);
    EXPECT_EQ(gm->INITIAL_HEALTH, 900);
    EXPECT_EQ(gm->bestScore, 15);
    EXPECT_EQ(gm->Style_a.fontSize, 12);
    auto look = camera->GetComponent<game::MouseLock>();
    // The scene gives the axes as text, and the loader has to turn it into the enumerator of that
    // name.
    EXPECT_EQ(look->axes, game::MouseLock::RotationAxes::MouseX);
    EXPECT_EQ(look->maximumY, 8);
    auto orbit = camera->GetComponent<game::CameraRotation>();
    EXPECT_EQ(orbit->distanceMin, 20);
    EXPECT_EQ(orbit->yMaxLimit, 45);
    EXPECT_TRUE(orbit->target);
    auto shell = GameObject::Find("Shell")->GetComponent<game::bullet>();
    // The scene key is "bullet" while the member is bullet_. The same kind of name string yields a
    // transform here and the object itself for drums2 below.
    EXPECT_EQ(shell->bullet_.get(), &GameObject::Find("Shell")->transform());
    EXPECT_EQ(shell->drums2.get(), GameObject::Find("Heli").get());
}

TEST_F(Registration, AMissionWithoutItsSceneObjectsLogsAndGoesOn) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
    auto& gm = camera.AddComponent<GameManager>();
    frame(3);
    // Two calls with no frame between them count as one shot, so playerGunBurst is 1; after the
    // next frame() a third call makes it 2.
    gm.BulletFire();
    gm.BulletFire(); // no gun: still paced to one shot per frame
    EXPECT_EQ(gm.playerGunBurst, 1);
    frame();
    gm.BulletFire();
    EXPECT_EQ(gm.playerGunBurst, 2);
    int lines = 0;
    // The || adds 0 or 1 per line, so a line holding both texts counts once. Four frames have run
    // by now, and a message repeated each frame would push the sum past 2.
    for (const auto& l : log::captured())
        lines += l.text.find("'Player'") != std::string::npos ||
                 l.text.find("Enemybulletsound") != std::string::npos;
    EXPECT_EQ(lines, 2) << "one line each, not one per frame";
}

} // namespace
} // namespace missiontest
