/*
 * Keeps the identifier in a file and opens addresses with a separate program. The identifier is
 * read once, or created and stored, and then served from id_. OpenAddress filters the address,
 * turns a bundled page into a full file path and passes an argument list to launcher_, which is
 * SpawnDetached unless the constructor was given another.
 */
#include "engine/services/DesktopDeviceServices.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
// POSIX leaves this declaration to the program; it hands the child our environment.
extern char** environ;
#endif

#include "engine/base/Log.h"
#include "engine/services/AddressFilter.h"

namespace fs = std::filesystem;

namespace engine::services {

DesktopDeviceServices::DesktopDeviceServices(std::string dataDirectory, std::string contentDirectory, bool reachable,
                                             Launcher launcher)
    : dataDirectory_(std::move(dataDirectory)),
      contentDirectory_(std::move(contentDirectory)),
      reachable_(reachable),
      launcher_(launcher ? std::move(launcher) : Launcher(&DesktopDeviceServices::SpawnDetached)) {}

std::string DesktopDeviceServices::UniqueDeviceIdentifier() {
    if (!id_.empty()) return id_;
    const fs::path file = fs::path(dataDirectory_) / kIdFileName;
    {
        std::ifstream in(file);
        std::string stored;
        // Only the first line counts, and it must match the layout exactly; an empty or damaged
        // file leads to a new identifier.
        if (in && std::getline(in, stored) && IsDeviceIdentifier(stored)) return id_ = stored;
    }
    id_ = NewDeviceIdentifier();
    // Written beside and renamed over, so a crash never leaves half an identifier.
    std::error_code ec;
    // A failure here is not checked, because opening the temporary file then fails and is handled
    // below.
    fs::create_directories(dataDirectory_, ec);
    // In the same folder as the final file, so the rename stays within one file system.
    const fs::path temp = fs::path(dataDirectory_) / (std::string(kIdFileName) + ".tmp");
    bool written = false;
    {
        std::ofstream out(temp, std::ios::trunc);
        if (out) {
            out << id_ << '\n';
            // Flushing makes a write error, such as a full disk, show in the stream state before
            // it is read. The scope then closes the file ahead of the rename.
            out.flush();
            written = static_cast<bool>(out);
        }
    }
    if (written) {
        fs::rename(temp, file, ec);
        written = !ec;
    }
    if (!written) {
        // Reusing ec is harmless, as the outcome is already held in written. The identifier stays
        // valid for this run.
        fs::remove(temp, ec);
        LogWarning("Cannot store the device identifier in ", dataDirectory_,
                   ": a new one will be made at the next launch");
    }
    return id_;
}

bool DesktopDeviceServices::OpenAddress(const std::string& address) {
    std::string reason;
    const AddressKind kind = AddressFilter::Classify(address, &reason);
    if (kind == AddressKind::Refused) {
        LogWarning("Refused to open an address: ", reason);
        return false;
    }
    std::string target = address;
    if (kind == AddressKind::BundledPage) {
        std::error_code ec;
        // Made absolute so that the opener does not depend on the working directory.
        const fs::path page = fs::absolute(fs::path(contentDirectory_) / AddressFilter::BundledPagePath(address), ec);
        if (ec || !fs::is_regular_file(page, ec)) {
            LogWarning("The bundled page ", AddressFilter::BundledPagePath(address), " is missing");
            return false;
        }
        target = page.string();
    }
    // The target begins with http or, for a page, with the absolute path, so it cannot be read as
    // an option. Success means the opener started, not that a page was shown.
    if (!launcher_({"xdg-open", target})) {
        LogWarning("The system's opener could not be started for ", target);
        return false;
    }
    return true;
}

bool DesktopDeviceServices::SpawnDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    (void)argv;
    return false;
#else
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the spawn call; the list must end with a null
    // pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Failure comes back as a nonzero error number, not through errno.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Waiting on a thread of its own collects the exit status, so no zombie is left and the caller
    // is not held up. pid is copied because the local is gone by then.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

}  // namespace engine::services
