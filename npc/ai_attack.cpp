// The attack: chase and face the player while in sight, fire when close enough and straight
// ahead, and search the last place the player was seen until the search time runs out.
#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/kits/fps/fps_walker.h"
#include "host/math/random.h"
#include "npc/ai.h"

namespace game {

host::Sequence AI::AttackPlayer() {
    for (;;) {
        mode_ = Mode::Attacking;
        // A target that is gone ends the attack at once rather than sending the soldier searching.
        if (!target) {
            speedAmt_ = walkSpeed;
            co_return;
        }
        if (CanSeeTarget()) {
            host::Vector3 seen = pursueTarget_ && FPSWalker_ && FPSWalker_->leanObj
                                     ? FPSWalker_->leanObj->transform().position()
                                     : targetPoint();
            seen.y -= kLastSeenDrop;
            lastSeenPosition = seen;
            const float d = host::Vector3::Distance(transform().position(), target->position());
            if (d > attackRangeAmt) {
                speedAmt_ = walkSpeed;
                co_return;
            }
            speedAmt_ = runSpeed;
            timeout_ = kSearchSeconds;
            if (d > dontComeCloserRange)
                MoveTowards(lastSeenPosition);
            else
                RotateTowards(lastSeenPosition);
            host::Vector3 toSeen = lastSeenPosition - transform().position();
            toSeen.y = 0;
            host::Vector3 forward = transform().forward();
            forward.y = 0;
            const float angle = host::Vector3::Angle(forward, toSeen);
            if (d < shootRange && angle < shootAngle_) co_await Shoot();
        } else if (timeout_ > 0) {
            speedAmt_ = runSpeed;
            SearchPlayer(lastSeenPosition);
        } else if (!CanSeeTarget()) {
            speedAmt_ = walkSpeed;
            co_return;
        }
        co_await host::NextFrame{};
    }
}

// Runs to the position while the search time lasts; once there the clock stops, so the soldier
// waits on the spot, still attacking, until the player shows again.
void AI::SearchPlayer(host::Vector3 position) {
    if (timeout_ > 0 && !CanSeeTarget() && !MoveTowards(position)) timeout_ -= host::Time::deltaTime();
}

host::Sequence AI::Shoot() {
    shooting_ = true;
    crossFade("shoot");
    speedAmt_ = 0;
    SetSpeed(0);
    co_await host::WaitForSeconds{delayShootTime};
    gameObject().BroadcastMessage("Fire", {}, host::SendMessageOptions::RequireReceiver);
    float clipLength = 0;
    if (host::Animation* anim = animation())
        if (host::AnimationState* s = anim->state("shoot")) clipLength = s->length();
    co_await host::WaitForSeconds{clipLength - delayShootTime +
                                  host::Random::Range(shotDuration, shotDuration + kShotPauseSpreadSeconds)};
    shooting_ = false;
}

} // namespace game
