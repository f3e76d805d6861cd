#pragma once
// The campaign main menu, drawn in the GUI pass with one skin: a main screen (title, play, more
// games, sound switch), a level screen (back and a 4 × 2 grid of mission slots, four of them
// live) and a quit dialog opened by the back key. Its level buttons store the keys by which the
// mission controller tells the four missions apart, then load the mission's scene. It keeps the
// master volume and its own looping audio source in line with "SoundOn" and "MusicOn".
#include <memory>
#include <string>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/gui/gui_skin.h"
#include "host/math/rect.h"
#include "host/render/texture.h"

namespace game {

class Menu_Korvex : public host::Behaviour {
public:
    static constexpr const char* typeName = "Menu_Korvex";
    static void Reflect(host::TypeBuilder<Menu_Korvex>& t) {
        t.field("mySkin", &Menu_Korvex::mySkin);
        t.field("title", &Menu_Korvex::title);
        t.field("texBG", &Menu_Korvex::texBG);
        t.field("texQuit", &Menu_Korvex::texQuit);
        t.field("buttonClick", &Menu_Korvex::buttonClick);
        t.field("HeliSound1", &Menu_Korvex::HeliSound1);
        t.field("moreGamesLink", &Menu_Korvex::moreGamesLink);
        t.method("HeilSoundFunction", &Menu_Korvex::HeilSoundFunction);
    }
    static void ResetStatics() {
        chkforlevel = false;
        mainscreen = false;
        playbtn_org = false;
    }

    std::shared_ptr<host::GUISkin> mySkin;
    std::shared_ptr<host::Texture> title;
    std::shared_ptr<host::Texture> texBG;
    std::shared_ptr<host::Texture> texQuit;
    std::shared_ptr<host::AudioClip> buttonClick;
    std::shared_ptr<host::AudioClip> HeliSound1;
    // The store page the more games button opens (scene data).
    std::string moreGamesLink;

    // The level screen is shown instead of the main screen; nothing clears it when a mission
    // starts, so coming back from a mission opens the level screen.
    static inline bool chkforlevel = false;
    // The quit dialog may be drawn.
    static inline bool mainscreen = false;
    // The play button's press feedback is running.
    static inline bool playbtn_org = false;

    // Custom styles of mySkin.
    enum Style {
        PlayStyle = 1,
        MoreGamesStyle = 2,
        QuitYesStyle = 3,
        QuitNoStyle = 4,
        SoundOnStyle = 5,
        SoundOffStyle = 6,
        LockedStyle = 7,
        FirstLevelStyle = 8, // levels 1 to 4: 8 to 11
        BackStyle = 13,
    };

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    // The cached size follows the window: a desktop window is resized, a phone screen is not.
    void OnScreenSizeChanged() override;
    void HeilSoundFunction();

    // What the menu shows, as a player sees it.
    bool quitDialogShown() const { return isQuit && mainscreen; }
    bool levelScreenShown() const { return !isQuit && chkforlevel; }
    bool mainScreenShown() const { return !isQuit && !chkforlevel; }

    // Layout, from the cached screen size (SW, SH) and the live one (W, H); on a window taller
    // than 4:3 the heights are those of a 4:3 band `top` pixels below the window's top.
    struct Layout {
        float SW, SH, W, H;
        float top = 0;
        host::Rect band(host::Rect r) const;
        host::Rect title() const;
        host::Rect moreGames() const;
        host::Rect play() const;
        host::Rect soundSwitch() const;
        host::Rect moreGamesFeedback() const;
        host::Rect playFeedback() const;
        host::Rect back() const;
        host::Rect backFeedback() const;
        host::Rect level(int slot) const;          // slots 0 to 3: the live row, 4 to 7: the locked row
        host::Rect levelFeedback(int level) const; // levels 1 to 3
        host::Rect quitBackdrop() const;
        host::Rect quitPanel() const;
        host::Rect quitYes() const;
        host::Rect quitNo() const;
    };
    Layout layout() const;

private:
    void drawMainScreen(const Layout& l);
    void drawLevelScreen(const Layout& l);
    void drawQuitDialog(const Layout& l);
    void levelFeedbacks(const Layout& l);
    void click(float volumeScale);
    void clickWhenSoundOn();
    void followSwitches();

    host::Ref<host::AudioSource> source_;
    float SW = 0, SH = 0;
    bool isQuit = false;
    float morebtn = 0, backbtn = 0, firstbtn = 0, secondbtn = 0, thirdbtn = 0;
    float playbtnorgn = 0;
    bool playbtn_1 = false, playbtn_3 = false, playbtn_4 = false, playbtn_5 = false, playbtn_10 = false;
};

} // namespace game
