// Streamed music: one track at a time, looped, through the media index. A
// replaced or stopped stream is destroyed, joining its decoder thread, only
// once the engine no longer reads its ring and the audio stream's lock is
// given back.
#include "client/audiomix/mixer.h"

#include "core/log.h"
#include "core/text_encoding.h"
#include "media/media_index.h"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::client::audiomix {
namespace {

char const* kindName(MusicKind kind) noexcept { return kind == MusicKind::OggVorbis ? "OGG Vorbis" : "MP3"; }

}  // namespace

void Mixer::playMusic(std::string_view name) {
    if (device_ == 0 || name.empty()) return;
    if (musicPlaying_ && track_ == name) return;
    if (failedTracks_.contains(name)) return;

    std::string const file = "Music/" + std::string(name);
    // Every file that may stand for the track, so that a twin that will not
    // play gives way to the next on the stream's thread.
    std::vector<std::filesystem::path> files;
    if (media_ != nullptr) files = media_->findSoundFiles(file);
    if (files.empty()) {
        failedTracks_.emplace(name);
        std::string where = "no install";
        if (media_ != nullptr) {
            media_->noteMissing(file);
            where = core::pathToUtf8(media_->root() / "Music");
        }
        core::logWarn("Music: cannot play {}: it is not in the installed game ({})", file, where);
        return;
    }
    auto stream = std::make_unique<MusicStream>(std::move(files), mixRate_, kMusicRingSeconds);
    lock();
    engine_->setMusicRing(stream->ring());
    unlock();
    // The old stream's ring is the engine's until it has faded out; the
    // stream itself (and its thread) goes now, outside the lock.
    std::unique_ptr<MusicStream> old = std::exchange(music_, std::move(stream));
    old.reset();
    track_ = std::string(name);
    musicPlaying_ = true;
    playingLogged_ = false;
    loopsSeen_ = 0;
}

void Mixer::stopMusic() {
    if (!musicPlaying_ && !music_) return;
    musicPlaying_ = false;
    if (!track_.empty()) core::logInfo("Music: stopped Music/{}", track_);
    track_.clear();
    dropMusic();
}

void Mixer::dropMusic() {
    if (engine_) {
        lock();
        engine_->setMusicRing(nullptr);
        unlock();
    }
    music_.reset();
}

void Mixer::updateMusic() {
    if (!music_) return;
    switch (music_->state()) {
    case MusicState::Playing: {
        if (!playingLogged_) {
            MusicInfo const& info = music_->info();
            core::logInfo("Music: playing Music/{} ({}, {} Hz, {} channel{}, {:.0f} s, looped)", track_,
                          kindName(info.kind), info.sampleRate, info.channels, info.channels == 1 ? "" : "s",
                          info.seconds);
            playingLogged_ = true;
        }
        std::uint64_t const loops = music_->loopCount();
        if (loops != loopsSeen_) {
            core::logDebug("Music: Music/{} starts again", track_);
            loopsSeen_ = loops;
        }
        break;
    }
    case MusicState::Failed:
        core::logWarn("Music: cannot play Music/{}: {}", track_, music_->error());
        failedTracks_.insert(track_);
        musicPlaying_ = false;
        track_.clear();
        dropMusic();
        break;
    case MusicState::Starting: break;
    }
}

}  // namespace vastrel::client::audiomix
