/*
 * Connects the animation module to the host: component types go into the type registry, each asset
 * kind gets a loader, and installAnim gives a world its module before the first player asks for
 * it.
 */
#include "host/anim/anim_install.h"

#include "host/anim/anim_system.h"
#include "host/anim/animation.h"
#include "host/anim/animator.h"
#include "host/anim/animator_file.h"
#include "host/anim/clip_file.h"
#include "host/core/type_registry.h"
#include "host/scene/assets.h"

namespace host {

void registerAnimTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<Animation>();
    registry.add<Animator>();
    // The loader's result is passed as shared_ptr<void>, so the typeid beside it must name the
    // type it really holds.
    registerAssetKind({AnimationClip::assetKind, typeid(AnimationClip),
                       [](const std::string& name, ContentDiagnostics& diag) -> std::shared_ptr<void> {
                           return loadClipFile(name, diag);
                       }});
    registerAssetKind({AnimatorController::assetKind, typeid(AnimatorController),
                       [](const std::string& name, ContentDiagnostics& diag) -> std::shared_ptr<void> {
                           return loadAnimatorFile(name, diag);
                       }});
}

void installAnim(World& world) { AnimSystem::of(world); }

} // namespace host
