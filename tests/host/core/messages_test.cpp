/*
 * Checks messages sent to behaviours by method name, and the ways of finding objects by name, tag,
 * type or path. The message tests share a chain of three objects and start mostly from the middle
 * one, so that a message going down can be told from one going up. The journal then shows who
 * received it and in what order. The look-up tests need no shared scene; they vary activity,
 * parenting and lifetime to show that global look-ups skip inactive objects while a transform's
 * own Find does not.
 */
#include "tests/host/core/core_fixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// root -> mid -> leaf, each with a Recorder labelled by its name; mid also has a Quiet.
class Messages : public CoreTest {
protected:
    // The journal is cleared last because adding the recorders has already logged their Awake and
    // OnEnable lines, which would otherwise show up in the exact comparisons below.
    Messages() {
        for (auto* go : {&root, &mid, &leaf})
            go->AddComponent<Recorder>();
        mid.AddComponent<Quiet>();
        mid.transform().SetParent(&root.transform());
        leaf.transform().SetParent(&mid.transform());
        journal().clear();
    }
    host::GameObject& root = host::GameObject::Create("root");
    host::GameObject& mid = host::GameObject::Create("mid");
    host::GameObject& leaf = host::GameObject::Create("leaf");
};

// The object carries two behaviours that take "Ping". Quiet counts the call and writes no line, so
// its counter is the proof that the message went past the first receiver.
TEST_F(Messages, SendMessageReachesEveryBehaviourOfOneObject) {
    mid.SendMessage("Ping");
    EXPECT_THAT(journal(), ElementsAre("mid.Ping"));
    EXPECT_EQ(mid.GetComponent<Quiet>()->pings, 1);
}

// Both directions include the sender and start with it. Sent from mid, the first must not reach
// root and the second must not reach leaf.
TEST_F(Messages, BroadcastGoesDownAndUpwardsGoesUp) {
    mid.BroadcastMessage("Say", host::Value("down"));
    EXPECT_THAT(journal(), ElementsAre("mid.Say down", "leaf.Say down"));
    journal().clear();
    mid.SendMessageUpwards("Say", host::Value("up"));
    EXPECT_THAT(journal(), ElementsAre("mid.Say up", "root.Say up"));
}

TEST_F(Messages, BroadcastSkipsInactiveDescendants) {
    leaf.SetActive(false);
    // Deactivating the leaf logs its OnDisable, which is not part of what is tested here.
    journal().clear();
    root.BroadcastMessage("Ping");
    EXPECT_THAT(journal(), ElementsAre("root.Ping", "mid.Ping"));
}

// The same unknown name is sent twice, and only the call with RequireReceiver may add an error.
TEST_F(Messages, MissingReceiverIsAnErrorOnlyWhenRequired) {
    leaf.SendMessage("Nobody");
    EXPECT_TRUE(errors().empty());
    leaf.SendMessage("Nobody", {}, host::SendMessageOptions::RequireReceiver);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("Nobody"), std::string::npos);
}

// A vector does not fit the parameter of "Say", so the method is not entered: one error is logged
// and no line is written.
TEST_F(Messages, ArgumentOfTheWrongKindIsReportedNotCrashed) {
    mid.SendMessage("Say", host::Value(host::Vector3(1, 2, 3)));
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_TRUE(linesOf("mid.Say").empty());
}

class Find : public CoreTest {};

TEST_F(Find, SeesActiveObjectsOnlyInCreationOrder) {
    auto& a = host::GameObject::Create("soldier");
    auto& b = host::GameObject::Create("soldier");
    auto& c = host::GameObject::Create("soldier");
    for (auto* go : {&a, &b, &c})
        go->tag = "Enemy";
    // The oldest match is switched off, so the answer has to move on to b, and the list by tag
    // must hold b and c in that order.
    a.SetActive(false);
    EXPECT_EQ(host::GameObject::Find("soldier").get(), &b);
    EXPECT_EQ(host::GameObject::FindWithTag("Enemy").get(), &b);
    auto all = host::GameObject::FindGameObjectsWithTag("Enemy");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].get(), &b);
    EXPECT_EQ(all[1].get(), &c);
    c.AddComponent<Quiet>();
    // The component sits on an inactive object, so the search by type must leave it out and return
    // only the one on c.
    a.AddComponent<Quiet>();
    auto quiet = host::FindObjectsOfType<Quiet>();
    ASSERT_EQ(quiet.size(), 1u);
    EXPECT_EQ(&quiet[0]->gameObject(), &c);
}

// The child's own flag is untouched; its parent hides it from the global look-up. Transform::Find
// ignores activity and still returns it.
TEST_F(Find, ChildOfAnInactiveParentIsNotFoundButTransformFindSeesIt) {
    auto& parent = host::GameObject::Create("rig");
    auto& child = host::GameObject::Create("camera");
    child.transform().SetParent(&parent.transform());
    parent.SetActive(false);
    EXPECT_FALSE(host::GameObject::Find("camera"));
    EXPECT_EQ(parent.transform().Find("camera"), &child.transform());
}

// The path "b/c" goes down one level per part, so it reaches the grandchild that the bare name "c"
// does not.
TEST_F(Find, TransformFindFollowsAPath) {
    auto& a = host::GameObject::Create("a");
    auto& b = host::GameObject::Create("b");
    auto& c = host::GameObject::Create("c");
    b.transform().SetParent(&a.transform());
    c.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().Find("b/c"), &c.transform());
    EXPECT_EQ(a.transform().Find("c"), nullptr); // direct children only, unless a path says more
}

// Destroy only marks the object, so code running later in the same frame can still find it. The
// step completes the frame and removes it.
TEST_F(Find, DestroyedObjectIsFoundUntilTheEndOfTheFrame) {
    auto& a = host::GameObject::Create("a");
    host::Destroy(&a);
    EXPECT_TRUE(host::GameObject::Find("a"));
    step();
    EXPECT_FALSE(host::GameObject::Find("a"));
}

} // namespace
} // namespace coretest
