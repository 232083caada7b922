// Screenshots of the game scene in the middle of a move, for the docs and for looking at what a
// mechanic looks like while it happens: the real game scene runs headless, tubes are driven
// and obstacles moved as level-check does it, then the frame is drawn offscreen (EGL, no
// display) and written as a PNG.
//
//     level-shot SHOT OUT.png [--size WxH]
// SHOT: bridge (a tube riding a bridge over another), block (a block mid-slide), bar (a bar
// mid-turn), pumping (a connected tube pumping), burst (a collision burst), and the tutorial
// hints: tutorial1, tutorial2-first, tutorial2-tap, tutorial2-second, tutorial3-coin,
// tutorial3-back, tutorial3-finish, tutorial4, tutorial5.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "apps/tools/ObstacleMover.h"
#include "apps/tools/TubeDriver.h"
#include "apps/tubula/host/GameSession.h"
#include "apps/tubula/view/GameView.h"
#include "engine/data/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/economy/Coin.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/services/MyPoliciesPopUp.h"
#include "engine/ui/Button.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tube/LayersIds.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeInput.h"
#include "game/tube/TubeMovement.h"

namespace {

// One entry of the table: which level to load and how to bring it to the moment to be drawn. main
// calls play once, after the level has loaded, and draws whatever state play leaves behind, so
// play has to stop at the right frame.
struct Shot {
    const char* level;  // the level file, wherever the catalogue puts it
    // Gets the running engine, the loaded level and a driver already built for that level; a shot
    // that needs no tube steered ignores the driver.
    std::function<void(engine::Engine&, Level&, TubeDriver&)> play;
};

// Steps the engine directly at the driver's own frame time and sets no input, so the scene simply
// plays on by itself. An n of zero or less does nothing.
void Frames(engine::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Frame(TubeDriver::FrameTime);
}

// Builds the whole table on each call. The lambdas outlive this function inside the returned map,
// so the helpers they use are captured by value; a reference to push or toCoin would dangle after
// the return.
std::map<std::string, Shot> Shots() {
    std::map<std::string, Shot> shots;
    shots["bridge"] = {"levels/Level9.json", [](engine::Engine&, Level& level, TubeDriver& driver) {
                           Tube* over = level.Tubes().at(0);
                           Tube* under = level.Tubes().at(1);
                           // The lower tube is driven first, with no stop condition, so it already
                           // lies in place when the other crosses it.
                           driver.Drive(*under);
                           // The condition ends the drive early, once the head is above y = 0.2,
                           // which leaves this tube part of the way along its route.
                           driver.Drive(*over, [over] { return over->Head()->Position().y > 0.2f; });
                       }};
    shots["block"] = {"levels/Level10.json", [](engine::Engine& engine, Level& level, TubeDriver&) {
                          ObstacleMover mover(engine, level);
                          mover.Perform({0, 1}, 0.22f, false);
                      }};
    shots["bar"] = {"levels/Level12.json", [](engine::Engine& engine, Level& level, TubeDriver&) {
                        ObstacleMover mover(engine, level);
                        mover.Perform({0, 1}, 0.5f, false);
                    }};
    shots["pumping"] = {"levels/Level1.json", [](engine::Engine& engine, Level& level, TubeDriver& driver) {
                            driver.Drive(*level.Tubes().at(0));
                            Frames(engine, 75);
                        }};
    shots["burst"] = {"levels/Level2.json", [](engine::Engine& engine, Level& level, TubeDriver&) {
                          Tube* tube = level.Tubes().at(0);
                          // Pushes the tube along its own heading until its movement is forced.
                          // The heading is read anew each frame, so the push follows the head as
                          // it turns. The limit of 600 frames ends the loop even if that never
                          // happens, and the picture is then taken anyway.
                          for (int i = 0; i < 600 && !tube->Movement()->IsForced(); ++i) {
                              tube->Input()->SetInput(tube->Movement()->HeadDirection() * 0.05f);
                              engine.Frame(TubeDriver::FrameTime);
                          }
                          // A few frames without new input let the burst develop before it is
                          // drawn.
                          Frames(engine, 8);
                      }};
    // The tutorial hints, a little way into their animation.
    auto hint = [](int frames) { return [frames](engine::Engine& engine, Level&, TubeDriver&) { Frames(engine, frames); }; };
    // Straight on (or, with a negative sign, back) until `done`.
    auto push = [](engine::Engine& engine, Tube& tube, float sign, const std::function<bool()>& done) {
        // done is tested before each frame, so a condition that already holds moves nothing; after
        // 900 frames the push gives up without reporting it. With sign -1 the input is 0.05 * -1 =
        // -0.05 times the heading, which points straight back from the head.
        for (int i = 0; i < 900 && !done(); ++i) {
            tube.Input()->SetInput(tube.Movement()->HeadDirection() * (0.05f * sign));
            engine.Frame(TubeDriver::FrameTime);
        }
    };
    shots["tutorial1"] = {"levels/Tutorial1.json", hint(40)};
    shots["tutorial2-first"] = {"levels/Tutorial2.json", hint(40)};
    shots["tutorial2-tap"] = {"levels/Tutorial2.json", [](engine::Engine& engine, Level& level, TubeDriver& driver) {
                                  driver.Drive(*level.Tubes().at(0));
                                  Frames(engine, 30);
                              }};
    shots["tutorial2-second"] = {"levels/Tutorial2.json", [](engine::Engine& engine, Level& level, TubeDriver& driver) {
                                     driver.Drive(*level.Tubes().at(0));
                                     // The second tube is selected from code in place of a tap.
                                     // This is what sets the shot apart from tutorial2-tap, which
                                     // stops after the first tube's drive with nothing selected
                                     // here.
                                     if (auto* selection = engine.FindObjectOfType<TubeSelectionSystem>())
                                         selection->Select(level.Tubes().at(1));
                                     Frames(engine, 40);
                                 }};
    shots["tutorial3-coin"] = {"levels/Tutorial3.json", hint(40)};
    auto toCoin = [push](engine::Engine& engine, Level& level) {
        Tube* tube = level.Tubes().at(0);
        auto* coin = level.gameObject()->GetComponentInChildren<Coin>();
        // A level with no coin counts as done at once, so the tube stays where it is.
        push(engine, *tube, 1.0f, [coin] { return !coin || coin->IsCollected(); });
    };
    shots["tutorial3-back"] = {"levels/Tutorial3.json", [toCoin](engine::Engine& engine, Level& level, TubeDriver&) {
                                   toCoin(engine, level);
                                   Frames(engine, 40);
                               }};
    shots["tutorial3-finish"] = {"levels/Tutorial3.json", [toCoin, push](engine::Engine& engine, Level& level, TubeDriver&) {
                                     toCoin(engine, level);
                                     auto* tutorial = level.gameObject()->GetComponentInChildren<Tutorial::TutorialSystem>();
                                     // Backing up starts from where toCoin left the tube, so the
                                     // coin run has to come first. It ends when the tutorial
                                     // reaches part index 2, or at once if the level has no
                                     // tutorial.
                                     push(engine, *level.Tubes().at(0), -1.0f,
                                          [tutorial] { return !tutorial || tutorial->CurrentPartIndex == 2; });
                                     Frames(engine, 40);
                                 }};
    shots["tutorial4"] = {"levels/Tutorial4.json", hint(40)};
    shots["tutorial5"] = {"levels/Tutorial5.json", hint(40)};
    return shots;
}

}  // namespace

// Exits with 2 for a wrong command line or an unknown shot, 1 when setup, loading or writing
// fails, and 0 once the picture is written.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: level-shot bridge|block|bar|pumping|burst|tutorial1|...|tutorial5 OUT.png [--size WxH]\n");
        return 2;
    }
    const auto shots = Shots();
    const auto shot = shots.find(argv[1]);
    if (shot == shots.end()) {
        std::printf("level-shot: no shot named %s\n", argv[1]);
        return 2;
    }
    int width = 540, height = 960;
    for (int i = 3; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--size") std::sscanf(argv[i + 1], "%dx%d", &width, &height);

    tubula::HostOptions options;
    options.mode = tubula::HostMode::Screenshot;
    options.dataDir = (std::filesystem::temp_directory_path() / "level-shot").string();
    // Clearing the directory before the session starts keeps progress saved by an earlier run out
    // of this one, so each run begins as a fresh install.
    std::filesystem::remove_all(options.dataDir);
    auto context = engine::gl::OffscreenContext::Create(width, height);
    if (!context) {
        std::printf("level-shot: no offscreen OpenGL ES 3 context\n");
        return 1;
    }
    // The context is made current before the view's Init, so that GL calls made there have a
    // context to work on.
    context->Bind();
    tubula::GameView view;
    if (!view.Init()) return 1;
    tubula::GameSession session;
    if (!session.Start(options, false)) return 1;
    session.SetScreenSize(width, height);
    session.RunFrames(3);
    // A fresh install asks for consent first; accept it as the player would.
    if (auto* popUp = session.engine().FindObjectOfType<Corvanta::Scripts::PolicesPopUp::MyPoliciesPopUp>())
        if (auto* accept = popUp->acceptButton()) accept->onClick.Raise();
    session.RunFrames(2);
    auto* manager = session.engine().FindObjectOfType<LevelManager>();
    if (!manager) return 1;
    const auto& levels = manager->Levels();
    int index = -1;
    // Finds the level's place in the catalogue by asset path, skipping null entries. An index
    // still at -1 means no match; if a path is listed twice, the later place is used.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] && levels[i]->assetPath() == shot->second.level) index = static_cast<int>(i);
    if (index < 0) {
        std::printf("level-shot: %s is not in the catalogue\n", shot->second.level);
        return 1;
    }
    // Set before LoadLevel, which is given no index here. The number counts from zero: the first
    // catalogue entry is 0.
    Statistics::SetCurrentLevelNumber(index);
    manager->LoadLevel();
    session.RunFrames(3);
    Level* level = manager->CurrentLevel();
    if (!level) return 1;
    // A fixed area of 12 by 16 units for the driver, larger both ways than the inside of a
    // LevelMap board, which is 14 * 0.5 = 7 by 22 * 0.5 = 11.
    engine::Vector2 min(-6, -8), max(6, 8);
    TubeDriver driver(session.engine(), *level, min, max);
    shot->second.play(session.engine(), *level, driver);
    // Drawing happens only now, after play has finished, so none of the frames leading up to the
    // moment are rendered by this view.
    context->Bind();
    view.Draw(session.engine(), width, height);
    if (!context->Screenshot(argv[2])) return 1;
    std::printf("Wrote %s\n", argv[2]);
    return 0;
}
