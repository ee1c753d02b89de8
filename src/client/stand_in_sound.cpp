/*
 * Connects an installation's media files and playlist to the shared audio mixer, asks for one
 * intro track once the device is open, and plays a button sound.
 */
#include "client/stand_in_sound.h"

#include "client/audiomix/mixer.h"
#include "client/classic_data.h"
#include "ruleset/load.h"

namespace vastrel::client {

StandInSound::StandInSound(std::filesystem::path const& dataFolder, std::uint64_t seed)
    : media_(std::make_unique<MediaFiles>(classicGameFolder(dataFolder))), random_(game::RandomState::fromSeed(seed)) {
    ruleset::LoadResult const loaded = ruleset::loadRuleset(dataFolder);
    if (loaded.ruleset) {
        playlist_ = audiomix::classicPlaylist(loaded.ruleset->settings);
        audiomix::reportPlaylist(loaded.ruleset->settings, playlist_, *media_);
    }
    // The mixer gets a bare pointer to files this object owns; the destructor takes it back before
    // media_ is freed.
    audiomix::mixer().setMediaFiles(media_.get());
}

StandInSound::~StandInSound() { audiomix::mixer().setMediaFiles(nullptr); }

void StandInSound::update() {
    audiomix::Mixer& mixer = audiomix::mixer();
    // Asked once the device is open: the App opens it after the mode is made.
    if (introAsked_ || !mixer.isOpen()) return;
    // Set before the track is chosen, so the request is made only once.
    introAsked_ = true;
    std::string const track =
        audiomix::chooseTrack(random_, static_cast<std::int32_t>(audiomix::MusicCue::BeforeGame), playlist_, 0, false);
    mixer.playMusic(track);
}

void StandInSound::buttonPressed() { audiomix::mixer().playSound("button"); }

}  // namespace vastrel::client
