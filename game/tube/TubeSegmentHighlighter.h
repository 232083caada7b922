#pragma once
// Shows one segment with the highlight material until a condition holds.
#include <functional>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

class TubeSegment;

class TubeSegmentHighlighter : public engine::Component {
public:
    // Throws engine::ArgumentNullException for a missing target.
    void Highlight(TubeSegment* target, std::function<bool()> untilDelegate);
    void SetHighlightMaterial(engine::MaterialPtr material) { _highlightMaterial = std::move(material); }

private:
    // Materials are not content assets yet, so the highlight material is given in code.
    engine::MaterialPtr _highlightMaterial;
};
