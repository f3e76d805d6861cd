// GameObject::Find and FindWithTag go through an index kept by the World. These cases change
// names, tags, activity and lifetimes after a first look-up has filled the index, and check the
// answer against a plain scan of the objects in creation order, and against the expected object.
#include <functional>

#include "tests/host/core/core_fixture.h"

namespace coretest {
namespace {

// Five objects made in this order: s0 "soldier", c1 "crate", s2 "soldier", c3 "crate", t4 "tower";
// the soldiers are tagged "Enemy".
struct Scene {
    // These are plain pointers that own nothing, kept in creation order so that a position here is
    // also the rank a look-up should respect. A case that makes another object must append it, or
    // its expected index has nothing to refer to.
    std::vector<host::GameObject*> made;
    // The range check in at() turns a wrong index in a case into an exception instead of a stray
    // pointer.
    host::GameObject& operator[](size_t i) const { return *made.at(i); }
};

// One row of the table: what to look up, how to disturb the scene after the first look-up, and
// which object should then be the answer. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct FindCase {
    const char* name;
    const char* key;
    bool byTag;
    std::function<void(Scene&, host::World&)> change; // after the first look-up
    int expected;                                     // index in Scene::made, or -1 for none
    int expectedAll = -1; // FindGameObjectsWithTag count, checked for tag cases when >= 0
};

// Every object in creation order; a "root/child" path looks under roots of the first name.
host::GameObject* plainScan(host::World& world, std::string_view key, bool byTag) {
    // A tag is compared whole even if it contains a slash. With npos the substr below keeps the
    // entire key, while "tower/gun" gives "tower" as the first part.
    const auto slash = byTag ? std::string_view::npos : key.find('/');
    const std::string_view first = key.substr(0, slash);
    host::GameObject* found = nullptr;
    world.forEachObject([&](host::GameObject& go) {
        // The visit cannot be stopped early, so once something is found the remaining objects are
        // passed over. That is what makes the oldest match win.
        if (found || !go.activeInHierarchy() || (byTag ? go.tag : go.name) != first) return;
        if (slash == std::string_view::npos) {
            found = &go;
        } else if (!go.transform().parent()) {
            // For "tower/gun" this hands "gun" to the root's transform. If a root of the right
            // name lacks the rest of the path, found stays null and later roots still get their
            // turn.
            host::Transform* t = go.transform().Find(key.substr(slash + 1));
            // Transform::Find also returns inactive children, so the end of the path needs its own
            // activity check.
            if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
        }
    });
    return found;
}

// Runs the one test body below once for each FindCase in the table.
class FindIndex : public CoreTest, public ::testing::WithParamInterface<FindCase> {};

// Builds the scene, looks once, applies the case's change and looks again. The second answer has
// to reflect the change although the same key has been asked for before.
TEST_P(FindIndex, AnswersAsAScanInCreationOrderWould) {
    const FindCase& c = GetParam();
    Scene scene;
    for (const char* n : {"soldier", "crate", "soldier", "crate", "tower"}) {
        auto& go = host::GameObject::Create(n);
        // The tag is assigned directly to the field after creation, so a tag look-up must notice a
        // plain write to it, just as the cases below write to name.
        if (std::string_view(n) == "soldier") go.tag = "Enemy";
        scene.made.push_back(&go);
    }
    auto look = [&] {
        return c.byTag ? host::GameObject::FindWithTag(c.key).get() : host::GameObject::Find(c.key).get();
    };
    look(); // fills the index for the key before anything changes
    c.change(scene, world);
    host::GameObject* got = look();
    // Two checks with different strengths: the scan recomputes the rule from the current state,
    // and the fixed index catches a mistake that the scan and the index might share.
    EXPECT_EQ(got, plainScan(world, c.key, c.byTag));
    // The scene is subscripted only for a non-negative index, and only after the change has run,
    // so index 5 is valid in the case that appends a sixth object.
    EXPECT_EQ(got, c.expected < 0 ? nullptr : &scene[size_t(c.expected)]);
    if (c.byTag && c.expectedAll >= 0) {
        EXPECT_EQ(int(host::GameObject::FindGameObjectsWithTag(c.key).size()), c.expectedAll);
    }
}

// Each change aims at one way a remembered answer can go stale: a name or tag lost, one gained by
// an older object, activity lost directly or through a parent, and destruction. The soldiers sit
// at 0 and 2, so most losses by s0 should move the answer to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindIndex,
    ::testing::Values(FindCase{"first_of_two", "soldier", false, [](Scene&, host::World&) {}, 0},
                      FindCase{"absent_name", "medic", false, [](Scene&, host::World&) {}, -1},
                      FindCase{"renamed_away", "soldier", false,
                               [](Scene& s, host::World&) { s[0].name = "corpse"; }, 2},
                      FindCase{"older_object_renamed_onto_the_name_comes_first", "crate", false,
                               [](Scene& s, host::World&) { s[0].name = "crate"; }, 0},
                      FindCase{"first_deactivated", "soldier", false,
                               [](Scene& s, host::World&) { s[0].SetActive(false); }, 2},
                      FindCase{"child_of_an_inactive_parent", "soldier", false,
                               [](Scene& s, host::World&) {
                                   // The soldier itself stays active; it drops out only because
                                   // its new parent, the crate at index 1, is switched off.
                                   s[0].transform().SetParent(&s[1].transform());
                                   s[1].SetActive(false);
                               },
                               2},
                      FindCase{"destroyed_at_the_end_of_the_frame", "soldier", false,
                               [](Scene& s, host::World& w) {
                                   // Destroy takes effect at the end of the frame, so a frame has
                                   // to run before the second look-up. After it the scene still
                                   // holds the old pointer to s0, which must not be dereferenced;
                                   // the expected answer is index 2.
                                   host::Destroy(&s[0]);
                                   w.frame(0.02);
                               },
                               2},
                      FindCase{"a_path_from_a_root", "tower/gun", false,
                               [](Scene& s, host::World&) {
                                   // The gun is the sixth object made, hence the expected index 5.
                                   // It is found through its root, the tower at index 4.
                                   auto& gun = host::GameObject::Create("gun");
                                   gun.transform().SetParent(&s[4].transform());
                                   s.made.push_back(&gun);
                               },
                               5},
                      FindCase{"tag_first", "Enemy", true, [](Scene&, host::World&) {}, 0, 2},
                      FindCase{"tag_changed_away", "Enemy", true,
                               [](Scene& s, host::World&) { s[0].tag = "Untagged"; }, 2, 1},
                      FindCase{"tag_given_to_an_older_object", "Enemy", true,
                               [](Scene& s, host::World&) {
                                   // With s0 untagged, the tagged objects are c1 and s2. The crate
                                   // was created before the second soldier, so it comes first
                                   // although it got the tag last, and the count is still 2.
                                   s[0].tag = "Untagged";
                                   s[1].tag = "Enemy";
                               },
                               1, 2},
                      FindCase{"renamed_with_plus_equals", "crate(Clone)", false,
                               [](Scene& s, host::World&) { s[3].name += "(Clone)"; }, 3},
                      FindCase{"many_other_names_looked_up_in_between", "soldier", false,
                               [](Scene& s, host::World&) {
                                   // Puts 5000 distinct absent names between the two look-ups of
                                   // "soldier". However the index copes with so many keys, the
                                   // rename that follows must still be seen.
                                   for (int i = 0; i < 5000; ++i)
                                       host::GameObject::Find("nobody " + std::to_string(i));
                                   s[0].name = "corpse";
                               },
                               2}),
    [](const auto& info) { return std::string(info.param.name); });

// A look-up that found nothing must not fix that answer: the name is asked for before any object
// has it, and the tag before any object carries it.
TEST_F(CoreTest, AnAbsentNameLookedUpIsFoundOnceAnObjectTakesIt) {
    EXPECT_FALSE(host::GameObject::Find("medic"));
    auto& medic = host::GameObject::Create("medic");
    EXPECT_EQ(host::GameObject::Find("medic").get(), &medic);
    auto& other = host::GameObject::Create("orderly");
    EXPECT_FALSE(host::GameObject::FindWithTag("Medic"));
    // The object exists before the failed tag look-up, so here only the write to its tag can
    // change the answer, not a creation.
    other.tag = "Medic";
    EXPECT_EQ(host::GameObject::FindWithTag("Medic").get(), &other);
}

// The first look-up succeeds, so turning the object into a template has to withdraw an answer that
// was already given, by name and by tag.
TEST_F(CoreTest, TemplatesAreNeverFoundButTheirCopiesAre) {
    auto& original = host::GameObject::Create("Turret");
    original.tag = "Gun";
    EXPECT_EQ(host::GameObject::Find("Turret").get(), &original);
    world.makeTemplate(original);
    EXPECT_FALSE(host::GameObject::Find("Turret"));
    EXPECT_FALSE(host::GameObject::FindWithTag("Gun"));
    // The copy is an ordinary object: its name gains "(Clone)" while its tag stays "Gun", so one
    // is looked up under a new key and the other under the old one.
    auto copy = host::Instantiate(host::Ref<host::GameObject>(&original));
    EXPECT_EQ(host::GameObject::Find("Turret(Clone)").get(), copy.get());
    EXPECT_EQ(host::GameObject::FindWithTag("Gun").get(), copy.get());
}

} // namespace
} // namespace coretest
