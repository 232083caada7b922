#include "apps/tools/SimulatedPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "apps/tools/LevelSolver.h"
#include "apps/tools/TubeDriver.h"

using engine::Vector2;

namespace {

using Order = std::vector<int>;

// A quarter second late, and a little off: what the hand does with what the eye wanted.
class Hand {
public:
    explicit Hand(std::uint32_t seed) : _random(seed) {}

    // A fresh level: the finger is lifted and nothing is wanted yet.
    void Lift() {
        _wishes.clear();
        _clock = 0;
    }

    Vector2 Move(const Vector2& wanted, float dt) {
        _clock += dt;
        _wishes.emplace_back(_clock, wanted);
        // The opening move is planned before the finger lands, so the lag builds up over the
        // first half second instead of holding the first wish for a quarter second.
        const float lag = SimulatedPlayer::ReactionDelay * std::min(1.0f, _clock / (2.0f * SimulatedPlayer::ReactionDelay));
        const float seen = _clock - lag;
        while (_wishes.size() > 1 && _wishes[1].first <= seen) _wishes.pop_front();
        const Vector2 late = _wishes.front().first <= seen ? _wishes.front().second : Vector2(0, 0);
        // The aim drifts and comes back: a random walk pulled towards straight.
        std::normal_distribution<float> normal(0.0f, 1.0f);
        const float pull = std::min(1.0f, dt / SimulatedPlayer::WobbleTime);
        _wobble += -_wobble * pull + SimulatedPlayer::WobbleDegrees * std::sqrt(2.0f * pull) * normal(_random);
        const float r = _wobble * 3.14159265f / 180.0f;
        return Vector2(late.x * std::cos(r) - late.y * std::sin(r), late.x * std::sin(r) + late.y * std::cos(r));
    }

private:
    std::mt19937 _random;
    std::deque<std::pair<float, Vector2>> _wishes;
    float _clock = 0, _wobble = 0;
};

bool StartsWith(const Order& order, const Order& prefix) {
    return prefix.size() <= order.size() && std::equal(prefix.begin(), prefix.end(), order.begin());
}

// The first order, nearest exit first, that starts with none of the failed prefixes.
bool GreedyOrder(const std::vector<int>& byDistance, const std::vector<Order>& failed, Order& order) {
    if (std::any_of(failed.begin(), failed.end(), [&](const Order& f) { return StartsWith(order, f); })) return false;
    if (order.size() == byDistance.size()) return true;
    for (int tube : byDistance) {
        if (std::find(order.begin(), order.end(), tube) != order.end()) continue;
        order.push_back(tube);
        if (GreedyOrder(byDistance, failed, order)) return true;
        order.pop_back();
    }
    return false;
}

// A failure the player may blame on its hand (and so tries once more), rather than a way it
// saw was closed.
bool MaybeTheHand(const std::string& why) {
    return why == "out of time" || why == "pushed back too often" || why == "stayed blocked";
}

}  // namespace

PlayerResult SimulatedPlayer::Play(const LevelSolver& solver, const std::shared_ptr<engine::Prefab>& level) const {
    PlayerResult result;
    const std::vector<float> distances = solver.ExitDistances(level);
    if (distances.empty()) return result;
    std::vector<int> byDistance(distances.size());
    std::iota(byDistance.begin(), byDistance.end(), 0);
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [&](int a, int b) { return distances[static_cast<std::size_t>(a)] < distances[static_cast<std::size_t>(b)]; });

    Hand hand(_seed);
    TubeDriver::Hand = [&hand](const Vector2& wanted, float dt) { return hand.Move(wanted, dt); };
    const float budget = TubeDriver::TimeBudget;
    const int pushBacks = TubeDriver::MaxPushBacks;
    TubeDriver::TimeBudget = Patience;
    TubeDriver::MaxPushBacks = PushBacksBeforeRestart;
    // A player looks further ahead to make up for the late hand.
    const float lookAhead = TubeDriver::LookAhead;
    TubeDriver::LookAhead += 0.5f * TubeDriver::Speed * ReactionDelay;

    // What it has learnt, per way of playing: key 0 is steering alone, key 1 + m * tubes + b
    // the m-th move combination made before the b-th tube.
    std::map<std::size_t, std::vector<Order>> failed;
    // Plans whose failure may have been the hand, once each: the second failure is learnt.
    std::map<std::size_t, std::vector<Order>> handFailures;
    std::map<std::size_t, std::vector<Order>> handLearnt;
    std::vector<std::vector<ObstacleMover::Move>> moveSets;
    bool obstaclesLooked = false;
    const std::size_t tubes = distances.size();

    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        // The next plan: greedy steering first; once every order is known to fail, the blocks
        // and bars, one combination at a time.
        std::size_t key = 0;
        Order order;
        bool found = GreedyOrder(byDistance, failed[0], order);
        if (!found && !obstaclesLooked) {
            std::vector<std::vector<std::string>> descriptions;
            moveSets = solver.MoveSets(level, descriptions);
            obstaclesLooked = true;
        }
        for (std::size_t m = 0; !found && m < moveSets.size(); ++m)
            for (std::size_t b = 0; !found && b < tubes; ++b) {
                key = 1 + m * tubes + b;
                order.clear();
                found = GreedyOrder(byDistance, failed[key], order);
            }
        if (!found) {
            // Nothing left it would think of: what it blamed on its hand may be worth
            // another careful try after all.
            bool forgot = false;
            for (auto& [k, prefixes] : handLearnt)
                for (const Order& p : prefixes) {
                    auto& known = failed[k];
                    known.erase(std::remove(known.begin(), known.end(), p), known.end());
                    forgot = true;
                }
            handLearnt.clear();
            handFailures.clear();
            if (!forgot) break;
            --attempt;
            continue;
        }
        LevelPlan plan{order, {}, 0};
        if (key > 0) {
            plan.moves = moveSets[(key - 1) / tubes];
            plan.movesBefore = (key - 1) % tubes;
        }
        hand.Lift();
        result.attempts = attempt;
        const LevelAttempt played = solver.Play(level, plan);
        result.seconds += LookSeconds + played.seconds + MoveSeconds * static_cast<double>(plan.moves.size());
        if (TubeDriver::Verbose)
            std::printf("  player's attempt %d (plan %zu, tube %d first): %s after %.1f s %s\n", attempt, key, order[0],
                         played.completed ? "solved" : "failed", played.seconds, played.why.c_str());
        if (played.completed) {
            result.solved = true;
            break;
        }
        result.seconds += RestartSeconds;
        const Order prefix(order.begin(), order.begin() + static_cast<long>(std::min(played.reached + 1, order.size())));
        if (!MaybeTheHand(played.why)) {
            failed[key].push_back(prefix);
        } else {
            auto& once = handFailures[key];
            if (std::find(once.begin(), once.end(), order) == once.end()) {
                once.push_back(order);
            } else {
                failed[key].push_back(prefix);
                handLearnt[key].push_back(prefix);
            }
        }
    }
    TubeDriver::Hand = nullptr;
    TubeDriver::TimeBudget = budget;
    TubeDriver::MaxPushBacks = pushBacks;
    TubeDriver::LookAhead = lookAhead;
    return result;
}
