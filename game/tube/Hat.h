#pragma once
// A hat on a tube head. Folded, it lies flat (bridges fold it while a tube passes under);
// the hat's animator shows it through its bool "IsFolded".
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tube/FoldableHat.h"

namespace engine::anim {
class Animator;
}

class Hat : public engine::Component, public FoldableHat {
public:
    static constexpr const char* IsFoldedAnimationWord = "IsFolded";

    bool IsFolded() const { return _isFolded; }
    void Fold() override;
    void Unfold() override;

    engine::anim::Animator* Animator() const { return _animator.Get(); }

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void SetFolded(bool folded);

    engine::Ref<engine::anim::Animator> _animator;
    bool _isFolded = false;
};
