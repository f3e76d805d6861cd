/*
 * Counts each scene start, in a static for this run and in the player preferences, then waits in a
 * coroutine and loads the next scene.
 */
#include "sandbox/scene_cycler.h"

#include "host/core/log.h"
#include "host/scene/scene_list.h"
#include "host/storage/player_prefs.h"

namespace sandbox {

int SceneCycler::visits = 0;

void SceneCycler::Start() {
    ++visits;
    host::PlayerPrefs::SetInt("sandbox.visits", host::PlayerPrefs::GetInt("sandbox.visits") + 1);
    host::log::infof("sandbox: scene '{}' started (visit {} of this run)",
                     host::SceneManager::GetActiveScene().name, visits);
    StartCoroutine(moveOn());
}

host::Sequence SceneCycler::moveOn() {
    co_await host::WaitForSeconds{delay};
    // A non-empty name wins, so nextIndex matters only while nextScene is empty.
    if (!nextScene.empty())
        host::SceneManager::LoadScene(nextScene);
    else
        host::SceneManager::LoadScene(nextIndex);
}

} // namespace sandbox
