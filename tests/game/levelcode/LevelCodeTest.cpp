// The level code: every catalogue level goes into a code and comes back byte for byte, and
// every kind of bad code is refused with its own message.
#include "game/levelcode/LevelCode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Fault = LevelCode::Fault;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path Content() { return fs::path(TUBULA_SOURCE_DIR) / "content"; }

std::string CodeOf(const std::string& text) {
    std::string code, error;
    EXPECT_TRUE(LevelCode::Encode(text, code, error)) << error;
    return code;
}

// The code's bytes, for tests that damage them on purpose.
const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
std::vector<unsigned char> Bytes(const std::string& code) {
    std::vector<unsigned char> out;
    unsigned acc = 0;
    int bits = 0;
    for (char c : code) {
        acc = (acc << 6) | static_cast<unsigned>(kAlphabet.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>(acc >> bits));
        }
    }
    return out;
}
std::string Code(const std::vector<unsigned char>& bytes) {
    std::string out;
    unsigned acc = 0;
    int bits = 0;
    for (unsigned char b : bytes) {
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

const char* kSmall =
    "; a straight run\nR: up\nr: up\nmap:\n"
    "..............\n..............\n......r.......\n..............\n..............\n..............\n"
    "..............\n..............\n..............\n..............\n..............\n..............\n"
    "..............\n..............\n..............\n..............\n..............\n..............\n"
    "..............\n......R.......\n..............\n..............\n";

}  // namespace

// The sources of the compiled catalogue levels, as written (comments and all).
TEST(LevelCode, EverySourceRoundTripsExactlyInAShortCode) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(Content() / "levels" / "src")) {
        if (entry.path().extension() != ".level") continue;
        const std::string text = Read(entry.path());
        const std::string code = CodeOf(text);
        const LevelCode::Result back = LevelCode::Decode(code);
        ASSERT_TRUE(back.ok()) << entry.path() << ": " << back.message;
        EXPECT_EQ(back.text, text) << entry.path();
        // A link a player can send: a fraction of the text, and no character a URL escapes.
        EXPECT_LT(code.size(), text.size() / 2) << entry.path() << " " << code.size() << " of " << text.size();
        EXPECT_EQ(code.find_first_not_of(kAlphabet), std::string::npos);
        ++count;
    }
    EXPECT_GE(count, 25);
}

// The hand-written catalogue levels have no source: their template text goes through the
// same code (larger, but byte for byte).
TEST(LevelCode, EveryCatalogueTemplateRoundTripsExactly) {
    const auto catalogue = nlohmann::json::parse(Read(Content() / "Resources" / "LevelContainer.json"));
    int count = 0;
    for (const auto& ref : catalogue["levels"]) {
        const std::string path = ref.get<std::string>().substr(std::string("asset:").size());
        const std::string text = Read(Content() / path);
        ASSERT_FALSE(text.empty()) << path;
        const LevelCode::Result back = LevelCode::Decode(CodeOf(text));
        ASSERT_TRUE(back.ok()) << path << ": " << back.message;
        EXPECT_EQ(back.text, text) << path;
        ++count;
    }
    EXPECT_EQ(count, static_cast<int>(catalogue["levels"].size()));
}

TEST(LevelCode, TextsAtTheEdgesRoundTrip) {
    std::string allBytes;
    for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
    const std::vector<std::string> texts = {"", "R", std::string(LevelCode::MaxTextBytes, '.'), allBytes + allBytes, kSmall};
    for (const std::string& text : texts) {
        const LevelCode::Result back = LevelCode::Decode(CodeOf(text));
        ASSERT_TRUE(back.ok()) << text.size() << ": " << back.message;
        EXPECT_EQ(back.text, text);
    }
}

TEST(LevelCode, RefusesBadCodesSayingWhy) {
    const std::string good = CodeOf(kSmall);
    auto bytes = Bytes(good);
    auto withVersion = bytes;
    withVersion[0] = 2;
    auto versionZero = bytes;
    versionZero[0] = 0;
    auto badCrc = bytes;
    badCrc[2] ^= 0x10;
    auto hugeLength = std::vector<unsigned char>(bytes.begin(), bytes.begin() + 5);
    for (unsigned char b : {0x81, 0x81, 0x01}) hugeLength.push_back(b);  // 16513 bytes
    hugeLength.insert(hugeLength.end(), bytes.begin() + 7, bytes.end());
    struct Case {
        const char* what;
        std::string code;
        Fault fault;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"empty", "", Fault::Empty, "empty"},
        {"a character no code has", good.substr(0, 10) + "!" + good.substr(11), Fault::Malformed, "'!' at position 11"},
        {"a space pasted in", good.substr(0, 4) + " " + good.substr(4), Fault::Malformed, "position 5"},
        {"the last character cut", good.substr(0, good.size() - 1), Fault::Truncated, "cut short"},
        {"half of it", good.substr(0, good.size() / 2), Fault::Truncated, "cut short"},
        {"the header only", good.substr(0, 3), Fault::Truncated, "cut short"},
        {"one character", good.substr(0, 1), Fault::Truncated, "cut short"},
        {"a newer version", Code(withVersion), Fault::FutureVersion, "version 2"},
        {"no version", Code(versionZero), Fault::Malformed, "no version"},
        {"a checksum changed", Code(badCrc), Fault::BadChecksum, "checksum"},
        {"characters after its end", Code([&] { auto b = bytes; b.push_back(7); b.push_back(9); b.push_back(1); return b; }()),
         Fault::Malformed, "after its end"},
        {"too many characters", std::string(LevelCode::MaxCodeChars + 1, 'A'), Fault::TooLarge, "too large"},
        {"a level too large", Code(hugeLength), Fault::TooLarge, "16513 bytes"},
    };
    for (const Case& c : cases) {
        const LevelCode::Result result = LevelCode::Decode(c.code);
        EXPECT_EQ(result.fault, c.fault) << c.what << ": " << result.message;
        EXPECT_TRUE(result.text.empty()) << c.what;
        EXPECT_NE(result.message.find(c.says), std::string::npos) << c.what << ": " << result.message;
    }
    std::string code, error;
    EXPECT_FALSE(LevelCode::Encode(std::string(LevelCode::MaxTextBytes + 1, '.'), code, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

// A link mistyped in any one place never plays a different level.
TEST(LevelCode, NoSingleChangedCharacterGivesAnotherLevel) {
    const std::string good = CodeOf(kSmall);
    int refused = 0;
    for (std::size_t i = 0; i < good.size(); ++i)
        for (char c : {'A', 'z', '7', '-'}) {
            if (good[i] == c) continue;
            std::string bad = good;
            bad[i] = c;
            const LevelCode::Result result = LevelCode::Decode(bad);
            if (result.ok())
                EXPECT_EQ(result.text, kSmall) << "position " << i;
            else
                ++refused;
        }
    EXPECT_GT(refused, static_cast<int>(good.size()) * 3);
}
