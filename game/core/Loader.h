#pragma once
// Lives in the first scene; before its first frame it opens the game scene (build index 1).
#include "engine/scene/Component.h"

class Loader : public engine::Component {
public:
    static constexpr int GameSceneIndex = 1;
    void Start() override;
};
