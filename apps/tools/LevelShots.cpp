// Pictures of the first levels as a player meets them, for looking at what the game draws:
// for each level the game scene loads it, a driver steers its first tube as level-check does
// (bumping into a wall on purpose once), and the frame is written as a PNG mid-play (with
// the joystick held), right after the push-back of the bump, and when the tube has connected.
//
//   level-shots OUTDIR [--levels N] [--size WxH]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/tools/PlayField.h"
#include "apps/tools/TubeDriver.h"
#include "apps/tools/ScreenshotSession.h"
#include "apps/tubula/host/GameSession.h"
#include "apps/tubula/view/GameView.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/base/Ref.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeInput.h"

using namespace tubula;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: level-shots OUTDIR [--levels N] [--size WxH]\n");
        return 2;
    }
    const std::string out = argv[1];
    int levels = 3, width = 540, height = 960;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--levels") levels = std::atoi(argv[i + 1]);
        if (arg == "--size" && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) return 2;
    }
    ScreenshotShooter shooter;
    if (!shooter.Start(out, "tubula-level-shots", width, height)) return 1;
    GameSession& session = shooter.session();
    const auto shoot = [&](const std::string& name) { shooter.Shoot(name); };

    auto* manager = engine::FindObjectOfType<LevelManager>();
    if (!manager) return 1;
    TubeDriver::Bumps = true;
    manager->LoadLevel(0);
    session.RunFrames(3);
    for (int index = 0; index < levels; ++index) {
        Level* level = manager->CurrentLevel();
        if (!level || level->Tubes().empty()) return 1;
        Tube* tube = level->Tubes()[0];
        const std::string prefix = "level" + std::to_string(index + 1);
        engine::Vector2 min, max;
        PlayField::LevelBounds(*level, 2.0f, min, max);
        TubeDriver driver(session.engine(), *level, min, max);

        int frame = 0;
        bool midDone = false, bumpDone = false, connectedDone = false, wasBlocked = false;
        const float jx = width * 0.5f, jy = height * 0.8f;
        TubeDriver::AfterFrame = [&] {
            ++frame;
            // Hold the joystick for the mid-play picture so it is seen on the board.
            if (frame == 50) session.Pointer(PointerPhase::Down, jx, jy);
            if (frame == 51 || frame == 52) session.Pointer(PointerPhase::Move, jx, jy - height * 0.03f);
            if (frame == 54 && !midDone) {
                shoot(prefix + "-midplay");
                midDone = true;
                session.Pointer(PointerPhase::Up, jx, jy - height * 0.03f);
            }
            const bool blocked = tube->Input()->IsBlocked();
            if (wasBlocked && !blocked && !bumpDone && !tube->IsConnectedToExit()) {
                shoot(prefix + "-after-bump");
                bumpDone = true;
            }
            wasBlocked = blocked;
            if (tube->IsConnectedToExit() && !connectedDone) {
                shoot(prefix + "-connected");
                connectedDone = true;
            }
        };
        const bool ok = driver.Drive(*tube);
        TubeDriver::AfterFrame = nullptr;
        std::printf("level %d: %s\n", index + 1, ok ? "connected" : driver.failure().c_str());
        if (!ok) return 1;
        // The game goes on to the next level by itself.
        engine::Ref<Level> finished(level);
        session.engine().RunUntil([&] { return manager->CurrentLevel() && manager->CurrentLevel() != finished.Get(); }, 600);
        session.RunFrames(3);
    }
    return shooter.written() > 0 ? 0 : 1;
}
