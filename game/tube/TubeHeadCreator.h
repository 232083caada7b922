/*
 * Holds the shared head template and builds one head from it per Create call.
 */
#pragma once
// Makes a tube's head from the head template.
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class TubeHead;
namespace engine {
class Prefab;
class Transform;
}

class TubeHeadCreator : public engine::Component {
public:
    // `parent` is the transform the head is placed under, not its owning Tube.
    TubeHead* Create(const engine::Vector3& position, const engine::Quaternion& rotation, engine::Transform* parent,
                     const engine::Color& color);
    void SetHeadTemplate(std::shared_ptr<engine::Prefab> headTemplate);

    void Reflect(engine::FieldVisitor& v) override;

private:
    std::shared_ptr<engine::Prefab> _headTemplate;
};
