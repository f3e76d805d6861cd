#pragma once
// SDL2 events of a windowed run turned into the input module's device events: keyboard, mouse,
// touch fingers, text and game controllers (opened and closed as they are plugged in and out).
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <cstdint>
#include <unordered_map>

namespace host {

class InputModule;

class SdlInput {
public:
    explicit SdlInput(InputModule& input);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void handle(const SDL_Event& e);

private:
    int fingerSlot(int64_t sdlFinger, bool allocate);

    InputModule& input_;
    bool controllersReady_ = false;
    bool relativeMouse_ = false; // the pointer capture last applied to SDL
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads_;
    std::unordered_map<int64_t, int> fingers_; // SDL finger ids to small, reused numbers
};

} // namespace host
