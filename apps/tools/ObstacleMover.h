#pragma once
// Moves a level's blocks and bars as a player does: a press on the obstacle's screen position,
// a finger dragged a little each frame, and a release, all through the pointer router
// (ScreenClickSystem) and its Interactor, seen by a camera like the game's. The planner names
// a move by obstacle and target: a block slides as far as it goes one way or the other, a bar
// turns a quarter or a half turn in the direction it may turn.
#include <string>
#include <vector>

#include "engine/base/Math.h"

class Interactable;
class Interactor;
class Level;
class ScreenClickSystem;
namespace engine {
class Camera;
class Engine;
}  // namespace engine

class ObstacleMover {
public:
    struct Move {
        int obstacle = 0;
        int target = 0;  // a block: -1 or +1 (which way); a bar: 1 (quarter) or 2 (half turn)
    };

    // Uses the scene's main camera, router and Interactor, or builds them in the running engine.
    ObstacleMover(engine::Engine& engine, Level& level);

    int Count() const { return static_cast<int>(_obstacles.size()); }
    // Every move worth trying for each obstacle.
    std::vector<Move> Moves() const;
    std::string Describe(const Move& move) const;
    // Performs the gesture (or the first `portion` of it, the finger kept down unless
    // `release`); true when the router let the Interactor take the obstacle.
    bool Perform(const Move& move, float portion = 1.0f, bool release = true);

private:
    bool Gesture(Interactable& obstacle, const engine::Vector3& grab, const std::vector<engine::Vector3>& path,
                 bool release);
    engine::Vector2 ScreenOf(const engine::Vector3& world) const;

    engine::Engine& _engine;
    engine::Camera* _camera = nullptr;
    ScreenClickSystem* _router = nullptr;
    Interactor* _interactor = nullptr;
    std::vector<Interactable*> _obstacles;
};
