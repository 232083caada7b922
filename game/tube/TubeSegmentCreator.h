#pragma once
// Makes segments from the segment template, each with the next material of the skin's
// pattern. The pattern index runs on across the start-up pile and segments added later.
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tube/TubeColors.h"

class Tube;
class TubeSegment;
class TubeSkin;
namespace engine {
class Prefab;
}

class TubeSegmentCreator : public engine::Component {
public:
    // Called for every segment made.
    engine::Event<TubeSegment*> CreatedSegment;

    // Throws engine::ArgumentNullException("skin") for a missing skin.
    void Init(Tube* tube, std::shared_ptr<TubeSkin> skin, TubeColors color);
    TubeSegment* CreateOne();

    int Index() const { return _index; }
    const std::shared_ptr<TubeSkin>& Skin() const { return _skin; }
    void SetSegmentTemplate(std::shared_ptr<engine::Prefab> segmentTemplate);

    void Reflect(engine::FieldVisitor& v) override;

private:
    std::shared_ptr<engine::Prefab> _segmentTemplate;
    int _index = 0;
    engine::Ref<Tube> _tube;
    std::shared_ptr<TubeSkin> _skin;
    TubeColors _color = TubeColors::Red;
};
