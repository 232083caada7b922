#pragma once
// Steers one tube of a running level into its exit with joystick deflections only: plans a
// route on the play field, follows it by pure pursuit, pulls back when the route starts
// behind the head, and plans again after every push-back or when progress stalls.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Math.h"

class Level;
class Tube;
namespace engine {
class Engine;
}

class TubeDriver {
public:
    static inline float FrameTime = 1.0f / 60.0f;  // level-check --fps
    static constexpr float Speed = 3.0f;  // the controller's default
    // The engine's cap on one frame's time, the slowest frame --uneven draws.
    static constexpr float SlowestFrame = 1.0f / 3.0f;
    static constexpr float FastestFrame = 1.0f / 144.0f;
    // Prints what happens to each tube (level-check --verbose).
    static inline bool Verbose = false;
    // level-check --uneven SEED: frame times drawn log-uniformly from FastestFrame to
    // SlowestFrame instead of FrameTime.
    static inline bool Uneven = false;
    static inline std::mt19937 FrameTimes{1};
    // level-check --bumps: steer each tube into a wall side or a wall end on purpose along
    // its way, and prove it can be steered again after the push-back.
    static inline bool Bumps = false;
    // Called before and after every frame the driver runs (level-check's body checks, the
    // frame benchmark's clock).
    static inline std::function<void()> BeforeFrame;
    static inline std::function<void()> AfterFrame;
    // Seconds of play every driver has steered through since the last reset: the planner's
    // effort, which level-check reports as a level's difficulty.
    static inline double DrivenSeconds = 0;
    // What the hand makes of the deflection the driver wants this frame (the simulated
    // player's late and wobbling aim); none: the hand is exact.
    static inline std::function<engine::Vector2(const engine::Vector2& wanted, float dt)> Hand;
    // Seconds of steering one tube may take before the driver gives up on it.
    static inline float TimeBudget = 60.0f;
    // How far along the route the head is steered towards (pure pursuit), at least the next
    // frame's way. Short: the chord to a point further on cuts the inside of a bend, and in a
    // corridor one unit tall the head's sphere has 0.2 to spare.
    static inline float LookAhead = 0.25f;
    // Push-backs one tube may take before the driver gives up on it.
    static inline int MaxPushBacks = 12;
    // A fresh stream of uneven frame times.
    static void SeedFrameTimes(std::uint32_t seed) {
        FrameTimes.seed(seed);
        _pendingFrameTime = 0;
    }
    // The coming frame's time (drawn once when uneven), and taking it.
    static float PeekFrameTime();
    static float NextFrameTime();

    // Why the last Drive failed, for the report.
    const std::string& failure() const { return _failure; }

    TubeDriver(engine::Engine& engine, Level& level, engine::Vector2 fieldMin, engine::Vector2 fieldMax)
        : _engine(engine), _level(level), _fieldMin(fieldMin), _fieldMax(fieldMax) {}

    // True once the tube is connected to its exit. With `stopWhen`, driving also ends (false)
    // as soon as it holds, the tube left where it is (screenshots of a move half done).
    bool Drive(Tube& tube, const std::function<bool()>& stopWhen = nullptr);

private:
    // One frame with the joystick at `deflection` (zero: released).
    void Say(Tube& tube, const char* what) const;
    float Frame(Tube& tube, const engine::Vector2& deflection);
    // Frames with the joystick released until `done` holds or `seconds` have passed.
    bool Wait(Tube& tube, const std::function<bool()>& done, float seconds);
    // Steers at a wall point ahead until the head hits it; false with _failure set when the
    // tube could not be steered afterwards.
    bool Bump(Tube& tube, int bumpIndex, bool& aimed);
    bool SteersAgain(Tube& tube);
    void PullBack(Tube& tube, int frames);
    bool Plan(Tube& tube, const engine::Vector2& target);
    engine::Vector2 Steer(Tube& tube);

    engine::Engine& _engine;
    Level& _level;
    engine::Vector2 _fieldMin, _fieldMax;
    std::vector<engine::Vector2> _path;
    std::size_t _progress = 0;
    std::string _failure;
    engine::Vector3 _target{0.0f};
    static inline float _pendingFrameTime = 0;
};
