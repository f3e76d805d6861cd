#pragma once
// The player's options as they are kept in the settings store, under keys of the game's own
// ("options.*"). Values read back from the store are put within their ranges, so a hand-edited
// or damaged settings file can never give a silent game or a window of no size.
#include <string>

namespace game::options {

namespace key {
inline constexpr const char* masterVolume = "options.masterVolume";
inline constexpr const char* effectsVolume = "options.effectsVolume";
inline constexpr const char* musicVolume = "options.musicVolume";
inline constexpr const char* mouseSensitivity = "options.mouseSensitivity";
inline constexpr const char* invertY = "options.invertY";
inline constexpr const char* fullscreen = "options.fullscreen";
inline constexpr const char* windowWidth = "options.windowWidth";
inline constexpr const char* windowHeight = "options.windowHeight";
inline constexpr const char* vsync = "options.vsync";
inline constexpr const char* renderScale = "options.renderScale";
// Followed by the input's name: "options.bind.Jump".
inline constexpr const char* bindPrefix = "options.bind.";
} // namespace key

// Ranges of the values a player can choose.
inline constexpr float minSensitivity = 0.1f, maxSensitivity = 5.0f;
inline constexpr float minRenderScale = 0.5f, maxRenderScale = 1.0f; // what the renderer draws
inline constexpr int minWindowWidth = 640, maxWindowWidth = 7680;
inline constexpr int minWindowHeight = 360, maxWindowHeight = 4320;

struct OptionValues {
    float masterVolume = 1, effectsVolume = 1, musicVolume = 1; // 0..1
    float mouseSensitivity = 1;                                 // times the look's own speed
    bool invertY = false;
    bool fullscreen = false;
    int windowWidth = 1280, windowHeight = 720;
    bool vsync = true;
    float renderScale = 1; // fraction of the window's pixels the 3D view is drawn at

    bool operator==(const OptionValues&) const = default;
};

// What the store holds (defaults for absent keys, values clamped into range).
OptionValues readOptions();
// Writes every value (clamped) and saves the store.
void writeOptions(const OptionValues& values);
// Removes the keys of these values (not the key bindings) and saves: the defaults are back.
void resetOptions();

// A number kept as a float or as a whole number (as --set stores "1").
float readNumber(const std::string& key, float dflt);

} // namespace game::options
