#pragma once
// The render scale: the share of the window's width and height the 3D picture is drawn at
// before it is stretched to the window (the GUI is always drawn at full size). A lower scale
// costs the software GL driver far fewer pixels. Players set it under "options.renderScale".
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "host/storage/player_prefs.h"

namespace host {

constexpr const char* kRenderScaleKey = "options.renderScale";
constexpr float kMinRenderScale = 0.5f;

// The setting, kept between half and full size; anything unreadable is full size.
inline float clampRenderScale(float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return 1.0f;
    return std::clamp(scale, kMinRenderScale, 1.0f);
}
// The command line's --set stores "0.75" as text and "1" as a whole number: both are read.
inline float renderScaleSetting() {
    const float asFloat = PlayerPrefs::GetFloat(kRenderScaleKey, NAN);
    if (!std::isnan(asFloat)) return clampRenderScale(asFloat);
    const std::string text = PlayerPrefs::GetString(kRenderScaleKey);
    if (!text.empty()) {
        char* end = nullptr;
        const float parsed = std::strtof(text.c_str(), &end);
        return end && *end == 0 ? clampRenderScale(parsed) : 1.0f;
    }
    return clampRenderScale(float(PlayerPrefs::GetInt(kRenderScaleKey, 1)));
}

// Pixels of the scaled picture along a side of `full` pixels: never fewer than one.
inline int scaledPixels(int full, float scale) { return std::max(1, int(std::lround(float(full) * scale))); }

} // namespace host
