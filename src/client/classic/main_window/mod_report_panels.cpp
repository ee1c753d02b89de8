// The main window's side of the mods' panels and keys: which panels apply
// to the selection and how they stand in for the report, the small MOD
// button that switches between the two, the order a panel's button gives
// and what a mod's key action does. The panels' rows and values are
// mod_panels.cpp's; asking and giving an order is mod_orders.cpp's.
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/mod_ui/mod_key_publishing.h"
#include "client/classic/mod_ui/mod_order_target.h"
#include "client/classic/mod_ui/mod_panels.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/input/mod_keys.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/model/fleet.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/package.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kWaitingGrey{160 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1.0f};
constexpr ImU32 kShownFill = IM_COL32(28, 42, 76, 255);
constexpr ImU32 kHiddenFill = IM_COL32(0, 0, 0, 220);
constexpr ImU32 kShownBorder = IM_COL32(125, 159, 255, 255);
constexpr ImU32 kHoveredBorder = IM_COL32(108, 138, 220, 255);
constexpr ImU32 kBorder = IM_COL32(97, 123, 194, 255);

// The panels that apply to one subject.
struct PanelGroup {
    // Borrowed pointers to the mods' declarations. Groups are built afresh in each
    // drawReportModPanels call and dropped at its end, so nothing here outlives the call.
    std::vector<mods::PanelDecl const*> panels;
    ModSubject subject;
};

// What one selection shows: the groups in the order they are drawn, under one title. A planet with
// a known colony makes two groups, the other selections one.
struct SelectionPanels {
    std::vector<PanelGroup> groups;
    std::string title;
};

[[nodiscard]] bool isPlanetLike(game::Object const& object) noexcept {
    return object.kind == game::kObjectPlanet || object.kind == game::kObjectAsteroidField;
}

// Adds the group even when no panel applies to it, so a non-empty group list does not mean there
// is something to draw; the caller looks inside the groups. An owner of -1 stands for none.
void addGroup(UiContext& ui, SelectionPanels& made, mods::ReportKind report, std::int32_t owner,
              ModSubject subject) {
    made.groups.push_back(PanelGroup{modPanelsFor(ui, report, owner), std::move(subject)});
}

// The last enabled package of the mod declares the order as the panel's
// button names it; null when the mod or the order is gone.
mods::OrderDecl const* declaredOrder(game::Rules const& rules, std::string_view modId, std::string_view order) {
    mods::Package const* found = nullptr;
    for (mods::Package const& package : mods::enabledPackages(rules)) {
        // No break here: with packages a, b, a in the list, the third is the one kept for id "a".
        if (package.manifest.id == modId) found = &package;
    }
    return found != nullptr ? found->manifest.rules.findOrder(order) : nullptr;
}

// The mod id, kind and name of an action id "{mod}:{kind}:{name}".
struct ActionParts {
    std::string_view modId;
    std::string_view kind;
    std::string_view name;
};

// Splits at the first two colons, so a name may hold colons itself: "m:order:x:y" gives the name
// "x:y". Fewer than two colons gives nothing, while empty parts pass. The parts are views into id
// and must not outlive its string.
std::optional<ActionParts> splitActionId(std::string_view id) {
    std::size_t const first = id.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t const second = id.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // For "abc:page:log" the colons are at 3 and 8, so the kind is the 4 characters from 4 and the
    // name starts at 9.
    return ActionParts{id.substr(0, first), id.substr(first + 1, second - first - 1), id.substr(second + 1)};
}

}  // namespace

// While a popup is up or a pick is under way, a panel's button starts no second order and the MOD
// button does not report its press.
bool MainWindow::busyWithModOrder() const { return popupShown() || pick != Pick::None; }

// Returns whether any mod panel applies to the selection, drawn or not. With draw false it only
// answers that question, so a caller can ask before it decides between the panels and the report.
bool MainWindow::drawReportModPanels(UiContext& ui, bool draw) {
    if (ui.session == nullptr || ui.session->rules == nullptr || !tags.empty()) return false;
    game::Rules const& rules = *ui.session->rules;
    if (modInterface(rules).declarations.panels.empty()) return false;
    game::GameState const& state = ui.session->state;
    game::EmpireId const viewer = ui.session->empire;

    SelectionPanels selection;
    // The tests run from the narrowest choice outwards: vehicle, then object, then system. A fleet
    // is looked at only when a vehicle is selected too, and a selection that no longer resolves
    // ends with false instead of falling through to the next kind.
    if (vehicle) {
        game::Vehicle const* const selected = state.findVehicle(*vehicle);
        if (selected == nullptr) return false;
        // A fleet id that finds no fleet in the state leaves this null, and the ship's own panels
        // are used instead.
        game::Fleet const* const shownFleet = fleet ? state.fleet(*fleet) : nullptr;
        if (shownFleet != nullptr) {
            addGroup(ui, selection, mods::ReportKind::Fleet, shownFleet->owner.value, {"fleet", fleet->value});
            selection.title = shownFleet->name;
        } else {
            addGroup(ui, selection, mods::ReportKind::Ship, selected->owner.value, {"vehicle", selected->id.value});
            selection.title = selected->name;
        }
    } else if (object) {
        game::Object const* const shown = state.findObject(*object);
        if (shown == nullptr || !isPlanetLike(*shown)) return false;
        // Asked through what the viewer knows, not straight from the state: a planet whose colony
        // he does not know of counts as unowned and gets no colony group.
        game::Colony const* const colony = rules.knownColony(state, viewer, *object);
        std::int32_t const owner = colony != nullptr ? colony->owner.value : -1;
        addGroup(ui, selection, mods::ReportKind::Planet, owner, {"object", object->value});
        // The colony is named by the id of the object it stands on, the same number as in the
        // planet's subject; only the kind tells the two apart.
        if (colony != nullptr) addGroup(ui, selection, mods::ReportKind::Colony, owner, {"colony", object->value});
        selection.title = objectName(state, object->value, viewer);
    } else if (!(listSector && listShown) && shownSystem.isSome() && !reportBlank) {
        // The system's panels need a shown system that the viewer has explored, and give way to
        // the sector list and to a blank report.
        game::Empire const* const empire = state.findEmpire(viewer);
        game::System const* const system = state.findSystem(shownSystem);
        if (empire == nullptr || system == nullptr || !empire->knowledge.hasExplored(shownSystem)) return false;
        addGroup(ui, selection, mods::ReportKind::System, -1, {"system", shownSystem.value});
        selection.title = system->name + " System";
    } else {
        return false;
    }
    bool const applies = std::any_of(selection.groups.begin(), selection.groups.end(),
                                     [](PanelGroup const& group) { return !group.panels.empty(); });
    // Both early answers leave here before anything is drawn: false when every group is empty,
    // true when the caller only asked.
    if (!applies || !draw) return applies;

    Painter const painter = ui.painter();
    bool const font = ui.fonts != nullptr && ui.fonts->body != nullptr;
    if (font) pushClassicFont(painter, ui.fonts->body, 17);
    ImGui::TextUnformatted(selection.title.data(), selection.title.data() + selection.title.size());
    script::recordLastItem(selection.title);
    if (font) ImGui::PopFont();
    ModButtonClick click;
    ModSubject clickedIn;
    for (std::size_t i = 0; i < selection.groups.size(); ++i) {
        PanelGroup const& group = selection.groups[i];
        // The planet and colony groups can hold widgets with equal labels; the group's index keeps
        // their ImGui ids apart.
        ImGui::PushID(static_cast<int>(i));
        ModButtonClick const pressed = drawModPanels(ui, group.panels, group.subject);
        ImGui::PopID();
        // The click is only noted here and acted on after the loop, so that all groups are drawn
        // in full on the frame of the click.
        if (pressed.clicked) {
            click = pressed;
            clickedIn = group.subject;
        }
    }
    if (modValuesPending()) ImGui::TextColored(kWaitingGrey, "Working out the mods' values...");
    // From here on the result is true whatever becomes of the click, since the panels have been
    // drawn.
    if (!click.clicked || busyWithModOrder()) return true;

    mods::OrderDecl const* const order = declaredOrder(rules, click.modId, click.order);
    if (order != nullptr) {
        // The order goes to the subject of the group whose button was clicked, which matters for a
        // planet and its colony. A declaration alone is not enough: the order must also be among
        // those the rules offer this viewer for that target.
        if (std::optional<ModOrderTarget> const target = modOrderTarget(state, viewer, order->appliesTo, clickedIn)) {
            std::vector<ModOrderChoice> offered;
            for (sdk::ModOrderEntry& entry : sdk::modOrdersFor(rules, state, viewer, target->thing())) {
                // The label is made first because the next line moves the entry's mod id and
                // declaration away.
                std::string label = modOrderLabel(rules, entry.modId, entry.decl);
                offered.push_back({std::move(entry.modId), std::move(entry.decl), *target, std::move(label)});
            }
            // The result points into offered, so it is used before that vector goes out of scope.
            if (ModOrderChoice const* const found = findModOrderChoice(offered, click.modId, click.order)) {
                playKitSound("ordbtn");
                startModOrder(ui, *found);
                return true;
            }
        }
    }
    // Reached when the order is no longer declared, has no target here or is not offered for it.
    // Without a declaration there is no label to build, so the message shows the bare order name.
    std::string const label = order != nullptr ? modOrderLabel(rules, click.modId, *order) : click.order;
    showOrderMessage(ui, core::format("{}: not an order you can give here", label));
    return true;
}

// Draws the button and reports a press; it does not flip modShown itself, so the caller has to act
// on a true result. The position is in layout units and the size is scaled to match.
bool MainWindow::drawModPanelsButton(UiContext& ui, float left, float top) {
    Painter const painter = ui.painter();
    float const s = ui.uiScale();
    ImVec2 const size(33 * s, 21 * s);
    ImGui::SetCursorScreenPos(painter.toScreen(left, top));
    ImGui::BeginChild("##modPageButton", size, 0,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                          ImGuiWindowFlags_NoBackground);
    // This item only takes the mouse; the look is painted by hand below. Its rectangle and hover
    // state must be read before another item is submitted.
    bool const pressed = ImGui::InvisibleButton("##modpage", size);
    ImVec2 const min = ImGui::GetItemRectMin();
    ImVec2 const max = ImGui::GetItemRectMax();
    script::recordItem("Mod panels", min, max);
    bool const hovered = ImGui::IsItemHovered();
    if (hovered) ImGui::SetTooltip("%s", modShown ? "Back to the report" : "The mods' panels about this");
    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    ImU32 const border = modShown ? kShownBorder : hovered ? kHoveredBorder : kBorder;
    drawList->AddRectFilled(min, max, modShown ? kShownFill : kHiddenFill);
    // The frame grows with the scale but stays at least a pixel thick: 2 at scale 2, still 1 at
    // scale 0.5.
    drawList->AddRect(min, max, border, 0, 0, std::max(1.0f, s));
    ImFont* const font = ui.fonts != nullptr && ui.fonts->body != nullptr ? ui.fonts->body : ImGui::GetFont();
    float const textSize = 10 * s;
    ImVec2 const extent = font->CalcTextSizeA(textSize, FLT_MAX, 0, "MOD");
    // Centred, then rounded to whole pixels to keep the small letters sharp: for a button from 100
    // to 133 and text 20 wide, 106.5 becomes 107.
    ImVec2 const at(std::round((min.x + max.x - extent.x) / 2), std::round((min.y + max.y - extent.y) / 2));
    drawList->AddText(font, textSize, at, modShown ? IM_COL32_WHITE : border, "MOD");
    ImGui::EndChild();
    if (!pressed) return false;
    playKitSound("button");
    // A press while busy still makes its sound but is reported as none.
    return !busyWithModOrder();
}

void MainWindow::runModKeyAction(UiContext& ui) {
    // Keys typed into a text field belong to that field and must not set off a mod's action.
    if (ui.session == nullptr || ImGui::GetIO().WantTextInput) return;
    for (ModKeyAction const& action : modKeyBindings()) {
        std::optional<ActionParts> const parts = splitActionId(action.id);
        // An id without its three parts is passed over, and the search goes on to the next
        // binding.
        if (!parts || !modKeyActionPressed(action.id)) continue;
        if (parts->kind == "page") {
            ScreenArgs args;
            // The page travels to the Empires screen as text: mod "abc" and page "log" give
            // "mod-page:abc:log".
            args.text = core::format("mod-page:{}:{}", parts->modId, parts->name);
            ui.openScreen(ScreenId::Empires, std::move(args));
        } else if (parts->kind == "order") {
            // Unlike a panel's button, a key has no subject of its own, so the order is sought
            // among the choices made for the current state of the window.
            std::vector<ModOrderChoice> const choices = modOrderChoices(ui);
            if (ModOrderChoice const* const found = findModOrderChoice(choices, parts->modId, parts->name)) {
                startModOrder(ui, *found);
            } else {
                showOrderMessage(ui, core::format("{}: select what it is given to first", action.label));
            }
        } else if (parts->kind == "panel") {
            // The panel's name is not used: any panel key switches between the report and all the
            // mods' panels.
            modShown = !modShown;
        }
        // One action a frame: the first pressed binding ends the search, even when its kind is
        // none of the three above.
        return;
    }
}

}  // namespace vastrel::client::classic
