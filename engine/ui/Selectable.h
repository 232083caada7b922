#pragma once
// Base of the controls: a control acts only while it is `interactable`, enabled, and every
// canvas group above it allows interaction.
#include "engine/scene/Component.h"

namespace engine::ui {

class RectTransform;

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool IsInteractable() const;
    RectTransform* rectTransform() const;

    void Reflect(FieldVisitor& v) override;

private:
    bool interactable_ = true;
};

}  // namespace engine::ui
