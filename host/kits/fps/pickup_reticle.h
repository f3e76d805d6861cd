#pragma once
// Which reticle the use ray shows over an item: an item's own reticle, the swap reticle for a
// weapon that would replace the selected one, or the no-pickup reticle for one that cannot be
// taken. The player's use ray asks this for the object it rests on.
#include <memory>

#include "host/render/texture.h"

namespace host {

class GameObject;
class PlayerWeapons;

struct PickupReticles {
    std::shared_ptr<Texture> pickupReticle; // the fallback for items without their own
    std::shared_ptr<Texture> swapReticle;
    std::shared_ptr<Texture> noPickupReticle;
    bool useSwapReticle = true;
};

// The reticle for `item` (the struck object; its ancestors are searched for a pickup).
std::shared_ptr<Texture> choosePickupReticle(const GameObject& item, const PlayerWeapons* weapons,
                                             const PickupReticles& reticles);

} // namespace host
