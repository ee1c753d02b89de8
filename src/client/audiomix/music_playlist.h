#pragma once
// The classic music of a data set: the intro, background and combat tracks
// its Settings.txt names, the one report of what the installation lacks, and
// the choice of a track for each moment of play. Tracks the media index
// cannot find stay in the lists; the mixer reports them again when chosen.

#include "game/numbers/random.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::ruleset {
class Settings;
}

namespace vastrel::client {
class MediaFiles;
}

namespace vastrel::client::audiomix {

// File names relative to the installation's Music folder, in the order of
// the settings.
struct MusicPlaylist {
    static constexpr std::size_t kMaxTracks = 64;  // a kind

    std::vector<std::string> intro;
    std::vector<std::string> background;
    std::vector<std::string> combat;

    friend bool operator==(MusicPlaylist const&, MusicPlaylist const&) = default;
};

// The moments at which the classic mode asks for a track.
enum class MusicCue : std::int32_t {
    BeforeGame = 0,   // a front screen is shown
    GameStarted = 1,  // a game was started or loaded
    NewTurn = 2,      // a new turn began
    Combat = 3,       // a combat window opens
    CombatOver = 4,   // the last combat window closed
    Idle = 5,         // music is on but nothing plays
};

[[nodiscard]] MusicPlaylist classicPlaylist(ruleset::Settings const& settings);

// Logs what the playlist holds and reports every named track the media
// index does not find, each file once.
void reportPlaylist(ruleset::Settings const& settings, MusicPlaylist const& playlist, MediaFiles& media);

// The track for a cue (its number, as the classic mode keeps it); empty when
// the music is to stay as it is. A pick among several names draws from
// `random`; a single name is taken without a draw.
[[nodiscard]] std::string chooseTrack(game::RandomState& random, std::int32_t cue, MusicPlaylist const& playlist,
                                      std::int32_t turn, bool gameRunning);

}  // namespace vastrel::client::audiomix
