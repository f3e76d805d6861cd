// Every behaviour of the folder is found by its class name and takes its public fields from
// a scene file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "controls/fps_display.h"
#include "geometry/geometry_types.h"
#include "geometry/idle_behaviours.h"
#include "geometry/road.h"
#include "geometry/rotate_nali.h"
#include "geometry/runtimechild.h"
#include "geometry/sky_switcher.h"
#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/render/render_install.h"
#include "host/scene/scene_loader.h"

namespace {

using host::Vector2;
using host::Vector3;

// Registration goes into the one registry shared by the process, and the lookups use the same
// strings that scene files write as "type". Renaming a class in the registry therefore breaks
// content, which this test catches.
TEST(GeometryTypes, RegisteredUnderTheirClassNames) {
    game::registerGeometryTypes(host::TypeRegistry::instance());
    for (const char* name : {"Road", "Gui", "runtimechild", "RotateNali", "move", "gnralStatic",
                             "CamerasManagement", "NewBehaviourScript", "helienemyscriptttt", "FPS"}) {
        const host::TypeInfo* type = host::TypeRegistry::instance().find(name);
        // A missing type ends the test here, before the pointer is used. The two method lookups
        // after the loop rely on that, as they dereference the result of find directly.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->isBehaviour) << name;
    }
    // Methods are looked up by text too, and a null result means the name was not registered.
    EXPECT_NE(host::TypeRegistry::instance().find("Road")->method("Refresh"), nullptr);
    EXPECT_NE(host::TypeRegistry::instance().find("runtimechild")->method("parent"), nullptr);
}

// One object carries all ten behaviours, and the values are read back straight after loading, with
// no frame run in between. A width of 3 and an offset of 0.5 differ from the 1 and 0.1 that an
// untouched Road uses, so a field that was skipped would show.
TEST(GeometryTypes, PublicFieldsAreReadFromAScene) {
    host::World world;
    // Both registrations come before the load because the scene names Camera as well as the
    // geometry behaviours.
    host::registerRenderTypes();
    game::registerGeometryTypes(host::TypeRegistry::instance());
    const auto scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Player"},
        {"name": "Eye", "components": [{"type": "Camera"}]},
        {"name": "Utilities", "components": [
            {"type": "Road", "points": [[1, 2, 3], [4, 5, 6]], "connectEnds": true, "roadWidth": 3,
             "groundOffset": 0.5, "theta": [0.25], "swapUV": true, "flipU": false, "flipV": false,
             "uvScale": [2, 3], "uvOffset": [0.5, 0.25], "mat": "grass", "refreshOnStart": false},
            {"type": "Gui", "mats": ["grass", "crate"], "models": ["Player"]},
            {"type": "runtimechild", "player": "Player"},
            {"type": "RotateNali", "speed": 12, "reverse": true},
            {"type": "move"},
            {"type": "gnralStatic"},
            {"type": "CamerasManagement", "cameras": ["Eye"]},
            {"type": "NewBehaviourScript"},
            {"type": "helienemyscriptttt"},
            {"type": "FPS", "startRect": [20, 30, 100, 40], "updateColor": false, "allowDrag": false,
             "frequency": 0.25, "nbDecimal": 2}]}]})");
    host::ContentDiagnostics diag;
    ASSERT_TRUE(host::loadSceneJson(world, scene, "utilities scene", diag));
    // The recorded errors are checked apart from the return value, so a field that was reported
    // but did not stop the load still fails the test, with its path.
    for (const auto& e : diag.errors())
        ADD_FAILURE() << e.path << ": " << e.message;
    auto go = host::GameObject::Find("Utilities");
    ASSERT_TRUE(go);
    auto player = host::GameObject::Find("Player");

    auto road = go->GetComponent<game::Road>();
    ASSERT_TRUE(road);
    EXPECT_EQ(road->points, (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_TRUE(road->connectEnds);
    EXPECT_EQ(road->roadWidth, 3);
    EXPECT_EQ(road->groundOffset, 0.5f);
    // Refresh gives theta one entry per segment, and two points with connectEnds make two
    // segments. The single 0.25 still being here shows that no build ran over the loaded value.
    EXPECT_EQ(road->theta, std::vector<float>{0.25f});
    EXPECT_TRUE(road->swapUV);
    EXPECT_FALSE(road->flipU);
    EXPECT_FALSE(road->flipV);
    EXPECT_EQ(road->uvScale, Vector2(2, 3));
    EXPECT_EQ(road->uvOffset, Vector2(0.5f, 0.25f));
    ASSERT_TRUE(road->mat);
    // The scene gives only a material name; the field ends up pointing to a material object that
    // carries it.
    EXPECT_EQ(road->mat->name, "grass");
    EXPECT_FALSE(road->refreshOnStart);

    auto sky = go->GetComponent<game::Gui>();
    ASSERT_TRUE(sky);
    ASSERT_EQ(sky->mats.size(), 2u);
    EXPECT_EQ(sky->mats[1]->name, "crate");
    ASSERT_EQ(sky->models.size(), 1u);
    // Pointers are compared, not names: the reference must lead to the very object in the world.
    EXPECT_EQ(sky->models[0].get(), player.get());

    EXPECT_EQ(go->GetComponent<game::runtimechild>()->player.get(), player.get());
    EXPECT_EQ(go->GetComponent<game::RotateNali>()->speed, 12);
    EXPECT_TRUE(go->GetComponent<game::RotateNali>()->reverse);
    auto cameras = go->GetComponent<game::CamerasManagement>();
    ASSERT_EQ(cameras->cameras.size(), 1u);
    // The scene writes the name of an object, but the list holds a component on it, so the way
    // back goes through gameObject().
    EXPECT_EQ(cameras->cameras[0]->gameObject().name, "Eye");

    auto fps = go->GetComponent<game::FPS>();
    ASSERT_TRUE(fps);
    EXPECT_EQ(fps->startRect, host::Rect(20, 30, 100, 40));
    EXPECT_FALSE(fps->updateColor);
    EXPECT_FALSE(fps->allowDrag);
    EXPECT_EQ(fps->frequency, 0.25f);
    EXPECT_EQ(fps->nbDecimal, 2);
}

} // namespace
