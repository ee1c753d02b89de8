/*
 * Draws the setup dialog of the combat simulator, where vehicles and planets are gathered on a
 * field, given to sides and sent into a battle. simulatorChoices lists what may be added; a click
 * passes through addItem, which stamps the chosen owner on the item, and a click in the vehicle
 * list takes a row off again. The field member is what the lists, popup, sandbox and battle start
 * all work on. It outlives the screen only through lastTacticalField, filled at a tactical start
 * and taken back by a screen opened with "again". Results of a closed sandbox are merged at the
 * start of a frame, before anything is drawn.
 */
#include "client/classic/windows/combat/combat_simulator_screen.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/combat/combat_sides.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/sandbox_opening.h"
#include "client/classic/windows/combat/simulated_start.h"
#include "client/classic/windows/combat/simulator_field.h"
#include "client/classic/windows/parts/simulator_flags.h"
#include "client/classic/windows/parts/simulator_sandbox.h"

#include "core/format.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::SimulatorItem;
using game::combat::SimulatorSetup;

constexpr float kColumn = 190;
constexpr ImU32 kMessageColor = IM_COL32(255, 184, 115, 255);
constexpr ImU32 kNoneColor = IM_COL32(96, 96, 96, 255);
constexpr ImU32 kDetailColor = IM_COL32(160, 160, 160, 255);
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
// ImGui hides the part from "##" on but counts it in the id, so opening and drawing the popup must
// use this same string.
constexpr char kPopup[] = "Empires Under Computer Control##sim";
constexpr char kNoMore[] = "No more of that can be added.";
constexpr float kOwnersTop = 337;
constexpr float kOwnersHeight = 108;

// Every letter's ASCII case ignored; a name that begins another comes first.
bool beforeIgnoringCase(std::string const& a, std::string const& b) {
    // Works on unsigned bytes, so those above 127, as in UTF-8 names, are compared unchanged and
    // sort after ASCII. "Ant" and "ant" count as equal, and "Ant" comes before "anthill".
    auto const lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
        return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::vector<SimulatorChoice> simulatorChoices(game::Rules const& rules, game::GameState const& state,
                                              game::EmpireId empire) {
    game::Empire const* const player = state.findEmpire(empire);
    bool const noObsolete = player != nullptr && player->interface_settings.simulator_no_obsolete != 0;
    std::vector<SimulatorChoice> made;
    for (std::int32_t const id : game::combat::simulatorDesigns(rules, state, empire, false)) {
        game::Design const* const design = game::combat::detail::designOf(state, id);
        if (design == nullptr) continue;
        // The option hides only the player's own obsolete designs; those of other empires stay in
        // the list.
        if (noObsolete && design->owner == empire && design->obsolete != 0) continue;
        SimulatorChoice choice;
        choice.design = id;
        game::Empire const* const owner = state.findEmpire(design->owner);
        // Only foreign designs carry their owner's name in brackets, which keeps them apart from
        // the player's designs of the same name.
        choice.name = owner != nullptr && design->owner != empire ? core::format("{} ({})", design->name, owner->name)
                                                                   : design->name;
        choice.detail = design->design_type;
        made.push_back(std::move(choice));
    }
    for (game::ObjectId const id : game::homeSystemObjects(state, empire)) {
        game::Object const* const object = state.findObject(id);
        if (object == nullptr) continue;
        // A design of -1 marks the entry as an object, and the code that draws, reports or adds a
        // choice tests for it.
        made.push_back(SimulatorChoice{-1, id.value, object->name, {}});
    }
    // Stable, so entries whose names differ only in case keep the order they were gathered in,
    // with designs ahead of objects.
    std::stable_sort(made.begin(), made.end(), [](SimulatorChoice const& a, SimulatorChoice const& b) {
        return beforeIgnoringCase(a.name, b.name);
    });
    return made;
}

namespace {

// Exactly one of the two ids is meant to be set: any design other than -1 wins, and the object is
// looked up only without one. An object the state lacks gives an empty picture. The session must
// exist, as it is read without a check.
Picture choicePicture(UiContext const& ui, std::int32_t design, std::int32_t object) {
    if (design != -1) return designPicture(ui, design);
    game::Object const* const found = ui.session->state.findObject(game::ObjectId{object});
    return found != nullptr ? objectPicture(ui, *found) : Picture{};
}

void drawPicture(ImDrawList* list, Picture const& picture, ImVec2 min, float size) {
    if (picture.empty()) return;
    list->AddImage(textureRef(picture), min, ImVec2(min.x + size, min.y + size), ImVec2(picture.left, picture.top),
                   ImVec2(picture.right, picture.bottom));
}

// The sides with something on the field; a planet without its colony is
// nobody's.
std::uint64_t sidesOnField(game::GameState const& state, SimulatorSetup const& field) {
    // A set, so each side counts once: three ships of side 0 and one of side 2 give 2.
    std::set<std::int32_t> sides;
    for (SimulatorItem const& item : field.items) {
        if (item.kind == game::combat::kSimulatorPlanet && state.findColony(item.object) == nullptr) continue;
        sides.insert(item.side);
    }
    return sides.size();
}

ImFont* detailFont(Painter const& painter) {
    ImFont* const classic = painter.fonts != nullptr ? painter.fonts->small : nullptr;
    return classic != nullptr ? classic : ImGui::GetFont();
}

}  // namespace

std::optional<SimulatorSetup>& lastTacticalField() {
    // Static, so the field survives the screen's closing while the tactical battle runs.
    static std::optional<SimulatorSetup> field;
    return field;
}

CombatSimulatorScreen::CombatSimulatorScreen(ScreenArgs const& args) : demo(args.text == "demo") {
    // The kept field is copied before the reset below, which runs for every opening. It can
    // therefore be taken back only once, and a screen opened without "again" discards it.
    if (args.text == "again" && lastTacticalField()) field = *lastTacticalField();
    lastTacticalField().reset();
    lastStartWasTactical() = false;
}

CombatSimulatorScreen::~CombatSimulatorScreen() { dropSimulatorSandbox(); }

void CombatSimulatorScreen::addItem(UiContext& ui, SimulatorItem item) {
    message.clear();
    // Whatever side the caller set is overwritten: new items go to the owner ticked in the owners
    // list.
    item.side = owner;
    if (!addSimulatorItem(*ui.session->rules, ui.session->state, field, std::move(item))) message = kNoMore;
}

bool CombatSimulatorScreen::draw(UiContext& ui) {
    if (ui.session == nullptr) return false;
    ClassicSession& session = *ui.session;
    game::Rules const& rules = *session.rules;
    game::GameState const& state = session.state;
    // A field without an empire has not been filled yet. This runs on the first frame, since the
    // constructor has no session to fill it from, and leaves a restored field alone.
    if (field.empire.isNone()) {
        field = demo ? sampleSimulatorField(rules, state, session.empire) : defaultSimulatorField(session.empire);
    }
    // While a tactical battle is running the screen stays open but draws nothing.
    if (session.tacticalBattle) return true;
    if (SimulatorSandbox* const sandbox = simulatorSandbox(); sandbox != nullptr && !sandbox->open) {
        // The results are read out of the sandbox's own state, so they must be applied before the
        // sandbox is dropped.
        if (sandbox->session) applySandboxResults(rules, sandbox->state, sandbox->session->state, field);
        dropSimulatorSandbox();
    }
    // The number of sides can change with the field, so the index is checked on every frame: three
    // sides allow 0 to 2. The inner max keeps the upper bound at 0 for an empty list, as
    // std::clamp needs bounds in order.
    owner = std::clamp(owner, 0, std::max<std::int32_t>(static_cast<std::int32_t>(field.sides.size()) - 1, 0));

    Dialog dialog(ui, screenDisplayName(ScreenId::CombatSimulator), DialogSize::Standard, kColumn);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    ui.simulator.shown = true;
    ui.simulator.owners = sidesOnField(state, field);
    ui.simulator.items = field.items.size();
    // Sides are numbered from 0 in the field and from 1 in tags and badges, so owner 0 is
    // "race-1".
    ui.simulator.owner = core::format("race-{}", owner + 1);

    Painter const& painter = dialog.painter;
    float const u = ui.uiScale();
    float const x0 = dialog.rect.left;
    float const y0 = dialog.rect.top;
    ImFont* const labelFont = ui.fonts != nullptr ? ui.fonts->medium : nullptr;
    ImFont* const small = detailFont(painter);

    // Combat Vehicles.
    ui.textAt(dialog, labelFont, 13, 0, ImVec2(17, 58), kLabelColor, "Combat Vehicles");
    std::vector<SimulatorRow> const rows = simulatorRows(rules, state, field);
    // A click is only noted inside the loop and carried out after the list is closed, so the rows
    // being drawn and the field stay in step.
    std::optional<std::size_t> removed;
    {
        ImVec2 const at = painter.toScreen(x0 + 17, y0 + 75);
        ImGui::SetCursorScreenPos(at);
        beginRows(painter, "##vehicles", ImVec2(295 * u, 370 * u), 36);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SimulatorRow const& row = rows[i];
            // All rows share the label "##row", so the index is what gives each its own id.
            ImGui::PushID(static_cast<int>(i));
            // Taken before the selectable moves the cursor; everything in the row is then painted
            // over it at offsets from this corner.
            ImVec2 const top = ImGui::GetCursorScreenPos();
            if (ImGui::Selectable("##row", false, 0, ImVec2(0, 36 * u))) removed = i;
            auto const point = [&](float x, float y) { return ImVec2(top.x + x * u, top.y + y * u); };
            // A negative side means the row has no owner to show, so it gets no badge.
            if (row.side >= 0) drawSideBadge(list, point(5, 9), point(31, 27), row.side + 1);
            Picture const picture =
                row.object != -1 ? choicePicture(ui, -1, row.object) : choicePicture(ui, row.design, -1);
            drawPicture(list, picture, point(36, 0), 36 * u);
            // A count below 1 shows the name alone, while a single vehicle still reads "x1".
            std::string const name = row.count >= 1 ? core::format("{} x{}", row.name, row.count) : row.name;
            list->AddText(point(76, 1), kWhite, name.c_str());
            if (row.showDetails) {
                float const size = 10 * u;
                auto const line = [&](float y, char const* label, std::string const& value) {
                    list->AddText(small, size, point(84, y), kLabelColor, label);
                    bool const none = value.empty();
                    list->AddText(small, size, point(120, y), none ? kNoneColor : kWhite, none ? "None" : value.c_str());
                };
                line(14, row.isUnits ? "Units:" : "Cargo:", row.cargoText);
                line(24, "Fleet:", row.fleetName);
            }
            ImGui::PopID();
        }
        endRows(painter);
        if (ui.tagging) ui.tagArea("combat-simulator:vehicles", at, ImVec2(at.x + 295 * u, at.y + 370 * u));
        ui.textAtRight(dialog, small, 10, 0, ImVec2(312, 449), kDetailColor, "(click combat vehicle to remove it)");
    }
    if (removed) {
        // The index refers to the rows built earlier in this frame, so nothing may change the
        // field between building them and this call.
        removeSimulatorRow(field, rows[*removed]);
        message.clear();
    }

    // Items to choose.
    ui.textAt(dialog, labelFont, 13, 0, ImVec2(322, 58), kLabelColor, "Items to choose");
    {
        std::vector<SimulatorChoice> const items = simulatorChoices(rules, state, session.empire);
        ImVec2 const at = painter.toScreen(x0 + 322, y0 + 75);
        ImGui::SetCursorScreenPos(at);
        beginRows(painter, "##items", ImVec2(250 * u, 230 * u), 24);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        // Holds a copy of the clicked choice until the list has been closed; adding it then
        // changes the field outside the loop.
        std::optional<SimulatorChoice> added;
        for (SimulatorChoice const& item : items) {
            // The prefix keeps design 5 and object 5 apart. Ids built from the entry rather than
            // its position also stay the same when the list is filtered or sorted anew.
            std::string const id = item.design != -1 ? core::format("d{}", item.design) : core::format("o{}", item.object);
            ImGui::PushID(id.c_str());
            ImVec2 const top = ImGui::GetCursorScreenPos();
            float const width = ImGui::GetContentRegionAvail().x;
            if (ImGui::Selectable("##item", false, 0, ImVec2(0, 24 * u))) added = item;
            // Asked straight after the selectable, because ImGui answers for the last item
            // submitted.
            bool const hovered = ImGui::IsItemHovered();
            // The right button opens a report and adds nothing; a left click is what the
            // selectable reports above.
            if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) {
                if (item.design != -1) {
                    designReport.show(item.design);
                } else {
                    planetReport.showPlanet(game::ObjectId{item.object});
                }
            }
            ui.tagListRow("combat-simulator:items", item.name, revealSerial);
            drawPicture(list, choicePicture(ui, item.design, item.object), ImVec2(top.x + 2 * u, top.y), 24 * u);
            float const lineHeight = ImGui::GetTextLineHeight();
            ImVec2 const nameAt(top.x + 30 * u, top.y + (24 * u - lineHeight) / 2);
            // A long name ends in an ellipsis at the list's edge.
            auto const [name, cut] = fitString(item.name, top.x + width - 4 * u - nameAt.x);
            list->AddText(nameAt, kWhite, name.c_str());
            // Without a detail text the tooltip is needed only for a shortened name; entries with
            // one get a tooltip on every hover below.
            if (cut && hovered && item.detail.empty()) ImGui::SetTooltip("%s", item.name.c_str());
            if (!item.detail.empty()) {
                float const size = 10 * u;
                float const nameEnd = nameAt.x + ImGui::CalcTextSize(name.c_str()).x;
                float const detailWidth = small->CalcTextSizeA(size, FLT_MAX, 0, item.detail.c_str()).x;
                float const detailX = top.x + width - 4 * u - detailWidth;
                // The detail is right-aligned and gives way to the name: at scale 1, a name ending
                // at 200 and a detail starting at 205 leave a gap of 5, under the 8 needed, so the
                // detail is left out.
                if (detailX - nameEnd >= 8 * u)
                    list->AddText(small, size, ImVec2(detailX, top.y + (24 * u - size) / 2), kDetailColor,
                                  item.detail.c_str());
                if (hovered) ImGui::SetTooltip("%s: %s", item.name.c_str(), item.detail.c_str());
            }
            ImGui::PopID();
        }
        endRows(painter);
        if (ui.tagging) ui.tagArea("combat-simulator:items", at, ImVec2(at.x + 250 * u, at.y + 230 * u));
        ui.textAtRight(dialog, small, 10, 0, ImVec2(572, 309), kDetailColor, "(click item to add to vehicles)");
        if (added) {
            SimulatorItem item;
            // The same -1 test as in the list decides the kind, so a choice without a design
            // always goes on the field as a planet.
            item.kind = added->design != -1 ? game::combat::kSimulatorVehicle : game::combat::kSimulatorPlanet;
            item.design = added->design;
            item.object = game::ObjectId{added->object};
            addItem(ui, std::move(item));
        }
    }

    // Owner for item, a line below the items' hint, which it would run
    // into in the program's fonts; the list keeps its bottom edge.
    ui.textAt(dialog, labelFont, 13, 0, ImVec2(322, kOwnersTop - 17), kLabelColor, "Owner for item");
    {
        ImVec2 const at = painter.toScreen(x0 + 322, y0 + kOwnersTop);
        ImGui::SetCursorScreenPos(at);
        beginRows(painter, "##owners", ImVec2(250 * u, kOwnersHeight * u), 20);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        for (std::size_t j = 0; j < field.sides.size(); ++j) {
            auto const side = static_cast<std::int32_t>(j);
            ImGui::PushID(side);
            // A fresh copy on each frame makes the boxes act like radio buttons: clicking the
            // ticked one changes only the copy, and the owner stays chosen.
            bool checked = side == owner;
            if (ui.checkBox(field.sides[j].name, checked) && side != owner) owner = side;
            ImVec2 const top = ImGui::GetItemRectMin();
            ui.tagLastItem("combat-simulator:owners", core::format("race-{}", j + 1));
            drawSideBadge(list, ImVec2(top.x + 80 * u, top.y + 1 * u), ImVec2(top.x + 106 * u, top.y + 19 * u),
                          side + 1);
            ImGui::PopID();
        }
        endRows(painter);
        if (ui.tagging) ui.tagArea("combat-simulator:owners", at, ImVec2(at.x + 250 * u, at.y + kOwnersHeight * u));
    }

    if (!message.empty()) ui.textAt(dialog, small, 12, 0, ImVec2(17, 461), kMessageColor, message);

    // The button column.
    dialog.buttons();
    // Both buttons work on one flag, and each sets its own value instead of flipping it, so
    // pressing the lit one changes nothing.
    if (dialog.toggleButton("Tactical", tactical)) tactical = true;
    ui.tagWindowItem("tactical", tactical);
    if (dialog.toggleButton("Strategic", !tactical)) tactical = false;
    ui.tagWindowItem("strategic", !tactical);
    for (int i = 0; i < 4; ++i) dialog.emptySlot();
    game::Empire const* const player = state.findEmpire(session.empire);
    bool const noObsolete = player != nullptr && player->interface_settings.simulator_no_obsolete != 0;
    if (dialog.checkButton("No Obsolete", noObsolete, player != nullptr)) {
        // The state is read-only here, so the options are copied whole, the one flag is flipped,
        // and the set is handed to the UI context.
        game::InterfaceOptions options = player->interface_settings;
        options.simulator_no_obsolete = noObsolete ? 0 : 1;
        (void)ui.setInterfaceOptions(options);
    }
    if (dialog.button("Strategies")) ui.openScreen(ScreenId::Strategies, ScreenArgs{});
    ui.tagWindowItem("strategies");
    if (dialog.button("Computer Control")) ImGui::OpenPopup(kPopup);
    bool const fleets = dialog.button("Fleets For Plr");
    bool const cargo = dialog.button("Change Cargo");
    dialog.emptySlot();
    bool begun = false;
    if (dialog.button("Begin")) {
        // Copied before the start so that the field as set up here is what "again" brings back. A
        // failed start discards the copy, and a strategic one never makes it.
        if (tactical) lastTacticalField() = field;
        begun = startSimulatedBattle(ui, field, tactical, message, false);
        if (!begun) lastTacticalField().reset();
    }
    ui.tagWindowItem("begin");
    bool const cancelled = dialog.bottomButton(true, "Cancel");
    // The presses are kept until the button column is finished. Both buttons hand over the same
    // field and chosen owner and differ only in the mode.
    if (fleets || cargo) {
        (void)openSimulatorSandbox(ui, field, owner, cargo ? SandboxMode::Cargo : SandboxMode::Fleets, message);
    }

    // The popups.
    ImGui::SetNextWindowSize(ImVec2(300 * u, 0));
    if (ImGui::BeginPopupModal(kPopup, nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kLabelColor), "Pic");
        ImGui::SameLine(60 * u);
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kLabelColor), "Name");
        ImDrawList* const list = ImGui::GetWindowDrawList();
        for (std::size_t j = 0; j < field.sides.size(); ++j) {
            ImGui::PushID(static_cast<int>(j));
            ImVec2 const top = ImGui::GetCursorScreenPos();
            drawSideBadge(list, ImVec2(top.x + 2 * u, top.y + 1 * u), ImVec2(top.x + 28 * u, top.y + 19 * u),
                          static_cast<int>(j) + 1);
            ImGui::SetCursorScreenPos(ImVec2(top.x + 36 * u, top.y));
            // Writes straight into the field's side, so a tick counts at once and OK merely closes
            // the popup.
            ImGui::Checkbox(field.sides[j].name.c_str(), &field.sides[j].computerControl);
            // Each row is placed by hand at a height of 20 classic pixels. The empty dummy submits
            // an item at the new position, which ImGui needs to grow the popup to cover it.
            ImGui::SetCursorScreenPos(ImVec2(top.x, top.y + 20 * u));
            ImGui::Dummy(ImVec2(0, 0));
            ImGui::PopID();
        }
        if (ImGui::Button("OK", ImVec2(ImGui::GetContentRegionAvail().x, 26 * u)) || confirmKeys())
            ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }
    // Drawn on every frame outside the lists; the right click above only chooses what the reports
    // show.
    designReport.draw(ui);
    planetReport.draw(ui);

    if (cancelled) {
        // Cancelling also forgets any kept field, so a later opening with "again" starts from a
        // new one.
        lastTacticalField().reset();
        dropSimulatorSandbox();
        return false;
    }
    // A tactical start closes the screen, with the field kept for its return. After a strategic
    // start the dialog stays open with the field as it is.
    if (begun && tactical) return false;
    // Closing the dialog by other means than Cancel ends the sandbox too.
    if (!dialog.keepOpen) dropSimulatorSandbox();
    return dialog.keepOpen;
}

std::unique_ptr<Screen> makeCombatSimulatorScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<CombatSimulatorScreen>(args);
}

}  // namespace vastrel::client::classic
