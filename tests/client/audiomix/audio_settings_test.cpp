// The music steps and the settings line, and how often the mixer writes that
// line while a slider is dragged (on a clock of the test's own).
#include "client/audiomix/audio_settings.h"
#include "client/audiomix/mixer.h"

#include "core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vastrel::client::audiomix {
namespace {

// Checks how volumes become music steps and gains, how the settings are worded in one log line,
// and how the mixer limits the writing of that line. The mixer test drives time through a variable
// and reads the result back from the recent log, so it needs no waiting.
TEST(MusicSteps, RoundHalvesAwayFromZeroWithinZeroToFive) {
    struct Case {
        float volume;
        std::int32_t step;
    };
    // The step is the volume times five, rounded: 0.5 gives 2.5 and so 3, while 0.45 gives 2.25
    // and so 2. Out-of-range volumes are held to 0 or 5, and NaN gives 0.
    for (Case const& c : {Case{0.5f, 3}, Case{0.45f, 2}, Case{0.1f, 1}, Case{0.09f, 0}, Case{0.0f, 0},
                          Case{1.0f, 5}, Case{0.9f, 5}, Case{0.7f, 4}, Case{-1.0f, 0}, Case{2.0f, 5},
                          Case{NAN, 0}}) {
        EXPECT_EQ(musicStep(c.volume), c.step) << c.volume;
    }
    struct Gain {
        std::int32_t step;
        double decibels;
    };
    // Step 0 must be exactly zero, which no finite number of decibels gives, so it stands outside
    // the table.
    EXPECT_EQ(musicStepGain(0), 0.0f);
    for (Gain const& g : {Gain{1, -30}, Gain{2, -20}, Gain{3, -10}, Gain{4, -5}, Gain{5, 0}}) {
        // Decibels to amplitude: step 3 at -10 dB is about 0.316, not three fifths.
        EXPECT_NEAR(musicStepGain(g.step), std::pow(10.0, g.decibels / 20.0), 1e-6) << g.step;
    }
}

TEST(AudioSettingsLine, NamesEveryPreference) {
    AudioSettings settings;
    EXPECT_EQ(audioSettingsLine(settings),
              "Audio settings: sound effects on at 80 % (the remastered set in Sounds/New), music on at step 5 of 5, "
              "muted in the background");
    settings.remasteredSounds = false;
    settings.effectsVolume = 0.456f;
    // 0.09 times five is 0.45, which rounds to step 0. The line still says "on", since that
    // follows musicOn and not the volume.
    settings.musicVolume = 0.09f;
    settings.muteInBackground = false;
    EXPECT_EQ(audioSettingsLine(settings),
              "Audio settings: sound effects on at 46 % (the classic set in Sounds), music on at step 0 of 5, "
              "not muted in the background");
    settings.effectsOn = false;
    settings.musicOn = false;
    EXPECT_EQ(audioSettingsLine(settings),
              "Audio settings: sound effects off, music off, not muted in the background");
}

std::vector<std::string> settingsLines() {
    std::vector<std::string> found;
    for (std::string const& line : core::recentLogLines()) {
        if (line.find("Audio settings: ") != std::string::npos) found.push_back(line);
    }
    return found;
}

TEST(AudioSettingsLine, ADraggedSliderWritesALineASecondAndTheLastOnceItSettles) {
    // The counts below are absolute, so no earlier settings line may still be among the recent
    // ones; these filler lines come first for that reason.
    for (int i = 0; i < 40; ++i) core::logInfo("-- {}", i);
    std::uint64_t now = 0;
    // The mixer reads the test's variable by reference, so now is declared first and outlives it.
    Mixer mixer([&now] { return now; });
    AudioSettings settings;
    // Three seconds of dragging, a frame every 16 ms, the value moving each frame.
    for (int frame = 0; now < 3000; ++frame, now += 16) {
        settings.effectsVolume = 0.2f + 0.0025f * static_cast<float>(frame % 300);
        mixer.applySettings(settings);
        mixer.update();
    }
    EXPECT_EQ(settingsLines().size(), 3u);
    std::string const last = audioSettingsLine(mixer.settings());
    // The value the drag stopped at has not been written yet.
    for (std::string const& line : settingsLines()) EXPECT_FALSE(line.ends_with(last)) << line;
    // Another 1920 ms with unchanged settings: enough for the final value to be written, and for a
    // second copy to show up if there were one.
    for (int frame = 0; frame < 120; ++frame, now += 16) {
        mixer.applySettings(settings);
        mixer.update();
    }
    std::vector<std::string> const lines = settingsLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines.back().ends_with(last)) << lines.back();
}

}  // namespace
}  // namespace vastrel::client::audiomix
