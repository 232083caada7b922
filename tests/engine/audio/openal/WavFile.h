/*
 * Reads the whole file into memory, checks its header and walks the chunks until it reaches the
 * sample data. The format chunk has to come before the data chunk, since it gives the frame size
 * and sample type needed for decoding. Failures are returned in the error text rather than thrown,
 * so callers should check that before using the samples.
 */
#pragma once
// Reads the first channel of a RIFF/WAVE file (16-bit PCM or 32-bit float, also in the
// extensible layout) as floats. Enough for checking what the wave writer captured.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tubula::test {

struct WavFile {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // first channel
    std::string error;           // empty when read
};

inline WavFile ReadWav(const std::string& path) {
    WavFile wav;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // WAVE numbers are stored low byte first: the bytes 0x44 0xAC give 172 * 256 + 68 = 44100.
    auto u16 = [&](std::size_t at) { return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    // The size test comes first so that the comparisons do not read past a short or empty file. A
    // file that could not be opened also ends up here, with 0 bytes.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        wav.error = "not a WAVE file (" + std::to_string(bytes.size()) + " bytes)";
        return wav;
    }
    int format = 0, bits = 0, frameBytes = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            format = static_cast<int>(u16(body));
            wav.channels = static_cast<int>(u16(body + 2));
            wav.sampleRate = static_cast<int>(u32(body + 4));
            frameBytes = static_cast<int>(u16(body + 12));
            bits = static_cast<int>(u16(body + 14));
            // In the extensible layout the real format code is the first two bytes of the
            // sub-format field, 24 bytes into the chunk.
            if (format == 0xFFFE && body + 26 <= bytes.size()) format = static_cast<int>(u16(body + 24));
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // Without a frame size the loop below would step by 0 and not end. Leaving here
            // reports "no data chunk".
            if (frameBytes == 0) break;
            // A writer killed before it finished may leave the size unset: take what is there.
            const std::size_t end = (size == 0 || body + size > bytes.size()) ? bytes.size() : body + size;
            // Steps by whole frames but decodes only the start of each, which is the first
            // channel: 16-bit stereo advances 4 bytes and reads 2. An incomplete last frame is
            // dropped.
            for (std::size_t f = body; f + frameBytes <= end; f += frameBytes) {
                if (format == 1 && bits == 16) {
                    // The cast restores the sign, and the division maps -32768 to -1 and 32767 to
                    // just under 1.
                    wav.samples.push_back(static_cast<std::int16_t>(u16(f)) / 32768.0f);
                } else if (format == 3 && bits == 32) {
                    const std::uint32_t raw = u32(f);
                    float v;
                    // Copies the bits unchanged into a float, where a plain conversion would turn
                    // them into a large number.
                    std::memcpy(&v, &raw, 4);
                    wav.samples.push_back(v);
                } else {
                    wav.error = "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits);
                    return wav;
                }
            }
            return wav;
        }
        // Chunks are padded to an even length, and the size field leaves the padding out: a 5-byte
        // chunk takes 6 bytes.
        at = body + size + (size & 1);
    }
    wav.error = "no data chunk";
    return wav;
}

}  // namespace tubula::test
