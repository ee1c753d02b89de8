// The report area, the top-right panel of the main screen: the report of
// what is selected (a vehicle, a fleet, a planet, a star or the shown
// system) or the list of the selected sector's things, the tab row under a
// vehicle or planet report, the back arrow to the list and the tags'
// reminder. What a click here changes goes through the selection's own
// operations and, for a fleet's leader, a command to the session.

#include "client/classic/main_window/report_area.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/reports/report_panels.h"
#include "client/classic/reports/sector_list.h"
#include "client/classic/reports/sector_objects.h"
#include "client/classic/reports/status_icons.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/commands/records/command.h"
#include "game/commands/records/orders_commands.h"
#include "game/model/empire.h"
#include "game/model/fleet.h"
#include "game/model/galaxy.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <cfloat>
#include <cstddef>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kTagGreen = IM_COL32(0, 224, 0, 255);
constexpr ImU32 kTaggedLineGrey = IM_COL32(160, 160, 160, 255);
constexpr float kTabRow = 31;  // classic pixels under the body
// Vehicles and objects share one list and may have equal numbers, so vehicle 5 gets the id 1000005
// and object 5 the id 5. They stay apart while object ids are below a million.
constexpr std::int32_t kVehicleRowIds = 1000000;

// Classic pixels of the report rectangle as screen points.
struct AreaCanvas {
    ImVec2 origin;  // the rectangle's top-left corner
    float s;
    float width;   // classic pixels
    float height;  // classic pixels

    [[nodiscard]] ImVec2 at(float x, float y) const noexcept { return ImVec2(origin.x + x * s, origin.y + y * s); }
};

// The report rectangle of the panels as the frame arranged them.
[[nodiscard]] AreaCanvas reportArea(UiContext const& ui) {
    ClassicRect const& rect = panelGeometry().reportRect;
    return AreaCanvas{ui.painter().toScreen(rect.left, rect.top), ui.uiScale(), rect.right - rect.left,
                      rect.bottom - rect.top};
}

enum class TabKind { None, Vehicle, Planet };

[[nodiscard]] bool isPlanetLike(game::Object const& object) noexcept {
    return object.kind == game::kObjectPlanet || object.kind == game::kObjectAsteroidField;
}

// A design index below zero or past the end has no name to show and gives " Class" alone; the sign
// is tested before the cast to an unsigned size.
[[nodiscard]] std::string classLine(game::GameState const& state, game::Vehicle const& vehicle) {
    if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size()) return " Class";
    return state.designs[static_cast<std::size_t>(vehicle.design)].name + " Class";
}

}  // namespace

// The label `##row` is the same for all rows, so the caller has to push an id of its own around
// each call, or ImGui could not tell the rows apart. The row stays ImGui's last item, which the
// callers rely on when they read its rectangle and hover state afterwards.
ReportRowResult reportRow(ReportRowContext const& row, Picture const& picture, std::string_view label,
                          std::string_view second, bool selected) {
    float const s = row.ui.uiScale();
    ReportRowResult result;
    result.topLeft = ImGui::GetCursorScreenPos();
    result.clicked = ImGui::Selectable("##row", selected, 0, ImVec2(0, row.height * s));
    script::recordLastItem(label);
    ImVec2 const min = ImGui::GetItemRectMin();
    ImVec2 const max = ImGui::GetItemRectMax();
    addPicture(row.drawList, picture, result.topLeft, ImVec2(result.topLeft.x + 36 * s, result.topLeft.y + 36 * s),
               IM_COL32_WHITE);
    row.drawList->PushClipRect(min, max, true);
    row.drawList->AddText(ImVec2(result.topLeft.x + 40 * s, result.topLeft.y + 1 * s), IM_COL32_WHITE, label.data(),
                          label.data() + label.size());
    if (!second.empty()) {
        row.drawList->AddText(ImVec2(result.topLeft.x + 46 * s, result.topLeft.y + 16 * s), IM_COL32_WHITE,
                              second.data(), second.data() + second.size());
    }
    row.drawList->PopClipRect();
    return result;
}

// A race link opens its report as a screen of its own at once. Any other link is kept in
// `itemReport` and flagged open, and nothing is drawn here for it.
void MainWindow::applyReportAction(UiContext& ui, ReportLink const& action) {
    if (action.kind == report_link::kRace) {
        ScreenArgs args;
        args.empire = static_cast<std::int32_t>(action.id);
        ui.openScreen(ScreenId::RaceReport, std::move(args));
        return;
    }
    itemReport = action;
    itemReportOpen = true;
}

void MainWindow::drawTagReminder(UiContext& ui, bool fleetReport) {
    if (tags.empty()) return;
    AreaCanvas const area = reportArea(ui);
    float const s = area.s;
    std::string const text =
        core::format("{} tagged: the next order goes to them. Shift+C clears the tags.", tags.size());
    // The same font, size and wrap measure the text here and draw it below; were they to differ,
    // the box would not fit its text.
    ImFont* const font = ui.fonts != nullptr && ui.fonts->medium != nullptr ? ui.fonts->medium : ImGui::GetFont();
    float const size = 13 * s;
    // The box runs from 4 to width - 8, so it is width - 12 wide; an inset of 4 on each side
    // leaves width - 20 for the text.
    float const wrap = (area.width - 20) * s;
    ImVec2 const extent = font->CalcTextSizeA(size, FLT_MAX, wrap, text.data(), text.data() + text.size());
    // The box stands on its bottom edge and grows upwards with the wrapped lines. In an area 300
    // high it ends at 297 for a fleet, which has no tab row, and at 266 otherwise.
    float const bottom = (fleetReport ? area.height : area.height - kTabRow) - 3;
    ImVec2 const max = area.at(area.width - 8, bottom);
    ImVec2 const min(area.at(4, 0).x, max.y - extent.y - 6 * s);
    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    drawList->AddRectFilled(min, max, IM_COL32(0, 0, 0, 0xE1));
    drawList->AddRect(min, max, kTagGreen);
    drawList->AddText(font, size, ImVec2(min.x + 4 * s, min.y + 3 * s), kTagGreen, text.data(),
                      text.data() + text.size(), wrap);
    script::recordItem(core::format("tagged:{}", tags.size()), min, max);
}

namespace {

// The rows of the listed sector; what a click on one does is the main
// window's.
struct SectorListDraw {
    MainWindow& window;
    UiContext& ui;
    game::Rules const& rules;
    game::GameState const& state;
    game::EmpireId viewer;

    // One row for a fleet or a single vehicle. For a fleet the entry's vehicle still stands behind
    // the row: tagging, selecting and the tag mark all use its id, while name, picture and status
    // icons are the fleet's.
    void vehicleRow(SectorEntry const& entry) {
        game::Vehicle const* const vehicle = state.findVehicle(entry.vehicle);
        if (vehicle == nullptr) return;
        // Null too when the entry names a fleet that the state does not find; the row is then that
        // of the vehicle.
        game::Fleet const* const fleet = entry.fleet.isSome() ? state.fleet(entry.fleet) : nullptr;
        bool const own = vehicle->owner == viewer;
        Picture picture;
        std::string label = vehicle->name;
        std::string second;
        if (fleet != nullptr) {
            game::Empire const* const empire = state.findEmpire(viewer);
            if (empire != nullptr && ui.textures != nullptr)
                picture = ui.textures->namedMini(empire->race.style, "Fleet", true, 0);
            label = fleet->name;
        } else {
            picture = vehiclePicture(ui, *vehicle);
            // The second line is for the viewer's own vehicles that are not units; a foreign
            // vehicle shows its name alone, without its design.
            if (own && !game::isUnit(rules.vehicleType(state, *vehicle))) second = classLine(state, *vehicle);
        }
        bool const tagged = window.isTagged(vehicle->id);
        ImGui::PushID(vehicle->id.value + kVehicleRowIds);
        ReportRowResult const row = reportRow(ReportRowContext{ui, ImGui::GetWindowDrawList()}, picture, label,
                                              second, tagged);
        // Selectable reports the left button alone by default, so the right one is asked for while
        // the row is still the last item.
        bool const rightClicked = !window.reportLocked && ImGui::IsItemHovered() &&
                                  ImGui::IsMouseClicked(ImGuiMouseButton_Right);
        ImVec2 const min = ImGui::GetItemRectMin();
        ImVec2 const max = ImGui::GetItemRectMax();
        ImGui::PopID();
        // Tested first, so a Shift+click tags and does not select; a right click selects even with
        // Shift held.
        if (row.clicked && ImGui::GetIO().KeyShift) {
            window.toggleTag(ui, vehicle->id);
        } else if (row.clicked || rightClicked) {
            // Taken before selectVehicle, which can move the view to the vehicle's system.
            game::SystemId const shown = window.shownSystem;
            window.selectVehicle(ui, vehicle->id);
            // The list's sector may lie in another system: the panel keeps
            // showing its own.
            if (window.shownSystem != shown) {
                window.shownSystem = shown;
                // A sector of the vehicle's system would mark a wrong place on the grid of the
                // system that stays shown.
                window.sector.reset();
            }
            window.cameFromList = true;
        }
        script::recordItem(fleet != nullptr ? "report:fleet" : own ? "report:ship" : "report:other", min, max);
        ImDrawList* const drawList = ImGui::GetWindowDrawList();
        if (fleet != nullptr) {
            ui.drawStatusIcons(drawList, fleetStatusIcons(state, *fleet), ImVec2(max.x, min.y));
        } else if (own) {
            ui.drawStatusIcons(drawList, vehicleStatusIcons(rules, state, *vehicle), ImVec2(max.x, min.y));
        }
        if (tagged) {
            float const s = ui.uiScale();
            float const mid = (min.y + max.y) / 2;
            drawList->AddTriangleFilled(ImVec2(min.x, mid - 5 * s), ImVec2(min.x + 7 * s, mid),
                                        ImVec2(min.x, mid + 5 * s), kTagGreen);
        }
    }

    void objectRow(game::ObjectId id) {
        game::Object const* const object = state.findObject(id);
        if (object == nullptr) return;
        ImGui::PushID(id.value);
        ReportRowResult const row = reportRow(ReportRowContext{ui, ImGui::GetWindowDrawList()},
                                              objectPicture(ui, *object), objectName(state, id.value, viewer), {},
                                              false);
        ImVec2 const min = ImGui::GetItemRectMin();
        ImVec2 const max = ImGui::GetItemRectMax();
        ImGui::PopID();
        if (row.clicked) {
            // The old selection goes first, because the fields below are set one by one and a
            // vehicle left selected would win over the object in drawReport.
            window.clearSelection();
            if (object->system == window.shownSystem) window.sector = object->sector;
            window.object = id;
            window.cameFromList = true;
            ++window.selectionCount;
        }
        game::Colony const* const colony = state.findColony(id);
        bool const ownColony = colony != nullptr && colony->owner == viewer;
        if (ownColony) ui.tagArea("report:colony", min, max);
        script::recordItem(ownColony ? "report:colony" : isPlanetLike(*object) ? "report:planet" : "report:object", min,
                           max);
        ui.drawStatusIcons(ImGui::GetWindowDrawList(), planetStatusIcons(rules, state, viewer, id.value),
                           ImVec2(max.x, min.y));
    }

    void draw(game::Location const& place) {
        std::vector<game::ObjectId> const objects = visibleObjects(rules, state, viewer, place.system, place.sector);
        std::vector<game::Vehicle const*> const vehicles = vehiclesSeenAt(ui, place);
        for (SectorEntry const& entry : sectorEntries(rules, state, viewer, objects, vehicles)) {
            if (entry.object.isSome()) {
                objectRow(entry.object);
            } else {
                vehicleRow(entry);
            }
        }
        if (window.tags.empty()) return;
        std::string const line = core::format("{} tagged: orders go to all of them.", window.tags.size());
        ImGui::PushStyleColor(ImGuiCol_Text, kTaggedLineGrey);
        ImGui::TextUnformatted(line.data(), line.data() + line.size());
        ImGui::PopStyleColor();
        script::recordItem(core::format("tagged:{}", window.tags.size()), ImGui::GetItemRectMin(),
                           ImGui::GetItemRectMax());
    }
};

}  // namespace

// Works in a fixed order: the body picks one content by priority (mod panels, vehicle or fleet,
// object, sector list, system), then come the arrow, the mod panels' button and the tabs. What a
// click on one of these last three changes therefore shows in the body of the next frame.
void MainWindow::drawReport(UiContext& ui) {
    if (ui.session == nullptr || ui.session->rules == nullptr) return;
    ClassicSession& session = *ui.session;
    game::GameState const& state = session.state;
    AreaCanvas const area = reportArea(ui);
    float const s = area.s;

    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (reportLocked) flags |= ImGuiWindowFlags_NoMouseInputs | ImGuiWindowFlags_NoNavInputs;
    ImGui::SetNextWindowPos(area.origin);
    ImGui::SetNextWindowSize(ImVec2(area.width * s, area.height * s));
    // Both variables count at Begin, so they are popped right after it and the windows inside do
    // not inherit them.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    bool const open = ImGui::Begin("##report", nullptr, flags);
    ImGui::PopStyleVar(2);
    if (!open) {
        ImGui::End();
        return;
    }

    // The answer is kept for the whole frame: it lets the panels take the body's place and later
    // shows their button. The call with true further down is the one made in place of the report.
    bool const modPanels = drawReportModPanels(ui, false);
    game::Vehicle const* const selected = selectedVehicle(ui);
    // Needs the selected vehicle and its fleet both still in the state; when the fleet is gone,
    // the same selection falls back to the vehicle report with its tabs.
    bool const fleetReport = vehicle && fleet && selected != nullptr && state.fleet(*fleet) != nullptr;
    float const bodyBottom = fleetReport ? area.height : area.height - kTabRow;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4 * s, 2 * s));
    // A child without a border ignores WindowPadding unless AlwaysUseWindowPadding is set. The
    // pushed padding is dropped right after, so that children begun later do not take it over.
    ImGui::BeginChild("##body", ImVec2(area.width * s, (fleetReport ? area.height : area.height - 32) * s),
                      ImGuiChildFlags_AlwaysUseWindowPadding, ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    // False replaces the clip in place instead of narrowing it, so the reports may draw up to 8
    // pixels left of the area and 12 above it.
    ImGui::PushClipRect(area.at(-8, -12), area.at(area.width, bodyBottom), false);

    TabKind tabs = TabKind::None;
    bool reminder = false;
    if (modPanels && modShown) {
        // In place of the report, under the tabs that lead back to it.
        (void)drawReportModPanels(ui, true);
        if (vehicle && !fleetReport) tabs = TabKind::Vehicle;
        if (!vehicle && object) tabs = TabKind::Planet;
    } else if (vehicle) {
        reminder = true;
        // A selection whose vehicle is gone draws no report, yet the reminder of the tags still
        // comes.
        if (selected == nullptr) {
        } else if (fleetReport) {
            FleetReportClicks const clicks = drawFleetReport(ui, *fleet, fleetReportTexts);
            game::Fleet const* const shownFleet = state.fleet(*fleet);
            if (shownFleet != nullptr) {
                drawReportNotes(ui, "fleet", static_cast<std::uint64_t>(fleet->value), shownFleet->members);
            }
            // A click on the leader already chosen sends no command. After submit nothing here
            // reads shownFleet again, as the command may have changed the fleets.
            if (clicks.wasClicked && shownFleet != nullptr &&
                shownFleet->chosen_leader != game::VehicleId{static_cast<std::int32_t>(clicks.clicked)}) {
                game::CommandResult const result = session.submit(
                    game::cmd::SetFleetLeader{*fleet, game::VehicleId{static_cast<std::int32_t>(clicks.clicked)}});
                if (!result.ok) showOrderMessage(ui, result.text);
            }
            if (clicks.wasRightClicked) reportPopup = game::VehicleId{static_cast<std::int32_t>(clicks.rightClicked)};
        } else {
            ReportLink const link = drawVehicleReport(ui, *vehicle, reportTab, false);
            if (link.present) applyReportAction(ui, link);
            drawReportNotes(ui, "vehicle", static_cast<std::uint64_t>(vehicle->value));
            tabs = TabKind::Vehicle;
        }
    } else if (object) {
        reminder = true;
        if (game::Object const* const shown = state.findObject(*object)) {
            if (isPlanetLike(*shown)) {
                ReportLink const link = drawPlanetReport(ui, *object, reportTab, false);
                if (link.present) applyReportAction(ui, link);
                tabs = TabKind::Planet;
            } else {
                drawObjectReport(ui, *object, nullptr);
            }
            drawReportNotes(ui, "object", static_cast<std::uint64_t>(object->value));
        }
    } else if (listSector && (listShown || !tags.empty())) {
        SectorListDraw{*this, ui, *session.rules, state, session.empire}.draw(*listSector);
    } else if (shownSystem.isSome() && !reportBlank) {
        drawSystemReport(ui, shownSystem);
    }
    // Last in the body, so that the box lies over the report, and before the clip and the child
    // end, as it draws to the current window.
    if (reminder) drawTagReminder(ui, fleetReport);
    ImGui::PopClipRect();
    ImGui::EndChild();

    if ((vehicle || object) && cameFromList) {
        ImGui::SetCursorScreenPos(area.at(257, 0));
        ImVec2 const size(33 * s, 21 * s);
        // A child begun after ##body lies above it, so the arrow gets the mouse where the two
        // overlap.
        ImGui::BeginChild("##toListArrow", size, 0, ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar);
        bool const replay = replayRunning();
        ImGui::BeginDisabled(replay);
        bool const pressed = ImGui::InvisibleButton("##toList", size);
        ImGui::EndDisabled();
        script::recordItem("report:back", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        // The picture holds four states of 21 pixels each, one below the other. A replay comes
        // first, then held down, then hovered; a held button that is also hovered therefore shows
        // row 42.
        std::int32_t const row = replay ? 63 : ImGui::IsItemActive() ? 42 : ImGui::IsItemHovered() ? 21 : 0;
        if (ui.textures != nullptr) {
            Picture const picture = ui.textures->region("Pictures/Game/Buttons/DetailUp.bmp", 0, row, 33, 21, false);
            addPicture(ImGui::GetWindowDrawList(), picture, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                       IM_COL32_WHITE);
        }
        ImGui::EndChild();
        if (pressed && !replay) {
            std::optional<game::Location> place;
            // A vehicle goes before an object. If what was selected is gone, `place` stays empty
            // and the click does nothing.
            if (game::Vehicle const* const back = vehicle ? state.findVehicle(*vehicle) : nullptr) {
                place = back->location;
            } else if (game::Object const* const back = object ? state.findObject(*object) : nullptr) {
                place = back->location();
            }
            if (place) {
                // Set before selectSector, which is given a sector alone, so that the sector
                // belongs to the system of the report's subject. Unlike a click in the list, going
                // back may thus change the shown system.
                shownSystem = place->system;
                selectSector(ui, place->sector);
            }
        }
    }
    if (modPanels) {
        ClassicRect const& rect = panelGeometry().reportRect;
        bool const besideArrow = (vehicle || object) && cameFromList;
        // The arrow is 33 wide, so beside it the button moves from 255 to 222. The body is already
        // drawn, so the toggle takes effect in the next frame.
        if (drawModPanelsButton(ui, rect.left + (besideArrow ? 222.0f : 255.0f), rect.top)) modShown = !modShown;
    }

    if (tabs != TabKind::None) {
        bool const planet = tabs == TabKind::Planet;
        ImGui::SetCursorScreenPos(area.at(-4, area.height - kTabRow));
        ImGui::PushClipRect(area.at(-4, 0), area.at(area.width, area.height), false);
        // One `reportTab` serves vehicles and planets. Comps, kept from a vehicle, turns into
        // Facil for a planet and the other way round; other tabs pass unchanged.
        ReportTab passed = reportTab;
        if (planet && passed == ReportTab::Comps) passed = ReportTab::Facil;
        if (!planet && passed == ReportTab::Facil) passed = ReportTab::Comps;
        bool changed = false;
        reportTab = reportTabs(ui, passed, planet, true, &changed);
        // Without this the newly chosen tab would stay hidden behind the mod panels.
        if (changed) modShown = false;
        ImGui::PopClipRect();
        ui.tagArea("panel:report-tabs", area.at(-4, area.height - kTabRow), area.at(284, area.height - 1));
    }
    ImGui::End();
}

}  // namespace vastrel::client::classic
