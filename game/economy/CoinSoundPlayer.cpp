/*
 * Plays the audio source assigned to the component each time PlayPickUp is called, and does
 * nothing when none is set.
 */
#include "game/economy/CoinSoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"

TUBULA_REGISTER_COMPONENT(CoinSoundPlayer)

void CoinSoundPlayer::Reflect(engine::FieldVisitor& v) { v.Field("_audioSource", _audioSource); }

void CoinSoundPlayer::PlayPickUp() {
    if (engine::AudioSource* source = _audioSource.Get()) source->Play();
}
