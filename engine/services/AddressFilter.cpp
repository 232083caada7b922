/*
 * Sorts an address into web, bundled page or refused by allowing known characters rather than
 * listing bad ones. Classify checks length and blanks first, then the bundled prefix, then the web
 * schemes, and the first failed check supplies the reason. BundledPagePath runs the same check
 * before it builds a path, so a refused name never becomes one.
 */
#include "engine/services/AddressFilter.h"

#include <cctype>
#include <string_view>

namespace engine::services {

namespace {

// Only text is lowered, so prefix must be given in lower case. The cast matters because tolower is
// undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Characters of a URL's path, query and fragment that no shell gives a meaning to.
bool IsPlainUrlChar(char c) {
    // '&' is not listed, so a query joining two parameters with it is refused, while the encoded
    // form %26 passes.
    if (IsAlnum(c)) return true;
    switch (c) {
        case '-': case '.': case '_': case '~': case ':': case '/': case '?': case '#':
        case '@': case '+': case ',': case '=': case '%':
            return true;
        default:
            return false;
    }
}

bool IsHostChar(char c) { return IsAlnum(c) || c == '-' || c == '.'; }

// The reason is written only on refusal; on success the caller's string keeps its old contents.
AddressKind Refuse(std::string* reason, const char* why) {
    if (reason) *reason = why;
    return AddressKind::Refused;
}

}  // namespace

AddressKind AddressFilter::Classify(const std::string& address, std::string* reason) {
    if (address.empty()) return Refuse(reason, "the address is empty");
    if (address.size() > kMaxLength) return Refuse(reason, "the address is too long");
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass here but are refused further down, since the later checks accept
        // ASCII only.
        if (u < 0x20 || u == 0x7f || c == ' ') return Refuse(reason, "the address holds a blank or a control character");
    }

    if (StartsWithNoCase(address, kBundledPrefix)) {
        const std::string_view name = std::string_view(address).substr(std::string_view(kBundledPrefix).size());
        // Something must precede the ending: ".html" alone has 5 characters and fails, "a.html"
        // has 6 and passes. The ending is matched in lower case only.
        if (name.size() <= 5 || name.substr(name.size() - 5) != ".html")
            return Refuse(reason, "a bundled page is an .html file name");
        if (name.find("..") != std::string_view::npos) return Refuse(reason, "a bundled page name may not hold \"..\"");
        // Slashes are not in this set, so the name cannot lead into a subfolder.
        for (char c : name)
            if (!(IsAlnum(c) || c == '-' || c == '_' || c == '.'))
                return Refuse(reason, "a bundled page name holds only letters, digits, '-', '_' and '.'");
        return AddressKind::BundledPage;
    }

    std::size_t rest = 0;
    if (StartsWithNoCase(address, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(address, "http://")) {
        rest = 7;
    } else {
        return Refuse(reason, "only http, https and bundled pages are opened");
    }
    std::size_t hostEnd = rest;
    while (hostEnd < address.size() && IsHostChar(address[hostEnd])) ++hostEnd;
    if (hostEnd == rest) return Refuse(reason, "the address names no host");
    if (hostEnd < address.size() && address[hostEnd] != '/' && address[hostEnd] != ':' && address[hostEnd] != '?' &&
        address[hostEnd] != '#')
        return Refuse(reason, "the address's host holds a character a host name cannot");
    for (std::size_t i = hostEnd; i < address.size(); ++i)
        if (!IsPlainUrlChar(address[i])) return Refuse(reason, "the address holds a shell metacharacter or a quote");
    return AddressKind::Web;
}

std::string AddressFilter::BundledPagePath(const std::string& address) {
    if (Classify(address) != AddressKind::BundledPage) return {};
    // The prefix is cut by length, so "BUNDLED:a.html" also gives "docs/a.html".
    return "docs/" + address.substr(std::string_view(kBundledPrefix).size());
}

}  // namespace engine::services
