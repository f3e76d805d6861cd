#pragma once
// RIFF/WAVE decoding: integer PCM of 8, 16, 24 or 32 bits and 32/64-bit float, any channel
// count, into interleaved floats in -1..1.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct WavData {
    std::vector<float> interleaved;
    int channels = 0;
    int frequency = 0;
};

// Decodes a whole file's bytes; on failure returns false and says what was wrong in `error`.
bool decodeWav(const std::vector<uint8_t>& bytes, WavData& out, std::string& error);

} // namespace host
