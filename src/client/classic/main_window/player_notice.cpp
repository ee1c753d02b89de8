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
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/session/ai_notes.h"
#include "client/script/ui_items.h"
#include "core/format.h"

#include <algorithm>
#include <cfloat>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kNoticeFill = IM_COL32(24, 8, 8, 225);
constexpr ImU32 kNoticeFrame = IM_COL32(255, 128, 100, 255);
constexpr ImU32 kNoticeText = IM_COL32(255, 200, 180, 255);
constexpr float kFontSize = 13;
constexpr float kBarHeight = 50;
constexpr float kBarMaxWidth = 620;
constexpr float kButtonColumn = 106;  // the text's wrap leaves the buttons this much
constexpr float kTextRoom = 46;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

float wrappedHeight(ImFont* font, float size, std::string_view text, float wrapWidth) {
    return font->CalcTextSizeA(size, FLT_MAX, wrapWidth, text.data(), text.data() + text.size()).y;
}

}  // namespace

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
    std::uint64_t const unseen = failures.size() > seen ? failures.size() - seen : 0;
    if (unseen > 1) return core::format("{} failures of computer players. The last: {}", unseen, text);
    return text;
}

std::string shortenNoticeText(ImFont* font, float size, std::string_view text, float wrapWidth, float maxHeight) {
    if (font == nullptr) font = ImGui::GetFont();
    std::string shortened(text);
    while (shortened.size() > 3 && wrappedHeight(font, size, shortened, wrapWidth) > maxHeight) {
        std::size_t n = shortened.size() - 4;
        while (n > 0 && isContinuationByte(shortened[n])) --n;
        shortened.resize(n);
        shortened += "...";
    }
    return shortened;
}

void MainWindow::drawPlayerNotice(UiContext& ui) {
    std::size_t const count = playerFailureCount();
    if (count < failuresSeen) failuresSeen = 0;
    if (count == failuresSeen) return;
    PlayerNoticeCache& cache = noticeCache;
    takeFailures(cache, count);
    if (cache.failures.empty()) return;
    if (!cache.textMade || cache.textSerial != cache.copySerial || cache.textSeen != failuresSeen) {
        cache.text = noticeText(cache.failures, failuresSeen);
        cache.textSerial = cache.copySerial;
        cache.textSeen = failuresSeen;
        cache.textMade = true;
        cache.cutMade = false;
    }

    Painter const painter = ui.painter();
    float const ratio = painter.uiScale();
    ClassicRect const& map = panelGeometry().systemRect;
    float const barLeft = map.left + 6;
    float const barTop = map.bottom - 96;
    float const barWidth = std::min(map.right - map.left - 12, kBarMaxWidth);
    ImVec2 const min = painter.toScreen(barLeft, barTop);
    ImVec2 const max = painter.toScreen(barLeft + barWidth, barTop + kBarHeight);

    ImGui::SetNextWindowPos(min, ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(max.x - min.x, max.y - min.y), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoFocusOnAppearing;
    if (panelsLocked) flags |= ImGuiWindowFlags_NoMouseInputs | ImGuiWindowFlags_NoNav;
    bool const shown = ImGui::Begin("##playernotice", nullptr, flags);
    ImGui::PopStyleVar(2);
    if (shown) {
        ImDrawList* const list = ImGui::GetWindowDrawList();
        float const line = std::max(ratio, 1.0f);
        list->AddRectFilled(min, max, kNoticeFill);
        list->AddRect(ImVec2(min.x + line / 2, min.y + line / 2), ImVec2(max.x - line / 2, max.y - line / 2),
                      kNoticeFrame, 0, 0, line);

        ImFont* const font = ui.fonts != nullptr && ui.fonts->body != nullptr ? ui.fonts->body : ImGui::GetFont();
        float const size = kFontSize * ratio;
        float const wrap = (barWidth - kButtonColumn) * ratio;
        float const room = kTextRoom * ratio;
        if (!cache.cutMade || cache.cutFont != font || cache.cutSize != size || cache.cutWrap != wrap ||
            cache.cutHeight != room) {
            cache.cut = shortenNoticeText(font, size, cache.text, wrap, room);
            cache.cutFont = font;
            cache.cutSize = size;
            cache.cutWrap = wrap;
            cache.cutHeight = room;
            cache.cutMade = true;
        }
        // Written by mods' scripts: drawn as text, never read as a format.
        list->AddText(font, size, painter.toScreen(barLeft + 6, barTop + 2), kNoticeText, cache.cut.data(),
                      cache.cut.data() + cache.cut.size(), wrap);
        script::recordItem("player-failure:" + cache.text, min, max);

        std::uint64_t const copied = cache.failures.size();
        float const buttonsLeft = barLeft + barWidth - 96;
        ImGui::SetCursorScreenPos(painter.toScreen(buttonsLeft, barTop + 3));
        if (classicButton(painter, "Details", ImVec2(92, 21))) {
            failuresSeen = copied;
            ui.openScreen(ScreenId::PlayerErrors, ScreenArgs{});
        }
        ImGui::SetCursorScreenPos(painter.toScreen(buttonsLeft, barTop + 26));
        if (classicButton(painter, "Dismiss", ImVec2(92, 21))) failuresSeen = copied;
    }
    ImGui::End();
}

}  // namespace vastrel::client::classic
