// Diplomacy texts of the Empires window.

#include "client/classic/windows/empire/empire_facts.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/empire/message_drafting.h"
#include "client/classic/windows/empire/message_texts.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/diplomacy/message_types.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kValueColour(0.90F, 0.92F, 0.97F, 1.0F);
constexpr std::array<ImVec4, 3> kResourceColours{ImVec4(0.2745F, 0.3961F, 0.80F, 1.0F),
                                                 ImVec4(0.0F, 0.502F, 0.0F, 1.0F), ImVec4(1.0F, 0.0F, 0.0F, 1.0F)};

// What one empire records about another: the relations list is indexed by the other's id. Null
// when either id names no empire or the list is too short. The pointer leads into the state, so it
// holds only while that list is unchanged.
game::Relation const* relationOf(game::GameState const& state, game::EmpireId from, game::EmpireId to) {
    game::Empire const* const empire = state.findEmpire(from);
    if (empire == nullptr || state.findEmpire(to) == nullptr) return nullptr;
    auto const index = static_cast<std::size_t>(to.value);
    return index < empire->relations.size() ? &empire->relations[index] : nullptr;
}

// A number ready to draw; icon is the index that amountIcon passes to generalIcon16.
struct Amount {
    std::int64_t value;
    ImVec4 colour;
    std::int32_t icon;
};

Picture amountIcon(UiContext& ui, std::int32_t icon) {
    return ui.textures == nullptr ? Picture{} : ui.textures->generalIcon16(icon);
}

void amountLine(UiContext& ui, Amount const& amount) {
    float const s = ui.uiScale();
    ImGui::TextColored(amount.colour, "%s", core::format("{}", amount.value).c_str());
    Picture const picture = amountIcon(ui, amount.icon);
    // Without a picture the line ends at the number, and SameLine is not called, so the next item
    // starts a new line as usual.
    if (picture.empty()) return;
    ImGui::SameLine(0, 2 * s);
    ui.image(picture, ImVec2(14, 14));
}

float amountWidth(UiContext& ui, Amount const& amount) {
    float const s = ui.uiScale();
    float width = ImGui::CalcTextSize(core::format("{}", amount.value).c_str()).x;
    // The 2 of spacing and the 14 of picture that amountLine adds. The two methods must agree, or
    // amountLines misjudges what fits.
    if (!amountIcon(ui, amount.icon).empty()) width += 16 * s;
    return width;
}

}  // namespace

// The side is read from the holder of the relation: a nonzero dominant means that the empire whose
// record this is has the upper hand.
std::string_view dominanceText(game::Relation const& relation) noexcept {
    bool const ours = relation.dominant != 0;
    switch (static_cast<game::Treaty>(relation.treaty)) {
        case game::Treaty::Protectorate: return ours ? "(We Protect Them)" : "(They Protect Us)";
        case game::Treaty::Subjugation: return ours ? "(We Dominate Them)" : "(They Dominate Us)";
        default: return {};
    }
}

std::string offerText(game::GameState const& state, game::EmpireId viewer, game::EmpireId empire) {
    game::Relation const* const relation = relationOf(state, viewer, empire);
    if (relation == nullptr) return {};
    // Comes before any look at their messages, so a message we sent this turn hides an offer from
    // them.
    if (relation->message_sent_this_turn != 0) return "Message Sent";
    if (viewer == empire) return {};
    game::Message const* const latest = latestMessageFrom(state, viewer, empire);
    if (latest == nullptr) return {};
    switch (latest->type) {
        case game::kMessageProposeTreaty:
        case game::kMessageCounterTreaty:
            // A proposal of the treaty already in force gives no text, so the line vanishes once
            // the relation matches the offer.
            if (latest->treaty == relation->treaty) return {};
            return core::format("Proposed Treaty: {}", game::treatyName(static_cast<game::Treaty>(latest->treaty)));
        case game::kMessageProposeTrade:
        case game::kMessageCounterTrade: return "Offered Trade";
        case game::kMessageGift: return "Offered Gift";
        case game::kMessageTribute: return "Offered Tribute";
        default: return {};
    }
}

// Only the latest message from latestMessageFrom is looked at, so the result is 0 or 1 and never a
// total. An answered message, or a type that awaits no answer, gives 0.
std::int32_t inboxCount(game::GameState const& state, game::EmpireId viewer, game::EmpireId empire) {
    game::Empire const* const us = state.findEmpire(viewer);
    if (us == nullptr || state.findEmpire(empire) == nullptr || viewer == empire) return 0;
    game::Message const* const latest = latestMessageFrom(state, viewer, empire);
    if (latest == nullptr || latest->answered != 0 || !awaitsAnswer(latest->type)) return 0;
    bool const logged = std::any_of(us->turn_log.begin(), us->turn_log.end(), [&](game::LogEntry const& entry) {
        // On turn 10 this accepts entries from turn 9 onwards. The entry must also name this very
        // message, so a log line about an older one does not count.
        return entry.turn + 1 >= state.turn && entry.message == latest->id;
    });
    return logged ? 1 : 0;
}

// Collects the amounts first, because the choice between one line and several needs the width of
// them all.
void amountLines(UiContext& ui, AmountFigures const& figures) {
    std::vector<Amount> amounts;
    for (std::size_t i = 0; i < figures.resources.size(); ++i) {
        // The three resources use icons 2, 3 and 4 in array order; research and intelligence below
        // use 0 and 1.
        amounts.push_back(Amount{figures.resources[i], kResourceColours[i], static_cast<std::int32_t>(i) + 2});
    }
    // Left out only when not given: a research amount of 0 is still drawn.
    if (figures.research) amounts.push_back(Amount{*figures.research, kValueColour, 0});
    if (figures.intelligence) amounts.push_back(Amount{*figures.intelligence, kValueColour, 1});
    // Side by side where they all fit the line: a line each would run the
    // narrow columns past their bottom in the client's taller font.
    float const gap = 6 * ui.uiScale();
    float total = 0;
    for (Amount const& amount : amounts) total += amountWidth(ui, amount) + gap;
    // The sum has a gap after every amount, one more than is drawn, so one is taken off. Three
    // amounts 30 wide with gaps of 6 add up to 108 and need 102.
    bool const oneLine = total - gap <= ImGui::GetContentRegionAvail().x;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        if (oneLine && i > 0) ImGui::SameLine(0, gap);
        amountLine(ui, amounts[i]);
    }
}

// An invisible button takes the mouse and the picture is painted over it, so the arrow still works
// when there are no textures. It moves ImGui's cursor, so a caller must place whatever it draws
// next.
bool portraitArrow(UiContext& ui, ImVec2 strip, float width, bool next, bool enabled) {
    float const s = ui.uiScale();
    float const height = 130 * s;
    float const arrow = 16 * s;
    ImVec2 const at(next ? strip.x + width - arrow : strip.x, strip.y);
    // Both arrows use the "##arrow" label; the pushed id keeps the two apart.
    ImGui::PushID(next ? "next" : "prev");
    ImGui::SetCursorScreenPos(at);
    bool const clicked = ImGui::InvisibleButton("##arrow", ImVec2(arrow, height));
    bool const hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    if (ui.textures != nullptr) {
        // The state picks the row of the image to cut from: 150 when disabled, even under the
        // mouse, 50 when hovered and 0 otherwise.
        std::int32_t const y = !enabled ? 150 : (hovered ? 50 : 0);
        Picture const picture =
            ui.textures->region("Pictures/Game/Buttons/BigLeftRightArrows.bmp", next ? 14 : 0, y, 14, 50, true);
        if (!picture.empty()) {
            // Centres the 14 by 50 picture in the 16 by 130 click area: 1 in from the side and 40
            // down, before scaling.
            ImVec2 const min(at.x + s, strip.y + (height - 50 * s) / 2);
            ImGui::GetWindowDrawList()->AddImage(static_cast<ImTextureID>(picture.texture), min,
                                                 ImVec2(min.x + 14 * s, min.y + 50 * s),
                                                 ImVec2(picture.left, picture.top),
                                                 ImVec2(picture.right, picture.bottom));
        }
    }
    // The button stays in place when disabled and still takes the click, which is then reported as
    // false.
    return clicked && enabled;
}

}  // namespace vastrel::client::classic
