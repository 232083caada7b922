#include "engine/audio/SoundLibrary.h"

#include "engine/audio/ClipSynth.h"
#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentError.h"

namespace engine {

std::filesystem::path SoundLibrary::folder() const {
    return folder_ ? *folder_ : std::filesystem::path(AssetDatabase::Current().contentRoot()) / "sounds";
}

AudioClipPtr SoundLibrary::Get(const std::string& name) {
    const std::filesystem::path file = folder() / (name + ".json");
    if (auto it = clips_.find(file.string()); it != clips_.end()) return it->second;
    AudioClipPtr clip;
    try {
        // From the content folder, a sound's name is a content path like any other: it may
        // not climb or link out of the folder.
        clip = ClipSynth::Load(folder_ ? file : std::filesystem::path(AssetDatabase::Current().FullPath("sounds/" + name + ".json")));
    } catch (const ContentError& e) {
        LogError(e.what());
    }
    clips_[file.string()] = clip;
    return clip;
}

}  // namespace engine
