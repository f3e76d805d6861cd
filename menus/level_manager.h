#pragma once
// The level panel scene of the first-person family: three level buttons, lock faces on levels
// 2 and 3 driven by "level", and the way back to the main menu.
#include <memory>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class levelManager : public host::Behaviour {
public:
    static constexpr const char* typeName = "levelManager";
    static void Reflect(host::TypeBuilder<levelManager>& t) {
        t.field("aud", &levelManager::aud);
        t.field("level2Lock", &levelManager::level2Lock);
        t.field("level2UnLock", &levelManager::level2UnLock);
        t.field("level3Lock", &levelManager::level3Lock);
        t.field("level3UnLock", &levelManager::level3UnLock);
        t.field("music", &levelManager::music);
        t.method("Level1", &levelManager::Level1);
        t.method("Level2", &levelManager::Level2);
        t.method("Level3", &levelManager::Level3);
        t.method("back", &levelManager::back);
    }

    std::shared_ptr<host::AudioClip> aud;
    host::Ref<host::GameObject> level2Lock, level2UnLock, level3Lock, level3UnLock;
    host::Ref<host::AudioSource> music;

    void Start() override;
    void Update() override;

    void Level1();
    void Level2();
    void Level3();
    void back();

private:
    void click();
    void loadAfterClick(int index);
    void playLevel(int index);
    host::Ref<host::AudioSource> source_;
};

} // namespace game
