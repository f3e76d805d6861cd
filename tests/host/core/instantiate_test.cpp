/*
 * Checks what host::Instantiate copies, how it rewires references and when the copy comes to life.
 * A small hierarchy is built in which a component refers both to parts beneath it and to an object
 * outside; the tests copy it and compare the references of copy and original. Fields listed in
 * Reflect carry over to the copy, and the rest restart from their defaults. The other cases cover
 * callback timing, templates as originals and a destroyed original.
 */
#include "tests/host/core/core_fixture.h"

namespace coretest {
namespace {

// A turret aims its gun at a target; both references are registered fields.
class Turret : public host::Behaviour {
public:
    static constexpr const char* typeName = "Turret";
    // This list decides what a copy receives. shotsFired is left out on purpose so that a test can
    // see it reset; adding it here would break that check.
    static void Reflect(host::TypeBuilder<Turret>& t) {
        t.field("gun", &Turret::gun);
        t.field("target", &Turret::target);
        t.field("muzzle", &Turret::muzzle);
        t.field("rounds", &Turret::rounds);
        t.field("waypoints", &Turret::waypoints);
    }
    host::Ref<host::GameObject> gun;
    host::Ref<host::GameObject> target;
    host::Ref<host::Transform> muzzle;
    // The default differs from the 3 set by the fixture, so a copy with 3 rounds proves that the
    // value was carried over.
    int rounds = 10;
    std::vector<host::Ref<host::Transform>> waypoints;
    int shotsFired = 0; // working state, not registered
};

class Instantiate : public CoreTest {
protected:
    // The objects already exist here, because the member initialisers below run before this body.
    // The type is registered before the component is added, and the parenting gives base, then
    // gun, then muzzle, with enemy left outside.
    Instantiate() {
        host::TypeRegistry::instance().add<Turret>();
        gun.transform().SetParent(&base.transform());
        muzzle.transform().SetParent(&gun.transform());
        turret = &base.AddComponent<Turret>();
        turret->gun = host::Ref<host::GameObject>(&gun);
        turret->muzzle = host::Ref<host::Transform>(&muzzle.transform());
        turret->target = host::Ref<host::GameObject>(&enemy);
        // One entry lies inside the hierarchy and one outside, so the vector checks element by
        // element both the rewired and the shared kind of reference.
        turret->waypoints = {host::Ref<host::Transform>(&muzzle.transform()),
                             host::Ref<host::Transform>(&enemy.transform())};
        turret->rounds = 3;
        turret->shotsFired = 7;
    }
    host::GameObject& base = host::GameObject::Create("Turret");
    host::GameObject& gun = host::GameObject::Create("Gun");
    host::GameObject& muzzle = host::GameObject::Create("Muzzle");
    host::GameObject& enemy = host::GameObject::Create("Enemy");
    Turret* turret = nullptr;
};

// Two copies of one original show that each gets its own gun, not just one that differs from the
// original's.
TEST_F(Instantiate, EachCopyPointsAtItsOwnPartsAndSharesOutsideReferences) {
    auto one = host::Instantiate(host::Ref<host::GameObject>(&base), {1, 0, 0}, host::Quaternion::identity());
    auto two = host::Instantiate(host::Ref<host::GameObject>(&base), {2, 0, 0}, host::Quaternion::identity());
    for (auto* copy : {one.get(), two.get()}) {
        auto t = copy->GetComponent<Turret>();
        ASSERT_TRUE(t);
        EXPECT_EQ(copy->name, "Turret(Clone)");
        EXPECT_EQ(t->gun->transform().parent(), &copy->transform());
        EXPECT_EQ(t->muzzle->parent(), &t->gun->transform());
        EXPECT_EQ(t->target.get(), &enemy); // outside the copied hierarchy: unchanged
        ASSERT_EQ(t->waypoints.size(), 2u);
        // Both fields referred to the same muzzle in the original, so in the copy they must still
        // agree with each other.
        EXPECT_EQ(t->waypoints[0].get(), t->muzzle.get());
        EXPECT_EQ(t->waypoints[1].get(), &enemy.transform());
        EXPECT_EQ(t->rounds, 3);
        EXPECT_EQ(t->shotsFired, 0); // working fields start from their defaults
    }
    EXPECT_NE(one->GetComponent<Turret>()->gun.get(), two->GetComponent<Turret>()->gun.get());
    EXPECT_EQ(one->transform().position(), host::Vector3(1, 0, 0));
    EXPECT_EQ(turret->gun.get(), &gun); // the original is untouched
}

// The original runs a frame first and thus uses up its Start. After that, a Start line can come
// only from the copy.
TEST_F(Instantiate, CopyIsAwakeAtOnceAndStartsBeforeItsFirstUpdate) {
    base.AddComponent<Recorder>().label = "original";
    step();
    journal().clear();
    auto copy = host::Instantiate(host::Ref<host::GameObject>(&base));
    ASSERT_TRUE(copy);
    // The copy logs Awake under the label "original", so its registered fields were filled in
    // before Awake ran.
    EXPECT_EQ(linesOf("original"), (std::vector<std::string>{"original.Awake", "original.OnEnable"}));
    journal().clear();
    step();
    auto lines = linesOf("original");
    // Both the original and the copy are labelled "original"; the copy's Start comes first.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "original.Start");
}

// Clearing the journal after makeTemplate removes the lines from adding the Recorder, so the empty
// journal speaks for the frame alone. The copy is active and can be found although its original
// cannot.
TEST_F(Instantiate, TemplateOriginalIsNeverFoundNorUpdated) {
    base.AddComponent<Recorder>();
    world.makeTemplate(base);
    journal().clear();
    step();
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(host::GameObject::Find("Turret"));
    auto copy = host::Instantiate(host::Ref<host::GameObject>(&base));
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(host::GameObject::Find("Turret(Clone)").get(), copy.get());
}

// The reference is taken while the object lives and empties when it is destroyed, so the call
// fails with an exception and does not return an empty copy.
TEST_F(Instantiate, DestroyedOriginalThrowsLikeAnyEmptyReference) {
    host::Ref<host::GameObject> original(&base);
    host::DestroyImmediate(original);
    EXPECT_THROW(host::Instantiate(original), host::MissingReference);
}

} // namespace
} // namespace coretest
