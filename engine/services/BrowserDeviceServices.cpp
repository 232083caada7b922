/*
 * Answers the device questions through short pieces of JavaScript, in web builds only. The
 * identifier is looked for in memory, then in local storage, and made anew if neither has a valid
 * one. Addresses pass AddressFilter before the browser sees them.
 */
#include "engine/services/BrowserDeviceServices.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/services/AddressFilter.h"

namespace engine::services {

namespace {

// Takes ownership of a buffer allocated on the C heap by the script side; null gives an empty
// string, and freeing null does nothing.
std::string TakeString(char* s) {
    std::string out = s ? s : "";
    std::free(s);
    return out;
}

}  // namespace

std::string BrowserDeviceServices::UniqueDeviceIdentifier() {
    if (!id_.empty()) return id_;
    const std::string stored = TakeString(reinterpret_cast<char*>(EM_ASM_INT({
        var v = null;
        try { v = window.localStorage.getItem(UTF8ToString($0)); } catch (e) {}
        return v ? allocateUTF8(v) : 0;
    }, kStorageKey)));
    // A missing or malformed value fails this test and is replaced by a new identifier.
    if (IsDeviceIdentifier(stored)) return id_ = stored;
    id_ = NewDeviceIdentifier();
    // Local storage can throw when the page is denied it, so the script catches that and reports
    // 0; id_ still serves this visit.
    const int stored_ok = EM_ASM_INT({
        try { window.localStorage.setItem(UTF8ToString($0), UTF8ToString($1)); return 1; } catch (e) { return 0; }
    }, kStorageKey, id_.c_str());
    if (!stored_ok) LogWarning("The page's storage is not available: the device identifier lasts this visit only");
    return id_;
}

bool BrowserDeviceServices::IsNetworkReachable() {
    // Only an explicit false counts as offline; a missing navigator or an undefined onLine is
    // taken as reachable.
    return EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; }) != 0;
}

bool BrowserDeviceServices::OpenAddress(const std::string& address) {
    std::string reason;
    const AddressKind kind = AddressFilter::Classify(address, &reason);
    if (kind == AddressKind::Refused) {
        LogWarning("Refused to open an address: ", reason);
        return false;
    }
    // The bundled path is relative, so the browser resolves it against the page's own address.
    const std::string target = kind == AddressKind::BundledPage ? AddressFilter::BundledPagePath(address) : address;
    const int opened = EM_ASM_INT({
        var w = window.open(UTF8ToString($0), '_blank', 'noopener');
        return 1;
    }, target.c_str());
    return opened != 0;
}

}  // namespace engine::services
#endif
