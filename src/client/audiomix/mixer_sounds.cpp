// Sound effects by name: the candidate files of a name, found only through
// the media index (a name is a key there, never a path), decoded once at
// the mix rate and kept, found or not, for the rest of the data set's load.
#include "client/audiomix/mixer.h"

#include "client/audiomix/first_clip.h"
#include "core/log.h"
#include "media/media_index.h"

#include <SDL3/SDL_audio.h>

#include <filesystem>
#include <optional>

namespace vastrel::client::audiomix {

std::vector<std::string> soundCandidates(std::string_view name, bool remastered) {
    std::string file(name);
    if (file.find('.') == std::string::npos) file += ".wav";
    std::vector<std::string> candidates;
    if (remastered) candidates.push_back("Sounds/New/" + file);
    candidates.push_back("Sounds/" + file);
    return candidates;
}

void Mixer::playSound(std::string_view name) {
    if (device_ == 0 || !settings_.effectsOn || name.empty()) return;
    if (muted_) {
        core::logDebug("Sound: {} (dropped: muted in the background)", name);
        return;
    }
    std::shared_ptr<Clip const> clip = clipFor(name);
    if (!clip) return;
    core::logDebug("Sound: {}", name);
    lock();
    engine_->addSound(std::move(clip));
    unlock();
}

std::shared_ptr<Clip const> Mixer::clipFor(std::string_view name) {
    std::string key(name);
    key += settings_.remasteredSounds ? "#new" : "#old";
    if (auto const cached = clips_.find(key); cached != clips_.end()) return cached->second;
    std::shared_ptr<Clip const> clip = loadClip(name);
    clips_.emplace(std::move(key), clip);
    return clip;
}

std::shared_ptr<Clip const> Mixer::loadClip(std::string_view name) {
    if (media_ == nullptr) return nullptr;
    std::vector<std::string> const candidates = soundCandidates(name, settings_.remasteredSounds);
    std::vector<std::filesystem::path> const files = media_->findAnySoundFiles(candidates);
    if (files.empty()) {
        media_->noteMissing(candidates.front());
        return nullptr;
    }
    std::optional<Clip> clip = decodeFirstClip(files, mixRate_);
    return clip ? std::make_shared<Clip const>(std::move(*clip)) : nullptr;
}

}  // namespace vastrel::client::audiomix
