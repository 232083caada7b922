/*
 * Plays two scene-assigned audio sources, one for movement and one for rotation, on direct calls
 * or through the events bound by Listen; an unset source stays silent.
 */
#include "game/feedback/InteractableSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/feedback/PlayFromStart.h"

void InteractableSounds::PlayMovementAudio() { feedback::PlayFromStart(_movementAudioSource); }

void InteractableSounds::PlayRotationAudio() {
    engine::AudioSource* source = _rotationAudioSource.Get();
    // A request made while the sound is running is dropped, not queued for later.
    if (source && !source->isPlaying()) source->Play();
}

void InteractableSounds::SetUp(engine::AudioSource* movement, engine::AudioSource* rotation) {
    _movementAudioSource.Reset(movement);
    _rotationAudioSource.Reset(rotation);
}

void InteractableSounds::Reflect(engine::FieldVisitor& v) {
    v.Field("_movementAudioSource", _movementAudioSource);
    v.Field("_rotationAudioSource", _rotationAudioSource);
}

TUBULA_REGISTER_COMPONENT(InteractableSounds)
