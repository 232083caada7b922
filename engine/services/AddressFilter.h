#pragma once
// Which addresses the game may open. Only web pages (http, https) and the project's own
// bundled pages ("bundled:privacy-policy.html", a page of content/docs) pass; every other
// scheme (file:, javascript:, data:, ...), an empty address and anything holding a blank,
// a control character or a shell metacharacter is refused with a reason. Nothing is ever
// handed to a shell, but the addresses the game opens need none of those characters, so
// refusing them costs nothing and keeps a bad setting from reaching the opener at all.
#include <string>

namespace engine::services {

enum class AddressKind { Refused, Web, BundledPage };

class AddressFilter {
public:
    static constexpr const char* kBundledPrefix = "bundled:";
    static constexpr std::size_t kMaxLength = 2048;

    // What `address` is; when refused, `reason` (if given) says why, without the address.
    static AddressKind Classify(const std::string& address, std::string* reason = nullptr);
    static bool IsOpenable(const std::string& address, std::string* reason = nullptr) {
        return Classify(address, reason) != AddressKind::Refused;
    }
    // "docs/privacy-policy.html" for "bundled:privacy-policy.html": the page's path inside
    // the content folder (and beside the web page). Empty for anything else.
    static std::string BundledPagePath(const std::string& address);
};

}  // namespace engine::services
