#pragma once
// The animation module: every clip player and animator of a World, advanced and sampled once
// per frame after Update, the deferred calls and the sequences, and before LateUpdate (so
// LateUpdate sees this frame's pose and may adjust it).
#include <vector>

#include "host/anim/pose_mixer.h"
#include "host/core/component.h"
#include "host/core/module.h"

namespace host {

class World;

// Base of the components the module advances: they join the module when they wake and leave
// it when they are removed. Inactive objects and disabled players are not advanced.
class AnimatedBehaviour : public Behaviour {
public:
    // Advances by dt seconds of scaled game time, writes the pose and fires clip events.
    virtual void advance(float dt) = 0;

    void Awake() override { join(); }

protected:
    void join();
    // The player is still alive after a method it called (an event's receiver may destroy it).
    bool stillHere() const;
    PoseMixer mixer_;
    World* world_ = nullptr; // set when joining

private:
    friend class AnimSystem;
    bool joined_ = false;
};

class AnimSystem : public WorldModule {
public:
    explicit AnimSystem(World& world) : world_(world) {}
    static AnimSystem& of(World& world);

    void add(AnimatedBehaviour& player);
    void remove(AnimatedBehaviour& player);
    size_t playerCount() const;

    void animate() override;
    void componentRemoved(Component& c) override;

private:
    World& world_;
    std::vector<AnimatedBehaviour*> players_; // in joining order; nullptr where one left
    bool holes_ = false;
};

} // namespace host
