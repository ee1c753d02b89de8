// Any text read as settings.toml gives a record inside the clamps (all the
// defaults when it is no TOML), whose own text reads back as the same record
// without a complaint: a save never writes what the next run refuses. Any
// text read as a chord that parses is written back as a text that parses to
// the same chord.
#include "client/settings/settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::client;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    std::string error;
    Settings const read = parseSettings(text, error);
    if (!error.empty() && read != Settings{}) std::abort();
    if (read.window_width < kMinWindowWidth || read.window_width > kMaxWindowSide) std::abort();
    if (read.window_height < kMinWindowHeight || read.window_height > kMaxWindowSide) std::abort();
    if (read.fullscreen_width < 0 || read.fullscreen_height < 0) std::abort();
    if (read.frame_limit < 0 || read.frame_limit > kMaxFrameLimit) std::abort();
    if (!(read.text_scale >= kMinTextScale && read.text_scale <= kMaxTextScale)) std::abort();
    if (!(read.double_click_seconds >= kMinDoubleClickSeconds && read.double_click_seconds <= kMaxDoubleClickSeconds)) {
        std::abort();
    }
    std::string again;
    if (parseSettings(settingsText(read), again) != read || !again.empty()) std::abort();

    if (std::optional<KeyChord> const chord = parseKeyChord(text)) {
        if (parseKeyChord(keyChordName(*chord)) != chord) std::abort();
    }
    return 0;
}
