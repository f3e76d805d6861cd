/*
 * Builds one scene twice, each time in a World of its own, simulates it for the same number of
 * frames and compares the final positions byte for byte. The run returns plain positions because
 * its objects do not outlive its World. Fixed start poses, a fixed noise seed and a fixed frame
 * time leave the simulation itself as the source of a difference.
 */
#include <cstring>

#include "tests/host/physics/physics_fixture.h"

namespace physicstest {
namespace {

class DeterminismTest : public PhysicsFixture {};

// A pile of bodies falling onto a terrain, with a controller walking through them.
std::vector<Vector3> run() {
    World w;
    GameObject& ground = GameObject::Create("ground");
    // Half the 40 m width and length, so the field is centred under the pile.
    ground.transform().setPosition({-20, -2, -20});
    auto& terrain = ground.AddComponent<TerrainCollider>();
    terrain.width = 40;
    terrain.length = 40;
    terrain.resolution = 17;
    terrain.noise.seed = 7;
    terrain.noise.amplitude = 3;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 30; ++i) {
        GameObject& go = GameObject::Create("body");
        // Rows of five, one metre higher per row. Body 7 starts at x = 0, y = 5, z = 0.7.
        go.transform().setPosition({float(i % 5) - 2, 4 + float(i / 5), float(i % 3) * 0.7f});
        go.transform().setRotation(Quaternion::Euler(float(i) * 11, float(i) * 7, 0));
        if (i % 2)
            go.AddComponent<BoxCollider>().setSize({0.6f, 0.4f, 0.8f});
        else
            go.AddComponent<SphereCollider>().setRadius(0.3f);
        go.AddComponent<Rigidbody>();
        objects.push_back(&go);
    }
    GameObject& player = GameObject::Create("player");
    player.transform().setPosition({-6, 4, 0});
    auto& cc = player.AddComponent<CharacterController>();
    cc.setCenter({0, 1, 0});
    for (int f = 0; f < 120; ++f) {
        // Two seconds at 3 m/s is at most 6 m, enough to bring the player from x = -6 towards the
        // pile.
        cc.SimpleMove({3, 0, 0});
        w.frame(1.0 / 60);
    }
    std::vector<Vector3> out;
    for (GameObject* go : objects)
        out.push_back(go->transform().position());
    // The player goes last, at index 30 after the 30 bodies.
    out.push_back(player.transform().position());
    return out;
}

TEST_F(DeterminismTest, TwoRunsEndInTheSamePositionsBitForBit) {
    std::vector<Vector3> a = run();
    std::vector<Vector3> b = run();
    ASSERT_EQ(a.size(), b.size());
    bool moved = false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Compares bytes because == would treat 0.0 and -0.0 as equal.
        EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(Vector3)), 0) << i;
        // Everything starts at y = 4 or higher, so a value below 3 proves the scene moved; two
        // frozen runs would also match.
        moved = moved || a[i].y < 3;
    }
    EXPECT_TRUE(moved); // the bodies did fall
}

} // namespace
} // namespace physicstest
