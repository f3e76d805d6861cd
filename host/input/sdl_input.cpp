/*
 * Translates SDL events into the input module's own event form and queues them for its next input
 * step. Each event goes through handle(), which drops those it has no use for and converts
 * coordinates so that up is positive. Two maps last between events: fingers, from SDL's ids to
 * small slot numbers, and open game pads, by instance id. The pads are owned here and closed on
 * removal or destruction. handle() also brings SDL's relative mouse mode in line with the module's
 * pointer lock.
 */
#include "host/input/sdl_input.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/input/input_module.h"

namespace host {
namespace {

// Gives None for keys without a counterpart, and handle() then drops the event. Ranges are tried
// first, single keys after.
KeyCode keyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(k));
    // Below 128 SDL's code is used unchanged as the key code, provided the name table knows it.
    if (k > 0 && k < 128) {
        KeyCode c = KeyCode(int(k));
        return keyCodeName(c).empty() ? KeyCode::None : c;
    }
    // SDL numbers these keys consecutively: SDLK_F5 is 4 past SDLK_F1, giving F1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + int(k - SDLK_F1));
    // SDL places keypad 0 after 9, so it cannot join this range and has its own case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int(KeyCode::Keypad1) + int(k - SDLK_KP_1));
    switch (k) {
    case SDLK_AC_BACK:
        return KeyCode::Escape; // a phone's back key
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LGUI:
        return KeyCode::LeftCommand;
    case SDLK_RGUI:
        return KeyCode::RightCommand;
    case SDLK_CAPSLOCK:
        return KeyCode::CapsLock;
    case SDLK_NUMLOCKCLEAR:
        return KeyCode::Numlock;
    case SDLK_SCROLLLOCK:
        return KeyCode::ScrollLock;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    case SDLK_MENU:
        return KeyCode::Menu;
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_KP_PERIOD:
        return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE:
        return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY:
        return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS:
        return KeyCode::KeypadEquals;
    default:
        return KeyCode::None;
    }
}

// SDL counts left, middle, right as 1, 2, 3, while here right is 1 and middle 2, so subtracting
// one would swap them. Other buttons give -1.
int mouseButtonFromSdl(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

// Window pixels (top-left origin) to input pixels (bottom-left origin).
Vector2 fromWindow(float x, float y) { return {x, float(Screen::height()) - y}; }

} // namespace

SdlInput::SdlInput(InputModule& input) : input_(input) {
    // A failure here costs just the game pads; keyboard, mouse and touch events are still
    // translated.
    controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersReady_) log::warnf("input: game pads unavailable ({})", SDL_GetError());
    // SDL announces the pads present at start-up as added devices too.
}

// Pads are closed while the subsystem is still up. SDL counts initialisations, so the quit is made
// only to match one that succeeded.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Gives a finger its slot, the lowest free number when it is new. With slots 0 and 1 in use,
// lifting the first frees 0 for the next finger while the other keeps 1. Without `allocate`, an
// unknown finger gives -1.
int SdlInput::fingerSlot(int64_t sdlFinger, bool allocate) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == slot; }))
        ++slot;
    fingers_[sdlFinger] = slot;
    return slot;
}

void SdlInput::handle(const SDL_Event& e) {
    // A change of pointer lock takes effect when the next event of any type arrives; comparing
    // first avoids calling SDL for every event.
    if (input_.pointerLocked() != relativeMouse_) {
        relativeMouse_ = input_.pointerLocked();
        SDL_SetRelativeMouseMode(relativeMouse_ ? SDL_TRUE : SDL_FALSE);
    }
    RawInput r;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so holding a key yields one KeyDown.
        if (e.key.repeat) return;
        r.type = e.type == SDL_KEYDOWN ? RawInputType::KeyDown : RawInputType::KeyUp;
        r.key = keyFromSdl(e.key.keysym.sym);
        if (r.key == KeyCode::None) return;
        break;
    case SDL_TEXTINPUT:
        r.type = RawInputType::Text;
        r.text = e.text.text;
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return; // SDL's copy of a finger
        r.type = RawInputType::MouseMove;
        r.position = fromWindow(float(e.motion.x), float(e.motion.y));
        // SDL's vertical motion grows downwards, hence the sign change; the horizontal one is
        // kept.
        r.delta = {float(e.motion.xrel), -float(e.motion.yrel)};
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        r.type = e.type == SDL_MOUSEBUTTONDOWN ? RawInputType::MouseDown : RawInputType::MouseUp;
        r.button = mouseButtonFromSdl(e.button.button);
        if (r.button < 0) return;
        r.position = fromWindow(float(e.button.x), float(e.button.y));
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        // With the flipped direction SDL reports the amounts with opposite sign; multiplying by -1
        // restores the usual one.
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        r.type = RawInputType::Scroll;
        r.delta = {float(e.wheel.x) * flip, float(e.wheel.y) * flip};
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return; // SDL's copy of the mouse
        r.type = e.type == SDL_FINGERDOWN ? RawInputType::TouchBegin
                 : e.type == SDL_FINGERUP ? RawInputType::TouchEnd
                                          : RawInputType::TouchMove;
        // Just a touch-down may claim a slot, so a move or lift of a finger whose start was not
        // seen is ignored.
        r.finger = fingerSlot(int64_t(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (r.finger < 0) return;
        // Erased after the slot has been read: the other way round the lookup would give -1 and
        // the touch would never end.
        if (e.type == SDL_FINGERUP) fingers_.erase(int64_t(e.tfinger.fingerId));
        // SDL gives finger positions as fractions of the window from the top left: y = 0.25 on a
        // height of 800 becomes 600 from the bottom.
        r.position = {e.tfinger.x * float(Screen::width()), (1 - e.tfinger.y) * float(Screen::height())};
        break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        // For this event `which` is a device index, but the later pad events carry the instance
        // id, so that id is fetched below and used as the pad's number.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
            log::warnf("input: a game pad was plugged in but cannot be opened ({})", SDL_GetError());
            return;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // Opening a pad that is already open raises SDL's reference count on it; the close gives
        // back that extra reference and the first one stays usable.
        if (pads_.count(id)) {
            SDL_GameControllerClose(pad); // announced twice
            return;
        }
        pads_[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        r.type = RawInputType::PadConnect;
        r.pad = int(id);
        r.text = name ? name : "game pad";
        log::infof("input: game pad '{}' connected", r.text);
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = pads_.find(e.cdevice.which);
        // A pad that could not be opened has no entry and was not announced, so its removal is not
        // passed on either.
        if (it == pads_.end()) return;
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        r.type = RawInputType::PadDisconnect;
        r.pad = int(e.cdevice.which);
        log::info("input: game pad disconnected");
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        // Checked before the cast, which takes SDL's axis numbers as PadAxis values.
        if (e.caxis.axis >= int(PadAxis::Count)) return;
        r.type = RawInputType::PadAxisMove;
        r.pad = int(e.caxis.which);
        r.axis = PadAxis(e.caxis.axis);
        // The raw range is -32768..32767, so full deflection to the negative side gives about
        // -1.00003 and is clamped to -1.
        r.value = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        if (r.axis == PadAxis::LeftY || r.axis == PadAxis::RightY) r.value = -r.value; // up positive
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Buttons past the named set are dropped; padButtonName would have no text for them in a
        // recording.
        if (e.cbutton.button >= int(PadButton::Count)) return;
        r.type = e.type == SDL_CONTROLLERBUTTONDOWN ? RawInputType::PadButtonDown : RawInputType::PadButtonUp;
        r.pad = int(e.cbutton.which);
        r.button = e.cbutton.button;
        break;
    default:
        return;
    }
    // Reached only with a fully translated event, as the cases that reject one return early.
    input_.push(r);
}

} // namespace host
