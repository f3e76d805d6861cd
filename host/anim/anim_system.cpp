/*
 * Keeps a world's players and advances them in joining order. A player that leaves is only blanked
 * out in the list, so positions hold while animate calls into code that may remove others; the
 * gaps are closed after the loop.
 */
#include "host/anim/anim_system.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/world.h"

namespace host {

void AnimatedBehaviour::join() {
    if (joined_ || isBeingDestroyed()) return;
    world_ = &gameObject().world();
    AnimSystem::of(*world_).add(*this);
}

bool AnimatedBehaviour::stillHere() const { return world_ && world_->resolve(id()) == this; }

AnimSystem& AnimSystem::of(World& world) {
    if (auto* m = world.module<AnimSystem>()) return *m;
    return world.addModule<AnimSystem>(world);
}

void AnimSystem::add(AnimatedBehaviour& player) {
    if (player.joined_) return;
    player.joined_ = true;
    players_.push_back(&player);
}

void AnimSystem::remove(AnimatedBehaviour& player) {
    if (!player.joined_) return;
    player.joined_ = false;
    auto it = std::find(players_.begin(), players_.end(), &player);
    if (it != players_.end()) *it = nullptr;
    holes_ = true;
}

size_t AnimSystem::playerCount() const {
    return size_t(std::count_if(players_.begin(), players_.end(), [](auto* p) { return p != nullptr; }));
}

void AnimSystem::animate() {
    const float dt = world_.time().deltaTime;
    // Players joining during the pass (made by an event's method) start next frame.
    const size_t count = players_.size();
    // Access is by index because a player joining during the pass may make the vector reallocate,
    // which would invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        AnimatedBehaviour* p = players_[i];
        if (!p || !p->isActiveAndEnabled()) continue;
        world_.guarded(*p, "animate", [&] { p->advance(dt); });
    }
    // Erasing earlier would shift the later entries down and make the loop skip a player.
    if (holes_) {
        std::erase(players_, nullptr);
        holes_ = false;
    }
}

void AnimSystem::componentRemoved(Component& c) {
    if (auto* p = dynamic_cast<AnimatedBehaviour*>(&c)) remove(*p);
}

} // namespace host
