#include "game/levelcode/LevelCode.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

using Byte = std::uint8_t;
using Bytes = std::vector<Byte>;

// In front of every text, so its first legend lines and map rows already have something to
// match and the literal models know the alphabet. Changing it changes every code: a new
// primer is a new version.
constexpr const char* kPrimer =
    "; \nR: up\nr: down\nB: left\nb: right\nO: down\no: up\nG: right\ng: left\nV: up\nv: down\n"
    "1: bar right ccw\n2: bar up cw\n3: block vertical\n4: block horizontal\n5: bridge up\n6: bridge right\n"
    "map:\n..............\n##############\n......##......\n..............\n";

constexpr std::size_t kWindow = 4096;  // how far back a match may reach
constexpr std::size_t kMinMatch = 3, kMinRepeat = 2, kMaxMatch = 257;
constexpr int kProbBits = 11, kMoveBits = 5;
constexpr std::uint16_t kProbHalf = 1u << (kProbBits - 1);
constexpr int kDistanceBits = 13;  // distances 1 .. 8191 cover the window

// Adaptive bit models, the same on both sides.
struct Model {
    std::array<std::uint16_t, 2> isMatch;  // after a literal, after a match
    std::uint16_t isRepeat;
    std::vector<std::uint16_t> literal;  // 256 trees of 256 nodes, one per previous byte
    std::array<std::uint16_t, 256> length;
    std::array<std::uint16_t, 16> distanceBits;  // how many bits the distance has
    std::array<std::array<std::uint16_t, kDistanceBits>, kDistanceBits> distance;

    Model() : literal(256 * 256, kProbHalf) {
        isMatch.fill(kProbHalf);
        isRepeat = kProbHalf;
        length.fill(kProbHalf);
        distanceBits.fill(kProbHalf);
        for (auto& row : distance) row.fill(kProbHalf);
    }
};

void Adapt(std::uint16_t& p, int bit) {
    if (bit)
        p = static_cast<std::uint16_t>(p - (p >> kMoveBits));
    else
        p = static_cast<std::uint16_t>(p + (((1u << kProbBits) - p) >> kMoveBits));
}

class RangeEncoder {
public:
    int Bit(std::uint16_t& p, int bit) {
        const std::uint32_t bound = (_range >> kProbBits) * p;
        if (!bit) {
            _range = bound;
        } else {
            _low += bound;
            _range -= bound;
        }
        Adapt(p, bit);
        while (_range < (1u << 24)) {
            _range <<= 8;
            ShiftLow();
        }
        return bit;
    }
    // The stream's bytes; the first the coder writes is always 0 and is left out.
    Bytes Finish() {
        for (int i = 0; i < 5; ++i) ShiftLow();
        Bytes out(_out.begin() + 1, _out.end());
        return out;
    }

private:
    void ShiftLow() {
        if (static_cast<std::uint32_t>(_low) < 0xFF000000u || (_low >> 32) != 0) {
            const Byte carry = static_cast<Byte>(_low >> 32);
            Byte pending = _cache;
            do {
                _out.push_back(static_cast<Byte>(pending + carry));
                pending = 0xFF;
            } while (--_cacheSize != 0);
            _cache = static_cast<Byte>(_low >> 24);
        }
        ++_cacheSize;
        _low = (_low & 0x00FFFFFFu) << 8;
    }

    std::uint64_t _low = 0;
    std::uint32_t _range = 0xFFFFFFFFu;
    Byte _cache = 0;
    std::uint64_t _cacheSize = 1;
    Bytes _out;
};

// Codes nothing: the primer runs through it so both sides' models learn from it alike.
struct NullCoder {
    int Bit(std::uint16_t& p, int bit) {
        Adapt(p, bit);
        return bit;
    }
};

class RangeDecoder {
public:
    RangeDecoder(const Byte* data, std::size_t size) : _data(data), _size(size) {
        for (int i = 0; i < 4; ++i) _code = (_code << 8) | Next();
    }
    int Bit(std::uint16_t& p, int /*unused*/ = 0) {
        const std::uint32_t bound = (_range >> kProbBits) * p;
        int bit;
        if (_code < bound) {
            _range = bound;
            bit = 0;
        } else {
            _code -= bound;
            _range -= bound;
            bit = 1;
        }
        Adapt(p, bit);
        while (_range < (1u << 24)) {
            _range <<= 8;
            _code = (_code << 8) | Next();
        }
        return bit;
    }
    // A whole stream is read to its last byte and not beyond.
    bool overrun() const { return _overrun; }
    bool used() const { return _pos == _size; }

private:
    std::uint32_t Next() {
        if (_pos < _size) return _data[_pos++];
        _overrun = true;
        return 0;
    }
    const Byte* _data;
    std::size_t _size, _pos = 0;
    std::uint32_t _range = 0xFFFFFFFFu, _code = 0;
    bool _overrun = false;
};

// The symbols of the parse, coded (or decoded) through any of the coders above.
template <class Coder>
struct Symbols {
    Coder& coder;
    Model& model;
    int afterMatch = 0;

    unsigned Tree(std::uint16_t* probs, int bits, unsigned value) {
        unsigned node = 1;
        for (int i = bits - 1; i >= 0; --i) node = node * 2 + static_cast<unsigned>(coder.Bit(probs[node], (value >> i) & 1));
        return node - (1u << bits);
    }
    // 0 literal, 1 match, 2 repeat.
    int Kind(int kind) {
        int k = coder.Bit(model.isMatch[afterMatch], kind != 0);
        if (k) k += coder.Bit(model.isRepeat, kind == 2);
        afterMatch = k != 0;
        return k;
    }
    Byte Literal(Byte previous, Byte value) {
        return static_cast<Byte>(Tree(&model.literal[previous * 256u], 8, value));
    }
    std::size_t Length(std::size_t length) { return Tree(model.length.data(), 8, static_cast<unsigned>(length - kMinRepeat)) + kMinRepeat; }
    std::size_t Distance(std::size_t distance) {
        int top = 0;
        while ((distance >> (top + 1)) != 0) ++top;
        top = static_cast<int>(Tree(model.distanceBits.data(), 4, static_cast<unsigned>(top)));
        if (top >= kDistanceBits) return 0;  // no encoder writes it: the decoder refuses it
        std::size_t value = 1;
        for (int i = top - 1; i >= 0; --i)
            value = value * 2 + static_cast<std::size_t>(coder.Bit(model.distance[top][i], static_cast<int>((distance >> i) & 1)));
        return value;
    }
};

std::size_t MatchLength(const Bytes& buf, std::size_t from, std::size_t at) {
    const std::size_t limit = std::min(kMaxMatch, buf.size() - at);
    std::size_t n = 0;
    while (n < limit && buf[from + n] == buf[at + n]) ++n;
    return n;
}

// Greedy parse of buf[start..], coded through `coder`.
template <class Coder>
void Compress(Symbols<Coder>& symbols, const Bytes& buf, std::size_t start, std::size_t& repeat) {
    std::size_t i = start;
    while (i < buf.size()) {
        std::size_t repeatLength = repeat && repeat <= i ? MatchLength(buf, i - repeat, i) : 0;
        std::size_t bestLength = 0, bestDistance = 0;
        const std::size_t first = i > kWindow ? i - kWindow : 0;
        for (std::size_t j = i; j-- > first;) {
            if (buf[j] != buf[i]) continue;
            const std::size_t n = MatchLength(buf, j, i);
            if (n > bestLength) {
                bestLength = n;
                bestDistance = i - j;
                if (n == kMaxMatch) break;
            }
        }
        if (repeatLength >= kMinRepeat && repeatLength + 1 >= bestLength) {
            symbols.Kind(2);
            symbols.Length(repeatLength);
            i += repeatLength;
        } else if (bestLength >= kMinMatch) {
            symbols.Kind(1);
            symbols.Length(bestLength);
            symbols.Distance(bestDistance);
            repeat = bestDistance;
            i += bestLength;
        } else {
            symbols.Kind(0);
            symbols.Literal(i ? buf[i - 1] : 0, buf[i]);
            ++i;
        }
    }
}

Bytes PrimerBytes() {
    const std::string primer = kPrimer;
    return Bytes(primer.begin(), primer.end());
}

// Where both sides start: the model, the repeat distance and the window after the primer.
struct Primed {
    std::unique_ptr<Model> model = std::make_unique<Model>();
    int afterMatch = 0;
    std::size_t repeat = 0;
    Bytes buf = PrimerBytes();
    std::size_t start = buf.size();  // where the text begins in buf

    Primed() {
        NullCoder null;
        Symbols<NullCoder> symbols{null, *model};
        Compress(symbols, buf, 0, repeat);
        afterMatch = symbols.afterMatch;
    }
};

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64Url(const Bytes& bytes) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (Byte b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(acc >> bits) & 63];
        }
    }
    if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63];
    return out;
}

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

std::string Printable(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) return std::string("'") + c + "'";
    static const char* hex = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

LevelCode::Result Refuse(LevelCode::Fault fault, std::string message) {
    LevelCode::Result result;
    result.fault = fault;
    result.message = std::move(message);
    return result;
}

const std::string kCutShort = "the level code is cut short; copy the whole link";

}  // namespace

std::uint32_t LevelCode::Crc32(const std::string& bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) crc = table[(crc ^ static_cast<Byte>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool LevelCode::Encode(const std::string& text, std::string& code, std::string& error) {
    if (text.size() > MaxTextBytes) {
        error = "the level is too large for a code (" + std::to_string(text.size()) + " bytes; at most " +
                std::to_string(MaxTextBytes) + ")";
        return false;
    }
    Bytes header;
    header.push_back(static_cast<Byte>(Version));
    const std::uint32_t crc = Crc32(text);
    for (int i = 0; i < 4; ++i) header.push_back(static_cast<Byte>(crc >> (8 * i)));
    for (std::size_t n = text.size();; n >>= 7) {
        header.push_back(static_cast<Byte>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0)));
        if (n < 0x80) break;
    }
    Primed primed;
    primed.buf.insert(primed.buf.end(), text.begin(), text.end());
    RangeEncoder encoder;
    Symbols<RangeEncoder> symbols{encoder, *primed.model, primed.afterMatch};
    Compress(symbols, primed.buf, primed.start, primed.repeat);
    const Bytes body = encoder.Finish();
    header.insert(header.end(), body.begin(), body.end());
    code = Base64Url(header);
    error.clear();
    return true;
}

LevelCode::Result LevelCode::Decode(const std::string& code) {
    if (code.empty()) return Refuse(Fault::Empty, "the level code is empty");
    if (code.size() > MaxCodeChars)
        return Refuse(Fault::TooLarge, "the level code is too large (" + std::to_string(code.size()) +
                                           " characters; at most " + std::to_string(MaxCodeChars) + ")");
    Bytes bytes;
    std::uint32_t acc = 0;
    int bits = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const int v = Sextet(code[i]);
        if (v < 0)
            return Refuse(Fault::Malformed, "the level code is malformed: " + Printable(code[i]) + " at position " +
                                                std::to_string(i + 1) + " is not part of a level code");
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<Byte>(acc >> bits));
        }
    }
    // Six bits left over cannot end a code; fewer must be the zero padding the encoder writes.
    if (bits >= 6) return Refuse(Fault::Truncated, kCutShort);
    // Nonzero padding is a changed last character, unless the code was cut: that shows first.
    const bool paddingWrong = (acc & ((1u << bits) - 1)) != 0;

    if (bytes.empty()) return Refuse(Fault::Truncated, kCutShort);
    const int version = bytes[0];
    if (version == 0) return Refuse(Fault::Malformed, "the level code is malformed: it names no version");
    if (version > Version)
        return Refuse(Fault::FutureVersion, "the level code is of version " + std::to_string(version) +
                                                ", made by a newer game than this one (it reads version " +
                                                std::to_string(Version) + "); update the game to play it");
    std::size_t pos = 1;
    if (bytes.size() < pos + 4) return Refuse(Fault::Truncated, kCutShort);
    std::uint32_t crc = 0;
    for (int i = 0; i < 4; ++i) crc |= static_cast<std::uint32_t>(bytes[pos++]) << (8 * i);
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (pos >= bytes.size()) return Refuse(Fault::Truncated, kCutShort);
        const Byte b = bytes[pos++];
        if (shift > 21) return Refuse(Fault::Malformed, "the level code is malformed: its length is unreadable");
        length |= static_cast<std::size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    if (length > MaxTextBytes)
        return Refuse(Fault::TooLarge, "the level in this code is too large (" + std::to_string(length) +
                                           " bytes; at most " + std::to_string(MaxTextBytes) + ")");

    Primed primed;
    Bytes& buf = primed.buf;
    const std::size_t start = primed.start;
    std::size_t& repeat = primed.repeat;
    buf.reserve(start + length);
    RangeDecoder decoder(bytes.data() + pos, bytes.size() - pos);
    Symbols<RangeDecoder> symbols{decoder, *primed.model, primed.afterMatch};
    const auto damaged = [] { return Refuse(Fault::Malformed, "the level code is malformed: its contents do not decode"); };
    while (buf.size() - start < length) {
        if (decoder.overrun()) return Refuse(Fault::Truncated, kCutShort);
        const std::size_t left = length - (buf.size() - start);
        const int kind = symbols.Kind(0);
        if (kind == 0) {
            buf.push_back(symbols.Literal(buf.back(), 0));
            continue;
        }
        const std::size_t n = symbols.Length(kMinRepeat);
        const std::size_t distance = kind == 2 ? repeat : symbols.Distance(1);
        if (n > left || distance == 0 || distance > buf.size() || distance > kWindow ||
            (kind == 1 && n < kMinMatch))
            return decoder.overrun() ? Refuse(Fault::Truncated, kCutShort) : damaged();
        repeat = distance;
        for (std::size_t k = 0; k < n; ++k) buf.push_back(buf[buf.size() - distance]);
    }
    if (decoder.overrun()) return Refuse(Fault::Truncated, kCutShort);
    if (paddingWrong) return Refuse(Fault::Malformed, "the level code is malformed: its last character is wrong");
    if (!decoder.used()) return Refuse(Fault::Malformed, "the level code is malformed: it has characters after its end");
    Result result;
    result.text.assign(buf.begin() + static_cast<std::ptrdiff_t>(start), buf.end());
    if (Crc32(result.text) != crc)
        return Refuse(Fault::BadChecksum, "the level code is damaged: its checksum does not match (a character was changed?)");
    return result;
}
