#pragma once
// A level's text (its .level source) as a short code that fits in a link, and back, byte for
// byte. The code is base64url without padding of:
//
//   version (1 byte) | CRC-32 of the text (4 bytes, little-endian) | text length (varint) | body
//
// The body is the text compressed: parsed greedily into literals, matches and repeats of the
// last match distance (LZ77 over the text with a primer of the words levels are written in in
// front of it), range coded with adaptive bit models. Everything is integer arithmetic, so
// every build on every device makes and reads the same code.
//
// A code that is empty, malformed, cut short, too large, of a newer version or whose
// checksum does not match is refused with a message saying which; nothing of it is played.
#include <cstddef>
#include <cstdint>
#include <string>

class LevelCode {
public:
    static constexpr int Version = 1;
    // A level map is 22 rows of 14 cells; its legend a few lines. Room to spare for comments.
    static constexpr std::size_t MaxTextBytes = 16384;
    // What the largest text could take in a code after compression; anything longer is refused
    // before it is decoded.
    static constexpr std::size_t MaxCodeChars = 24000;

    enum class Fault { None, Empty, Malformed, Truncated, TooLarge, FutureVersion, BadChecksum };

    struct Result {
        Fault fault = Fault::None;
        std::string text;     // the level's text when fault is None
        std::string message;  // what is wrong, for the player, when it is not
        bool ok() const { return fault == Fault::None; }
    };

    // The code for `text`; false with a message when the text is too large.
    static bool Encode(const std::string& text, std::string& code, std::string& error);
    static Result Decode(const std::string& code);

    static std::uint32_t Crc32(const std::string& bytes);
};
