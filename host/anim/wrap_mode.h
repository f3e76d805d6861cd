#pragma once
// How a clip's time runs past its ends, and how Play treats the other states of a player.
#include <optional>
#include <string_view>
#include <utility>

#include "host/core/field_codec.h"

namespace host {

enum class WrapMode {
    Default,      // take the clip's mode, then the player's; Once when neither says
    Once,         // play to the end, then stop (the pose stays at the last sample)
    Loop,         // start over at the end
    PingPong,     // run back and forth
    ClampForever, // hold the last pose and keep playing
};

template <>
struct EnumNames<WrapMode> {
    static constexpr std::pair<const char*, WrapMode> values[] = {
        {"Default", WrapMode::Default},   {"Once", WrapMode::Once},
        {"Clamp", WrapMode::Once},        {"Loop", WrapMode::Loop},
        {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever},
    };
};

enum class PlayMode {
    StopSameLayer, // other states of the played state's layer stop
    StopAll,       // every other state stops, whatever its layer
};

std::optional<WrapMode> parseWrapMode(std::string_view name);

// The time inside a clip of the given length for a playing time that runs on without bound.
float clipLocalTime(WrapMode mode, double time, float length);

} // namespace host
