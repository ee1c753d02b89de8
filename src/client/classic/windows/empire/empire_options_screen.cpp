// The empire's options: the client switches (confirmations, what Next and
// Previous skip, what the maps show, which lists hide older items, claiming
// colonized systems), kept in the empire's interface options and given as
// one command at the end of a frame with a click; and four game settings,
// each given as its own command at the click. Every frame starts from what
// the state holds, so a refused click springs back on the next frame.
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/command_status.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "game/commands/records/empire_commands.h"
#include "game/commands/records/fields.h"
#include "game/model/empire.h"

#include <imgui.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr char const* kSwitchesRefused = "The options cannot be changed now.";

enum class Row : std::uint8_t {
    Heading,         // a heading, after a blank line but for the first
    Switch,          // a client switch of the interface options
    Marker,          // one bit of the facility markers
    ColonyType,      // the game settings, each its own command
    AvoidMinefields,
    AvoidRestricted,
    ClearOnEnemy,
    ClearOnAny,
};

using Switch = std::uint8_t game::InterfaceOptions::*;

struct OptionRow {
    Row kind;
    std::string_view text;
    Switch field = nullptr;
    int bit = 0;
};

[[nodiscard]] constexpr OptionRow heading(std::string_view text) { return {Row::Heading, text}; }
[[nodiscard]] constexpr OptionRow option(std::string_view text, Switch field) { return {Row::Switch, text, field}; }
[[nodiscard]] constexpr OptionRow marker(std::string_view text, int bit) { return {Row::Marker, text, nullptr, bit}; }
[[nodiscard]] constexpr OptionRow setting(Row kind, std::string_view text) { return {kind, text}; }

using O = game::InterfaceOptions;
constexpr std::array<OptionRow, 47> kRows{{
    heading("General Options"),
    option("Show the log at the start of each turn", &O::show_log_at_turn_start),
    option("Confirm ending the turn", &O::confirm_end_turn),
    option("Confirm scrapping", &O::confirm_scrap),
    option("Confirm stellar manipulation", &O::confirm_stellar_manipulation),
    option("Confirm deleting a research project", &O::confirm_delete_research),
    option("Confirm deleting an intelligence project", &O::confirm_delete_intel),
    option("Confirm deleting the first item of a construction queue", &O::confirm_delete_first_queue_item),
    setting(Row::ColonyType, "Pick the colony type when a colony is founded"),
    option("Note when a similar system-wide ability already exists", &O::note_similar_abilities),
    heading("Next / Previous"),
    option("Skip ships under construction", &O::skip_under_construction),
    option("Skip damaged ships", &O::skip_damaged),
    option("Stop only once per location", &O::stop_once_per_location),
    option("Skip ships in fleets", &O::skip_in_fleets),
    heading("Ship Movement"),
    setting(Row::AvoidMinefields, "Avoid minefields"),
    setting(Row::AvoidRestricted, "Avoid restricted systems"),
    heading("Ship Orders"),
    setting(Row::ClearOnEnemy, "Clear orders on entering a system with an enemy"),
    setting(Row::ClearOnAny, "Clear orders on entering a system with any other empire"),
    heading("System Display"),
    option("Warp point names", &O::warp_point_names),
    option("Planet names", &O::planet_names),
    option("Colonizable planets", &O::colonizable_markers),
    option("System grid", &O::system_grid),
    option("Coordinate location", &O::coordinate_location),
    marker("Markers R / S / Y: resupply depots, spaceports, space yards", 0),
    marker("Markers Ca / Cc / Cv: atmosphere, conditions and value changers", 1),
    marker("Markers St / Ft: ship and fleet training", 2),
    marker("Markers Rc / Rr: component repair, resource reclamation", 3),
    marker("Markers Sst / Sft: system-wide ship and fleet training", 4),
    marker("Markers Spv / Spc: system-wide value and conditions changes", 5),
    marker("Markers Sph / Spa: system-wide happiness and population changes", 6),
    marker("Markers Scm / Sdm: system-wide combat and damage modifiers", 7),
    marker("Markers Srm / Ssm: system-wide reproduction and shield modifiers", 8),
    marker("Markers Spp / Src: system-wide plague prevention, reduced maintenance", 9),
    marker("Markers Sbe / Sbi: system-wide bad event and bad intelligence chances", 10),
    marker("Marker Slr: system-wide long range scanners", 11),
    heading("Galaxy Display"),
    option("Show grid lines", &O::galaxy_grid_lines),
    option("Show warp lines", &O::galaxy_warp_lines),
    heading("Latest Items"),
    option("Only the latest items for construction", &O::latest_construction_only),
    option("Only the latest components for designs", &O::latest_components_only),
    heading("Politics"),
    option("Claim every system we colonize", &O::auto_claim_colonized),
}};

// The two rows over one setting: the first ticked for an enemy or anyone,
// the second for anyone. Unticking the first clears no orders at all;
// unticking the second still clears them for an enemy.
[[nodiscard]] std::uint8_t clearOrdersAfterClick(Row row, bool ticked) noexcept {
    if (row == Row::ClearOnEnemy) return ticked ? game::cmd::kEncounterClearEnemy : game::cmd::kEncounterClearNever;
    return ticked ? game::cmd::kEncounterClearAny : game::cmd::kEncounterClearEnemy;
}

class EmpireOptionsScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        if (ui.session == nullptr) return false;
        game::Empire const* const own = empire(ui);
        if (own == nullptr) return false;
        Dialog dialog(ui, "Empire Options###empire-options", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return true;
        ui.coverWindow();
        game::InterfaceOptions working = own->interface_settings;
        dialog.content();
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kLabelColor), "Options In Use");
        Painter const painter = ui.painter();
        // A refusal stands under the list, not under its last row, where
        // it would be out of sight unless the list were scrolled to its end.
        ImGuiStyle const& style = ImGui::GetStyle();
        float const statusRoom = status.empty() ? 0 : ImGui::GetTextLineHeight() + style.ItemSpacing.y;
        beginRows(painter, "##options", ImVec2(0, -statusRoom), 20);
        bool first = true;
        for (OptionRow const& row : kRows) {
            if (row.kind == Row::Heading) {
                if (!first) ImGui::Spacing();
                ui.heading(row.text);
            } else {
                drawRow(ui, row, working);
            }
            first = false;
        }
        endRows(painter);
        drawRefusal(status);
        // Refused, the switches show what the state holds again next frame.
        if (!ui.setInterfaceOptions(working)) status = kSwitchesRefused;
        dialog.buttons();
        return !dialog.closeButton();
    }

private:
    [[nodiscard]] static game::Empire const* empire(UiContext const& ui) {
        return ui.session->state.findEmpire(ui.session->empire);
    }

    void drawRow(UiContext& ui, OptionRow const& row, game::InterfaceOptions& working) {
        if (row.kind == Row::Switch) {
            bool on = working.*row.field != 0;
            if (ui.checkBox(row.text, on)) working.*row.field = on ? 1 : 0;
            return;
        }
        if (row.kind == Row::Marker) {
            auto const bit = static_cast<std::uint16_t>(1U << static_cast<unsigned>(row.bit));
            auto markers = static_cast<std::uint16_t>(working.facility_markers);
            bool on = (markers & bit) != 0;
            if (ui.checkBox(row.text, on)) {
                markers = on ? static_cast<std::uint16_t>(markers | bit) : static_cast<std::uint16_t>(markers & ~bit);
                working.facility_markers = static_cast<std::int16_t>(markers);
            }
            return;
        }
        drawSetting(ui, row);
    }

    // Read when drawn, so that a setting given earlier in the frame shows.
    void drawSetting(UiContext& ui, OptionRow const& row) {
        game::Empire const* const own = empire(ui);
        if (own == nullptr) return;
        bool on = false;
        switch (row.kind) {
        case Row::ColonyType: on = own->choose_colony_type != 0; break;
        case Row::AvoidMinefields: on = own->avoid_tagged_minefields != 0; break;
        case Row::AvoidRestricted: on = own->avoid_restricted_systems != 0; break;
        case Row::ClearOnEnemy: on = own->clear_orders_on_encounter >= game::cmd::kEncounterClearEnemy; break;
        case Row::ClearOnAny: on = own->clear_orders_on_encounter >= game::cmd::kEncounterClearAny; break;
        default: return;
        }
        if (!ui.checkBox(row.text, on)) return;
        if (row.kind == Row::ColonyType) {
            game::cmd::SetEmpireOptions change;
            change.choose_colony_type = on;
            submitCommand(status, *ui.session, change);
            return;
        }
        game::cmd::SetEncounterOptions change;
        if (row.kind == Row::AvoidMinefields) {
            change.avoid_tagged_minefields = on;
        } else if (row.kind == Row::AvoidRestricted) {
            change.avoid_restricted_systems = on;
        } else {
            change.clear_orders_on_encounter = clearOrdersAfterClick(row.kind, on);
        }
        submitCommand(status, *ui.session, change);
    }

    std::string status;
};

}  // namespace

std::unique_ptr<Screen> makeEmpireOptionsScreen(ScreenId, ScreenArgs) {
    return std::make_unique<EmpireOptionsScreen>();
}

}  // namespace vastrel::client::classic
