// The colony type question the classic mode asks in front of the main
// screen: which colony type a newly founded colony of the current empire
// gets. The list of types is the empire's own, the colony's founded type
// first when the empire does not list it; adding or deleting a type and the
// choice itself go to the session as commands, so the window holds no rule.
#include "client/classic_mode_object.h"

#include "client/classic/colony_type_choice.h"
#include "client/classic/small_widgets.h"
#include "client/classic_mode_boxes.h"
#include "client/script/ui_items.h"
#include "client/settings.h"
#include "core/format.h"
#include "game/commands/records/colony_design_commands.h"
#include "game/commands/records/empire_commands.h"
#include "game/model/empire.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace vastrel::client {
// Takes the first entry of the empire's waiting list that is still a colony of the session's
// empire and steps over the others without removing them. With entries 7 and 9 and colony 7 lost,
// the answer is 9.
std::optional<game::ObjectId> ClassicMode::colonyAwaitingType() const {
    if (!session_) return std::nullopt;
    classic::ClassicSession const& session = *session_;
    game::GameState const& state = session.state;
    // No question in a simultaneous game, nor while the session cannot give orders, since the
    // answers are sent as commands.
    if (state.options.simultaneous || !session.canGiveOrders()) return std::nullopt;
    game::Empire const* const empire = state.findEmpire(session.empire);
    if (empire == nullptr) return std::nullopt;
    for (std::int32_t const object : empire->colony_type_choices) {
        game::Colony const* const colony = state.findColony(game::ObjectId{object});
        if (colony != nullptr && colony->owner == session.empire) return game::ObjectId{object};
    }
    return std::nullopt;
}

// Draws the question for one frame and collects at most one answer for answerColonyTypeChoice. The
// selection and the typed name live in members, so they last from frame to frame.
void ClassicMode::drawColonyTypeChoice(classic::UiContext& ui, game::ObjectId object) {
    if (!session_) return;
    classic::ClassicSession& session = *session_;
    game::GameState const& state = session.state;
    game::Colony const* const colony = state.findColony(object);
    game::Empire const* const empire = state.findEmpire(session.empire);
    if (colony == nullptr || empire == nullptr) return;
    std::string const current = colony->colony_type;
    std::vector<std::string> const listed(empire->colony_types.begin(), empire->colony_types.end());
    std::vector<std::string> const types = classic::colonyTypeRows(listed, current);
    // A fresh start for another colony or after an answer; on other frames the player's selection
    // and typed name must stay. The founded type begins as the selection, so OK at once confirms
    // it.
    if (!colonyTypeListReady_ || colonyTypeListObject_ != object) {
        colonyTypeListReady_ = true;
        colonyTypeListObject_ = object;
        colonyTypeChosen_ = current;
        colonyTypeName_.clear();
    }
    game::Object const* const place = state.findObject(object);
    std::string const prompt = core::format("A new colony on {}. What kind of colony should it be?",
                                            place != nullptr ? place->name : std::string("?"));

    float const s = viewport_.scale;
    float const textScale = settings().text_scale;
    placeCentredBox(viewport_, 340, textScale);
    // Focus is taken only on the first frame shown; asking for it each frame would pull it back
    // from whatever else the player clicked.
    if (!std::exchange(colonyTypeShown_, true)) ImGui::SetNextWindowFocus();
    ImGui::PushFont(fonts.body, kClassicTextPixels * s * textScale);
    classic::ColonyTypeAnswer answer;
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin("Colony Type", nullptr, kFlags)) {
        ui.coverWindow();
        ImGui::TextWrapped("%s", prompt.c_str());
        script::recordLastItem(prompt);
        float const rowHigh = std::max(ImGui::GetTextLineHeightWithSpacing(), 20 * s);
        // The list grows with its rows up to 200 classic pixels, then scrolls. At scale 1 with
        // rows 20 high and padding 8, five types need 5 * 20 + 16 = 116, while fifteen would need
        // 316 and get 200.
        float const listHigh = std::min(static_cast<float>(types.size()) * rowHigh + 2 * ImGui::GetStyle().WindowPadding.y,
                                        200 * s);
        if (ImGui::BeginChild("##colonytypes", ImVec2(0, listHigh), ImGuiChildFlags_Borders)) {
            for (std::size_t at = 0; at < types.size(); ++at) {
                std::string const& name = types[at];
                ImGui::PushID(static_cast<int>(at));
                if (ImGui::Selectable(name.c_str(), name == colonyTypeChosen_, ImGuiSelectableFlags_AllowDoubleClick,
                                      ImVec2(0, rowHigh))) {
                    colonyTypeChosen_ = name;
                    // A single click only selects; a double click answers at once, as OK would.
                    if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) answer = {classic::ColonyTypeAnswer::Kind::Chosen, name};
                }
                script::recordLastItem(name);
                ui.tagLastItem("colony-type", name == current ? "suggested" : "other");
                ImGui::PopID();
            }
        }
        // Dear ImGui needs EndChild and End even when their Begin returned false, hence both stand
        // outside the ifs.
        ImGui::EndChild();
        ImGui::TextUnformatted("Colony Type Name");
        ImGui::SetNextItemWidth(-FLT_MIN);
        classic::inputString("##colonytypename", colonyTypeName_, 63);
        // Three buttons share the row with two gaps: 316 wide with spacing 8 gives (316 - 16) / 3
        // = 100 each. Cancel has no SameLine before it and falls to a second row.
        float const third = (ImGui::GetContentRegionAvail().x - 2 * ImGui::GetStyle().ItemSpacing.x) / 3;
        ImVec2 const button(third, std::max(ImGui::GetFrameHeight(), 26 * s));
        // The recording must directly follow the button, because it refers to the last item drawn.
        auto const pressed = [&](char const* label) {
            bool const hit = ImGui::Button(label, button);
            script::recordLastItem(label);
            return hit;
        };
        // Add takes the typed name, but Delete takes the selected row.
        if (pressed("Add")) answer = {classic::ColonyTypeAnswer::Kind::Add, colonyTypeName_};
        ImGui::SameLine();
        if (pressed("Delete")) answer = {classic::ColonyTypeAnswer::Kind::Delete, colonyTypeChosen_};
        ImGui::SameLine();
        ImGui::BeginDisabled(colonyTypeChosen_.empty());
        if (pressed("OK")) answer = {classic::ColonyTypeAnswer::Kind::Chosen, colonyTypeChosen_};
        ImGui::EndDisabled();
        if (pressed("Cancel")) answer = {classic::ColonyTypeAnswer::Kind::Cancelled, {}};
    }
    ImGui::End();
    ImGui::PopFont();

    // Answered only after all drawing, since a command can change the state that colony, empire
    // and place point into.
    answerColonyTypeChoice(object, answer);
}

// Add and Delete change the empire's list and keep the selection; Chosen and Cancelled settle the
// colony's type and reset the window's state.
void ClassicMode::answerColonyTypeChoice(game::ObjectId object, classic::ColonyTypeAnswer const& answer) {
    if (!session_ || answer.kind == classic::ColonyTypeAnswer::Kind::None) return;
    classic::ClassicSession& session = *session_;
    game::Colony const* const colony = session.state.findColony(object);
    game::Empire const* const empire = session.state.findEmpire(session.empire);
    if (colony == nullptr || empire == nullptr) return;
    std::vector<std::string> const listed(empire->colony_types.begin(), empire->colony_types.end());
    switch (answer.kind) {
    case classic::ColonyTypeAnswer::Kind::Add:
        colonyTypeName_.clear();
        (void)session.submit(game::cmd::SetColonyTypes{classic::colonyTypesWith(listed, answer.name)});
        return;
    case classic::ColonyTypeAnswer::Kind::Delete:
        (void)session.submit(game::cmd::SetColonyTypes{classic::colonyTypesWithout(listed, answer.name)});
        return;
    case classic::ColonyTypeAnswer::Kind::Chosen:
    // Cancel submits a command too: for a colony founded as Mining with Farming selected, it sends
    // Mining.
    case classic::ColonyTypeAnswer::Kind::Cancelled: {
        // Cancelling keeps the type the colony was founded with.
        std::string const type =
            answer.kind == classic::ColonyTypeAnswer::Kind::Chosen ? answer.name : colony->colony_type;
        // Both flags fall so that the next question, even for the same colony, rebuilds its
        // selection and takes focus again.
        colonyTypeListReady_ = false;
        colonyTypeShown_ = false;
        (void)session.submit(game::cmd::SetColonyType{object, type});
        return;
    }
    case classic::ColonyTypeAnswer::Kind::None: return;
    }
}

}  // namespace vastrel::client
