// Switching a hierarchy on walks it from the top; the callbacks it runs may move, make or switch
// off objects of the same hierarchy while the walk is under way.
#include "tests/host/core/core_fixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAreArray;

// Runs the case's change from OnEnable, once, on the object named "a".
class Mover : public host::Behaviour {
public:
    static constexpr const char* typeName = "Mover";
    static void Reflect(host::TypeBuilder<Mover>&) {}
    static inline std::function<void()> change;
    void OnEnable() override {
        note(gameObject().name + ".OnEnable");
        // The change is taken out before it runs, so an OnEnable that it triggers itself cannot
        // run it again.
        if (gameObject().name == "a" && change) std::exchange(change, nullptr)();
    }
};

struct WalkCase {
    const char* name;
    // What a's OnEnable does to the hierarchy root > {a, b > {g}, c} and a switched-off "away".
    std::function<void(host::Transform& root, host::Transform& away)> change;
    // Compared in full, so a missing, repeated or misplaced call fails the case.
    std::vector<std::string> enabled; // OnEnable calls, in order
    bool cOn, gOn;                    // c and g active in the hierarchy afterwards
};

class ActivationWalk : public CoreTest, public ::testing::WithParamInterface<WalkCase> {};

// The parent is set before Mover is added. Under a switched-off parent nothing is journalled until
// the walk arrives, while under an active one OnEnable runs inside this call, which is why n
// appears straight after a in the last case.
host::GameObject& child(const char* name, host::Transform& parent) {
    auto& go = host::GameObject::Create(name);
    go.transform().SetParent(&parent);
    go.AddComponent<Mover>();
    return go;
}

TEST_P(ActivationWalk, WakesEachObjectOnceWhereItEndsUp) {
    host::TypeRegistry::instance().add<Mover>();
    auto& root = host::GameObject::Create("root");
    auto& away = host::GameObject::Create("away");
    away.SetActive(false);
    // Root goes off before it has children, so building the tree wakes nothing and
    // root.SetActive(true) below starts the walk.
    root.SetActive(false);
    child("a", root.transform());
    auto& b = child("b", root.transform());
    auto& g = child("g", b.transform());
    auto& c = child("c", root.transform());
    journal().clear();
    // The lambda refers to locals of this test but is stored in a static, so it is reset below in
    // case a did not take it.
    Mover::change = [&] { GetParam().change(root.transform(), away.transform()); };
    root.SetActive(true);
    Mover::change = nullptr;
    EXPECT_THAT(journal(), ElementsAreArray(GetParam().enabled));
    EXPECT_EQ(c.activeInHierarchy(), GetParam().cOn);
    EXPECT_EQ(g.activeInHierarchy(), GetParam().gOn);
}

// Find's result is dereferenced unchecked, so the path must name an object that is still there.
host::Transform& named(host::Transform& root, const char* path) { return *root.Find(path); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationWalk,
    ::testing::Values(WalkCase{"Untouched",
                               [](host::Transform&, host::Transform&) {},
                               {"a.OnEnable", "b.OnEnable", "g.OnEnable", "c.OnEnable"},
                               true,
                               true},
                      WalkCase{"LaterSiblingMovedUnderTheObject",
                               [](host::Transform& root, host::Transform&) {
                                   // c wakes as a child of a, ahead of b, and must not wake again
                                   // when the walk returns to root's children.
                                   named(root, "c").SetParent(&named(root, "a"));
                               },
                               {"a.OnEnable", "c.OnEnable", "b.OnEnable", "g.OnEnable"},
                               true,
                               true},
                      WalkCase{"LaterSiblingMovedUnderASwitchedOffRoot",
                               [](host::Transform& root, host::Transform& away) {
                                   // away is off, so c becomes inactive before the walk gets to it
                                   // and must be left out, although it was root's child when the
                                   // walk began.
                                   named(root, "c").SetParent(&away);
                               },
                               {"a.OnEnable", "b.OnEnable", "g.OnEnable"},
                               false,
                               true},
                      WalkCase{"LaterSiblingSwitchedOff",
                               [](host::Transform& root, host::Transform&) {
                                   // Switching b off takes g with it: neither wakes, and the walk
                                   // goes on to c.
                                   named(root, "b").gameObject().SetActive(false);
                               },
                               {"a.OnEnable", "c.OnEnable"},
                               true,
                               false},
                      WalkCase{"NewChildMadeUnderTheRoot",
                               [](host::Transform& root, host::Transform&) { child("n", root); },
                               {"a.OnEnable", "n.OnEnable", "b.OnEnable", "g.OnEnable", "c.OnEnable"},
                               true,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace coretest
