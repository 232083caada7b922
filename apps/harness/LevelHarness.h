#pragma once
// One headless run of the game for tests, tools and bots: a fresh engine, an in-memory
// preference store, the content folder as the asset root, the scene loader with the build
// list. On it: the real game scene (LoadScene) or a single level with the worn skin
// (InstantiateLevel), frames at a fixed step, and the two ways a player drives a tube: the
// joystick's deflection into the tube's input gate (Steer), or pointer events into the one
// pointer queue (Press, MoveTo, Release) that the interface and the pointer router see.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/data/MemoryPrefStore.h"
#include "engine/scene/Engine.h"

class Level;
class LevelContainer;
class SkinDatabase;
class SkinSystem;
class Tube;
namespace engine {
class Prefab;
}

namespace harness {

class LevelHarness {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // The pointer id of the single finger.
    static constexpr int kPointer = 0;

    // Every process-wide facade starts from none (engine::ResetStaticState: an empty
    // in-memory store, ...), the asset database over contentRoot; the store and the asset
    // database are renewed on the way out. A test installs recording backends after this.
    explicit LevelHarness(const std::string& contentRoot);
    ~LevelHarness();
    LevelHarness(const LevelHarness&) = delete;
    LevelHarness& operator=(const LevelHarness&) = delete;

    // The scene with `buildIndex` of the content's build.json, now.
    bool LoadScene(int buildIndex);
    // A skin system wearing the catalogue's (or `skins`') default skin, made before any tube.
    SkinSystem* InstallSkinSystem(std::shared_ptr<SkinDatabase> skins = nullptr);
    // The level, built as the level manager builds it; a skin system is installed first when
    // the scene has none. Null (with a logged error) when it does not build.
    Level* InstantiateLevel(const std::shared_ptr<engine::Prefab>& levelTemplate);
    // The level catalogue of the content (null, logged, when it cannot be read).
    std::shared_ptr<LevelContainer> Catalogue() const;
    // The catalogue index of a level file ("levels/Level8.json"), -1 when it is not listed;
    // callers that need a particular level find it by file, as the catalogue's order changes.
    static int CatalogueIndexOf(const std::string& levelFile);

    void Step(int frames = 1, float dt = kFrameTime) { engine.RunFrames(frames, dt); }
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 600, float dt = kFrameTime) {
        return engine.RunUntil(pred, maxFrames, dt);
    }

    // One frame with the joystick deflected by `deflection` (each axis -1..1; zero: let go),
    // turned into a displacement exactly as the tube controller does at its default speed.
    void Steer(Tube& tube, const engine::Vector2& deflection, float dt = kFrameTime);
    // Pointer events (screen pixels, origin bottom-left) queued for the next frame.
    void Press(const engine::Vector2& screen);
    void MoveTo(const engine::Vector2& screen);
    void Release(const engine::Vector2& screen);

    // The store the game writes to (a fresh in-memory one).
    engine::MemoryPrefStore& Store();
    const std::string& contentRoot() const { return contentRoot_; }

    engine::Engine engine;

private:
    std::string contentRoot_;
};

}  // namespace harness
