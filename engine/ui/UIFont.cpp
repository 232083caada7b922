/*
 * Text is measured at size 1 and scaled by the font size at the end. Measure breaks text with
 * BreakLines, which relies on MeasureLine, which decodes UTF-8 and adds up advances and kerning.
 * If the font cannot be read or parsed, face_ stays null and the default metrics with one fixed
 * advance take over. The advance cache is filled from const methods without a lock, so one font
 * must not be measured on two threads at once.
 */
#include "engine/ui/UIFont.h"

#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/ui/FontStbImpl.h"

namespace engine::ui {

namespace {
constexpr float kFallbackAdvance = 0.55f;
}

// A font that failed to load keeps its slot too, so later calls with that path neither retry nor
// log again.
std::shared_ptr<UIFont> UIFont::Get(const std::string& path) {
    static std::map<std::string, std::shared_ptr<UIFont>> cache;
    auto& slot = cache[path];
    if (!slot) slot = std::make_shared<UIFont>(path);
    return slot;
}

UIFont::UIFont(std::string path) : path_(std::move(path)) {
    std::string text;
    try {
        // Named by content: a regular file of bounded size only (never a device read to its end).
        text = AssetDatabase::ReadFileText(path_, path_);
    } catch (const ContentError& e) {
        LogError("UIFont: cannot open '", path_, "' (", e.problem(), "); text is measured with fixed metrics");
        return;
    }
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    face_ = FontStbImpl::Open(std::move(bytes));
    if (!face_) {
        LogError("UIFont: '", path_, "' is not a TrueType font; text is measured with fixed metrics");
        return;
    }
    ascent_ = face_->ascent();
    descent_ = face_->descent();
    // Descent is negative, so subtracting it adds its depth: 0.76 - (-0.24) gives 1.0 before the
    // line gap.
    lineHeight_ = ascent_ - descent_ + face_->lineGap();
}

UIFont::~UIFont() = default;

// Needs i < s.size(). Each path moves i forward by at least one byte, so a decoding loop ends even
// on malformed input, which yields U+FFFD.
std::uint32_t UIFont::NextCodepoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[k])); };
    std::uint32_t c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The leading bits give the number of continuation bytes: 0xC3 has one, 0xE2 two, 0xF0 three;
    // a stray continuation byte gives -1.
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
    // 0x29 gives 0xE9.
    std::uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        std::uint32_t b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Stop on the offending byte instead of past it, so it is decoded next as a possible
            // start.
            i += static_cast<std::size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

float UIFont::Advance(std::uint32_t cp) const {
    if (!face_) return kFallbackAdvance;
    auto it = advances_.find(cp);
    if (it != advances_.end()) return it->second;
    float a = face_->Advance(cp);
    advances_[cp] = a;
    return a;
}

float UIFont::MeasureLine(std::string_view line, float size) const {
    float width = 0;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::uint32_t cp = NextCodepoint(line, i);
        if (previous && face_) width += face_->Kerning(previous, cp);
        width += Advance(cp);
        previous = cp;
    }
    return width * size;
}

// Empty text gives one empty line, and a trailing line break adds an empty line at the end.
std::vector<std::string> UIFont::BreakLines(std::string_view text, float size, float maxWidth) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (maxWidth <= 0 || MeasureLine(paragraph, size) <= maxWidth) {
            lines.emplace_back(paragraph);
        } else {
            // Greedy word wrap: add words while the line still fits.
            std::string current;
            std::size_t pos = 0;
            // pos equals the size after a trailing space; substr then yields an empty word, which
            // keeps that space.
            while (pos <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', pos);
                std::string_view word = paragraph.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
                std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
                // An empty current takes the word whatever its width, so an overlong word cannot
                // loop or be dropped.
                if (!current.empty() && MeasureLine(candidate, size) > maxWidth) {
                    lines.push_back(current);
                    current = std::string(word);
                } else {
                    current = std::move(candidate);
                }
                if (space == std::string_view::npos) break;
                pos = space + 1;
            }
            lines.push_back(current);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

float UIFont::BlockHeight(std::size_t lines, float size) const {
    if (lines == 0) return 0;
    // The last line adds only its own height: three lines at size 20 with the fallback metrics
    // give (1 + 2 * 1) * 20 = 60.
    return ((ascent_ - descent_) + static_cast<float>(lines - 1) * lineHeight_) * size;
}

Vector2 UIFont::Measure(std::string_view text, float size, float maxWidth) const {
    auto lines = BreakLines(text, size, maxWidth);
    float width = 0;
    for (const auto& l : lines) width = std::max(width, MeasureLine(l, size));
    // BreakLines returns one line even for empty text, so zero height needs its own case.
    return {width, text.empty() ? 0.0f : BlockHeight(lines.size(), size)};
}

}  // namespace engine::ui
