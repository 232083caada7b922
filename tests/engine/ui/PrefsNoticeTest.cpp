// The line that tells the player about their save: shown once per notice, for a few seconds.
#include <gtest/gtest.h>

#include "engine/data/MemoryPrefStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PrefsNotice.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// A store that can raise notices on demand, as an unreadable file or a failed save does.
class NoticeStore : public MemoryPrefStore {
public:
    using PrefStore::Notify;
};

class PrefsNoticeTest : public ::testing::Test {
protected:
    PrefsNoticeTest() {
        auto owned = std::make_unique<NoticeStore>();
        store = owned.get();
        PlayerPrefs::SetStore(std::move(owned));
        GameObject* go = GameObject::Create("PrefsNotice");
        go->AddComponent<Text>();
        notice = go->AddComponent<PrefsNotice>();
    }
    ~PrefsNoticeTest() override { PlayerPrefs::Reset(); }

    Engine engine;
    NoticeStore* store = nullptr;
    PrefsNotice* notice = nullptr;
};

TEST_F(PrefsNoticeTest, ShowsEachNoticeOnceForAFewSecondsThenClears) {
    engine.RunFrames(2);
    EXPECT_EQ(notice->shownText(), "") << "nothing to say";

    store->Notify(PrefStore::kUnreadableNotice);
    engine.RunFrames(1);
    EXPECT_EQ(notice->shownText(), PrefStore::kUnreadableNotice);
    // Headless frames are 1/60 s: just short of the time, then past it.
    engine.RunFrames(static_cast<int>(PrefsNotice::kShowSeconds * 60) - 5);
    EXPECT_EQ(notice->shownText(), PrefStore::kUnreadableNotice);
    engine.RunFrames(10);
    EXPECT_EQ(notice->shownText(), "");
    engine.RunFrames(60);
    EXPECT_EQ(notice->shownText(), "") << "the same notice is not shown again";

    store->Notify(PrefStore::kSaveFailedNotice);
    engine.RunFrames(1);
    EXPECT_EQ(notice->shownText(), PrefStore::kSaveFailedNotice);
}

TEST_F(PrefsNoticeTest, AFailedSaveReachesTheScreen) {
    struct FailingStore : MemoryPrefStore {
        bool Persist() override { return false; }
    };
    PlayerPrefs::SetStore(std::make_unique<FailingStore>());
    PlayerPrefs::SetInt("Level", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    engine.RunFrames(1);
    EXPECT_EQ(notice->shownText(), PrefStore::kSaveFailedNotice);
}

}  // namespace
}  // namespace engine::ui
