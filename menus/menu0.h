#pragma once
// An alternate campaign main screen: title, play (loads the scene after the main screen), more
// games, share, the sound switch, and a quit dialog toggled by the back key.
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

class Menu0 : public host::Behaviour {
public:
    static constexpr const char* typeName = "Menu0";
    static void Reflect(host::TypeBuilder<Menu0>& t) {
        t.field("mySkin", &Menu0::mySkin);
        t.field("title", &Menu0::title);
        t.field("texBG", &Menu0::texBG);
        t.field("texQuit", &Menu0::texQuit);
        t.field("buttonClick", &Menu0::buttonClick);
        t.field("moreGamesLink", &Menu0::moreGamesLink);
    }
    static void ResetStatics() {
        playbtn_1 = false;
        playbtn_2 = false;
        playbtn_org = false;
    }

    std::shared_ptr<host::GUISkin> mySkin;
    std::shared_ptr<host::Texture> title;
    std::shared_ptr<host::Texture> texBG;
    std::shared_ptr<host::Texture> texQuit;
    std::shared_ptr<host::AudioClip> buttonClick;
    // The store page the more games button opens (scene data).
    std::string moreGamesLink;

    // Press feedback running for more games, share and play.
    static inline bool playbtn_1 = false;
    static inline bool playbtn_2 = false;
    static inline bool playbtn_org = false;

    enum Style {
        PlayStyle = 1,
        MoreGamesStyle = 2,
        QuitYesStyle = 3,
        QuitNoStyle = 4,
        SoundOnStyle = 5,
        SoundOffStyle = 6,
        ShareStyle = 12,
    };

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    // The cached size follows the window: a desktop window is resized, a phone screen is not.
    void OnScreenSizeChanged() override;

    bool quitDialogShown() const { return isQuit; }

    struct Layout {
        float SW, SH, W, H;
        float rightColumnX() const;
        host::Rect title() const;
        host::Rect play() const;
        host::Rect moreGames() const;
        host::Rect share() const;
        host::Rect soundSwitch() const;
        host::Rect moreGamesFeedback() const;
        host::Rect shareFeedback() const;
        host::Rect playFeedback() const;
        host::Rect quitBackdrop() const;
        host::Rect quitPanel() const;
        host::Rect quitYes() const;
        host::Rect quitNo() const;
    };
    Layout layout() const;

private:
    void drawQuitDialog(const Layout& l);
    void drawMainScreen(const Layout& l);
    void click();
    void clickWhenSoundOn();

    host::Ref<host::AudioSource> source_;
    float SW = 0, SH = 0;
    bool isQuit = false;
    float morebtn = 0, sharebtn = 0, playbtnorgn = 0;
};

} // namespace game
