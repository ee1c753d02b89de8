#pragma once
// The main window's notice of failed computer players: what it keeps of the
// process-wide failure list between frames and the texts it shows. The
// list is read every frame, so the notice reads its count first and copies
// the list only when the count changed; its text is made again only when
// the copy or the seen count changed.

#include "client/classic/mod_ui/mod_problems.h"
#include "sdk/runtime/player_events.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

struct PlayerNoticeCache {
    bool copied = false;
    std::size_t copiedCount = 0;  // the count read when the copy was taken
    std::vector<sdk::PlayerFailure> failures;
    std::uint64_t copySerial = 0;  // raised with every copy
    // The whole text, made of that copy with that seen count.
    std::uint64_t textSerial = 0;
    std::uint64_t textSeen = 0;
    bool textMade = false;
    std::string text;
    // The text cut to the bar, for that whole text, font, wrap and scale,
    // and how far the bar grows to hold it (classic pixels).
    bool cutMade = false;
    ImFont* cutFont = nullptr;
    float cutSize = 0;
    float cutWrap = 0;
    float cutRatio = 0;
    std::string cut;
    float growth = 0;
};

// Copies the list when `count` differs from the count of the last copy;
// true when it copied.
bool takeFailures(PlayerNoticeCache& cache, std::size_t count);

// The last failure's line alone, or with more than one unseen failure
// "{} failures of computer players. The last: {}"; empty without failures.
[[nodiscard]] std::string noticeText(std::vector<sdk::PlayerFailure> const& failures, std::uint64_t seen);

// The text while it is longer than 3 bytes and, wrapped at `wrapWidth`, is
// taller than `maxHeight` (both in points at `size`): its last 4 bytes
// cut, never inside a code point, and "..." appended.
[[nodiscard]] std::string shortenNoticeText(ImFont* font, float size, std::string_view text, float wrapWidth,
                                            float maxHeight);

}  // namespace vastrel::client::classic

namespace vastrel::client::classic {

// The main window's notice of the mods' interface problems: made again only
// when the interface cache was built again, and hidden by Dismiss until the
// next build.
struct ModProblemsNoticeCache {
    std::size_t build = 0;  // the interface build the text was made for; 0 none
    std::size_t dismissedBuild = 0;
    ModProblemsText text;
    std::string whole;  // the text uncut
    std::string cut;
    ImFont* cutFont = nullptr;
    float cutSize = 0;
    float cutWrap = 0;
    float growth = 0;  // classic pixels the bar grows by for the text
};

}  // namespace vastrel::client::classic
