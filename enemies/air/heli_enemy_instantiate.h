#pragma once
// The reinforcement spawner of a troop helicopter's visit: once enabled, it brings four
// heli-borne soldiers to the drop point named "ins" at 5, 8, 9 and 14 s, and then falls idle.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class HeliEnemyInstantiate : public host::Behaviour {
public:
    static constexpr const char* typeName = "HeliEnemyInstantiate";
    static void Reflect(host::TypeBuilder<HeliEnemyInstantiate>& t);

    static constexpr const char* dropPointName = "ins";

    host::Ref<host::GameObject> enemy1, enemy2, enemy3, enemy4; // soldier templates

    void Start() override;

    void TopEnemyInvoke();
    void EnemySeonndInstantiate();
    void EnemyThirdInstantiate();
    void EnemyForthInstantiate();

    // The spawned copies (for tools and tests).
    host::Ref<host::GameObject> spawned(int which) const;

private:
    host::Ref<host::GameObject> spawnAtDropPoint(const host::Ref<host::GameObject>& templ) const;

    host::Ref<host::GameObject> enemyIns1, enemyIns2, enemyIns3, enemyIns4;
};

} // namespace game
