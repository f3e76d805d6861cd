#pragma once
// The main menu of the first-person chain whose levels sit behind a separate level panel:
// sound and music switches on "SoundOn" and "MusicOn", help and quit dialogs on the back key,
// a more-games link, and the play button that opens the level panel.
#include <memory>
#include <string>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class EVENTS : public host::Behaviour {
public:
    static constexpr const char* typeName = "EVENTS";
    static void Reflect(host::TypeBuilder<EVENTS>& t) {
        t.field("aud", &EVENTS::aud);
        t.field("sndOn", &EVENTS::sndOn);
        t.field("sndOff", &EVENTS::sndOff);
        t.field("MscOn", &EVENTS::MscOn);
        t.field("MscOff", &EVENTS::MscOff);
        t.field("buttons", &EVENTS::buttons);
        t.field("QuitDialog", &EVENTS::QuitDialog);
        t.field("helpdialog", &EVENTS::helpdialog);
        t.field("music", &EVENTS::music);
        t.field("moreGamesLink", &EVENTS::moreGamesLink);
        t.method("GO", &EVENTS::GO);
        t.method("Helpp", &EVENTS::Helpp);
        t.method("helpBack", &EVENTS::helpBack);
        t.method("No", &EVENTS::No);
        t.method("Yes", &EVENTS::Yes);
        t.method("MoreGames", &EVENTS::MoreGames);
        t.method("soundOn", &EVENTS::soundOn);
        t.method("soundOff", &EVENTS::soundOff);
        t.method("MusicOn", &EVENTS::MusicOn);
        t.method("MusicOff", &EVENTS::MusicOff);
        t.method("OnPress", &EVENTS::OnPress);
    }

    std::shared_ptr<host::AudioClip> aud;
    // The faces of the two switches; pressing the "on" face turns the setting off.
    host::Ref<host::GameObject> sndOn, sndOff, MscOn, MscOff;
    host::Ref<host::GameObject> buttons, QuitDialog, helpdialog;
    host::Ref<host::AudioSource> music;
    // A more-games store page (scene data).
    std::string moreGamesLink;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(host::Collider& other) override;

    void GO();
    void Helpp();
    void helpBack();
    void No();
    void Yes();
    void MoreGames();
    void soundOn();
    void soundOff();
    void MusicOn();
    void MusicOff();
    void OnPress();

    bool helpOpen() const { return help; }
    bool quitOpen() const { return quit; }

private:
    void click();
    host::Ref<host::AudioSource> source_;
    bool help = false, quit = false;
};

} // namespace game
