/*
 * Decodes a WAV file held in memory. decodeWav walks the chunk list once, noting the format fields
 * and where the sample bytes lie, and judges them only after the walk, so the two chunks may come
 * in either order. decodeSample relies on those checks and converts one sample at a time. The
 * output is written only once the checks have passed.
 */
#include "host/audio/wav_reader.h"

#include <cstring>

namespace host {
namespace {

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint16_t formatPcm = 1, formatFloat = 3, formatExtensible = 0xFFFE;

float decodeSample(const uint8_t* p, uint16_t format, int bits) {
    if (format == formatFloat) {
        if (bits == 32) {
            uint32_t u = le32(p);
            float f;
            std::memcpy(&f, &u, 4);
            return f;
        }
        uint64_t u = uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32;
        double d;
        std::memcpy(&d, &u, 8);
        return float(d);
    }
    switch (bits) {
    case 8:
        // Eight-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives 0.992.
        return (float(p[0]) - 128.0f) / 128.0f;
    case 16:
        return float(int16_t(le16(p))) / 32768.0f;
    case 24: {
        // The bytes go to the top of the word so that the shift back copies the sign: FF FF FF
        // becomes 0xFFFFFF00 and then -1.
        int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
        return float(v) / 8388608.0f;
    }
    default:
        return float(double(int32_t(le32(p))) / 2147483648.0);
    }
}

} // namespace

bool decodeWav(const std::vector<uint8_t>& bytes, WavData& out, std::string& error) {
    const uint8_t* b = bytes.data();
    if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "expected a RIFF/WAVE file";
        return false;
    }
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        uint32_t size = le32(b + pos + 4);
        const uint8_t* body = b + pos + 8;
        size_t avail = bytes.size() - (pos + 8);
        if (std::memcmp(b + pos, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) {
                error = "expected a 'fmt ' chunk of at least 16 bytes";
                return false;
            }
            format = le16(body);
            channels = le16(body + 2);
            rate = le32(body + 4);
            blockAlign = le16(body + 12);
            bits = le16(body + 14);
            // The extensible code only says that the real format code stands further on, at offset
            // 24 of the chunk.
            if (format == formatExtensible && size >= 26 && avail >= 26) format = le16(body + 24);
        } else if (std::memcmp(b + pos, "data", 4) == 0) {
            data = body;
            dataSize = size > avail ? avail : size; // a truncated file keeps what it has
        }
        // Chunks are padded to an even length, which their size does not count: size 5 moves on by
        // 8 + 5 + 1 = 14.
        pos += 8 + size_t(size) + (size & 1);
    }
    if (format == 0) {
        error = "expected a 'fmt ' chunk";
        return false;
    }
    bool intOk = format == formatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floatOk = format == formatFloat && (bits == 32 || bits == 64);
    if (!intOk && !floatOk) {
        error =
            "expected integer PCM (8, 16, 24 or 32 bits) or float (32 or 64 bits) samples, found format " +
            std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return false;
    }
    if (channels == 0 || channels > 8 || rate < 1000 || rate > 384000) {
        error = "expected 1 to 8 channels at 1000 to 384000 Hz, found " + std::to_string(channels) + " at " +
                std::to_string(rate) + " Hz";
        return false;
    }
    if (!data) {
        error = "expected a 'data' chunk";
        return false;
    }
    size_t bytesPerSample = bits / 8;
    // A block size too small for one frame, zero included, is raised to the packed size, which
    // also keeps the division below from dividing by zero; a larger one is kept as the stride.
    // Packed 16-bit stereo takes 4 bytes, so 10 data bytes make 2 frames and the last 2 bytes are
    // dropped.
    if (blockAlign < bytesPerSample * channels) blockAlign = uint16_t(bytesPerSample * channels);
    size_t frames = dataSize / blockAlign;
    out.channels = channels;
    out.frequency = int(rate);
    out.interleaved.resize(frames * channels);
    for (size_t f = 0; f < frames; ++f)
        for (size_t c = 0; c < channels; ++c)
            out.interleaved[f * channels + c] =
                decodeSample(data + f * blockAlign + c * bytesPerSample, format, bits);
    return true;
}

} // namespace host
