// The mixer on SDL's dummy audio driver: what it opens, which files a sound
// or track name reaches through the media index, its cache and its failed
// tracks, and what it writes to the log.
#include "client/audiomix/mixer.h"

#include "core/log.h"
#include "media/media_index.h"

#include "support/audio_fixtures.h"
#include "support/test_files.h"
#include "support/wait_for.h"

#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_init.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vastrel::client::audiomix {
namespace {

namespace audio = test::audio;
using test::TempFolder;

// Built from the iterator pair, so zero bytes inside the audio data are kept; a string made from a
// plain char pointer would end at the first of them.
std::string bytesOf(char const* fixture) {
    std::vector<std::uint8_t> const bytes = audio::readFixture(fixture);
    return {bytes.begin(), bytes.end()};
}

// Counts lines, not occurrences, and matches anywhere in a line, so a short text also counts the
// longer lines that hold it. Lines that have already left the ring are not counted.
std::size_t linesWith(std::string const& text) {
    std::vector<std::string> const lines = core::recentLogLines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](std::string const& line) { return line.find(text) != std::string::npos; }));
}

// Pushes everything earlier out of the log's ring, so that a count of lines
// is this test's alone.
void freshLogRing() {
    // The filler must hold none of the texts the tests look for, and there must be at least as
    // many lines as the ring keeps. It goes out at Info, so the log level must let Info through.
    for (int i = 0; i < 40; ++i) core::logInfo("-- {}", i);
}

// Gives each test a small installation on disk, an index over it and a mixer that is still closed.
// Tests open the mixer themselves, because some check what happens before that or set a hint
// first.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this hint when its audio subsystem starts, so it has to be set before the
        // first open().
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        SDL_ResetHint(SDL_HINT_AUDIO_FREQUENCY);
        // The line for a sound dropped while muted is a debug line and would not reach the log at
        // Info.
        core::setLogLevel(core::LogLevel::Debug);
        install_.write("Sounds/button.wav", bytesOf(audio::kMonoWav));
        install_.write("Sounds/boom1.ogg", bytesOf(audio::kMonoOgg));
        // The file is in the index, so its lookup succeeds and the failure comes from decoding.
        install_.write("Sounds/broken.wav", "RIFF, but nothing a WAV reader takes");
        install_.write("Music/intro.ogg", bytesOf(audio::kStereoOgg));
        // An MP3 frame starts with a 0xFF byte, and a run of 'x' has none, so no audio is found
        // however far the search goes.
        install_.write("Music/broken.mp3", std::string(4096, 'x'));
        // Beside the installation, where no name may reach.
        outside_.write("secret.wav", bytesOf(audio::kMonoWav));
        // Made after the files are written. A test that adds files builds a new index before it
        // hands one to the mixer.
        media_ = std::make_unique<MediaFiles>(install_.path());
    }
    // The mixer closes its device before SDL's audio subsystem goes away beneath it. The log level
    // and the hint belong to the whole process, so they are put back for the tests that follow.
    void TearDown() override {
        mixer_.close();
        core::setLogLevel(core::LogLevel::Info);
        SDL_ResetHint(SDL_HINT_AUDIO_FREQUENCY);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Edits a copy of the current settings and applies the whole of it, so the fields the edit
    // leaves alone keep their values.
    template <typename Edit>
    void changeSettings(Edit edit) {
        AudioSettings settings = mixer_.settings();
        edit(settings);
        mixer_.applySettings(settings);
    }

    void openWithMedia() {
        ASSERT_TRUE(mixer_.open());
        mixer_.setMediaFiles(media_.get());
    }

    // Members are destroyed in reverse order: the mixer goes before the index it holds a plain
    // pointer to, and the folders go last.
    TempFolder outside_;
    TempFolder install_;
    std::unique_ptr<MediaFiles> media_;
    Mixer mixer_;
};

TEST_F(MixerTest, OpeningTwiceKeepsTheOneDevice) {
    ASSERT_TRUE(mixer_.open());
    std::uint32_t const device = mixer_.deviceId();
    EXPECT_NE(device, 0u);
    freshLogRing();
    EXPECT_TRUE(mixer_.open());
    EXPECT_EQ(mixer_.deviceId(), device);
    // The first open's lines were pushed out of the ring, so zero here means the second call
    // opened nothing and reported nothing.
    EXPECT_EQ(linesWith("Audio: "), 0u);
    mixer_.close();
    EXPECT_FALSE(mixer_.isOpen());
    mixer_.close();  // nothing open: harmless
}

TEST_F(MixerTest, MixesAtTheDeviceRateWithinItsRangeElseAt48000) {
    struct Case {
        std::int32_t device;
        std::int32_t mixRate;
    };
    // The pairs sit on both sides of each limit: 8000 and 192000 are kept as they are, while 7999
    // and 192001 become 48000.
    for (Case const& c : {Case{4000, 48000}, Case{7999, 48000}, Case{8000, 8000}, Case{192000, 192000},
                          Case{192001, 48000}, Case{384000, 48000}}) {
        EXPECT_EQ(mixRateFor(c.device), c.mixRate) << c.device;
    }
    // SDL opens a device at no less than its own default rate (44,100 Hz on
    // the dummy driver), so only the higher hints reach the device.
    for (Case const& c : {Case{384000, 48000}, Case{192000, 192000}}) {
        SCOPED_TRACE(c.device);
        SDL_SetHint(SDL_HINT_AUDIO_FREQUENCY, std::to_string(c.device).c_str());
        ASSERT_TRUE(mixer_.open());
        // The device keeps the rate it was opened at even when the mix does not follow it: at
        // 384000 the mix runs at 48000.
        EXPECT_EQ(mixer_.deviceFormat().frequency, c.device);
        EXPECT_EQ(mixer_.mixRate(), c.mixRate);
        // Without this the next round's open() would keep the present device and its rate, and the
        // new hint would have no effect.
        mixer_.close();
    }
}

TEST_F(MixerTest, SoundsThatCannotPlayLogNothing) {
    mixer_.setMediaFiles(media_.get());
    freshLogRing();
    // Whole logs are compared instead of counting one text, so a new line of whatever wording
    // fails the test.
    std::vector<std::string> const closed = core::recentLogLines();
    mixer_.playSound("button");
    EXPECT_EQ(core::recentLogLines(), closed);

    ASSERT_TRUE(mixer_.open());
    std::vector<std::string> const opened = core::recentLogLines();
    mixer_.playSound("");
    EXPECT_EQ(core::recentLogLines(), opened);

    changeSettings([](AudioSettings& settings) { settings.effectsOn = false; });
    // Taken again after the settings change, so that a line logged by applying them is not blamed
    // on the sound.
    std::vector<std::string> const applied = core::recentLogLines();
    mixer_.playSound("button");
    EXPECT_EQ(core::recentLogLines(), applied);
    // A sound that fails to load leaves a null entry, so an empty cache shows that none of the
    // three calls got as far as loading.
    EXPECT_TRUE(mixer_.clipCache().empty());
}

TEST_F(MixerTest, WhileMutedASoundLogsItsDebugLineAndIsNotLoaded) {
    openWithMedia();
    mixer_.setBackground(true);
    EXPECT_TRUE(mixer_.muted());
    freshLogRing();
    mixer_.playSound("button");
    EXPECT_EQ(linesWith("Sound: button (dropped: muted in the background)"), 1u);
    EXPECT_EQ(linesWith("Sound: "), 1u);
    EXPECT_TRUE(mixer_.clipCache().empty());

    mixer_.setBackground(false);
    mixer_.playSound("button");
    // Two lines match: the dropped one from before, still in the ring, and the one for this play.
    EXPECT_EQ(linesWith("Sound: button"), 2u);
    EXPECT_EQ(mixer_.clipCache().size(), 1u);
}

TEST_F(MixerTest, ANameWithAnExtensionKeepsIt) {
    // The remastered folder comes before the classic one, and ".wav" is added only to a name
    // without an extension.
    EXPECT_EQ(soundCandidates("boom1.ogg", true),
              (std::vector<std::string>{"Sounds/New/boom1.ogg", "Sounds/boom1.ogg"}));
    EXPECT_EQ(soundCandidates("boom1", true), (std::vector<std::string>{"Sounds/New/boom1.wav", "Sounds/boom1.wav"}));
    EXPECT_EQ(soundCandidates("boom1", false), (std::vector<std::string>{"Sounds/boom1.wav"}));

    openWithMedia();
    mixer_.playSound("boom1.ogg");
    // The key is the name as it was asked for, extension included, plus "#new" or "#old" for the
    // set in use.
    ASSERT_TRUE(mixer_.clipCache().contains("boom1.ogg#new"));
    EXPECT_NE(mixer_.clipCache().at("boom1.ogg#new"), nullptr);
}

TEST_F(MixerTest, TheRemasteredAndTheClassicSetAreTwoEntries) {
    openWithMedia();
    mixer_.playSound("button");
    changeSettings([](AudioSettings& settings) { settings.remasteredSounds = false; });
    mixer_.playSound("button");
    ASSERT_EQ(mixer_.clipCache().size(), 2u);
    // Without a remastered file both fall back to the classic one.
    EXPECT_NE(mixer_.clipCache().at("button#new"), nullptr);
    EXPECT_NE(mixer_.clipCache().at("button#old"), nullptr);
    // The sample values are compared, not the pointers: each key has its own entry, and both were
    // decoded from Sounds/button.wav.
    EXPECT_EQ(mixer_.clipCache().at("button#new")->samples, mixer_.clipCache().at("button#old")->samples);
}

TEST_F(MixerTest, ABrokenOrMissingSoundIsReportedOnceAndLeftSilent) {
    openWithMedia();
    freshLogRing();
    mixer_.playSound("broken");
    mixer_.playSound("broken");
    // The failure is cached as a null clip, so the second call finds the entry and neither decodes
    // nor reports again.
    EXPECT_EQ(linesWith("Sound: cannot play "), 1u);
    EXPECT_EQ(mixer_.clipCache().at("broken#new"), nullptr);

    mixer_.playSound("nowhere");
    mixer_.playSound("nowhere");
    // at() throws for a key that is not there, so this checks both that the missing sound has an
    // entry and that it is null.
    EXPECT_EQ(mixer_.clipCache().at("nowhere#new"), nullptr);
}

// A mod's or a damaged ".ogg" twin is found first; the installed file
// beside it plays in its place, and the twin is named once.
TEST_F(MixerTest, ATwinThatWillNotPlayGivesWayToTheFileBesideIt) {
    std::string const ogg = bytesOf(audio::kMonoOgg);
    // A third of the file is enough for the index to offer it but not for it to play.
    install_.write("Sounds/crteplnt.ogg", ogg.substr(0, ogg.size() / 3));
    install_.write("Sounds/crteplnt.wav", bytesOf(audio::kMonoWav));
    std::string const music = bytesOf(audio::kStereoOgg);
    install_.write("Music/theme.ogg", music.substr(0, 64));
    install_.write("Music/theme.mp3", bytesOf(audio::kStereoMp3));
    // The index from SetUp was made before these four files existed. The new one must be in place
    // before openWithMedia() passes its pointer on.
    media_ = std::make_unique<MediaFiles>(install_.path());
    openWithMedia();
    freshLogRing();

    mixer_.playSound("crteplnt");
    mixer_.playSound("crteplnt");
    EXPECT_NE(mixer_.clipCache().at("crteplnt#new"), nullptr);
    EXPECT_EQ(linesWith("Sound: cannot play "), 1u);
    EXPECT_EQ(linesWith("crteplnt.ogg: "), 1u);

    mixer_.playMusic("theme.mp3");
    ASSERT_NE(mixer_.musicStream(), nullptr);
    // The stream opens its files in the background, so the test waits until it has left Starting
    // before update() looks at the outcome.
    ASSERT_TRUE(test::waitFor([&] { return mixer_.musicStream()->state() != MusicState::Starting; }));
    mixer_.update();
    EXPECT_TRUE(mixer_.musicPlaying());
    EXPECT_EQ(linesWith("theme.ogg: "), 1u);
    // The line carries the name the track was asked for by, and the kind of the file that really
    // plays.
    EXPECT_EQ(linesWith("Music: playing Music/theme.mp3 (MP3, "), 1u);
}

TEST_F(MixerTest, NamesReachOnlyFilesOfTheIndex) {
    openWithMedia();
    // The first two names point at a real WAV file that would decode, so a null clip shows that
    // the lookup turned the name down. The first climbs from Sounds to the folder above the
    // installation.
    for (std::string const& name :
         {std::string("../../") + outside_.path().filename().string() + "/secret",
          (outside_.path() / "secret.wav").string(), std::string("..\\..\\secret")}) {
        SCOPED_TRACE(name);
        mixer_.playSound(name);
        EXPECT_EQ(mixer_.clipCache().at(name + "#new"), nullptr);
        mixer_.playMusic(name);
        EXPECT_FALSE(mixer_.musicPlaying());
        EXPECT_EQ(mixer_.musicStream(), nullptr);
    }
}

TEST_F(MixerTest, TheTrackThatPlaysIsNotStartedAgain) {
    openWithMedia();
    mixer_.playMusic("intro.ogg");
    // The track counts as playing as soon as it is asked for, without waiting for its stream to
    // leave Starting.
    ASSERT_TRUE(mixer_.musicPlaying());
    MusicStream const* const first = mixer_.musicStream();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mixer_.currentTrack(), "intro.ogg");
    mixer_.playMusic("intro.ogg");
    EXPECT_EQ(mixer_.musicStream(), first);

    freshLogRing();
    mixer_.stopMusic();
    EXPECT_EQ(linesWith("Music: stopped Music/intro.ogg"), 1u);
    EXPECT_FALSE(mixer_.musicPlaying());
    EXPECT_EQ(mixer_.musicStream(), nullptr);
    // Stopping forgets the track, so the same name starts again. The new stream is not compared
    // with the first one, since it may be given the same address.
    mixer_.playMusic("intro.ogg");
    EXPECT_TRUE(mixer_.musicPlaying());
    EXPECT_NE(mixer_.musicStream(), nullptr);
    mixer_.update();
}

TEST_F(MixerTest, AMissingTrackIsTriedAgainOnlyWithANewIndex) {
    openWithMedia();
    freshLogRing();
    mixer_.playMusic("absent.mp3");
    mixer_.playMusic("absent.mp3");
    EXPECT_EQ(linesWith("Music: cannot play Music/absent.mp3: it is not in the installed game"), 1u);
    EXPECT_FALSE(mixer_.musicPlaying());

    // Handing over an index clears the list of failed tracks, even when it is the same one as
    // before.
    mixer_.setMediaFiles(media_.get());
    mixer_.playMusic("absent.mp3");
    // One line from before and one new one: the track was looked up again.
    EXPECT_EQ(linesWith("Music: cannot play Music/absent.mp3: it is not in the installed game"), 2u);

    mixer_.setMediaFiles(nullptr);
    mixer_.playMusic("absent.mp3");
    // Without an index the line ends in "(no install)". The longer text is counted because the
    // shorter one would match the two earlier lines as well.
    EXPECT_EQ(linesWith("Music: cannot play Music/absent.mp3: it is not in the installed game (no install)"), 1u);
}

TEST_F(MixerTest, VolumesAreKeptWithinZeroToOne) {
    AudioSettings wild;
    wild.effectsVolume = 3.0f;
    // NaN compares false with every number, so a clamp made of plain comparisons could let it
    // through; it has to end as 0.
    wild.musicVolume = NAN;
    mixer_.applySettings(wild);
    EXPECT_EQ(mixer_.settings().effectsVolume, 1.0f);
    EXPECT_EQ(mixer_.settings().musicVolume, 0.0f);
    wild.effectsVolume = -2.0f;
    mixer_.applySettings(wild);
    EXPECT_EQ(mixer_.settings().effectsVolume, 0.0f);
}

TEST_F(MixerTest, MusicSwitchedOffStops) {
    openWithMedia();
    mixer_.playMusic("intro.ogg");
    changeSettings([](AudioSettings& settings) { settings.musicOn = false; });
    EXPECT_FALSE(mixer_.musicPlaying());
    EXPECT_EQ(mixer_.musicStream(), nullptr);
}

TEST_F(MixerTest, UpdateTellsOnceThatATrackPlays) {
    openWithMedia();
    freshLogRing();
    mixer_.playMusic("intro.ogg");
    ASSERT_TRUE(test::waitFor([&] { return mixer_.musicStream()->state() != MusicState::Starting; }));
    mixer_.update();
    // The second call finds the track already announced, so the count below stays at 1.
    mixer_.update();
    EXPECT_EQ(linesWith("Music: playing Music/intro.ogg (OGG Vorbis, 44100 Hz, 2 channels, 1 s, looped)"), 1u);
    EXPECT_TRUE(mixer_.musicPlaying());
}

TEST_F(MixerTest, ATrackThatFailsInItsStreamStopsAndIsNotTriedAgain) {
    openWithMedia();
    freshLogRing();
    mixer_.playMusic("broken.mp3");
    // The file is in the index, so playMusic() does create a stream, and the failure shows up
    // later inside it.
    ASSERT_TRUE(test::waitFor([&] { return mixer_.musicStream()->state() != MusicState::Starting; }));
    // This is where the mixer notices the failed stream, reports it, drops it and clears the
    // current track.
    mixer_.update();
    EXPECT_EQ(linesWith("Music: cannot play Music/broken.mp3: "), 1u);
    EXPECT_FALSE(mixer_.musicPlaying());
    EXPECT_EQ(mixer_.musicStream(), nullptr);
    EXPECT_EQ(mixer_.currentTrack(), "");
    mixer_.playMusic("broken.mp3");
    EXPECT_EQ(mixer_.musicStream(), nullptr);
    // Counted without the colon and the reason, so that a second report in other words would show
    // up too.
    EXPECT_EQ(linesWith("Music: cannot play Music/broken.mp3"), 1u);
}

}  // namespace
}  // namespace vastrel::client::audiomix
