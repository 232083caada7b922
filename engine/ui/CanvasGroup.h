#pragma once
// Opacity and touch behaviour for a whole subtree: `alpha` multiplies the opacity of every
// graphic below, `interactable` switches the controls below on or off, `blocksRaycasts`
// decides whether the graphics below take touches at all. Nested groups combine (alphas
// multiply, the flags must all be set) unless a group ignores its parents.
#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);  // clamped to [0, 1]
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // What the groups on go and its ancestors allow together.
    struct Combined {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Combined CombinedFor(const GameObject* go);

    void Reflect(FieldVisitor& v) override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
