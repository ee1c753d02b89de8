// The colony type question the classic mode asks in front of the main
// screen: which colony type a newly founded colony of the current empire
// gets. The list of types is the empire's own, the colony's founded type
// first when the empire does not list it; adding or deleting a type and the
// choice itself go to the session as commands, so the window holds no rule.
#include "client/classic/mode/classic_mode_object.h"

#include "client/classic/mode/classic_mode_boxes.h"
#include "client/classic/windows/parts/colony_type_choice.h"
#include "client/classic/windows/parts/type_list.h"
#include "client/settings/settings.h"
#include "core/format.h"
#include "game/commands/records/colony_design_commands.h"
#include "game/commands/records/empire_commands.h"
#include "game/model/empire.h"

#include <imgui.h>

#include <cstddef>
#include <string_view>
#include <utility>

namespace vastrel::client {
namespace {

// Rows the list shows before it scrolls.
constexpr std::size_t kColonyTypeRows = 8;

// The type list's answer of a frame as the question's one answer.
classic::ColonyTypeAnswer colonyTypeAnswer(classic::TypeListResult const& result) {
    using Kind = classic::ColonyTypeAnswer::Kind;
    // The order of the tests decides when several fields are set: a result with both a chosen and
    // an added name counts as chosen, and the addition is dropped.
    if (result.chosen) return {Kind::Chosen, *result.chosen};
    if (result.cancelled) return {Kind::Cancelled, {}};
    if (result.added) return {Kind::Add, *result.added};
    if (result.deleted) return {Kind::Delete, *result.deleted};
    return {};
}

}  // namespace

std::optional<game::ObjectId> ClassicMode::colonyAwaitingType() const {
    if (!session_) return std::nullopt;
    classic::ClassicSession const& session = *session_;
    game::GameState const& state = session.state;
    // The question is answered by submitting a command, so it is not raised while the session
    // cannot give orders, nor at all in a simultaneous game.
    if (state.options.simultaneous || !session.canGiveOrders()) return std::nullopt;
    game::Empire const* const empire = state.findEmpire(session.empire);
    if (empire == nullptr) return std::nullopt;
    // Entries whose colony is gone or has another owner are passed over but not removed. With
    // choices 12 and 15, where 12 now belongs to another empire, the answer is 15.
    for (std::int32_t const object : empire->colony_type_choices) {
        game::Colony const* const colony = state.findColony(game::ObjectId{object});
        if (colony != nullptr && colony->owner == session.empire) return game::ObjectId{object};
    }
    return std::nullopt;
}

void ClassicMode::drawColonyTypeChoice(classic::UiContext& ui, game::ObjectId object) {
    if (!session_) return;
    classic::ClassicSession& session = *session_;
    game::GameState const& state = session.state;
    game::Colony const* const colony = state.findColony(object);
    game::Empire const* const empire = state.findEmpire(session.empire);
    if (colony == nullptr || empire == nullptr) return;
    std::string const current = colony->colony_type;
    std::vector<std::string> const listed(empire->colony_types.begin(), empire->colony_types.end());
    // Worked out anew in each frame, so a type added or deleted shows as soon as the empire's list
    // has changed, without configuring the list again.
    std::vector<std::string> const types = classic::colonyTypeRows(listed, current);
    game::Object const* const place = state.findObject(object);
    // The list is configured once per question, not per frame. The object is compared as well as
    // the flag, so that moving on to another colony without a final answer still renews the label
    // and the suggested type.
    if (!colonyTypeListReady_ || colonyTypeListObject_ != object) {
        colonyTypeListReady_ = true;
        colonyTypeListObject_ = object;
        classic::TypeListConfig config;
        config.title = "Colony Type";
        config.newTypePrompt = "Colony Type Name";
        config.maxTypes = classic::kMostColonyTypes;
        config.suggested = current;
        config.label = core::format("A new colony on {}. What kind of colony should it be?",
                                    place != nullptr ? place->name : std::string("?"));
        config.visibleRows = kColonyTypeRows;
        config.tagKind = "colony-type";
        // Captured by value because the list keeps this function beyond the call, when the local
        // string no longer exists.
        config.tagName = [current](std::string_view name) { return name == current ? "suggested" : "other"; };
        colonyTypeList_.configure(std::move(config), current);
    }

    float const s = viewport_.scale;
    float const textScale = settings().text_scale;
    placeCentredBox(viewport_, 340, textScale);
    // The exchange returns the old flag while setting it, so focus is requested in the first frame
    // alone; asking in each frame would keep pulling it back from other windows. ImGui applies the
    // request to the next Begin, so it must come before it.
    if (!std::exchange(colonyTypeShown_, true)) ImGui::SetNextWindowFocus();
    ImGui::PushFont(fonts.body, kClassicTextPixels * s * textScale);
    classic::ColonyTypeAnswer answer;
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin("Colony Type", nullptr, kFlags)) {
        ui.coverWindow();
        answer = colonyTypeAnswer(colonyTypeList_.drawBody(ui, types));
    }
    // ImGui requires End after Begin even when Begin returned false, so it stays outside the
    // condition, as does the PopFont that matches the push above.
    ImGui::End();
    ImGui::PopFont();

    // Acted on after the window is closed, so that a command which changes the state does not run
    // in the middle of drawing from it.
    answerColonyTypeChoice(object, answer);
}

void ClassicMode::answerColonyTypeChoice(game::ObjectId object, classic::ColonyTypeAnswer const& answer) {
    // Frames in which the player did nothing end here, before any lookup or copy.
    if (!session_ || answer.kind == classic::ColonyTypeAnswer::Kind::None) return;
    classic::ClassicSession& session = *session_;
    game::Colony const* const colony = session.state.findColony(object);
    game::Empire const* const empire = session.state.findEmpire(session.empire);
    if (colony == nullptr || empire == nullptr) return;
    std::vector<std::string> const listed(empire->colony_types.begin(), empire->colony_types.end());
    switch (answer.kind) {
    // The command carries a whole list, built on the empire's own types and not on the rows drawn,
    // so a founded type that is merely shown is not slipped in. Adding and deleting leave both
    // flags alone, which keeps the question open for a choice.
    case classic::ColonyTypeAnswer::Kind::Add:
        (void)session.submit(game::cmd::SetColonyTypes{classic::colonyTypesWith(listed, answer.name)});
        return;
    case classic::ColonyTypeAnswer::Kind::Delete:
        (void)session.submit(game::cmd::SetColonyTypes{classic::colonyTypesWithout(listed, answer.name)});
        return;
    case classic::ColonyTypeAnswer::Kind::Chosen:
    // Both answers end the question and both submit a command; cancelling sends the colony's
    // present type, "Mining" staying "Mining". The name is copied before the submit, which may
    // change the colony it is read from.
    case classic::ColonyTypeAnswer::Kind::Cancelled: {
        // Cancelling keeps the type the colony was founded with.
        std::string const type =
            answer.kind == classic::ColonyTypeAnswer::Kind::Chosen ? answer.name : colony->colony_type;
        // Clearing both flags makes the next question configure its list and take focus afresh,
        // even when it is about the same colony.
        colonyTypeListReady_ = false;
        colonyTypeShown_ = false;
        (void)session.submit(game::cmd::SetColonyType{object, type});
        return;
    }
    // Already handled by the early return; listed so that the switch names each kind it can meet.
    case classic::ColonyTypeAnswer::Kind::None: return;
    }
}

}  // namespace vastrel::client
