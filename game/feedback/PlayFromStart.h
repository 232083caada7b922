#pragma once
// How the sound components play: from the start, and nothing when the scene left the source
// unset.
#include "engine/audio/AudioSource.h"
#include "engine/base/Ref.h"

namespace feedback {

inline void PlayFromStart(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.Get()) s->Play();
}

}  // namespace feedback
