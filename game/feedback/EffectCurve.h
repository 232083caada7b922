#pragma once
// A curve of one value over positions 0 to 1, kept in content (content/curves/*.json):
//     {"type": "EffectCurve", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 0.3}, ...]}
// Evaluated by smooth (ease in and out) interpolation between neighbouring keys; before the
// first key and after the last the end values hold. No keys evaluates to 0.
#include <vector>

#include "engine/data/Asset.h"

class EffectCurve : public engine::Asset {
public:
    struct Key {
        float time = 0;
        float value = 0;
        void Reflect(engine::FieldVisitor& v);
    };

    float Evaluate(float time) const;
    void SetKeys(std::vector<Key> keys);
    const std::vector<Key>& Keys() const { return keys; }

    void Reflect(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override;

private:
    std::vector<Key> keys;
};
