/*
 * Turns the stored audio preferences into a music step, the gain of that step and a log line. The
 * log line takes its step from the same rounding function, so the two cannot disagree.
 */
#include "client/audiomix/audio_settings.h"

#include <algorithm>
#include <cmath>
#include "core/format.h"

namespace vastrel::client::audiomix {

std::int32_t musicStep(float volume) noexcept {
    // Written as a negation so that NaN, which fails every comparison, also gives step 0 and never
    // reaches the integer cast.
    if (!(volume > 0.0f)) return 0;
    // In float, as the volume is kept: 0.5 and 0.9 give the halves 2.5 and
    // 4.5, which round up.
    float const scaled = std::round(volume * static_cast<float>(kMusicSteps));
    // Clamped while still a float, since casting a value beyond the integer's range is undefined.
    return static_cast<std::int32_t>(std::clamp(scaled, 0.0f, static_cast<float>(kMusicSteps)));
}

float musicStepGain(std::int32_t step) noexcept {
    // 10^(dB / 20) for -30, -20, -10, -5 and 0 dB.
    static constexpr float kGains[] = {0.0f, 0.031622777f, 0.1f, 0.31622777f, 0.56234133f, 1.0f};
    if (step < 1) return 0.0f;
    // Steps above the last use its gain, which keeps the index inside the table.
    return kGains[std::min(step, kMusicSteps)];
}

std::string audioSettingsLine(AudioSettings const& settings) {
    std::string effects = "off";
    std::string set;
    if (settings.effectsOn) {
        // Adding 0.5 before the cut rounds to the nearest percent: 0.8 gives 80.5 and is logged as
        // 80.
        auto const percent = static_cast<std::int64_t>(static_cast<double>(settings.effectsVolume) * 100.0 + 0.5);
        effects = core::format("on at {} %", percent);
        set = settings.remasteredSounds ? " (the remastered set in Sounds/New)" : " (the classic set in Sounds)";
    }
    std::string const music =
        settings.musicOn ? core::format("on at step {} of 5", musicStep(settings.musicVolume)) : std::string("off");
    return core::format("Audio settings: sound effects {}{}, music {}, {} in the background", effects, set, music,
                       settings.muteInBackground ? "muted" : "not muted");
}

}  // namespace vastrel::client::audiomix
