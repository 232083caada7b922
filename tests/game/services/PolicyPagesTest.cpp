// The two policy pages the consent pop-up opens are whole on their own: every resource they
// name is inline or beside them, and each names its icon, so a browser asks the server for
// nothing that is not there (it fetches /favicon.ico when a page names no icon).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PolicyPages : public ::testing::TestWithParam<const char*> {};

TEST_P(PolicyPages, NameTheirIconAndNoResourceThatIsMissing) {
    const std::filesystem::path page = std::filesystem::path(TUBULA_SOURCE_DIR) / "content/docs" / GetParam();
    const std::string html = Read(page);
    ASSERT_FALSE(html.empty()) << page;
    EXPECT_TRUE(std::regex_search(html, std::regex(R"(<link[^>]*rel="(shortcut )?icon")"))) << "no icon: the browser asks for /favicon.ico";
    const std::regex reference(R"re((?:src|href)="([^"]*)")re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), reference); it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[1].str();
        if (target.rfind("data:", 0) == 0 || target.rfind("https://", 0) == 0 || target.rfind("mailto:", 0) == 0 ||
            target.rfind("#", 0) == 0)
            continue;
        EXPECT_TRUE(std::filesystem::exists(page.parent_path() / target)) << GetParam() << " names " << target;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PolicyPages, ::testing::Values("privacy-policy.html", "terms-of-use.html"));

}  // namespace
