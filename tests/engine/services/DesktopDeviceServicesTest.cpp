/*
 * Runs the desktop device services against a temporary folder and the repository's content folder.
 * The fixture hands out service objects whose opener records the argument list instead of starting
 * a program, so tests can see what would have run. The identifier is kept in a device-id file in
 * that folder, which is how separate service objects come to agree on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/DesktopDeviceServices.h"

namespace fs = std::filesystem;
using engine::services::DesktopDeviceServices;
using engine::services::IsDeviceIdentifier;

namespace {

class DeviceFolder : public ::testing::Test {
protected:
    DeviceFolder() {
        // Process id and test name make the folder unique, so tests running in parallel do not
        // share an identifier file.
        dir = fs::temp_directory_path() /
              ("tubula-device-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left. The folder is not
        // created here, so the services have to make it themselves.
        fs::remove_all(dir);
    }
    ~DeviceFolder() override {
        std::error_code ec;
        // The error_code form reports failure without throwing, which matters in a destructor.
        fs::remove_all(dir, ec);
    }
    // Services whose opener only records what it would run.
    DesktopDeviceServices Services(bool reachable = true) {
        return DesktopDeviceServices(dir.string(), std::string(TUBULA_SOURCE_DIR) + "/content", reachable,
                                     [this](const std::vector<std::string>& argv) {
                                         runs.push_back(argv);
                                         return true;
                                     });
    }
    fs::path dir;
    std::vector<std::vector<std::string>> runs;
};

}  // namespace

TEST_F(DeviceFolder, TheIdentifierIsMadeOnceAndReadAgainAtTheNextLaunch) {
    const std::string first = Services().UniqueDeviceIdentifier();
    EXPECT_TRUE(IsDeviceIdentifier(first)) << first;
    EXPECT_TRUE(fs::exists(dir / "device-id"));
    // Each Services() call builds a new object, standing for a new launch, so an equal identifier
    // can come only from the file.
    EXPECT_EQ(Services().UniqueDeviceIdentifier(), first);
    fs::remove(dir / "device-id");
    EXPECT_NE(Services().UniqueDeviceIdentifier(), first);
}

TEST_F(DeviceFolder, AGarbledIdentifierFileIsReplaced) {
    fs::create_directories(dir);
    std::ofstream(dir / "device-id") << "$(rm -rf ~)\n";
    const std::string id = Services().UniqueDeviceIdentifier();
    EXPECT_TRUE(IsDeviceIdentifier(id));
    std::ifstream in(dir / "device-id");
    std::string stored;
    std::getline(in, stored);
    EXPECT_EQ(stored, id);
}

TEST_F(DeviceFolder, AnUnwritableFolderStillGivesAnIdentifierForThisRun) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    engine::LogCapture log;
    // The parent of the save folder is a regular file, so creating the folder fails whatever the
    // user's permissions.
    DesktopDeviceServices s((dir / "file" / "save").string(), "content");
    const std::string id = s.UniqueDeviceIdentifier();
    EXPECT_TRUE(IsDeviceIdentifier(id));
    EXPECT_EQ(s.UniqueDeviceIdentifier(), id);
    // Two requests but one log line: the identifier is held in memory after the first failure to
    // store it.
    EXPECT_EQ(log.Count("Cannot store the device identifier"), 1u);
}

TEST_F(DeviceFolder, ReachabilityIsTheSetting) {
    EXPECT_TRUE(Services(true).IsNetworkReachable());
    EXPECT_FALSE(Services(false).IsNetworkReachable());
}

TEST_F(DeviceFolder, AddressesOpenThroughTheSystemOpenerWithAnArgumentList) {
    auto s = Services();
    EXPECT_TRUE(s.OpenAddress("https://example.org/privacy"));
    EXPECT_TRUE(s.OpenAddress("bundled:privacy-policy.html"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"xdg-open", "https://example.org/privacy"}));
    ASSERT_EQ(runs[1].size(), 2u);
    EXPECT_EQ(runs[1][0], "xdg-open");
    EXPECT_TRUE(fs::path(runs[1][1]).is_absolute());
    EXPECT_TRUE(fs::is_regular_file(runs[1][1])) << runs[1][1];
    EXPECT_EQ(fs::path(runs[1][1]).filename(), "privacy-policy.html");
}

TEST_F(DeviceFolder, RefusedAddressesAndMissingPagesAreLoggedAndNeverRun) {
    auto s = Services();
    engine::LogCapture log;
    EXPECT_FALSE(s.OpenAddress("javascript:alert(1)"));
    EXPECT_FALSE(s.OpenAddress("https://example.org/;reboot"));
    // This name passes the filter and fails later, when the page is not found on disk, so the
    // refusal count below is two and not three.
    EXPECT_FALSE(s.OpenAddress("bundled:no-such-page.html"));
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(log.Count("Refused to open an address"), 2u);
    EXPECT_TRUE(log.Contains("docs/no-such-page.html is missing"));
}
