/*
 * Collects tube and exit descriptions as JSON, then wraps them in a level prefab and instantiates
 * it. The chained calls only append data or set the number; no level enters the scene until
 * Instantiate, and Json can be called repeatedly because it copies the collected parts. The static
 * skin helpers share no state with a builder.
 */
#include "tests/game/support/LevelBuilder.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/scene/Engine.h"
#include "game/core/Level.h"
#include "game/economy/SkinDatabase.h"
#include "game/economy/SkinSystem.h"
#include "game/tube/TubeSkin.h"

namespace gametest {

namespace {
nlohmann::json Vec(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
}  // namespace

LevelBuilder& LevelBuilder::Tube(const std::string& id, const std::string& color, const engine::Vector3& position,
                                 nlohmann::json overrides, const engine::Vector3& euler) {
    // Written over the caller's overrides, so color replaces any tube._color among them; the
    // by-value parameter leaves the caller's object unchanged.
    overrides["tube._color"] = color;
    children_.push_back({{"prefab", "prefabs/tube.json"},
                         {"id", id},
                         {"name", "Tube" + color},
                         {"overrides", overrides},
                         {"transform", {{"position", Vec(position)}, {"rotation", Vec(euler)}}}});
    return *this;
}

LevelBuilder& LevelBuilder::Exit(const std::string& id, const engine::Vector3& position) {
    children_.push_back({{"prefab", "prefabs/exit.json"},
                         {"id", id},
                         {"name", id},
                         {"transform", {{"position", Vec(position)}, {"rotation", {270, 0, 0}}}}});
    return *this;
}

LevelBuilder& LevelBuilder::Pair(const std::string& tubeId, const std::string& exitId) {
    // The # prefix refers to a child by its id, so both ids must match those given to Tube and
    // Exit.
    pairs_.push_back({{"Tube", "#" + tubeId}, {"Exit", "#" + exitId}});
    return *this;
}

LevelBuilder& LevelBuilder::Number(int number) {
    number_ = number;
    return *this;
}

nlohmann::json LevelBuilder::Json() const {
    // The extra braces make components an array holding one object.
    return {{"name", "TestLevel"},
            {"components", {{{"type", "Level"}, {"_number", number_}, {"_tubesWithExits", pairs_}}}},
            {"children", children_}};
}

Level* LevelBuilder::Instantiate(engine::Transform* parent) const {
    return engine::Instantiate<Level>(std::make_shared<engine::Prefab>(Json()), parent);
}

SkinSystem* LevelBuilder::AddSkinSystem(std::shared_ptr<TubeSkin> skin) {
    auto database = std::make_shared<SkinDatabase>();
    if (skin)
        database->SetData({skin});
    else
        database = engine::AssetDatabase::Current().Load<SkinDatabase>("skins/SkinDatabase.json");
    SkinSystem* system = nullptr;
    {
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("SkinSystem");
        system = go->AddComponent<SkinSystem>();
        // The database is set before the root joins the batch and before the batch's scope ends.
        system->SetDatabase(database);
        batch.AddRoot(go);
    }
    return system;
}

std::shared_ptr<TubeSkin> LevelBuilder::MakeSkin(const std::string& name, int materials) {
    auto skin = std::make_shared<TubeSkin>();
    skin->SetName(name);
    std::vector<engine::MaterialPtr> list;
    for (int i = 0; i < materials; ++i) {
        // Each step is 0.1 darker: three materials get 1.0, 0.9 and 0.8. Index 10 reaches black,
        // so counts above 11 would go negative.
        const float shade = 1.0f - 0.1f * static_cast<float>(i);
        list.push_back(std::make_shared<engine::Material>("Lit", engine::Color{shade, shade, shade, 1}));
    }
    skin->SetMaterials(std::move(list));
    return skin;
}

}  // namespace gametest
