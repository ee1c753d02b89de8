// The failures of the mods' computer players in the running game, newest
// first, each with its message and traceback. The list is appended to from
// the script players' threads; the window draws from its own copy, taken
// under the list's lock every frame. Failure texts come from mods' scripts:
// they are drawn as plain text and never used as a format.
#include "client/app/player_failures.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/ai_notes.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/script/ui_items.h"
#include "client/settings/user_paths.h"
#include "core/format.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
// The most lines a traceback shows at once; longer ones scroll inside their field.
constexpr int kTracebackLines = 12;

// Passes both ends of the text because a string_view need not end in a zero byte. Unformatted
// drawing also leaves percent signs in a script's message alone.
void dimText(std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

void plainText(std::string_view text) { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }

// Takes the text by value because ImGui wants a writable buffer even for a read-only field. The
// size handed over counts the closing zero byte as well.
void traceback(std::string text) {
    // One more than the line breaks, so a text without any still gets a line. Three breaks give a
    // field four lines high, while forty give the limit of 12.
    auto const lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    float const height = static_cast<float>(std::min(lines, kTracebackLines)) * ImGui::GetTextLineHeight() +
                         2 * ImGui::GetStyle().FramePadding.y + 2;
    // Read-only: the field selects and copies, never writes the buffer.
    ImGui::InputTextMultiline("##traceback", text.data(), text.size() + 1, ImVec2(-1, height),
                              ImGuiInputTextFlags_ReadOnly);
}

// Holds only the path of the log file. The failures are fetched again on every frame, so one that
// happens while the window is open appears by itself.
class PlayerErrorsScreen final : public Screen {
public:
    PlayerErrorsScreen() : logPath_(pathText(userFolder() / "vastrel.log")) {}

    bool draw(UiContext& ui) override {
        Dialog dialog(ui, "Computer Player Errors###player-errors", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return true;
        ui.coverWindow();
        // Everything below reads this one copy, so the count and the entries agree even if a
        // player's thread adds a failure meanwhile.
        std::vector<sdk::PlayerFailure> const failures = playerFailures();
        dialog.content();
        // Pushed outside the child and popped after its end, so the pair is balanced whether or
        // not the child has anything to draw.
        pushClassicFont(ui.painter(), nullptr, 13);
        if (ImGui::BeginChild("##errors", ImVec2(0, 0), ImGuiChildFlags_None)) {
            ImGui::PushTextWrapPos(0);
            if (failures.empty()) {
                dimText("No computer player or rules mod has failed in this game.");
            } else {
                dimText("When a computer player of a mod fails, the classic AI answers in its place; a rules mod's "
                        "function that fails is skipped. The newest first; the game's log file has them too: " +
                        logPath_);
            }
            // Walks from the end of the list because new failures are appended there: with three,
            // the order is 2, 1, 0. The test comes before the decrement, so the unsigned index
            // never passes below 0 and an empty list draws nothing. Each entry gets its place in
            // the list as its id, which stays the same when newer ones are added above it.
            for (std::size_t i = failures.size(); i-- > 0;) entry(failures[i], static_cast<int>(i));
            ImGui::PopTextWrapPos();
        }
        // ImGui wants EndChild after every BeginChild, even one that returned false, so it stands
        // outside the if.
        ImGui::EndChild();
        ImGui::PopFont();
        dialog.buttons();
        return !dialog.closeButton();
    }

private:
    // u8string gives UTF-8 on every platform, but as char8_t; the bytes are copied unchanged into
    // the plain string that ImGui draws.
    static std::string pathText(std::filesystem::path const& path) {
        std::u8string const text = path.u8string();
        return std::string(text.begin(), text.end());
    }

    static void entry(sdk::PlayerFailure const& failure, int index) {
        // Every traceback field has the same "##traceback" label; the pushed index keeps their
        // ids, and so their selection and scrolling, apart.
        ImGui::PushID(index);
        ImGui::Spacing();
        ImGui::Separator();
        ImGui::PushStyleColor(ImGuiCol_Text, kLabelColor);
        // An empty rulesMod marks a computer player's failure, which names the player and its
        // empire. Otherwise the line names the rules mod and, where one is known, the place.
        if (failure.rulesMod.empty()) {
            plainText(core::format("{}  {}, playing {}: {}", gameDate(failure.turn), failure.player,
                                   failure.empireName, failure.call));
        } else {
            std::string const place = rulesFailurePlace(failure);
            plainText(core::format("{}  the rules mod {}: {}{}", gameDate(failure.turn), failure.rulesMod,
                                   failure.call == "import" ? std::string("loading its scripts") : failure.call,
                                   place.empty() ? std::string() : ", " + place));
        }
        ImGui::PopStyleColor();
        plainText(failure.error);
        script::recordLastItem("player-error:" + failure.error);
        // The import case is tested first: when the scripts did not load, that says more than a
        // rest of turn without rules, so it wins if both hold. A failure that fits none of the
        // three gets no remark.
        if (!failure.rulesMod.empty() && failure.call == "import") {
            dimText("Its scripts did not load: none of its rules run in this game.");
        } else if (!failure.rulesMod.empty() && failure.restOfTurn) {
            dimText("Its third failure of the turn: its rules were off for the rest of that turn.");
        } else if (failure.restOfTurn) {
            dimText("Its third failure of the turn: the classic AI played the rest of that turn.");
        }
        // Without a traceback the field is left out, as it would otherwise stand there as one
        // blank line.
        if (!failure.traceback.empty()) traceback(failure.traceback);
        ImGui::PopID();
    }

    // Made once in the constructor, since the text naming the log file is drawn every frame.
    std::string logPath_;
};

}  // namespace

std::unique_ptr<Screen> makePlayerErrorsScreen(ScreenId, ScreenArgs) { return std::make_unique<PlayerErrorsScreen>(); }

}  // namespace vastrel::client::classic
