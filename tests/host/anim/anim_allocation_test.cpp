// Sampling a steady scene allocates nothing: every name is resolved and every buffer sized
// when a clip starts, not per frame.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/host/anim/anim_rig.h"
#include "tests/host/anim/anim_test_support.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

#ifndef __SANITIZE_ADDRESS__ // the sanitizer brings its own allocator; counting is for plain builds
// Kept out of line: inlined, the compiler pairs malloc and free across them and warns.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {
using namespace animtest;

TEST_F(AnimTest, SteadySamplingAllocatesNothing) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "allocations are counted in builds without the address sanitizer";
#endif
    auto clipA = rigClip("sway", 0);
    auto clipB = rigClip("march", 1.3f);
    auto controller = std::make_shared<host::AnimatorController>();
    int walk = controller->addParameter("walk", host::AnimatorParameterType::Bool);
    int a = controller->addState("Sway", clipA);
    int b = controller->addState("March", clipB);
    controller->addTransition(a, b, 0.5f).conditions.push_back({walk, host::ConditionMode::If, 0});
    controller->addTransition(b, a, 0.5f).conditions.push_back({walk, host::ConditionMode::IfNot, 0});

    std::vector<host::Animation*> players;
    std::vector<host::Animator*> animators;
    for (int i = 0; i < 10; ++i) {
        auto& anim = makeRig("Rig").AddComponent<host::Animation>();
        anim.AddClip(clipA, "sway");
        anim.AddClip(clipB, "march");
        anim["march"]->layer = 1;
        anim.Play("sway");
        anim.Blend("march", 0.5f, 0.2f);
        players.push_back(&anim);
        auto& animator = makeRig("Machine").AddComponent<host::Animator>();
        animator.controller = controller;
        animators.push_back(&animator);
    }
    world.frames(5, frame60);
    for (auto* m : animators)
        m->SetBool("walk", true);
    world.frame(frame60); // transitions start; buffers of the entered states are made
    world.frame(frame60);

    auto& system = host::AnimSystem::of(world);
    allocations = 0;
    counting = true;
    for (int i = 0; i < 30; ++i)
        system.animate(); // mid cross-fade on both kinds of player
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_TRUE(animators.front()->IsInTransition() || animators.front()->IsInState("March"));
    EXPECT_TRUE(players.front()->IsPlaying("march"));
}

} // namespace
