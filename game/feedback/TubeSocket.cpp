/*
 * Tints two renderers from one tube's colour, on Awake and whenever Apply is called. A missing
 * renderer makes Apply return false but does not keep the other from being coloured.
 */
#include "game/feedback/TubeSocket.h"

#include "engine/base/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tube/Tube.h"

TUBULA_REGISTER_COMPONENT(TubeSocket)

void TubeSocket::Reflect(engine::FieldVisitor& v) {
    v.Field("_tube", _tube);
    v.Field("_pipe", _pipe);
    v.Field("_rim", _rim);
    v.Field("_pipeShade", _pipeShade);
}

void TubeSocket::Awake() { Apply(); }

bool TubeSocket::Apply() {
    Tube* tube = _tube.Get();
    if (!tube) return false;
    const engine::Color colour = tube->Color();
    bool ok = true;
    // Only red, green and blue are scaled: at 0.72 a channel of 0.5 becomes 0.36, and alpha stays
    // the tube's.
    if (engine::Renderer* pipe = _pipe.Get())
        pipe->material()->SetColor(engine::Color(engine::Vector3(colour) * _pipeShade, colour.a));
    else
        ok = false;
    if (engine::Renderer* rim = _rim.Get())
        rim->material()->SetColor(colour);
    else
        ok = false;
    return ok;
}
