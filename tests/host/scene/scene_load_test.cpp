/*
 * Loads small JSON scenes, templates and game lists into the fixture's world and checks the result
 * through GameObject::Find and the components found there. The first two tests call loadSceneFile
 * directly and see the objects at once, with diag expected to stay ok. The last two install a
 * scene list and go through SceneManager, where a LoadScene takes effect only once world.frame has
 * run.
 */
#include "host/scene/scene_list.h"
#include "tests/host/scene/scene_fixture.h"

namespace scenetest {
namespace {

class SceneLoad : public ContentRoot {};

TEST_F(SceneLoad, BuildsObjectsFieldsAndReferencesBeforeAnyAwake) {
    // Guard comes first but refers to objects further down, by path ("Tower/Top") and by id
    // ("#second"). A loader that resolved references while building each object would not find
    // them yet.
    write("scenes/yard.json", R"({"objects": [
      {"name": "Guard", "tag": "Player", "layer": 9, "position": [1, 2, 3],
       "components": [{"type": "Soldier", "health": 70, "speed": 3.5, "alert": true, "callsign": "Hawk",
                       "mode": "Crawl", "aim": [0, 1, 0], "tint": [1, 0, 0, 0.5], "target": "Tower/Top",
                       "gun": "Guard/Rifle", "buddy": "#second", "route": ["Tower", "Tower/Top"],
                       "hitMask": [9, "Default"]}],
       "children": [{"name": "Rifle", "position": [0, 1, 0]}]},
      {"name": "Tower", "children": [{"name": "Top", "position": [0, 10, 0]}]},
      {"name": "Second", "id": "second", "components": [{"type": "Soldier"}, {"type": "Main wing", "rpm": 300}]}
    ]})");
    ASSERT_TRUE(host::loadSceneFile(world, host::sceneFilePath("yard"), diag));
    EXPECT_TRUE(diag.ok());
    auto guard = host::GameObject::Find("Guard");
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->tag, "Player");
    EXPECT_EQ(guard->layer, 9);
    EXPECT_EQ(guard->transform().position(), host::Vector3(1, 2, 3));
    auto s = guard->GetComponent<Soldier>();
    EXPECT_EQ(s->health, 70);
    EXPECT_FLOAT_EQ(s->speed, 3.5f);
    EXPECT_TRUE(s->alert);
    EXPECT_EQ(s->callsign, "Hawk");
    EXPECT_EQ(s->mode, Mode::Crawl);
    EXPECT_EQ(s->aim, host::Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(s->tint.a, 0.5f);
    EXPECT_EQ(s->target->name, "Top");
    EXPECT_EQ(&s->gun->gameObject(), host::GameObject::Find("Guard/Rifle").get());
    EXPECT_EQ(&s->buddy->gameObject(), host::GameObject::Find("Second").get());
    ASSERT_EQ(s->route.size(), 2u);
    // Tower has no position of its own, so Top's world position equals its local one.
    EXPECT_EQ(s->route[1]->position(), host::Vector3(0, 10, 0));
    // The mask mixes a layer number with a layer name: 9 gives bit 9 (512) and "Default" gives bit
    // 0 (1), 513 together.
    EXPECT_EQ(s->hitMask.value, (1u << 9) | 1u);
    EXPECT_TRUE(s->targetSetAtAwake);
    EXPECT_FLOAT_EQ(host::GameObject::Find("Second")->GetComponent<MainWing>()->rpm, 300);
}

TEST_F(SceneLoad, TemplateInstancesTakeOverridesAndTemplateReferences) {
    write("templates/trooper.json", R"({"name": "Trooper", "components": [{"type": "Soldier", "health": 50}],
      "children": [{"name": "Pack", "components": [{"type": "Soldier", "health": 5}]}]})");
    // The override names its object relative to the template's root ("Pack", not "Alpha/Pack") and
    // changes that one object only, so Alpha's root keeps 50.
    write("scenes/drop.json", R"({"objects": [
      {"template": "trooper", "name": "Alpha", "position": [5, 0, 0],
       "overrides": [{"object": "Pack", "type": "Soldier", "fields": {"health": 9}}]},
      {"template": "trooper", "name": "Bravo"},
      {"name": "Spawner", "components": [{"type": "Soldier", "spawn": {"template": "trooper"}}]}
    ]})");
    ASSERT_TRUE(host::loadSceneFile(world, host::sceneFilePath("drop"), diag));
    EXPECT_TRUE(diag.ok());
    auto alpha = host::GameObject::Find("Alpha");
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->GetComponent<Soldier>()->health, 50);
    EXPECT_EQ(host::GameObject::Find("Alpha/Pack")->GetComponent<Soldier>()->health, 9);
    // Bravo is built from the same template after Alpha, so a 5 here shows that Alpha's override
    // of 9 did not leak into the template.
    EXPECT_EQ(host::GameObject::Find("Bravo/Pack")->GetComponent<Soldier>()->health, 5);
    auto spawn = host::GameObject::Find("Spawner")->GetComponent<Soldier>()->spawn;
    ASSERT_TRUE(spawn);
    // The field refers to the template itself; a copy named after it exists only once Instantiate
    // is called.
    EXPECT_TRUE(spawn->isTemplate());
    auto copy = host::Instantiate(spawn);
    EXPECT_EQ(copy->name, "Trooper(Clone)");
}

TEST_F(SceneLoad, ScenesLoadByIndexAndByNameAfterTheFrame) {
    // Entries are paths below scenes/ without the extension, and their position is the build
    // index: menu is 0, missions/first is 1.
    write("games/war.json", R"({"title": "War", "scenes": ["menu", "missions/first"]})");
    write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
    write("scenes/missions/first.json", R"({"objects": [{"name": "Mission"}]})");
    auto list = host::loadSceneList("war", diag);
    ASSERT_TRUE(list);
    host::installSceneList(world, *list);
    host::SceneManager::LoadScene(0);
    // LoadScene only asks for the change; nothing is built until the next frame.
    EXPECT_FALSE(host::GameObject::Find("Menu"));
    world.frame(1.0 / 60);
    EXPECT_TRUE(host::GameObject::Find("Menu"));
    EXPECT_EQ(host::SceneManager::GetActiveScene().buildIndex, 0);
    // The last part of the path is enough to find "missions/first", and it is also the name the
    // active scene reports.
    host::SceneManager::LoadScene("first");
    world.frame(1.0 / 60);
    EXPECT_FALSE(host::GameObject::Find("Menu"));
    EXPECT_TRUE(host::GameObject::Find("Mission"));
    EXPECT_EQ(host::SceneManager::GetActiveScene().name, "first");
    EXPECT_EQ(host::SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(host::SceneManager::sceneCountInBuildSettings(), 2);
}

TEST_F(SceneLoad, UnknownSceneIndexKeepsTheCurrentScene) {
    write("games/war.json", R"({"title": "War", "scenes": ["menu"]})");
    write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
    host::installSceneList(world, *host::loadSceneList("war", diag));
    host::SceneManager::LoadScene(0);
    world.frame(1.0 / 60);
    // The list holds one scene, so 7 is out of range. The frame after it matters: without it a
    // wrongly accepted request would not have had its chance to remove Menu.
    host::SceneManager::LoadScene(7);
    world.frame(1.0 / 60);
    EXPECT_TRUE(host::GameObject::Find("Menu"));
    EXPECT_EQ(host::SceneManager::GetActiveScene().buildIndex, 0);
}

} // namespace
} // namespace scenetest
