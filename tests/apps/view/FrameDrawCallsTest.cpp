// The real GL draw calls of one drawn frame of the game (the engine's draws as the driver
// receives them, the shop's stand camera included), on each screen a player meets and at each
// screen size the game supports: a phone's budget is 25 in play and 40 with a window open.
// Two frames are also compared with pictures drawn before the interface was batched.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "apps/tools/ScreenshotSession.h"
#include "apps/tubula/host/GameSession.h"
#include "apps/tubula/view/GameView.h"
#include "engine/base/StaticState.h"
#include "engine/render/StbImage.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelManager.h"
#include "game/economy/MoneyHandler.h"
#include "game/shop/ShopButton.h"
#include "game/ui/BoxShower.h"
#include "game/ui/MyButton.h"
#include "tests/apps/view/GlDrawCounter.h"

namespace {

using namespace tubula;

// Portrait phones from 16:9 to 21:9, a 4:3 tablet, and a desktop window in landscape.
struct ScreenSize {
    int width, height;
};
const ScreenSize Sizes[] = {{720, 1280}, {1080, 1920}, {1080, 2400}, {1170, 2532}, {1536, 2048}, {1920, 1080}};

enum class Screen { Play, Shop, Box, Settings };
const char* NameOf(Screen s) {
    switch (s) {
    case Screen::Play: return "play";
    case Screen::Shop: return "shop";
    case Screen::Box: return "box";
    case Screen::Settings: return "settings";
    }
    return "?";
}

class Game {
public:
    bool Start(int width, int height) {
        width_ = width;
        height_ = height;
        engine::ResetStaticState();
        context_ = engine::gl::OffscreenContext::Create(width, height);
        if (!context_) return false;
        context_->Bind();
        if (!view_.Init()) return false;
        // A fresh save folder with the policies accepted, as the picture tools start.
        if (!StartScreenshotSession(session_, "tubula-frame-draw-calls", width, height)) return false;
        // Coins enough for the shop's offer at the level start.
        MoneyHandler::AddMoney(2000);
        auto* manager = engine::FindObjectOfType<LevelManager>();
        if (!manager) return false;
        manager->LoadLevel(0);
        session_.RunFrames(90);
        return true;
    }
    bool Open(Screen screen) {
        switch (screen) {
        case Screen::Play: return true;
        case Screen::Shop: {
            auto* button = engine::FindObjectOfType<ShopButton>();
            if (!button || !Tap(button->Button())) return false;
            session_.RunFrames(30);
            return true;
        }
        case Screen::Box: {
            auto* shower = engine::FindObjectOfType<BoxShower>(true);
            if (!shower) return false;
            shower->Show();
            // The curtains close, the stage is set with the hat, the curtains open again.
            MyButton* skip = shower->SkipButton();
            if (!skip) return false;
            return session_.engine().RunUntil([&] { return skip->gameObject()->activeInHierarchy(); }, 900);
        }
        case Screen::Settings: {
            engine::GameObject* gear = session_.engine().FindGameObject("SettingsButton");
            if (!gear || !Tap(gear->GetComponent<engine::ui::RectTransform>())) return false;
            session_.RunFrames(20);
            return true;
        }
        }
        return false;
    }

    // The GL draw calls of one drawn frame.
    int DrawCalls() {
        context_->Bind();
        viewtest::ResetGlDrawCalls();
        view_.Draw(session_.engine(), width_, height_);
        const int calls = viewtest::GlDrawCalls();
        context_->ResolveForRead();
        return calls;
    }
    bool Screenshot(const std::string& path) { return context_->Screenshot(path); }
    // The resolved frame, bottom row first.
    std::vector<unsigned char> Pixels() const {
        std::vector<unsigned char> p(std::size_t(width_) * height_ * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }

private:
    bool Tap(engine::Component* c) {
        if (!c) return false;
        engine::ui::Canvas::UpdateAllLayouts();
        const engine::Vector2 at = c->GetComponent<engine::ui::RectTransform>()->screenRect().center();
        session_.Pointer(PointerPhase::Down, at.x, float(height_) - at.y);
        session_.RunFrames(1);
        session_.Pointer(PointerPhase::Up, at.x, float(height_) - at.y);
        session_.RunFrames(1);
        return true;
    }

    std::unique_ptr<engine::gl::OffscreenContext> context_;
    GameView view_;
    GameSession session_;
    int width_ = 0, height_ = 0;
};

struct Budget {
    Screen screen;
    int maxDrawCalls;
};
const Budget Budgets[] = {{Screen::Play, 25}, {Screen::Shop, 40}, {Screen::Box, 40}, {Screen::Settings, 40}};

class FrameDrawCallsTest : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(FrameDrawCallsTest, EveryScreenKeepsToItsBudget) {
    const ScreenSize size = GetParam();
    for (const Budget& budget : Budgets) {
        Game game;
        ASSERT_TRUE(game.Start(size.width, size.height)) << "no offscreen GLES3 context or no game scene";
        ASSERT_TRUE(game.Open(budget.screen)) << NameOf(budget.screen);
        game.DrawCalls();  // the first frame after opening may still load what it shows
        const int calls = game.DrawCalls();
        // TUBULA_FRAME_SHOTS=DIR keeps each frame, for looking at what was counted.
        if (const char* out = std::getenv("TUBULA_FRAME_SHOTS"))
            game.Screenshot(std::string(out) + "/" + std::to_string(size.width) + "x" + std::to_string(size.height) +
                            "-" + NameOf(budget.screen) + ".png");
        std::printf("%dx%d %s: %d draw calls\n", size.width, size.height, NameOf(budget.screen), calls);
        EXPECT_LE(calls, budget.maxDrawCalls) << NameOf(budget.screen) << " at " << size.width << "x" << size.height;
        // A frame that draws nothing would keep any budget.
        EXPECT_GE(calls, 3) << NameOf(budget.screen);
    }
}

INSTANTIATE_TEST_SUITE_P(SupportedSizes, FrameDrawCallsTest, ::testing::ValuesIn(Sizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The frame in play and with the shop open, against reference pictures (tests/apps/data/frames;
// TUBULA_FRAME_REFERENCE_OUT=DIR writes them anew after a change meant to alter the look). The
// batched interface matched the unbatched one's pictures but for 82 pixels at a clip edge.
// Nearly every pixel must match: only antialiased edges may move by rounding.
TEST(FramePictureTest, PlayAndShopLookAsTheirReferencePictures) {
    constexpr int W = 360, H = 640;
    for (Screen screen : {Screen::Play, Screen::Shop}) {
        Game game;
        ASSERT_TRUE(game.Start(W, H));
        ASSERT_TRUE(game.Open(screen));
        game.DrawCalls();
        game.DrawCalls();
        const std::string name = std::string("frame-") + NameOf(screen) + ".png";
        if (const char* out = std::getenv("TUBULA_FRAME_REFERENCE_OUT")) {
            ASSERT_TRUE(game.Screenshot(std::string(out) + "/" + name));
            continue;
        }
        std::ifstream file(std::string(TUBULA_SOURCE_DIR) + "/tests/apps/data/frames/" + name, std::ios::binary);
        ASSERT_TRUE(file) << name;
        const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const engine::DecodedImage reference = engine::DecodeImage(png.data(), png.size());
        ASSERT_EQ(reference.width, W);
        ASSERT_EQ(reference.height, H);
        const std::vector<unsigned char> now = game.Pixels();
        int differing = 0;
        for (std::size_t i = 0; i < now.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c)
                if (std::abs(int(now[i + c]) - int(reference.rgba[i + c])) > 6) {
                    ++differing;
                    break;
                }
        const std::string shot = ::testing::TempDir() + "/" + name;
        game.Screenshot(shot);
        std::printf("%s: %d of %d pixels differ by more than 6/255\n", name.c_str(), differing, W * H);
        EXPECT_LE(differing, W * H / 500) << name << ": " << differing << " pixels differ; now: " << shot;
    }
}

}  // namespace
