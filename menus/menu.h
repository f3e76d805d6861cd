#pragma once
// An alternate campaign level select screen: a back button and the 4 × 2 level grid. Back and
// the back key return to the campaign main menu; its level buttons load the missions. The
// master volume follows the music switch here, and a helicopter sound repeats while the sound
// switch is on. On its first frame it also loads a set of textures by resource name.
#include <memory>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/gui/gui_skin.h"
#include "host/math/rect.h"
#include "host/render/texture.h"

namespace game {

class Menu : public host::Behaviour {
public:
    static constexpr const char* typeName = "Menu";
    static void Reflect(host::TypeBuilder<Menu>& t) {
        t.field("mySkin", &Menu::mySkin);
        t.field("buttonClick", &Menu::buttonClick);
        t.field("HeliSound", &Menu::HeliSound);
        t.field("mainMenuBtnBG", &Menu::mainMenuBtnBG);
        t.field("missionBtn", &Menu::missionBtn);
        t.field("helpBtn", &Menu::helpBtn);
        t.field("helpText", &Menu::helpText);
        t.field("instructionBG", &Menu::instructionBG);
        t.field("musicOnText", &Menu::musicOnText);
        t.field("musicOffText", &Menu::musicOffText);
        t.field("texShare", &Menu::texShare);
        t.field("texApp", &Menu::texApp);
        t.field("texSoundOn", &Menu::texSoundOn);
        t.field("texSoundOff", &Menu::texSoundOff);
        t.field("texTitle", &Menu::texTitle);
        t.field("texBG", &Menu::texBG);
        t.field("texQuit", &Menu::texQuit);
        t.field("texTryMe", &Menu::texTryMe);
        t.method("HeliSoundOn", &Menu::HeliSoundOn);
        t.method("LoadMyResources", &Menu::LoadMyResources);
    }
    static void ResetStatics() {
        playbtn_3 = false;
        playbtn_4 = false;
        playbtn_5 = false;
    }

    std::shared_ptr<host::GUISkin> mySkin;
    std::shared_ptr<host::AudioClip> buttonClick;
    std::shared_ptr<host::AudioClip> HeliSound;
    // Loaded by resource name on the first frame (none of them is drawn).
    std::shared_ptr<host::Texture> mainMenuBtnBG, missionBtn, helpBtn, helpText, instructionBG, musicOnText,
        musicOffText, texShare, texApp, texSoundOn, texSoundOff, texTitle, texBG, texQuit, texTryMe;

    // Press feedback running for back, level 1 and level 2.
    static inline bool playbtn_3 = false;
    static inline bool playbtn_4 = false;
    static inline bool playbtn_5 = false;

    static constexpr float heliSoundPeriod = 22;

    enum Style {
        LockedStyle = 7,
        FirstLevelStyle = 8, // levels 1 to 4: 8 to 11
        BackStyle = 13,
    };

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void HeliSoundOn();
    void LoadMyResources();

    struct Layout {
        float W, H;
        host::Rect back() const;
        host::Rect backFeedback() const;
        host::Rect level(int slot) const;          // 0 to 3: the live row, 4 to 7: the locked row
        host::Rect levelFeedback(int level) const; // levels 1 and 2
    };
    static Layout layout();

private:
    void clickWhenSoundOn();

    host::Ref<host::AudioSource> source_;
    bool isQuit = false;
    float backbtn = 0, firstbtn = 0, secondbtn = 0;
};

} // namespace game
