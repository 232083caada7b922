#pragma once
// The keep-alive marker: the object it is on survives scene loads (services of the first
// scene carry it).
#include "engine/scene/Component.h"

class DontDestroy : public engine::Component {
public:
    void Awake() override;
};
