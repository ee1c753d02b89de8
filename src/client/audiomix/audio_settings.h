#pragma once
// The player's audio preferences as the mixer takes them, and the two rules
// that turn them into what is heard and what is logged: the six music steps
// and the one "Audio settings" line.

#include <cstdint>
#include <string>

namespace vastrel::client::audiomix {

struct AudioSettings {
    bool effectsOn = true;
    bool musicOn = true;
    float effectsVolume = 0.8f;  // linear gain, 0 to 1
    float musicVolume = 1.0f;    // 0 to 1, heard in six steps
    bool remasteredSounds = true;
    bool muteInBackground = true;

    friend bool operator==(AudioSettings const&, AudioSettings const&) = default;
};

inline constexpr std::int32_t kMusicSteps = 5;

// round(volume x 5), halves away from zero, within 0..5.
[[nodiscard]] std::int32_t musicStep(float volume) noexcept;

// Silence for step 0, then -30, -20, -10, -5 and 0 dB.
[[nodiscard]] float musicStepGain(std::int32_t step) noexcept;

// "Audio settings: sound effects ..., music ..., ... in the background".
[[nodiscard]] std::string audioSettingsLine(AudioSettings const& settings);

}  // namespace vastrel::client::audiomix
