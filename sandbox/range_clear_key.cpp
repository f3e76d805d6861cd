/*
 * On the key's press, applies fatalDamage to each CharacterDamage that counts as a soldier and is
 * not yet dead.
 */
#include "sandbox/range_clear_key.h"

#include "host/core/world.h"
#include "host/input/input.h"
#include "host/kits/fps/character_damage.h"

namespace sandbox {

using namespace host;

void RangeClearKey::Update() {
    if (!Input::GetKeyDown(key)) return;
    for (const Ref<CharacterDamage>& soldier : FindObjectsOfType<CharacterDamage>())
        if (soldier->countsAsSoldier && !soldier->dead) soldier->ApplyDamage(fatalDamage);
}

} // namespace sandbox
