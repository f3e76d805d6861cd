#pragma once
// The first-person main menu, built from scene objects: the main buttons, the level panel, the
// help and quit dialogs, the sound switch on "sound", the level buttons unlocked by "level",
// the store, rating and privacy links, and the ads of the quit dialog and of the level loads.
// The scene binds its buttons to the operations below by name.
#include <memory>
#include <string>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class MainMenuManager : public host::Behaviour {
public:
    static constexpr const char* typeName = "MainMenuManager";
    static void Reflect(host::TypeBuilder<MainMenuManager>& t) {
        t.field("tick", &MainMenuManager::tick);
        t.field("Buttons", &MainMenuManager::Buttons);
        t.field("Scenes", &MainMenuManager::Scenes);
        t.field("HelpDialog", &MainMenuManager::HelpDialog);
        t.field("QuitDialog", &MainMenuManager::QuitDialog);
        t.field("soundOn", &MainMenuManager::soundOn);
        t.field("soundOff", &MainMenuManager::soundOff);
        t.field("SecondUnlock", &MainMenuManager::SecondUnlock);
        t.field("loading", &MainMenuManager::loading);
        t.field("music", &MainMenuManager::music);
        t.field("moreLink", &MainMenuManager::moreLink);
        t.field("rateLink", &MainMenuManager::rateLink);
        t.field("privacyLink", &MainMenuManager::privacyLink);
        t.method("play", &MainMenuManager::play);
        t.method("backLevels", &MainMenuManager::backLevels);
        t.method("help", &MainMenuManager::help);
        t.method("backHelp", &MainMenuManager::backHelp);
        t.method("No", &MainMenuManager::No);
        t.method("Yes", &MainMenuManager::Yes);
        t.method("soundOnM", &MainMenuManager::soundOnM);
        t.method("soundOffM", &MainMenuManager::soundOffM);
        t.method("more", &MainMenuManager::more);
        t.method("Rate", &MainMenuManager::Rate);
        t.method("privacy", &MainMenuManager::privacy);
        t.method("lvl_load", &MainMenuManager::lvl_load);
        t.method("Level1", &MainMenuManager::Level1);
        t.method("Level2", &MainMenuManager::Level2);
        t.method("Level3", &MainMenuManager::Level3);
        t.method("load1", &MainMenuManager::load1);
        t.method("load2", &MainMenuManager::load2);
        t.method("load", &MainMenuManager::load);
        t.method("check_Add", &MainMenuManager::check_Add);
    }
    static void ResetStatics() {
        next = false;
        lvls = 0;
    }

    std::shared_ptr<host::AudioClip> tick;
    host::Ref<host::GameObject> Buttons, Scenes, HelpDialog, QuitDialog, soundOn, soundOff, loading;
    // Lockable level buttons, unlocked in order by "level".
    std::vector<host::Ref<host::GameObject>> SecondUnlock;
    // The menu music, a looping source of its own.
    host::Ref<host::AudioSource> music;
    // The developer's store page, the game's rating page and the privacy policy (scene data).
    std::string moreLink, rateLink, privacyLink;

    // Open the level panel at once on the next start (a completed level's next button).
    static inline bool next = false;
    // The number of the level being played.
    static inline int lvls = 0;

    // How many buttons of SecondUnlock "level" can unlock.
    static constexpr int kUnlockable = 10;
    static constexpr float kLoadDelaySeconds = 3;
    static constexpr float kBannerDelaySeconds = 1;

    void Start() override;
    void Update() override;

    void play();
    void backLevels();
    void help();
    void backHelp();
    void No();
    void Yes();
    void soundOnM();
    void soundOffM();
    void more();
    void Rate();
    void privacy();
    void lvl_load(int i);
    void Level1();
    void Level2();
    void Level3();
    void load1();
    void load2();
    void load();
    void check_Add() {}

    bool levelPanelOpen() const { return levels; }
    bool helpOpen() const { return helpBool; }
    bool quitOpen() const { return quit; }

private:
    void click();
    void closeQuitDialog();

    host::Ref<host::AudioSource> source_;
    bool levels = false, helpBool = false, quit = false;
};

} // namespace game
