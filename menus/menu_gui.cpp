/*
 * Wraps the host GUI, input and audio calls so that a menu can pass plain rectangles, style
 * numbers and its own state. Nothing is kept here between calls: the caller owns the feedback flag
 * and end time, and the skin set by useSkin is what later button calls draw from, so it has to be
 * set first.
 */
#include "menus/menu_gui.h"

#include <string>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/gui/gui.h"
#include "host/gui/gui_focus.h"
#include "host/input/input.h"

namespace game::menu_gui {

void useSkin(const std::shared_ptr<host::GUISkin>& skin) { host::GUI::skin = skin; }

bool button(const host::Rect& rect, int style) {
    return host::GUI::Button(rect, std::string(), host::GUI::currentSkin().custom(style));
}

void inertButton(const host::Rect& rect, int style) {
    // Needs a name: the exclusion lasts as long as this object, and an unnamed temporary would end
    // before the button is drawn.
    host::GUIFocusExcluded outside; // the keys and the pad pass it by
    (void)button(rect, style);
}

void pressFeedback(bool& running, float endTime, const host::Rect& rect, int style) {
    if (!running) return;
    // A strict comparison, so a pass exactly at `endTime` still draws; the first one after it only
    // clears the flag.
    if (host::Time::time() > endTime) {
        running = false;
        return;
    }
    host::GUIFocusExcluded outside; // a copy of a button, not one to move to
    (void)button(rect, style);
}

bool backKeyDown() {
    return host::Input::GetKeyDown(host::KeyCode::Escape) ||
           host::Input::GetKeyDown(host::keyOfPadButton(host::PadButton::B));
}

void openLink(const std::string& link, const host::Behaviour& menu) {
    if (link.empty()) {
        host::log::warnf("{} on '{}': no link is set for this button", menu.type().name, menu.name());
        return;
    }
    host::Application::OpenURL(link);
}

host::Ref<host::AudioSource> ownAudioSource(host::Behaviour& menu) {
    auto source = menu.GetComponent<host::AudioSource>();
    if (!source)
        host::log::warnf("{} on '{}': no AudioSource on the object; the menu stays silent", menu.type().name,
                         menu.name());
    return source;
}

void oneShot(const host::Ref<host::AudioSource>& source, const std::shared_ptr<host::AudioClip>& clip,
             float volumeScale) {
    if (auto* s = source.get()) s->PlayOneShot(clip, volumeScale);
}

} // namespace game::menu_gui
