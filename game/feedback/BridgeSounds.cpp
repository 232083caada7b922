/*
 * Restarts one of two audio sources per call; the sources come from content through Reflect or
 * from code through SetUp, and events bound by Listen end in the same two play methods.
 */
#include "game/feedback/BridgeSounds.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/feedback/PlayFromStart.h"

void BridgeSounds::PlayEnterAudio() { feedback::PlayFromStart(_enterAudioSource); }
void BridgeSounds::PlayExitAudio() { feedback::PlayFromStart(_exitAudioSource); }

void BridgeSounds::SetUp(engine::AudioSource* enter, engine::AudioSource* exit) {
    _enterAudioSource.Reset(enter);
    _exitAudioSource.Reset(exit);
}

void BridgeSounds::Reflect(engine::FieldVisitor& v) {
    v.Field("_enterAudioSource", _enterAudioSource);
    v.Field("_exitAudioSource", _exitAudioSource);
}

TUBULA_REGISTER_COMPONENT(BridgeSounds)
