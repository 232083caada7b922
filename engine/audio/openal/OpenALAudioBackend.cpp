/*
 * Plays clips through a fixed set of OpenAL sources created in Open, each held in a slot that
 * records which voice it is playing. Play uploads the clip once into a buffer shared by its
 * voices, takes a free slot or the oldest one, and returns a new id. The other voice calls look
 * the slot up by id and have no effect once it has moved on. Update has to keep running, since it
 * returns finished slots and deletes buffers whose clip is gone.
 */
#include "engine/audio/openal/OpenALAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

const char* ErrorName(ALenum error) {
    switch (error) {
        case AL_INVALID_NAME: return "invalid name";
        case AL_INVALID_ENUM: return "invalid enum";
        case AL_INVALID_VALUE: return "invalid value";
        case AL_INVALID_OPERATION: return "invalid operation";
        case AL_OUT_OF_MEMORY: return "out of memory";
        default: return "unknown error";
    }
}

// Mute is a gain of zero, so a muted voice keeps advancing and can be unmuted in place. OpenAL
// rejects a negative gain and a pitch of zero or less, hence the lower limits.
void ApplyTo(ALuint source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, s.mute ? 0.0f : std::max(0.0f, s.volume));
    alSourcef(source, AL_PITCH, std::max(0.01f, s.pitch));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
}

ALint StateOf(ALuint source) {
    // Preset so that a failed query reads as a finished voice.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

// A null deviceName asks for the default device. Each failure undoes what was opened so far,
// context before device, and returns nullptr.
std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(const char* deviceName, int voices) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) {
        LogWarning("Audio: no sound device could be opened", deviceName ? Concat(" (", deviceName, ")") : "",
                   "; playing silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        LogWarning("Audio: the sound device gave no context; playing silently");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // OpenAL keeps an error until it is read, so an old one is cleared here or the first check in
    // the loop would stop it.
    alGetError();
    // Some implementations cap the number of sources; take as many as there are, up to voices.
    std::vector<ALuint> sources;
    for (int i = 0; i < voices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // sounds sit on the listener: no panning
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        sources.push_back(source);
    }
    if (sources.empty()) {
        LogWarning("Audio: the sound device has no sources; playing silently");
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(device, context, std::move(sources)));
}

// On false the system keeps the backend it already had.
bool OpenALAudioBackend::Install(AudioSystem& system, const char* deviceName) {
    auto backend = Open(deviceName);
    if (!backend) return false;
    // Logged before the move below, which leaves backend empty.
    Log("Audio: OpenAL on \"", backend->deviceName(), "\" with ", backend->voiceCapacity(), " voices");
    system.SetBackend(std::move(backend));
    return true;
}

OpenALAudioBackend::OpenALAudioBackend(ALCdevice* device, ALCcontext* context, std::vector<ALuint> sources)
    : device_(device), context_(context) {
    if (const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER)) deviceName_ = name;
    for (ALuint s : sources) slots_.push_back(Slot{s});
}

// The order matters: a buffer cannot be deleted while a source still uses it, a context should not
// be current when destroyed, and the device closes last.
OpenALAudioBackend::~OpenALAudioBackend() {
    alcMakeContextCurrent(context_);
    for (Slot& slot : slots_) {
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        alDeleteSources(1, &slot.source);
    }
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

OpenALAudioBackend::Slot* OpenALAudioBackend::Find(AudioVoice voice) {
    // Free slots hold kNoVoice themselves, so without this check the search would return one of
    // them.
    if (voice == kNoVoice) return nullptr;
    auto it = std::find_if(slots_.begin(), slots_.end(), [voice](const Slot& s) { return s.voice == voice; });
    return it == slots_.end() ? nullptr : &*it;
}

const OpenALAudioBackend::Slot* OpenALAudioBackend::Find(AudioVoice voice) const {
    return const_cast<OpenALAudioBackend*>(this)->Find(voice);
}

// The source is stopped first because OpenAL refuses to change the buffer of one that is playing
// or paused. Dropping the clip lets DropUnusedBuffers delete its buffer once nobody else holds it.
void OpenALAudioBackend::Release(Slot& slot) {
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.voice = kNoVoice;
    slot.clip.reset();
}

// Always yields a slot, if need be by cutting off a voice. Slots that finished since the last
// Update are reclaimed here too.
OpenALAudioBackend::Slot& OpenALAudioBackend::FreeSlot() {
    for (Slot& slot : slots_) {
        if (slot.voice == kNoVoice) return slot;
        const ALint state = StateOf(slot.source);
        if (state == AL_STOPPED || state == AL_INITIAL) {
            Release(slot);
            return slot;
        }
    }
    // Reached only when every slot is playing or paused. With start counts 7, 5 and 9 the voice
    // with 5 is cut off, and its id is no longer found. Open guarantees at least one slot.
    Slot& oldest = *std::min_element(slots_.begin(), slots_.end(),
                                     [](const Slot& a, const Slot& b) { return a.started < b.started; });
    Release(oldest);
    return oldest;
}

ALuint OpenALAudioBackend::BufferFor(const AudioClipPtr& clip) {
    if (auto it = buffers_.find(clip->id()); it != buffers_.end()) return it->second.buffer;
    std::vector<ALshort> pcm(clip->sampleCount());
    // Clamped because summed layers can go past 1 and would overflow 16 bits: 1.5 becomes 32767,
    // and 0.5 becomes 16384 after rounding.
    std::transform(clip->samples().begin(), clip->samples().end(), pcm.begin(),
                   [](float s) { return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
    // Clears older errors so that the checks below blame only these calls.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        LogWarning("Audio: no buffer for \"", clip->name(), "\": ", ErrorName(error));
        return 0;
    }
    // OpenAL copies the data, so pcm may be discarded on return.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                 clip->frequency());
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        LogWarning("Audio: could not upload \"", clip->name(), "\": ", ErrorName(error));
        // A failed upload is not cached, so the next Play of this clip tries again.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip->id()] = Buffer{buffer, clip};
    return buffer;
}

AudioVoice OpenALAudioBackend::Play(const AudioClipPtr& clip, const VoiceSettings& settings) {
    if (!clip || clip->sampleCount() == 0) return kNoVoice;
    // Done before a slot is chosen, so a failed upload does not cost a playing voice its slot.
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) return kNoVoice;
    Slot& slot = FreeSlot();
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
    ApplyTo(slot.source, settings);
    alSourcePlay(slot.source);
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        LogWarning("Audio: could not play \"", clip->name(), "\": ", ErrorName(error));
        Release(slot);
        return kNoVoice;
    }
    // The id is assigned only once playback has started; until then the slot still counts as free.
    slot.voice = nextVoice_++;
    slot.clip = clip;
    slot.started = ++playCount_;
    return slot.voice;
}

void OpenALAudioBackend::Stop(AudioVoice voice) {
    if (Slot* slot = Find(voice)) Release(*slot);
}

void OpenALAudioBackend::SetPaused(AudioVoice voice, bool paused) {
    Slot* slot = Find(voice);
    if (!slot) return;
    // The state is checked because alSourcePlay on a playing source restarts it from the
    // beginning, and on a stopped one plays it again.
    const ALint state = StateOf(slot->source);
    if (paused && state == AL_PLAYING) alSourcePause(slot->source);
    if (!paused && state == AL_PAUSED) alSourcePlay(slot->source);
}

void OpenALAudioBackend::Apply(AudioVoice voice, const VoiceSettings& settings) {
    if (Slot* slot = Find(voice)) ApplyTo(slot->source, settings);
}

bool OpenALAudioBackend::IsPlaying(AudioVoice voice) const {
    const Slot* slot = Find(voice);
    return slot && StateOf(slot->source) == AL_PLAYING;
}

double OpenALAudioBackend::PlaybackTime(AudioVoice voice) const {
    const Slot* slot = Find(voice);
    if (!slot) return 0.0;
    ALfloat seconds = 0.0f;
    alGetSourcef(slot->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// The frame time is ignored because OpenAL advances its sources itself. Finished slots are
// released first, so the clips they held can expire and lose their buffers in the same call.
// Paused voices keep their slots.
void OpenALAudioBackend::Update(double) {
    for (Slot& slot : slots_) {
        if (slot.voice != kNoVoice && StateOf(slot.source) == AL_STOPPED) Release(slot);
    }
    DropUnusedBuffers();
}

void OpenALAudioBackend::DropUnusedBuffers() {
    // A clip nobody holds any more cannot be attached to a source: sources keep theirs.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
