/*
 * Moves the player's options between the settings store and an OptionValues. Reading and writing
 * both end in clampedValues(), so the ranges hold in either direction, and readNumber() lets a
 * value be kept as a float or as a whole number. Nothing is cached here: each readOptions() asks
 * the store again.
 */
#include "options/option_values.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "host/storage/player_prefs.h"

namespace game::options {

using host::PlayerPrefs;

float readNumber(const std::string& k, float dflt) {
    if (!PlayerPrefs::HasKey(k)) return dflt;
    // NAN and INT_MIN serve as defaults no real setting uses, which shows whether the store had a
    // value of that type. If neither read gives one, `dflt` is returned.
    float f = PlayerPrefs::GetFloat(k, NAN);
    if (std::isfinite(f)) return f;
    int i = PlayerPrefs::GetInt(k, INT_MIN);
    return i == INT_MIN ? dflt : float(i);
}

namespace {

// std::clamp would let a NaN through, so non-finite values are replaced first. They all become
// `lo`, even positive infinity.
float clamped(float v, float lo, float hi) { return std::clamp(std::isfinite(v) ? v : lo, lo, hi); }

int readInt(const char* k, int dflt, int lo, int hi) {
    // Clamped before rounding, so that a huge stored number cannot overflow the int.
    return int(std::lround(clamped(readNumber(k, float(dflt)), float(lo), float(hi))));
}

bool readFlag(const char* k, bool dflt) { return readNumber(k, dflt ? 1.0f : 0.0f) != 0; }

OptionValues clampedValues(OptionValues v) {
    v.masterVolume = clamped(v.masterVolume, 0, 1);
    v.effectsVolume = clamped(v.effectsVolume, 0, 1);
    v.musicVolume = clamped(v.musicVolume, 0, 1);
    v.mouseSensitivity = clamped(v.mouseSensitivity, minSensitivity, maxSensitivity);
    v.renderScale = clamped(v.renderScale, minRenderScale, maxRenderScale);
    v.windowWidth = std::clamp(v.windowWidth, minWindowWidth, maxWindowWidth);
    v.windowHeight = std::clamp(v.windowHeight, minWindowHeight, maxWindowHeight);
    return v;
}

} // namespace

OptionValues readOptions() {
    // A default-built OptionValues supplies the fallbacks, so the defaults are written down only
    // in the struct.
    const OptionValues d;
    OptionValues v;
    v.masterVolume = readNumber(key::masterVolume, d.masterVolume);
    v.effectsVolume = readNumber(key::effectsVolume, d.effectsVolume);
    v.musicVolume = readNumber(key::musicVolume, d.musicVolume);
    v.mouseSensitivity = readNumber(key::mouseSensitivity, d.mouseSensitivity);
    v.invertY = readFlag(key::invertY, d.invertY);
    v.fullscreen = readFlag(key::fullscreen, d.fullscreen);
    v.windowWidth = readInt(key::windowWidth, d.windowWidth, minWindowWidth, maxWindowWidth);
    v.windowHeight = readInt(key::windowHeight, d.windowHeight, minWindowHeight, maxWindowHeight);
    v.vsync = readFlag(key::vsync, d.vsync);
    v.renderScale = readNumber(key::renderScale, d.renderScale);
    return clampedValues(v);
}

void writeOptions(const OptionValues& values) {
    const OptionValues v = clampedValues(values);
    PlayerPrefs::SetFloat(key::masterVolume, v.masterVolume);
    PlayerPrefs::SetFloat(key::effectsVolume, v.effectsVolume);
    PlayerPrefs::SetFloat(key::musicVolume, v.musicVolume);
    PlayerPrefs::SetFloat(key::mouseSensitivity, v.mouseSensitivity);
    // Flags are stored as 0 or 1, and readFlag() takes any number other than 0 as on.
    PlayerPrefs::SetInt(key::invertY, v.invertY ? 1 : 0);
    PlayerPrefs::SetInt(key::fullscreen, v.fullscreen ? 1 : 0);
    PlayerPrefs::SetInt(key::windowWidth, v.windowWidth);
    PlayerPrefs::SetInt(key::windowHeight, v.windowHeight);
    PlayerPrefs::SetInt(key::vsync, v.vsync ? 1 : 0);
    PlayerPrefs::SetFloat(key::renderScale, v.renderScale);
    PlayerPrefs::Save();
}

void resetOptions() {
    // Keys are deleted rather than overwritten, since an absent key reads as its default. A new
    // option must be added to this list, or a reset leaves it as it was.
    for (const char* k :
         {key::masterVolume, key::effectsVolume, key::musicVolume, key::mouseSensitivity, key::invertY,
          key::fullscreen, key::windowWidth, key::windowHeight, key::vsync, key::renderScale})
        PlayerPrefs::DeleteKey(k);
    PlayerPrefs::Save();
}

} // namespace game::options
