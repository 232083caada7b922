/*
 * Keeps the folded flag and the animator's bool in step by sending Awake, Fold and Unfold through
 * SetFolded; a hat starts unfolded.
 */
#include "game/tube/Hat.h"

#include "engine/anim/Animator.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"

TUBULA_REGISTER_COMPONENT(Hat)

void Hat::Awake() { SetFolded(false); }
void Hat::Fold() { SetFolded(true); }
void Hat::Unfold() { SetFolded(false); }

void Hat::SetFolded(bool folded) {
    // Set even without an animator, so IsFolded still answers correctly.
    _isFolded = folded;
    if (auto* a = _animator.Get()) a->SetBool(IsFoldedAnimationWord, folded);
}

void Hat::Reflect(engine::FieldVisitor& v) { v.Field("_animator", _animator); }
