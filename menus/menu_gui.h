#pragma once
// Small pieces the immediate-mode menus share: buttons drawn with a numbered custom style of
// the current skin, the press feedback that redraws a pressed button for a moment, and the
// one-shot click on the menu's own audio source.
#include <memory>
#include <string>

#include "host/audio/audio_source.h"
#include "host/core/ref.h"
#include "host/gui/gui_skin.h"
#include "host/math/rect.h"

namespace host {
class Behaviour;
}

namespace game::menu_gui {

// Makes the menu's skin current for this pass (no skin: the default one).
void useSkin(const std::shared_ptr<host::GUISkin>& skin);
// A button drawn with custom style `style` of the current skin; true when clicked.
bool button(const host::Rect& rect, int style);
// A slot that looks like a button and reacts to nothing (the keys' focus passes it by).
void inertButton(const host::Rect& rect, int style);
// While `running`, redraws a pressed button (its result ignored, out of the keys' focus) until
// the game clock has passed `endTime`, then clears `running`.
void pressFeedback(bool& running, float endTime, const host::Rect& rect, int style);
// The back key of the menus: Escape (a phone's back key) or pad B.
bool backKeyDown();
// Opens a link from the scene data; an empty one is only logged.
void openLink(const std::string& link, const host::Behaviour& menu);
// The audio source on the menu's own object, with one warning when there is none.
host::Ref<host::AudioSource> ownAudioSource(host::Behaviour& menu);
// Plays `clip` once on `source` at `volumeScale`; nothing without a source or a clip.
void oneShot(const host::Ref<host::AudioSource>& source, const std::shared_ptr<host::AudioClip>& clip,
             float volumeScale);

} // namespace game::menu_gui
