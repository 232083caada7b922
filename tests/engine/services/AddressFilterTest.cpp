/*
 * Pins down which addresses the filter lets through. Classify sorts a string into a web page, a
 * bundled page or a refusal and gives a reason for a refusal, while BundledPagePath turns an
 * accepted bundled address into a path under docs. The table pairs each address with the expected
 * kind, grouped by what is wrong with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/AddressFilter.h"

using engine::services::AddressFilter;
using engine::services::AddressKind;

namespace {
struct AddressCase {
    // A std::string and not a char pointer, because one case holds a NUL character in the middle
    // of the literal, which a pointer would cut short.
    std::string address;
    AddressKind kind;
};
}  // namespace

TEST(AddressFilter, OpensOnlyWebPagesAndBundledPages) {
    // In the NUL case, 21 is the 20 characters up to and including the last slash plus the NUL
    // itself; the x is left out. A plain ampersand is refused along with the shell characters, so
    // a web address with two query parameters does not pass. The last case is refused for its
    // length alone, since its characters are all ordinary letters.
    const AddressCase table[] = {
        {"https://example.org/privacy", AddressKind::Web},
        {"http://example.org", AddressKind::Web},
        {"HTTPS://Example.org:8443/terms?lang=en#top", AddressKind::Web},
        {"https://example.org/a-b_c~d/%20e+f,g=h@i", AddressKind::Web},
        {"bundled:privacy-policy.html", AddressKind::BundledPage},
        {"bundled:terms-of-use.html", AddressKind::BundledPage},
        // other schemes
        {"file:///etc/passwd", AddressKind::Refused},
        {"javascript:alert(1)", AddressKind::Refused},
        {"JavaScript:alert(1)", AddressKind::Refused},
        {"data:text/html,<script>alert(1)</script>", AddressKind::Refused},
        {"ftp://example.org/file", AddressKind::Refused},
        {"example.org/privacy", AddressKind::Refused},
        {"//example.org/privacy", AddressKind::Refused},
        // shell metacharacters, quotes, blanks and control characters
        {"https://example.org/;rm -rf ~", AddressKind::Refused},
        {"https://example.org/$(reboot)", AddressKind::Refused},
        {"https://example.org/`id`", AddressKind::Refused},
        {"https://example.org/a|b", AddressKind::Refused},
        {"https://example.org/?a=1&b=2", AddressKind::Refused},
        {"https://example.org/'x'", AddressKind::Refused},
        {"https://example.org/\"x\"", AddressKind::Refused},
        {"https://example.org/a>b", AddressKind::Refused},
        {"https://example.org/a\\b", AddressKind::Refused},
        {"https://exa mple.org", AddressKind::Refused},
        {" https://example.org", AddressKind::Refused},
        {"https://example.org\n", AddressKind::Refused},
        {std::string("https://example.org/\0x", 21), AddressKind::Refused},
        // broken hosts and bundled names
        {"", AddressKind::Refused},
        {"https://", AddressKind::Refused},
        {"https://;evil", AddressKind::Refused},
        {"https://example.org;reboot", AddressKind::Refused},
        {"bundled:../prefs.json", AddressKind::Refused},
        {"bundled:../../etc/passwd.html", AddressKind::Refused},
        {"bundled:docs/privacy-policy.html", AddressKind::Refused},
        {"bundled:privacy-policy", AddressKind::Refused},
        {"bundled:.html", AddressKind::Refused},
        {"https://example.org/" + std::string(3000, 'a'), AddressKind::Refused},
    };
    for (const auto& c : table) {
        std::string reason;
        EXPECT_EQ(AddressFilter::Classify(c.address, &reason), c.kind) << "\"" << c.address << "\"";
        if (c.kind == AddressKind::Refused) {
            // A refusal has to explain itself, because callers can log the reason. Nothing is
            // required of the string when the address is accepted.
            EXPECT_FALSE(reason.empty()) << c.address;
        }
    }
}

TEST(AddressFilter, ABundledPageLivesUnderDocs) {
    EXPECT_EQ(AddressFilter::BundledPagePath("bundled:privacy-policy.html"), "docs/privacy-policy.html");
    // The .html ending is not enough: without the bundled scheme there is no page path, and the
    // result is an empty string.
    EXPECT_EQ(AddressFilter::BundledPagePath("https://example.org/x.html"), "");
    EXPECT_EQ(AddressFilter::BundledPagePath("bundled:../x.html"), "");
}
