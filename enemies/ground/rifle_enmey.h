#pragma once
// The short-range rifle sentry: idles until the player is within 5 units, then fires every
// 1.5 s, each shot taking 5 health. Its rigid body is frozen while the player is in range.
#include <memory>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace host {
class AnimationClip;
} // namespace host

namespace game {

class RifleEnmey : public host::Behaviour {
public:
    static constexpr const char* typeName = "RifleEnmey";
    static void Reflect(host::TypeBuilder<RifleEnmey>& t);

    host::Ref<host::Transform> model; // the body: range origin; its player plays every clip
    host::Ref<host::GameObject> muzzelFlash;
    host::Ref<host::GameObject> muzzelFlashPosition;
    std::shared_ptr<host::AnimationClip> idleAnim;
    std::shared_ptr<host::AnimationClip> attackAnim;
    std::shared_ptr<host::AnimationClip> dieAnim;
    float attackDist = 5;

    void Start() override;
    void Update() override;

    void Attack();
    // One shot; runs only as the repeating call "Anim".
    void Anim();
    // A flash only, for the soldier's animation events.
    void ShowMuzzleEffect();

    bool firing() const { return isAttackAnimationStart; }

private:
    host::Ref<host::Transform> player;
    host::Ref<host::Transform> target;
    float tempspeed = 0;
    float damage = 0.5f;
    bool isAttackAnimationStart = false;
};

} // namespace game
