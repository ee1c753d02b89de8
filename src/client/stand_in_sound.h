#pragma once
// The stand-in mode's sound, until the classic screens bring their own: the
// installation's media index handed to the mixer, the data set's playlist
// reported once, an intro track on the front screen, and the classic button
// sound.

#include "client/audiomix/music_playlist.h"
#include "game/numbers/random.h"
#include "media/media_index.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace vastrel::client {

class StandInSound {
public:
    // The data folder the installation search found.
    StandInSound(std::filesystem::path const& dataFolder, std::uint64_t seed);
    ~StandInSound();

    StandInSound(StandInSound const&) = delete;
    StandInSound& operator=(StandInSound const&) = delete;

    // Once a frame: the front screen's music when none plays.
    void update();
    void buttonPressed();

private:
    std::unique_ptr<MediaFiles> media_;
    audiomix::MusicPlaylist playlist_;
    game::RandomState random_;
    bool introAsked_ = false;
};

}  // namespace vastrel::client
