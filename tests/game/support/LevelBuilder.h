#pragma once
// Levels built in code around the real tube, segment and head templates, for tests that need
// exact settings: LevelBuilder().Tube("red", "Red", {0, 0, -1.25}, {{"creator._tubeLength", 4}}).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"

class Level;
class SkinDatabase;
class SkinSystem;
class TubeSkin;
namespace engine {
class Transform;
}

namespace gametest {

class LevelBuilder {
public:
    // A tube instance named by `id`, with template overrides ("creator._tubeLength": 4).
    LevelBuilder& Tube(const std::string& id, const std::string& color, const engine::Vector3& position,
                       nlohmann::json overrides = nlohmann::json::object(), const engine::Vector3& euler = {270, 0, 0});
    LevelBuilder& Exit(const std::string& id, const engine::Vector3& position);
    LevelBuilder& Pair(const std::string& tubeId, const std::string& exitId);
    LevelBuilder& Number(int number);

    nlohmann::json Json() const;
    // Instantiates the level; null (with a logged error) when it did not build.
    Level* Instantiate(engine::Transform* parent = nullptr) const;

    // A skin system wearing `skin` (the real catalogue's Default when null), made before tubes.
    static SkinSystem* AddSkinSystem(std::shared_ptr<TubeSkin> skin = nullptr);
    // A skin of `materials` plain materials, each a different grey.
    static std::shared_ptr<TubeSkin> MakeSkin(const std::string& name, int materials);

private:
    nlohmann::json children_ = nlohmann::json::array();
    nlohmann::json pairs_ = nlohmann::json::array();
    int number_ = 0;
};

}  // namespace gametest
