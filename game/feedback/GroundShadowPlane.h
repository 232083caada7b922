#pragma once
// Makes the visible top of this object's renderer the plane blob shadows fall on. The play
// field is drawn nearer the tubes than the floor the movement casts rays at, so the shadows
// follow the board the player sees, not the hidden floor. The last ground enabled wins.
#include "engine/scene/Component.h"

class GroundShadowPlane : public engine::Component {
public:
    void OnEnable() override;

    // Puts the shadow plane on the renderer's top face (the side facing along the plane's
    // normal); false when this object has no renderer with bounds.
    bool Apply();
};
