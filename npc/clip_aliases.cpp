/*
 * Splits each "alias=clip" entry at its first equals sign and adds the named clip to the object's
 * animation player under the alias. An entry that can't be used is logged and skipped, so the rest
 * still take effect.
 */
#include "npc/clip_aliases.h"

#include "host/anim/animation.h"
#include "host/core/log.h"

namespace game {

void ClipAliases::Awake() {
    auto anim = GetComponent<host::Animation>();
    if (!anim) {
        host::log::warnf("ClipAliases on '{}': no Animation on the object", name());
        return;
    }
    for (size_t i = 0; i < aliases.size(); ++i) {
        const std::string& entry = aliases[i];
        const size_t eq = entry.find('=');
        // Both sides must be non-empty: "=stand" gives eq 0, and "idle=" gives eq 4, where eq + 1
        // equals its size of 5.
        if (eq == std::string::npos || eq == 0 || eq + 1 == entry.size()) {
            host::log::warnf("ClipAliases on '{}': aliases[{}] is \"{}\", expected \"alias=clip\"", name(), i,
                             entry);
            continue;
        }
        const std::string alias = entry.substr(0, eq), clip = entry.substr(eq + 1);
        if (anim->state(alias)) continue; // the model has it already
        if (auto c = anim->GetClip(clip))
            anim->AddClip(c, alias);
        else
            host::log::warnf(
                "ClipAliases on '{}': aliases[{}] names the clip \"{}\", which the player does not hold",
                name(), i, clip);
    }
}

} // namespace game
