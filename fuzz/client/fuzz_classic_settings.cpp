// Any text read as classic_settings.toml gives a record whose numbers are
// among the choices the windows offer and whose resume entries are possible
// (all the defaults when it is no TOML), and whose own text reads back as
// the same record without a complaint: a save never writes what the next
// run refuses.
#include "client/classic/settings/classic_settings.h"
#include "client/classic/settings/movement_speed.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::client::classic;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    std::string error;
    ClassicSettings const read = parseClassicSettings(text, error);
    if (!error.empty() && read != ClassicSettings{}) std::abort();
    auto const steps = movementSpeedSteps();
    if (std::find(steps.begin(), steps.end(), read.system_movement_speed) == steps.end()) std::abort();
    if (std::find(std::begin(kMusicPercentSteps), std::end(kMusicPercentSteps), read.music_percent) ==
        std::end(kMusicPercentSteps)) {
        std::abort();
    }
    if (!(read.effects_volume >= 0.0f && read.effects_volume <= 1.0f)) std::abort();
    if (read.language.empty()) std::abort();
    for (std::string const& mod : read.enabled_mods) {
        if (mod.empty()) std::abort();
    }
    for (LessonResume const& resume : read.resume) {
        if (resume.lesson.empty() || resume.resume_at > resume.left_at || resume.left_at >= kMaxResumeStep) {
            std::abort();
        }
    }
    std::string again;
    if (parseClassicSettings(classicSettingsText(read), again) != read || !again.empty()) std::abort();
    return 0;
}
