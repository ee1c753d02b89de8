/*
 * Draws two popups that scrap facilities: one ticks single slots of a colony, the other ticks
 * facility types across many colonies. For both, open() stores the target and raises a request,
 * and the next draw() turns it into an ImGui popup. While it is up, draw() reads the colonies
 * afresh from the session each frame, so just the ticks and the target live in the dialog. A scrap
 * click submits one command per facility through the caller's StatusText, which also takes the
 * closing report, then clears the ticks and closes.
 */
#include "client/classic/windows/colony/scrap_facilities_dialogs.h"

#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/colony_queues.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/status_text.h"
#include "client/classic/windows/parts/table_row.h"
#include "client/classic/windows/parts/vehicle_lists.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/actions/action_costs.h"
#include "game/commands/records/vehicle_commands.h"
#include "game/model/colony.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kWhite{1, 1, 1, 1};
constexpr ImVec4 kChecked{1, 219 / 255.0F, 89 / 255.0F, 1};
// ScrollY gives the table its own scrolling area, without which the header row frozen in
// headedTable would have nothing to stay above.
constexpr ImGuiTableFlags kTableFlags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersOuter | ImGuiTableFlags_ScrollY;
constexpr float kIconSize = 22;

// Repeat is off, so holding the key counts as one press rather than a series.
bool escapePressed() { return ImGui::IsKeyPressed(ImGuiKey_Escape, false); }

void add(game::Resources& sum, game::Resources const& amounts) {
    sum.minerals += amounts.minerals;
    sum.organics += amounts.organics;
    sum.radioactives += amounts.radioactives;
}

game::Resources times(game::Resources const& amounts, std::int64_t count) {
    return game::Resources{amounts.minerals * count, amounts.organics * count, amounts.radioactives * count};
}

// A negative number has to be caught before the cast, which would turn -1 into 4294967295. The
// null result is accepted by facilityName and facilityIconCell.
game::Facility const* facilityRecord(game::Rules const& rules, std::int32_t facility) {
    return facility < 0 ? nullptr : rules.facility(static_cast<std::uint32_t>(facility));
}

// The view borrows the record's own name, so it must not outlive the record.
std::string_view facilityName(game::Facility const* record) {
    return record == nullptr ? std::string_view("Unknown facility") : std::string_view(record->name);
}

void facilityIconCell(UiContext& ui, game::Facility const* record) {
    // Without a record or a texture cache the cell gets an empty picture, and the row is still
    // drawn.
    Picture const picture =
        record == nullptr || ui.textures == nullptr ? Picture{} : ui.textures->facilityIcon(record->picture);
    tableCellPicture(ui, picture, kIconSize);
}

// The colony on the planet when it is the current empire's.
game::Colony const* ownColony(UiContext const& ui, game::ObjectId planet) {
    // A null session counts as no colony, so a caller that got a colony back may use ui.session
    // without testing it again.
    if (ui.session == nullptr) return nullptr;
    game::Colony const* const colony = ui.session->state.findColony(planet);
    return colony != nullptr && colony->owner == ui.session->empire ? colony : nullptr;
}

std::string planetName(game::GameState const& state, game::ObjectId planet) {
    game::Object const* const object = state.findObject(planet);
    return object == nullptr ? std::string() : object->name;
}

void headedTable(UiContext const& ui, std::span<std::pair<char const*, float> const> columns) {
    // ImGui wants the columns and the freeze declared before the first row is submitted, so the
    // header row comes last. The freeze holds 0 columns and 1 row.
    setupTableColumns(ui, columns);
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableHeadersRow();
}

}  // namespace

std::string resourceTriple(game::Resources const& amounts) {
    // Minerals, organics and radioactives in that order: 120, 0 and 45 read "120 / 0 / 45".
    return core::format("{} / {} / {}", amounts.minerals, amounts.organics, amounts.radioactives);
}

std::string scrappedFacilitiesText(std::size_t count, std::string_view planet) {
    return core::format("Scrapped {} facilit{} on {}", count, count == 1 ? "y" : "ies", planet);
}

std::string scrappedTypesText(std::size_t facilities, std::size_t types) {
    // The two counts are worded separately: 5 facilities and 1 type give "Scrapped 5 facilities of
    // 1 type".
    return core::format("Scrapped {} facilit{} of {} type{}", facilities, facilities == 1 ? "y" : "ies", types,
                        types == 1 ? "" : "s");
}

// Ticks of an earlier planet are dropped here because they are slot numbers and would point at
// other facilities on the new one. The popup itself is opened by draw(), so this can be called
// from anywhere in the frame.
void ScrapFacilitiesDialog::open(game::ObjectId planet) {
    colony = planet;
    checked.clear();
    openRequest = true;
}

// Call it every frame, open or not: it returns early while the popup is closed. The order inside
// matters: rows change the ticks, the ticks are then summed, and the sum decides which buttons
// work.
void ScrapFacilitiesDialog::draw(UiContext& ui, StatusText& status) {
    if (openRequest) {
        ImGui::OpenPopup(kScrapFacilitiesTitle);
        openRequest = false;
    }
    if (!ui.beginCentredPopup(kScrapFacilitiesTitle, ImVec2(480, 560))) return;
    game::Colony const* const own = ownColony(ui, colony);
    // The colony can be lost or change owner while the popup is up. EndPopup is still owed here,
    // since the begin call succeeded.
    if (own == nullptr) {
        ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
        return;
    }
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    std::size_t const count = own->facilities.size();
    // Keeps one mark per facility slot even when the list has changed since the last frame, so
    // checked[slot] stays in range below. Slots that are new start unticked.
    checked.resize(count, 0);
    float const u = ui.uiScale();
    ImGuiStyle const& style = ImGui::GetStyle();

    std::int64_t const percent = game::scrapFacilityPercent(rules, state, own->owner, own->planet, false);
    std::string const name = planetName(state, own->planet);
    ui.heading(name);
    std::string const intro =
        core::format("Pick the facilities to scrap. Each returns {}% of its cost at once.", percent);
    // The text goes through "%s" because it contains a percent sign, which would be read as a
    // conversion if it were the format itself.
    ImGui::TextColored(colony_colours::kNotice, "%s", intro.c_str());
    script::recordLastItem(intro);

    // Reserves room under the table for the summary line, the button row and three gaps; the table
    // gets what is left.
    float const height = ImGui::GetContentRegionAvail().y - ImGui::GetTextLineHeightWithSpacing() -
                         3 * style.ItemSpacing.y - kPopupButtonHeight * u;
    game::Resources selectedRefund;
    std::size_t selected = 0;
    Painter const painter = ui.painter();
    if (beginTable(painter, "##facilities", 3, kTableFlags, ImVec2(0, height), kPopupButtonHeight)) {
        std::pair<char const*, float> const columns[] = {{"Pic", 26}, {"Facility", 0}, {"Refund", 170}};
        headedTable(ui, columns);
        if (count == 0) {
            ImGui::TableNextRow(ImGuiTableRowFlags_None, kPopupButtonHeight * u);
            ImGui::TableSetColumnIndex(1);
            tableCellText(ui, "This colony has no facilities.", colony_colours::kNotice);
            script::recordLastItem("This colony has no facilities.");
        }
        for (std::size_t slot = 0; slot < count; ++slot) {
            bool const on = checked[slot] != 0;
            game::Facility const* const record = facilityRecord(rules, own->facilities[slot]);
            // The slot serves as the row's id, and the slot after ## in the recorded name tells
            // apart two facilities of the same type.
            RowClick const click = ui.tableRow(static_cast<std::int32_t>(slot), on);
            script::recordLastItem(core::format("{}##{}", facilityName(record), slot));
            // Flips from the value read at the top of the loop. The name's colour below uses that
            // same value, so a click shows in the row one frame later.
            if (click.clicked || click.doubleClicked) checked[slot] = on ? 0 : 1;
            facilityIconCell(ui, record);
            ImGui::TableSetColumnIndex(1);
            tableCellText(ui, facilityName(record), on ? kChecked : kWhite);
            ImGui::TableSetColumnIndex(2);
            game::Resources const refund = facilityScrapRefund(rules, state, *own, slot, false);
            tableCellText(ui, resourceTriple(refund), colony_colours::kNotice);
        }
        endTable(painter);
    }
    // A second pass after the table, so a tick made this frame already counts in the summary and
    // the buttons. It also runs when the table was not drawn, which keeps the totals right.
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (checked[slot] == 0) continue;
        ++selected;
        add(selectedRefund, facilityScrapRefund(rules, state, *own, slot, false));
    }
    std::string const summary = core::format("Selected: {}   Refund: {}", selected, resourceTriple(selectedRefund));
    ImGui::TextUnformatted(summary.c_str());
    script::recordLastItem(summary);

    // The positions are the numbers tested below: 0 selects all, 1 clears, 2 scraps, 3 cancels.
    // Scrap is off with nothing ticked, so the command loop has at least one slot to send.
    std::array<PopupButton, 4> const buttons{PopupButton{"Select All", count > 0}, PopupButton{"Clear", selected > 0},
                                             PopupButton{"Scrap", selected > 0}, PopupButton{"Cancel", true}};
    int const clicked = popupButtonRow(ui, buttons.data(), static_cast<int>(buttons.size()));
    bool close = clicked == 3 || escapePressed();
    if (clicked == 0) std::fill(checked.begin(), checked.end(), std::uint8_t{1});
    if (clicked == 1) std::fill(checked.begin(), checked.end(), std::uint8_t{0});
    if (clicked == 2) {
        // From the last slot down, so that each removal leaves the slots
        // still to come where they were.
        game::ObjectId const planet = own->planet;
        // One refused command is enough to withhold the success text, which would otherwise
        // replace whatever submit left in status.
        bool allTaken = true;
        std::size_t scrapped = 0;
        // The decrement sits in the test because the index is unsigned: a count of 3 visits 2, 1
        // and 0, and a count of 0 never enters.
        for (std::size_t slot = count; slot-- > 0;) {
            if (checked[slot] == 0) continue;
            game::cmd::Scrap command;
            command.vehicle = game::VehicleId::none();
            command.facility_planet = planet;
            command.facility_slot = static_cast<std::int32_t>(slot);
            if (status.submit(ui, command)) {
                ++scrapped;
            } else {
                allTaken = false;
            }
        }
        if (allTaken) {
            status.text = scrappedFacilitiesText(scrapped, name);
            status.error = false;
        }
        checked.clear();
        close = true;
    }
    if (close) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

// An empty planets list means no restriction and takes all of the empire's colonies. The pointers
// lead into state.colonies, so they are good just as long as that container is left unchanged.
std::vector<game::Colony const*> scrapColonies(game::GameState const& state, game::EmpireId empire,
                                               std::span<game::ObjectId const> planets) {
    std::vector<game::Colony const*> taken;
    for (std::optional<game::Colony> const& slot : state.colonies) {
        if (!slot || slot->owner != empire) continue;
        if (!planets.empty() && std::find(planets.begin(), planets.end(), slot->planet) == planets.end()) continue;
        taken.push_back(&*slot);
    }
    return taken;
}

// Works colony by colony: counts the slots per type, asks the refund of one slot and multiplies it
// by the count. With type 4 in three slots of one colony and one slot of another, the total has
// count 4, colonies 2 and a refund of three times the first colony's plus once the second's.
std::vector<ScrapTypeTotal> scrapTypeTotals(game::Rules const& rules, game::GameState const& state,
                                            std::span<game::Colony const* const> colonies) {
    std::map<std::uint32_t, ScrapTypeTotal> byType;
    for (game::Colony const* const colony : colonies) {
        std::map<std::uint32_t, std::size_t> firstSlot;  // a slot of each type, and how many
        std::map<std::uint32_t, std::int32_t> counts;
        for (std::size_t slot = 0; slot < colony->facilities.size(); ++slot) {
            std::int32_t const facility = colony->facilities[slot];
            if (facility < 0) continue;
            auto const type = static_cast<std::uint32_t>(facility);
            // emplace does nothing when the type is already there, so the lowest slot is the one
            // kept.
            firstSlot.emplace(type, slot);
            ++counts[type];
        }
        for (auto const& [type, number] : counts) {
            ScrapTypeTotal& total = byType[type];
            total.facility = type;
            total.count += number;
            // counts has one entry per type, so this grows by one per colony however many slots
            // the type fills there.
            total.colonies += 1;
            add(total.refund, times(facilityScrapRefund(rules, state, *colony, firstSlot[type], true), number));
        }
    }
    std::vector<ScrapTypeTotal> totals;
    totals.reserve(byType.size());
    // The map hands the types out in rising order, which gives the rows a steady order from frame
    // to frame.
    for (auto const& entry : byType) totals.push_back(entry.second);
    return totals;
}

// An empty list stands for all colonies of the empire, as scrapColonies takes it. The ticks are
// type numbers and start empty on each opening.
void ScrapTypesDialog::open(std::vector<game::ObjectId> planets) {
    colonies = std::move(planets);
    checkedTypes.clear();
    openRequest = true;
}

void ScrapTypesDialog::draw(UiContext& ui, StatusText& status) {
    if (openRequest) {
        ImGui::OpenPopup(kScrapTypesTitle);
        openRequest = false;
    }
    if (!ui.beginCentredPopup(kScrapTypesTitle, ImVec2(520, 560))) return;
    if (ui.session == nullptr) {
        ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
        return;
    }
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    game::EmpireId const empire = ui.session->empire;
    float const u = ui.uiScale();
    ImGuiStyle const& style = ImGui::GetStyle();
    // Gathered anew each frame, so a colony lost while the popup is up drops out of both the count
    // in the intro and the totals.
    std::vector<game::Colony const*> const taken = scrapColonies(state, empire, colonies);
    std::vector<ScrapTypeTotal> const totals = scrapTypeTotals(rules, state, taken);

    std::string const intro =
        colonies.empty()
            ? core::format("Every facility of each checked type on all {} colonies is scrapped.", taken.size())
            : core::format("Every facility of each checked type on the {} chosen colonies is scrapped.", taken.size());
    ImGui::TextColored(colony_colours::kNotice, "%s", intro.c_str());
    script::recordLastItem(intro);

    auto const isChecked = [this](std::uint32_t type) {
        return std::find(checkedTypes.begin(), checkedTypes.end(), type) != checkedTypes.end();
    };
    float const height = ImGui::GetContentRegionAvail().y - kPopupButtonHeight * u - 2 * style.ItemSpacing.y;
    // A click is noted here and applied after the table, so checkedTypes does not change while the
    // rows are still asking isChecked.
    std::optional<std::uint32_t> flipped;
    Painter const painter = ui.painter();
    if (beginTable(painter, "##types", 4, kTableFlags, ImVec2(0, height), kPopupButtonHeight)) {
        std::pair<char const*, float> const columns[] = {{"Pic", 26}, {"Facility", 0}, {"Count", 110}, {"Refund", 130}};
        headedTable(ui, columns);
        for (ScrapTypeTotal const& total : totals) {
            game::Facility const* const record = rules.facility(total.facility);
            RowClick const click = ui.tableRow(static_cast<std::int32_t>(total.facility), isChecked(total.facility));
            script::recordLastItem(core::format("{}##{}", facilityName(record), total.facility));
            if (click.clicked || click.doubleClicked) flipped = total.facility;
            facilityIconCell(ui, record);
            ImGui::TableSetColumnIndex(1);
            tableCellText(ui, facilityName(record), kWhite);
            ImGui::TableSetColumnIndex(2);
            std::string const where =
                core::format("{} on {} colon{}", total.count, total.colonies, total.colonies == 1 ? "y" : "ies");
            tableCellText(ui, where, colony_colours::kNotice);
            script::recordLastItem(where);
            ImGui::TableSetColumnIndex(3);
            tableCellText(ui, resourceTriple(total.refund), colony_colours::kNotice);
        }
        endTable(painter);
    }
    if (flipped) {
        auto const found = std::find(checkedTypes.begin(), checkedTypes.end(), *flipped);
        if (found == checkedTypes.end()) {
            checkedTypes.push_back(*flipped);
        } else {
            checkedTypes.erase(found);
        }
    }
    // Forgets ticked types that no listed colony has any more. This comes before the buttons: if
    // type 7 was the one tick and its last facility is gone, the scrap button goes off.
    std::erase_if(checkedTypes, [&](std::uint32_t type) {
        return std::none_of(totals.begin(), totals.end(), [type](ScrapTypeTotal const& total) {
            return total.facility == type;
        });
    });

    std::array<PopupButton, 2> const buttons{PopupButton{"Scrap Checked Types", !checkedTypes.empty()},
                                             PopupButton{"Cancel", true}};
    int const clicked = popupButtonRow(ui, buttons.data(), static_cast<int>(buttons.size()));
    bool close = clicked == 1 || escapePressed();
    if (clicked == 0) {
        // Each type's commands are made against the state as the earlier
        // types left it, so that their slots are still right.
        std::vector<game::ObjectId> planets;
        // Planet ids are copied out before anything is submitted, because taken points into the
        // state that the commands change.
        planets.reserve(taken.size());
        for (game::Colony const* const colony : taken) planets.push_back(colony->planet);
        bool allTaken = true;
        std::size_t scrapped = 0;
        for (std::uint32_t const type : checkedTypes) {
            // The list for a type is made once, before its first command goes out; the next type's
            // list is made after all of these were submitted.
            for (game::cmd::Scrap const& command : facilityScrapCommands(ui.session->state, empire, type, planets)) {
                if (status.submit(ui, command)) {
                    ++scrapped;
                } else {
                    allTaken = false;
                }
            }
        }
        if (allTaken) {
            // Reads the number of ticked types, so it has to stay ahead of the clear below. As in
            // the other dialog, a refusal leaves status as submit left it.
            status.text = scrappedTypesText(scrapped, checkedTypes.size());
            status.error = false;
        }
        checkedTypes.clear();
        close = true;
    }
    if (close) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

}  // namespace vastrel::client::classic
