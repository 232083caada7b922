#pragma once
// Shows one segment with the highlight material until a condition holds.
#include <functional>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/scene/Component.h"

class TubeSegment;

class TubeSegmentHighlighter : public engine::Component {
public:
    // Throws engine::ArgumentNullException for a missing target.
    void Highlight(TubeSegment* target, std::function<bool()> untilDelegate);
    void SetHighlightMaterial(engine::MaterialPtr material) { _highlightMaterial = std::move(material); }
    const engine::MaterialPtr& HighlightMaterial() const { return _highlightMaterial; }

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    // The template names a material asset; code-built tubes may set the material directly.
    std::shared_ptr<engine::MaterialAsset> _highlightMaterialAsset;
    engine::MaterialPtr _highlightMaterial;
};
