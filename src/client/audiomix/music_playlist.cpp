/*
 * Builds the classic mode's three track lists from the ruleset settings, reports the tracks the
 * media index lacks, and draws a track for a cue. classicPlaylist and reportPlaylist test the same
 * Allow CD Music setting: when it is off, the first returns empty lists and the second logs that
 * as the reason. chooseTrack works from the lists alone and does not ask whether a file exists.
 */
#include "client/audiomix/music_playlist.h"

#include "core/log.h"
#include "core/text_encoding.h"
#include "media/media_index.h"
#include "ruleset/settings.h"

#include <algorithm>
#include <array>
#include "core/format.h"
#include <set>
#include <string_view>

namespace vastrel::client::audiomix {
namespace {

constexpr char kAllowCdMusic[] = "Allow CD Music";

std::vector<std::string> tracksOf(ruleset::Settings const& settings, std::string_view kind) {
    std::vector<std::string> names;
    // Capped at 64 names a kind; a count of zero or below runs no loop and gives an empty list.
    std::int64_t const count =
        std::min<std::int64_t>(settings.integer(core::format("Num {} Songs", kind), 0), MusicPlaylist::kMaxTracks);
    for (std::int64_t m = 1; m <= count; ++m) {
        std::optional<std::string> const file = settings.text(core::format("{} Song {} Filename", kind, m));
        // A file name wins over a track number. An entry with neither is skipped, so the list can
        // be shorter than the count.
        if (file && !file->empty()) {
            names.push_back(*file);
            continue;
        }
        // Track 1 of the game's CD holds its data, not music.
        std::int64_t const track = settings.integer(core::format("{} Song {}", kind, m), 0);
        // CD track 2 becomes "Track 01" and track 12 "Track 11"; numbers of 1 or less add nothing.
        if (track > 1) names.push_back(core::format("Farcourt Saga - Track {:02}.mp3", track - 1));
    }
    return names;
}

std::string pick(game::RandomState& random, std::vector<std::string> const& names) {
    // Returns before the draw, as there is no index below zero names to pick.
    if (names.empty()) return {};
    return names[static_cast<std::size_t>(random.below(names.size()))];
}

}  // namespace

MusicPlaylist classicPlaylist(ruleset::Settings const& settings) {
    MusicPlaylist playlist;
    if (!settings.flag(kAllowCdMusic, true)) return playlist;
    playlist.intro = tracksOf(settings, "Intro");
    playlist.background = tracksOf(settings, "Background");
    playlist.combat = tracksOf(settings, "Combat");
    return playlist;
}

void reportPlaylist(ruleset::Settings const& settings, MusicPlaylist const& playlist, MediaFiles& media) {
    if (!settings.flag(kAllowCdMusic, true)) {
        core::logInfo("Music: none: the game's Data/Settings.txt sets Allow CD Music to FALSE");
        return;
    }
    if (playlist.intro.empty() && playlist.background.empty() && playlist.combat.empty()) {
        core::logWarn(
            "Music: none: the game's Data/Settings.txt names no tracks (Num Intro Songs, Num Background Songs, "
            "Num Combat Songs)");
        return;
    }
    core::logInfo("Music: Data/Settings.txt names {} intro, {} background and {} combat tracks",
                  playlist.intro.size(), playlist.background.size(), playlist.combat.size());
    std::set<std::string, std::less<>> looked;
    for (std::vector<std::string> const* names : {&playlist.intro, &playlist.background, &playlist.combat}) {
        for (std::string const& name : *names) {
            std::string file = "Music/" + name;
            // The set spans all three lists, so a name in both background and combat is looked up
            // and warned about once.
            if (!looked.insert(file).second) continue;
            if (media.findSound(file)) continue;
            media.noteMissing(file);
            core::logWarn("Music: {}, named by Settings.txt, is not in the installed game ({})", file,
                          core::pathToUtf8(media.root() / "Music"));
        }
    }
}

std::string chooseTrack(game::RandomState& random, std::int32_t cue, MusicPlaylist const& playlist,
                        std::int32_t turn, bool gameRunning) {
    // The enum's fixed underlying type makes the cast valid for any number; one that matches no
    // case reaches the empty return at the end.
    switch (static_cast<MusicCue>(cue)) {
    case MusicCue::BeforeGame: return pick(random, playlist.intro);
    case MusicCue::GameStarted: return pick(random, playlist.background);
    // Turns 5, 10 and 15 pick a track; turn 7 gives an empty name and leaves `random` untouched.
    case MusicCue::NewTurn: return turn % 5 == 0 ? pick(random, playlist.background) : std::string();
    case MusicCue::Combat: return pick(random, playlist.combat);
    case MusicCue::CombatOver: return pick(random, playlist.background);
    case MusicCue::Idle: return pick(random, gameRunning ? playlist.background : playlist.intro);
    }
    return {};
}

}  // namespace vastrel::client::audiomix
