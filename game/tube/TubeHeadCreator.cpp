/*
 * Builds a head from the template at the given pose, then tints it. A failed build is logged and
 * returns null, so callers must check the result.
 */
#include "game/tube/TubeHeadCreator.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tube/TubeHead.h"

TubeHead* TubeHeadCreator::Create(const engine::Vector3& position, const engine::Quaternion& rotation,
                                  engine::Transform* parent, const engine::Color& color) {
    auto* head = engine::Instantiate<TubeHead>(_headTemplate, position, rotation, parent);
    if (!head) {
        engine::LogError("TubeHeadCreator: the head template did not build a TubeHead");
        return nullptr;
    }
    // The owning Tube is not set here; that takes a separate Init call on the head.
    head->UpdateColor(color);
    return head;
}

void TubeHeadCreator::SetHeadTemplate(std::shared_ptr<engine::Prefab> headTemplate) { _headTemplate = std::move(headTemplate); }

void TubeHeadCreator::Reflect(engine::FieldVisitor& v) { v.Field("_headTemplate", _headTemplate); }

TUBULA_REGISTER_COMPONENT(TubeHeadCreator)
