// The report of one piece of the live battle, as the battle knows it now:
// picture, owner badge, name and the column of facts, and by tab the
// ship's components, a planet's facilities, the cargo and the abilities;
// an obstacle shows only its space object's report. The piece is read
// afresh from the battle every frame, by the index it was opened with, so
// a report never outlives its battle or its piece.
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/painter.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/reports/report_panels.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/windows/combat/centred_panel.h"
#include "client/classic/windows/combat/combat_scene.h"
#include "client/classic/windows/combat/combat_sides.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/piece_facts.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/battle/tactical_battle.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::PieceView;

// The sizes here are in classic pixels and are multiplied by the interface scale where ImGui needs
// screen pixels.
constexpr float kWidth = 310;
constexpr float kHeight = 420;
// Leaves 10 on each side of the 310 wide panel, matching the page's left edge at 10.
constexpr float kPageWidth = 290;
// The detail lines' label and value columns on the page.
constexpr float kLabelX = 140;
// The preferred place of a value, 10 in from its label. drawDetail moves a wide value left from
// here, as far as kLabelX.
constexpr float kValueX = 150;
// These numbers are compared with PieceView::kind, which the forces tally compares with
// BattleRecord::PieceKind, so they must agree with that enumeration.
constexpr std::uint8_t kVehicle = 0;
constexpr std::uint8_t kPlanet = 1;
constexpr std::uint8_t kUnitGroup = 2;
constexpr std::uint8_t kSeeker = 3;
constexpr std::uint8_t kObstacle = 4;
constexpr ImVec4 kDestroyedTint(1, 0.3F, 0.3F, 0.8F);
constexpr ImVec4 kDestroyedText(1, 0.4F, 0.4F, 1);

game::Design const* designOf(game::GameState const& state, std::int32_t design) {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

// An owner below 0, or one the battle's state does not know, gives an empty name.
std::string raceSetOf(game::GameState const& state, std::int32_t owner) {
    game::Empire const* const empire = owner < 0 ? nullptr : state.findEmpire(game::EmpireId{owner});
    return empire == nullptr ? std::string() : empire->race.style;
}

// Tries the seeker's weapon, then the design, then the space object. The first two return even
// when they find no picture, so a designed piece does not fall through to a planet's picture.
Picture piecePicture(UiContext& ui, game::GameState const& state, game::Rules const& rules, PieceView const& piece) {
    TextureCache* const textures = ui.textures;
    if (textures == nullptr) return {};
    if (piece.kind == kSeeker) {
        // For a seeker, seeker_value is taken as the index of the component that fired it, and
        // that component's icon stands for the seeker.
        game::Component const* const weapon =
            piece.seeker_value < 0 ? nullptr : rules.component(static_cast<std::uint32_t>(piece.seeker_value));
        return weapon == nullptr ? Picture{} : textures->componentIcon(weapon->picture);
    }
    if (game::Design const* const design = designOf(state, piece.design)) {
        game::Hull const* const hull =
            design->hull < 0 ? nullptr : rules.vehicleSize(static_cast<std::uint32_t>(design->hull));
        std::string const set = raceSetOf(state, piece.owner);
        if (hull == nullptr || !plainRaceSet(set)) return {};
        Picture portrait = textures->designPortrait(set, *hull, design->picture);
        // A race set without a portrait for this hull still shows its small picture, drawn at the
        // portrait's size.
        if (portrait.empty()) portrait = textures->vehicleMini(set, *hull, design->picture, true, 0);
        return portrait;
    }
    if (piece.planet >= 0) {
        if (game::Object const* const object = state.findObject(game::ObjectId{piece.planet})) {
            return objectPicture(ui, *object);
        }
    }
    return {};
}

// A planet's colony's cargo space, a ship's hold; nothing for the others.
std::int64_t pieceCargoCapacity(game::GameState const& state, game::Rules const& rules, PieceView const& piece) {
    // A planet without a colony has no capacity, and 0 is what makes draw pass false for the cargo
    // tab.
    if (piece.kind == kPlanet) {
        game::Colony const* const colony =
            piece.planet < 0 ? nullptr : state.findColony(game::ObjectId{piece.planet});
        return colony == nullptr ? 0 : rules.colonyCargoCapacity(state, *colony);
    }
    if (piece.kind == kVehicle && piece.vehicle >= 0) {
        game::Vehicle const* const vehicle = state.findVehicle(game::VehicleId{piece.vehicle});
        return vehicle == nullptr ? 0 : rules.cargoCapacity(state, *vehicle);
    }
    return 0;
}

std::vector<std::string> abilityTexts(game::GameState const& state, game::Rules const& rules,
                                      PieceView const& piece) {
    // Points into the state or the rules and owns nothing. The descriptions are copied out below,
    // so the result does not depend on either.
    std::vector<game::Ability> const* abilities = nullptr;
    if (piece.kind == kPlanet && piece.planet >= 0) {
        if (game::Object const* const object = state.findObject(game::ObjectId{piece.planet})) {
            abilities = &object->abilities;
        }
    } else if (piece.kind == kVehicle) {
        // A ship lists the abilities of its hull. Those of its components are not gathered here.
        if (game::Design const* const design = designOf(state, piece.design)) {
            if (design->hull >= 0) {
                if (game::Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(design->hull))) {
                    abilities = &hull->abilities;
                }
            }
        }
    }
    std::vector<std::string> texts;
    if (abilities != nullptr) {
        for (game::Ability const& each : *abilities) texts.push_back(each.description);
    }
    return texts;
}

// Between frames the screen keeps only the piece's index, the chosen tab and the item report.
// Everything else is looked up again in draw, so no pointer into the battle is held from one frame
// to the next.
class CombatPieceReportScreen final : public Screen {
public:
    explicit CombatPieceReportScreen(std::int32_t piece) : piece_(piece) {}

    bool draw(UiContext& ui) override {
        TacticalBattleHandover const* const held = ui.session != nullptr ? ui.session->tacticalBattle.get() : nullptr;
        // Returning here, before the panel is begun, closes the report and leaves no ImGui window
        // without its End.
        if (held == nullptr || !held->battle || !ui.session->rules) return false;
        game::combat::TacticalBattle const& battle = *held->battle;
        // The index is checked against the views on each frame before it is used. The reference
        // taken next serves this frame only.
        if (piece_ < 0 || static_cast<std::size_t>(piece_) >= battle.views().size()) return false;
        PieceView const& piece = battle.views()[static_cast<std::size_t>(piece_)];
        game::Rules const& rules = *ui.session->rules;

        Painter const painter = ui.painter();
        float const s = painter.uiScale();
        ClassicRect const area = centredPanelRect(kWidth, kHeight);
        float const x = area.left;
        float const y = area.top;
        bool const shown = beginCentredPanel(painter, "Combat Piece Report", area);
        bool open = true;
        if (shown) {
            // Takes the focus on the first frame alone, and not when another window is on top,
            // which would otherwise lose it to this one.
            if (ImGui::IsWindowAppearing() && !ui.behindTopWindow) ImGui::SetWindowFocus();
            ImVec2 const corner = ImGui::GetWindowPos();
            ImVec2 const size = ImGui::GetWindowSize();
            ui.tagWindow(corner, ImVec2(corner.x + size.x, corner.y + size.y));
            painter.drawFrame(ImGui::GetWindowDrawList(), ClassicRect{x, y, x + kWidth, y + kHeight}, nullptr, 0,
                              false);
            // Turns classic pixels, measured from the panel's corner, into screen pixels.
            auto const at = [&](float px, float py) { return ImVec2(corner.x + px * s, corner.y + py * s); };
            ImGui::SetCursorScreenPos(at(10, 10));
            if (piece.kind == kObstacle) {
                ImGui::BeginChild("##page", ImVec2(kPageWidth * s, 327 * s));
                // The object is looked up in the battle's own state, and the same state is handed
                // to the report, so both speak of the same object.
                if (piece.planet >= 0 && battle.state().findObject(game::ObjectId{piece.planet}) != nullptr) {
                    drawObjectReport(ui, game::ObjectId{piece.planet}, &battle.state());
                }
                ImGui::EndChild();
            } else {
                bool const tabbed = piece.kind == kVehicle || piece.kind == kPlanet;
                // Seekers and unit groups have no row of tabs, so the tab is held at the detail
                // page, the one they can show.
                if (!tabbed) tab_ = ReportTab::Detail;
                // The shorter page leaves room for the units: it ends at 10 + 249 = 259, and the
                // box runs from 263 to 371, above the button at 380. The full page ends at 337,
                // just above the tabs at 340.
                float const pageHeight = piece.kind == kUnitGroup ? 249 : 327;
                ImGui::BeginChild("##page", ImVec2(kPageWidth * s, pageHeight * s), false,
                                  ImGuiWindowFlags_NoScrollbar);
                drawPage(ui, battle, rules, piece);
                ImGui::EndChild();
                if (tabbed) {
                    ImGui::SetCursorScreenPos(at(10, 340));
                    bool const cargo = pieceCargoCapacity(battle.state(), rules, piece) > 0;
                    // The page has already been drawn, so a tab picked here takes effect on the
                    // next frame.
                    tab_ = reportTabs(ui, tab_, piece.kind == kPlanet, cargo);
                }
                if (piece.kind == kUnitGroup) {
                    ImGui::SetCursorScreenPos(at(10, 263));
                    drawUnits(ui, battle.state(), rules, piece);
                }
            }
            // Centres the button: (310 - 153) / 2 is 78.5, taken as 79.
            ImGui::SetCursorScreenPos(at(79, 380));
            if (classicButton(painter, "Close", ImVec2(153, 30))) open = false;
            // The key counts only while this panel or one of its children has the focus, so Escape
            // pressed in another window leaves the report open.
            if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) && ImGui::IsKeyPressed(ImGuiKey_Escape)) {
                open = false;
            }
        }
        // ImGui wants End for each window begun, shown or not, so this stands outside the test of
        // shown.
        ImGui::End();
        // Drawn after End so that the item report is not nested in this panel. The components and
        // facilities pages choose its item.
        report_.draw(ui);
        return open;
    }

private:
    void drawPage(UiContext& ui, game::combat::TacticalBattle const& battle, game::Rules const& rules,
                  PieceView const& piece) {
        switch (tab_) {
        case ReportTab::Comps: drawComponents(ui, battle.state(), rules, piece); return;
        case ReportTab::Facil: drawFacilities(ui, battle.state(), rules, piece); return;
        case ReportTab::Cargo: drawCargo(battle.state(), rules, piece); return;
        case ReportTab::Ability:
            // The text is passed as an argument and not as the format, so a percent sign in a data
            // set's description prints as it is.
            for (std::string const& text : abilityTexts(battle.state(), rules, piece)) {
                ImGui::Bullet();
                ImGui::TextWrapped("%s", text.c_str());
            }
            return;
        case ReportTab::Detail: break;
        }
        drawDetail(ui, battle, rules, piece);
    }

    void drawDetail(UiContext& ui, game::combat::TacticalBattle const& battle, game::Rules const& rules,
                    PieceView const& piece) {
        game::GameState const& state = battle.state();
        float const s = ui.uiScale();
        // Taken before any item moves the cursor. The places below are measured from it, so they
        // follow the page when it scrolls.
        ImVec2 const page = ImGui::GetCursorScreenPos();
        auto const at = [&](float px, float py) { return ImVec2(page.x + px * s, page.y + py * s); };
        Picture const picture = piecePicture(ui, state, rules, piece);
        // Without a picture the space stays blank, and the badge, name and facts keep their
        // places.
        if (!picture.empty()) {
            ImGui::SetCursorScreenPos(at(10, 10));
            ui.image(picture, ImVec2(128, 128));
        }
        // The same corner as the portrait: the badge comes second, so it lies on top of it.
        ImGui::SetCursorScreenPos(at(10, 10));
        if (piece.owner >= 0 && empireBadge(ui, state, game::EmpireId{piece.owner}, ImVec2(26, 18), true)) {
            // The name recorded for scripts and the right click that opens the race report belong
            // to side number 0 alone. Both calls refer to the last item drawn, so nothing may be
            // drawn between the badge and them.
            if (combatSideNumber(state, game::EmpireId{piece.owner}) == 0) {
                script::recordLastItem("report:flag");
                if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) {
                    ScreenArgs args;
                    args.empire = piece.owner;
                    ui.openScreen(ScreenId::RaceReport, std::move(args));
                }
            }
        }
        ImFont* const nameFont =
            ui.fonts != nullptr && ui.fonts->button != nullptr ? ui.fonts->button : ImGui::GetFont();
        // Beside the portrait, never on it: a long name shrinks, then ends in
        // an ellipsis, whole in a tooltip.
        (void)drawFittedText(ui.painter(), ImGui::GetWindowDrawList(), nameFont, 17, at(140, 10), 150 * s,
                             IM_COL32_WHITE, piece.name, 0, 0, false);

        // The facts are made from the whole list of views and this piece's index, not from the one
        // view alone.
        std::vector<PieceFact> const lines = pieceDetailLines(battle.views(), static_cast<std::size_t>(piece_),
                                                              state, rules);
        float last = 0;
        int k = 0;
        // Labels and values end at the page's edge. A value too long for its
        // indented place ("Group 1 - Wingman" in a wide font) is right-aligned
        // to the edge as the name is, never left of its label; one longer
        // still (a data set's long formation name) ends in an ellipsis, whole
        // in a tooltip.
        Painter const painter = ui.painter();
        ImDrawList* const list = ImGui::GetWindowDrawList();
        // The fitted text takes its size in classic pixels, like the 17 of the name, but its width
        // in screen pixels, so the font size is divided by the scale here and the widths below are
        // multiplied by it.
        float const size = ImGui::GetFontSize() / s;
        // The page's edge as its clip rectangle draws it, in the page's
        // classic pixels.
        float const edge = std::min(kPageWidth, (list->GetClipRectMax().x - page.x) / s);
        for (PieceFact const& line : lines) {
            bool const apart = line.label == kConditionsFact;
            // Each fact takes 30, label above value: the first has its label at 30 and its value
            // at 45, the fourth at 120 and 135. The conditions stand at 240 whatever came before,
            // leaving seven steps, 30 to 210, above them.
            float const top = apart ? 240 : static_cast<float>(30 + 30 * k);
            (void)drawFittedText(painter, list, nullptr, size, at(kLabelX, top), (edge - kLabelX) * s,
                                 ImGui::GetColorU32(kLabelColor), line.label, 0, 0, false);
            float const wide = ImGui::CalcTextSize(line.value.c_str()).x / s;
            // With the edge at 290, a value 100 wide starts at 150, one 145 wide moves left to
            // 145, and one 170 wide stops at 140 and is cut to the 150 that remain.
            float const valueX = std::max(kLabelX, std::min(kValueX, edge - wide));
            (void)drawFittedText(painter, list, nullptr, size, at(valueX, top + 15), (edge - valueX) * s,
                                 IM_COL32_WHITE, line.value, 0, 0, false);
            last = std::max(last, top);
            // The conditions take no step, so a fact listed after them continues the column
            // without a gap.
            if (!apart) ++k;
        }
        // Text written to the draw list does not enlarge the page's content, so a tiny item is
        // placed 60 below the last label. With that label at 240 it lies at 300, which lets a unit
        // group's page of 249 scroll.
        ImGui::SetCursorScreenPos(at(0, lines.empty() ? 60 : last + 60));
        ImGui::Dummy(ImVec2(1, 1));
    }

    void drawComponents(UiContext& ui, game::GameState const& state, game::Rules const& rules,
                        PieceView const& piece) {
        game::Design const* const design = designOf(state, piece.design);
        if (design == nullptr) return;
        float const s = ui.uiScale();
        for (std::size_t i = 0; i < design->entries.size(); ++i) {
            game::DesignEntry const& entry = design->entries[i];
            // An entry whose component the rules do not know is skipped, but i still counts it, so
            // the entries after it stay in step with the piece's component flags.
            game::Component const* const component =
                entry.component < 0 ? nullptr : rules.component(static_cast<std::uint32_t>(entry.component));
            if (component == nullptr) continue;
            ItemRef const item{ItemKind::Component, static_cast<std::uint32_t>(entry.component), entry.mount};
            std::string const name = itemName(ui, item);
            // The piece's flags run parallel to the design's entries, true meaning intact. An
            // entry past the end of the flags is shown as intact.
            bool const destroyed = i < piece.components.size() && !piece.components[i];
            ImGui::PushID(static_cast<int>(i));
            // The group makes icon and name a single item, so the right click tested after
            // EndGroup works on either.
            ImGui::BeginGroup();
            if (ui.textures != nullptr) {
                ui.image(ui.textures->componentIcon(component->picture), ImVec2(24, 24),
                         destroyed ? kDestroyedTint : ImVec4(1, 1, 1, 1));
                ImGui::SameLine(0, 4 * s);
            }
            if (destroyed) {
                ImGui::TextColored(kDestroyedText, "%s (destroyed)", name.c_str());
            } else {
                ImGui::TextUnformatted(name.c_str());
            }
            ImGui::EndGroup();
            if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) {
                // Only chooses the item. Its report is drawn at the end of draw, once the panel
                // has been closed off.
                report_.show(item);
            }
            ImGui::PopID();
        }
    }

    void drawFacilities(UiContext& ui, game::GameState const& state, game::Rules const& rules,
                        PieceView const& piece) {
        game::Colony const* const colony =
            piece.planet < 0 ? nullptr : state.findColony(game::ObjectId{piece.planet});
        // An uncolonized planet still has this tab, so the page says why it is empty.
        if (colony == nullptr) {
            ImGui::TextWrapped("Not colonized");
            return;
        }
        float const s = ui.uiScale();
        int row = 0;
        for (std::int32_t const facility : colony->facilities) {
            game::Facility const* const found =
                facility < 0 ? nullptr : rules.facility(static_cast<std::uint32_t>(facility));
            if (found == nullptr) continue;
            // Numbered by row and not by facility, since a colony can hold the same facility
            // several times and equal numbers would clash. Skipped facilities use up no number.
            ImGui::PushID(row++);
            ImGui::BeginGroup();
            if (ui.textures != nullptr) {
                ui.image(ui.textures->facilityIcon(found->picture), ImVec2(24, 24));
                ImGui::SameLine(0, 4 * s);
            }
            ImGui::TextUnformatted(found->name.c_str());
            ImGui::EndGroup();
            if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) {
                // A facility has no mount, so -1 stands where a component passes the mount of its
                // design entry.
                report_.show(ItemRef{ItemKind::Facility, static_cast<std::uint32_t>(facility), -1});
            }
            ImGui::PopID();
        }
    }

    static void drawCargo(game::GameState const& state, game::Rules const& rules, PieceView const& piece) {
        // The rules measure a whole Cargo, so the units the view lists are put into a temporary
        // one. Its population is left empty, so the figure covers units alone.
        game::Cargo carried;
        carried.units = piece.cargo;
        carried.population.clear();
        // The load comes from the battle's view of the piece, the capacity from the ship or colony
        // in the state.
        ImGui::TextUnformatted(core::format("Capacity  {} / {} kT", rules.cargoUsed(state, carried),
                                            pieceCargoCapacity(state, rules, piece))
                                   .c_str());
        if (piece.cargo.empty()) {
            ImGui::TextWrapped("Empty");
            return;
        }
        for (game::UnitStack const& stack : piece.cargo) {
            game::Design const* const design = designOf(state, stack.design);
            // A stack of an unknown design is still listed with its number, under a question mark,
            // so the list leaves out none of the load.
            ImGui::Text("%d x %s", stack.count, design != nullptr ? design->name.c_str() : "?");
        }
    }

    static void drawUnits(UiContext& ui, game::GameState const& state, game::Rules const& rules,
                          PieceView const& piece) {
        float const s = ui.uiScale();
        ImGui::BeginChild("##units", ImVec2(kPageWidth * s, 108 * s), true);
        int shown = 0;
        for (game::UnitStack const& stack : piece.stacks) {
            game::Design const* const design = designOf(state, stack.design);
            // Skipped before shown is raised, so an unknown design leaves no gap in the grid.
            if (design == nullptr) continue;
            // Six to a row: units 1 to 5 follow on the line of unit 0, and unit 6 starts the next.
            // Six pictures of 36 with five gaps of 4 take 236 of the page's 290.
            if (shown % 6 != 0) ImGui::SameLine(0, 4 * s);
            ImGui::PushID(shown++);
            ImGui::BeginGroup();
            game::Hull const* const hull =
                design->hull < 0 ? nullptr : rules.vehicleSize(static_cast<std::uint32_t>(design->hull));
            std::string const set = raceSetOf(state, piece.owner);
            if (ui.textures != nullptr && hull != nullptr && plainRaceSet(set)) {
                ui.image(ui.textures->vehicleMini(set, *hull, design->picture, true, 0), ImVec2(36, 36));
            } else {
                // Holds the picture's place, so the number below stays level with its neighbours.
                ImGui::Dummy(ImVec2(36 * s, 36 * s));
            }
            ImGui::Text("%d", stack.count);
            ImGui::EndGroup();
            // The tooltip answers over the whole group, picture and number alike, and is the only
            // place the design's name appears.
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", design->name.c_str());
            ImGui::PopID();
        }
        ImGui::EndChild();
    }

    // An index into the battle's views, set once when the screen is made.
    std::int32_t piece_;
    ReportTab tab_ = ReportTab::Detail;
    ItemReport report_;
};

}  // namespace

// The index is passed on unchecked. The first draw closes the screen if no such piece exists.
std::unique_ptr<Screen> makeCombatPieceReportScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<CombatPieceReportScreen>(args.index);
}

}  // namespace vastrel::client::classic
