#pragma once
// Steers one tube of a running level into its exit with joystick deflections only: plans a
// route on the play field, follows it by pure pursuit, pulls back when the route starts
// behind the head, and plans again after every push-back or when progress stalls.
#include <functional>
#include <vector>

#include "engine/base/Math.h"

class Level;
class Tube;
namespace engine {
class Engine;
}

class TubeDriver {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;
    static constexpr float Speed = 3.0f;  // the controller's default
    // Prints what happens to each tube (level-check --verbose).
    static inline bool Verbose = false;

    TubeDriver(engine::Engine& engine, Level& level, engine::Vector2 fieldMin, engine::Vector2 fieldMax)
        : _engine(engine), _level(level), _fieldMin(fieldMin), _fieldMax(fieldMax) {}

    // True once the tube is connected to its exit. With `stopWhen`, driving also ends (false)
    // as soon as it holds, the tube left where it is (screenshots of a move half done).
    bool Drive(Tube& tube, const std::function<bool()>& stopWhen = nullptr);

private:
    // One frame with the joystick at `deflection` (zero: released).
    void Say(Tube& tube, const char* what) const;
    void Frame(Tube& tube, const engine::Vector2& deflection);
    void PullBack(Tube& tube, int frames);
    bool Plan(Tube& tube, const engine::Vector2& target);
    engine::Vector2 Steer(Tube& tube);

    engine::Engine& _engine;
    Level& _level;
    engine::Vector2 _fieldMin, _fieldMax;
    std::vector<engine::Vector2> _path;
    std::size_t _progress = 0;
};
