// The game's own sounds: each one must synthesise, stay short and soft, and start and end
// at silence so it never clicks.
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/ClipSynth.h"
#include "tests/engine/audio/SignalAnalysis.h"

namespace engine {
namespace {

// Built from a path the build defines, so the tests find the sounds whatever the working directory
// is.
const std::filesystem::path kSounds = std::filesystem::path(TUBULA_SOURCE_DIR) / "content/sounds";

TEST(ContentSoundsTest, EverySoundTheGameUsesIsThere) {
    // Collected first and compared by stem, so one run names every missing sound. Extra files are
    // allowed.
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds))
        if (entry.path().extension() == ".json") found.insert(entry.path().stem().string());
    for (const char* name : {"stretch", "compress", "coin", "win", "exit_connect", "bump", "click", "select",
                             "bridge_enter", "bridge_exit", "obstacle_move", "obstacle_turn"})
        EXPECT_TRUE(found.count(name)) << name;
}

TEST(ContentSoundsTest, SoundsAreShortSoftAndClickFree) {
    // Counted so that an empty folder, where the loop body would not run, cannot pass.
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        // A description that cannot be read throws out of the loop and fails the test there,
        // leaving later files unchecked.
        AudioClipPtr clip = ClipSynth::Load(entry.path());
        const auto& s = clip->samples();
        EXPECT_GT(clip->length(), 0.02) << name;
        EXPECT_LE(clip->length(), 1.5) << name;
        const float peak = tubula::test::Peak(s);
        EXPECT_GT(peak, 0.05f) << name << " is inaudible";
        EXPECT_LE(peak, 0.6f) << name << " is too loud";
        // A first or last sample far from zero would be a jump from or to silence, which is heard
        // as a click.
        EXPECT_LT(std::abs(s.front()), 0.01f) << name << " starts with a click";
        EXPECT_LT(std::abs(s.back()), 0.01f) << name << " ends with a click";
        ++checked;
    }
    // Matches the twelve names listed in the test above, so a sound added to that list should
    // raise this number too.
    EXPECT_GE(checked, 12);
}

}  // namespace
}  // namespace engine
