// The classic mode's sound of a frame: the mixer's settings, music whenever
// none plays, one event sound of the current empire's new log entries and
// the background music back once the combat replay has closed.
#include "client/classic/mode/classic_mode_object.h"

#include "client/audiomix/event_sounds.h"
#include "client/audiomix/mixer.h"
#include "client/classic/settings/classic_settings.h"

#include <algorithm>

namespace vastrel::client {

std::string_view frameEventSound(game::Empire const* empire, std::uint64_t& sounded) {
    std::size_t const count = empire != nullptr ? empire->turn_log.size() : 0;
    std::string_view found;
    // Each entry is looked at once: a turn's many events make one sound,
    // and the ones passed over never sound later.
    for (std::size_t at = sounded <= count ? static_cast<std::size_t>(sounded) : 0; at < count; ++at) {
        found = audiomix::eventSound(empire->turn_log[at].text);
        if (!found.empty()) break;
    }
    sounded = count;
    return found;
}

std::size_t ClassicMode::logEntryCount() const {
    if (!session_) return 0;
    game::Empire const* const empire = session_->state.findEmpire(session_->empire);
    return empire != nullptr ? empire->turn_log.size() : 0;
}

void ClassicMode::updateAudio() {
    classic::ClassicSettings const& chosen = classic::classicSettings();
    audiomix::AudioSettings heard;
    heard.effectsOn = chosen.sound_on;
    heard.musicOn = chosen.music_on;
    heard.effectsVolume = chosen.effects_volume;
    heard.musicVolume = static_cast<float>(chosen.music_percent) / 100.0f;
    heard.remasteredSounds = !chosen.classic_sound_effects;
    heard.muteInBackground = chosen.mute_in_background;
    audiomix::Mixer& mixer = audiomix::mixer();
    mixer.applySettings(heard);
    if (!chosen.music_on) {
        mixer.stopMusic();
    } else if (mixer.isOpen() && !mixer.musicPlaying()) {
        playMusic(audiomix::MusicCue::Idle);
    }

    if (session_) {
        std::string_view const sound = frameEventSound(session_->state.findEmpire(session_->empire), soundedEntries_);
        if (!sound.empty()) mixer.playSound(sound);
    }

    bool const replayOpen = windows_.contains(classic::ScreenId::CombatReplay);
    if (combatMusicOn_ && !replayOpen) playMusic(audiomix::MusicCue::CombatOver);
    combatMusicOn_ = replayOpen;
}

void ClassicMode::playMusic(audiomix::MusicCue cue) {
    if (!classic::classicSettings().music_on) return;
    std::int32_t const turn = session_ ? session_->state.turn : 0;
    std::string const track =
        audiomix::chooseTrack(musicRandom, static_cast<std::int32_t>(cue), musicList, turn, session_ != nullptr);
    if (!track.empty()) audiomix::mixer().playMusic(track);
}

}  // namespace vastrel::client
