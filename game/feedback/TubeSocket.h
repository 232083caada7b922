#pragma once
// The socket a tube comes out of: a short pipe end over the pile at the tube's start, in the
// tube's colour (the pipe a shade darker than its rim), so the pile of compressed segments
// is never seen and the body visibly leaves from somewhere.
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

class Tube;

class TubeSocket : public engine::Component {
public:
    // The tube's colour is content, known when it is built: the socket is coloured before
    // the first frame it is drawn.
    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Colours the pipe and the rim from the tube; false when a part is missing.
    bool Apply();

private:
    engine::Ref<Tube> _tube;
    engine::Ref<engine::Renderer> _pipe;
    engine::Ref<engine::Renderer> _rim;
    // The pipe's colour is the tube's times this.
    float _pipeShade = 0.72f;
};
