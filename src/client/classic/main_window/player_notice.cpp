// The notice of failed computer players at the foot of the system map: the
// last failure the player has not yet looked at or dismissed, or how many
// there are, with Details (the Computer Player Errors window) and Dismiss.
#include "client/classic/main_window/player_notice.h"

#include "client/app/player_failures.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/notice_bar.h"
#include "client/classic/session/ai_notes.h"
#include "client/script/ui_items.h"
#include "core/format.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kNoticeFill = IM_COL32(24, 8, 8, 225);
constexpr ImU32 kNoticeFrame = IM_COL32(255, 128, 100, 255);
constexpr ImU32 kNoticeText = IM_COL32(255, 200, 180, 255);
// The bar's place: 96 classic pixels above the map's foot.
constexpr float kAboveFoot = 96;

// In UTF-8 every byte after a character's first has the top bits 10: of C3 A9, only A9 matches.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

float wrappedHeight(ImFont* font, float size, std::string_view text, float wrapWidth) {
    return font->CalcTextSizeA(size, FLT_MAX, wrapWidth, text.data(), text.data() + text.size()).y;
}

}  // namespace

// Copies the failures only when the count has changed since the last copy. The new copySerial
// tells drawPlayerNotice that its text is out of date.
bool takeFailures(PlayerNoticeCache& cache, std::size_t count) {
    if (cache.copied && count == cache.copiedCount) return false;
    cache.failures = playerFailures();
    cache.copiedCount = count;
    cache.copied = true;
    ++cache.copySerial;
    return true;
}

std::string noticeText(std::vector<sdk::PlayerFailure> const& failures, std::uint64_t seen) {
    if (failures.empty()) return {};
    std::string text = playerFailureText(failures.back());
    // The test keeps the unsigned subtraction from wrapping when seen exceeds the size. With five
    // failures and three seen, two are unseen and the loop below looks at indexes 3 and 4.
    std::uint64_t const unseen = failures.size() > seen ? failures.size() - seen : 0;
    if (unseen > 1) {
        bool rules = false;
        bool players = false;
        for (std::size_t i = failures.size() - static_cast<std::size_t>(unseen); i < failures.size(); ++i) {
            (failures[i].rulesMod.empty() ? players : rules) = true;
        }
        std::string_view const whose = rules && players ? "of computer players and rules mods"
                                       : rules          ? "of rules mods"
                                                        : "of computer players";
        return core::format("{} failures {}. The last: {}", unseen, whose, text);
    }
    return text;
}

// Cuts from the end until the wrapped text fits. Text of three bytes or fewer is returned even if
// it is still too tall.
std::string shortenNoticeText(ImFont* font, float size, std::string_view text, float wrapWidth, float maxHeight) {
    if (font == nullptr) font = ImGui::GetFont();
    std::string shortened(text);
    while (shortened.size() > 3 && wrappedHeight(font, size, shortened, wrapWidth) > maxHeight) {
        // Four bytes go and three dots come back, so each pass is at least one byte shorter and
        // the loop ends: "abcdefgh" becomes "abcd...", then "abc...". Stepping back over
        // continuation bytes keeps a character from being split.
        std::size_t n = shortened.size() - 4;
        while (n > 0 && isContinuationByte(shortened[n])) --n;
        shortened.resize(n);
        shortened += "...";
    }
    return shortened;
}

void MainWindow::drawPlayerNotice(UiContext& ui) {
    // Reset before the early returns, so a frame without a notice leaves no growth behind.
    playerNoticeGrowth = 0;
    std::size_t const count = playerFailureCount();
    // Fewer failures than were seen means the list has started again; counting from zero lets its
    // new entries show.
    if (count < failuresSeen) failuresSeen = 0;
    if (count == failuresSeen) return;
    PlayerNoticeCache& cache = noticeCache;
    takeFailures(cache, count);
    if (cache.failures.empty()) return;
    // The text depends on the copied list and on how many were seen, so a change in either remakes
    // it. The cut is then dropped too, since it was made from the old text.
    if (!cache.textMade || cache.textSerial != cache.copySerial || cache.textSeen != failuresSeen) {
        cache.text = noticeText(cache.failures, failuresSeen);
        cache.textSerial = cache.copySerial;
        cache.textSeen = failuresSeen;
        cache.textMade = true;
        cache.cutMade = false;
    }

    // The reason comes last in the text: the bar grows by lines, up to its
    // most, to show it whole before the text is cut.
    NoticeTextLayout const layout = noticeTextLayout(ui);
    // Measuring the wrapped text again and again is the costly part, so the cut is kept until the
    // font, size, wrap or ratio changes.
    if (!cache.cutMade || cache.cutFont != layout.font || cache.cutSize != layout.fontSize ||
        cache.cutWrap != layout.wrap || cache.cutRatio != layout.ratio) {
        NoticeGrowth const grown = noticeGrowth(layout, cache.text);
        cache.cut = shortenNoticeText(layout.font, layout.fontSize, cache.text, layout.wrap, grown.room);
        cache.growth = grown.growth;
        cache.cutFont = layout.font;
        cache.cutSize = layout.fontSize;
        cache.cutWrap = layout.wrap;
        cache.cutRatio = layout.ratio;
        cache.cutMade = true;
    }

    // Under windows alone the notice stays usable, drawn in front of them.
    bool const overWindows = panelsLocked && onlyWindowsCover && !popupShown();
    NoticeBar const bar = beginNoticeBar(ui, "##playernotice", kAboveFoot, panelsLocked && !overWindows,
                                         NoticeColours{kNoticeFill, kNoticeFrame, kNoticeText}, cache.growth);
    if (bar.shown && overWindows) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    if (bar.shown) {
        playerNoticeGrowth = cache.growth;
        // Written by mods' scripts: drawn as text, never read as a format.
        drawNoticeText(bar, kNoticeText, cache.cut);
        script::recordItem("player-failure:" + cache.text, bar.min, bar.max);

        // The buttons mark as seen what was copied and shown, not a newer count, so a failure that
        // arrives meanwhile still raises the notice. Once seen equals the count, the next frame
        // returns early.
        std::uint64_t const copied = cache.failures.size();
        float const buttonsLeft = bar.left + bar.width - 96;
        ImGui::SetCursorScreenPos(bar.painter.toScreen(buttonsLeft, bar.top + 3));
        if (classicButton(bar.painter, "Details", ImVec2(92, 21))) {
            failuresSeen = copied;
            ui.openScreen(ScreenId::PlayerErrors, ScreenArgs{});
        }
        ImGui::SetCursorScreenPos(bar.painter.toScreen(buttonsLeft, bar.top + 26));
        if (classicButton(bar.painter, "Dismiss", ImVec2(92, 21))) failuresSeen = copied;
    }
    // Outside the test of bar.shown: ImGui needs an End for each Begin, even when the window shows
    // nothing.
    ImGui::End();
}

}  // namespace vastrel::client::classic
