/*
 * Draws the empire's colonies as totals, a small map and a paged table, with buttons that pick the
 * page or change colony types. draw loads the stored page once and rebuilds the rows when the
 * session's change counter moves; the summary, the map and the planet picker then share those
 * rows, the picker through order, a list of row indices. Setting a type runs through flags: the
 * button asks for the picker, confirmPick stores the target and asks for the type list, and
 * drawTypeList submits the command. The page is written back to the empire's options on the ways
 * out of drawWindow that end the screen.
 */
#include "client/classic/windows/colony/colonies_screen.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mod_ui/mod_columns.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/colony_windows.h"
#include "client/classic/windows/parts/colony_type_choice.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/commands/records/command.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr char const* kTitle = "Colonies###colonies";
// The content area reaches the button column, which starts 15 + 190 pixels
// short of the frame's right edge.
constexpr float kContentRight = 780 - 15 - kColumnWidth;
// Opening and beginning the popup must use the same string, as Dear ImGui derives the popup's id
// from it.
constexpr char const* kPickTitle = "Select Planet to Set###colonyplanet";

// The label is the button's text; item is the name under which the button is tagged through
// tagWindowItem.
struct PageButton {
    char const* label;
    char const* item;
};
// The position in this table is the page number, and that number is stored in the empire's options
// as colonies_tab. Reordering the entries would make stored values open a different page.
constexpr std::array<PageButton, kColonyPageCount> kPages{{{"General", "general"},
                                                           {"Value", "value"},
                                                           {"Production", "production"},
                                                           {"Facilities", "facilities"},
                                                           {"Cargo", "cargo"},
                                                           {"Construction", "construction"},
                                                           {"Status", "status"},
                                                           {"Races", "races"},
                                                           {"Orders", "orders"}}};

// In the order minerals, organics, radioactives, matching the names and amounts in
// drawResourceTotals.
constexpr std::array<ImU32, 3> kResourceColours{IM_COL32(0x46, 0x65, 0xcc, 255), IM_COL32(0x00, 0x80, 0x00, 255),
                                                 IM_COL32(0xff, 0x00, 0x00, 255)};

// Texts at classic points of the content area, floored to whole pixels.
struct ContentText {
    UiContext& ui;
    ImVec2 origin;
    float u;

    // Scales first and floors afterwards: with the origin at 100 and a scale of 1.25, x = 3 lands
    // on 103, not 103.75. Whole pixels keep the text sharp.
    [[nodiscard]] ImVec2 at(float x, float y) const {
        return ImVec2(std::floor(origin.x + x * u), std::floor(origin.y + y * u));
    }
    // The point is in classic units but the size is in screen pixels, so callers scale the size
    // themselves. A null font falls back to the current one.
    void left(ImFont* font, float size, ImVec2 point, ImU32 colour, std::string_view text) const {
        ImFont* const used = font != nullptr ? font : ImGui::GetFont();
        ImGui::GetWindowDrawList()->AddText(used, size, at(point.x, point.y), colour, text.data(),
                                            text.data() + text.size());
    }
    // Ends at the point; recorded for scripts as "{label}: {text}". Where
    // it starts, in screen points.
    float right(ImVec2 point, ImU32 colour, std::string_view text, std::string_view label) const {
        float const size = ImGui::GetFontSize();
        ImFont* const font = ui.fonts != nullptr && ui.fonts->body != nullptr ? ui.fonts->body : ImGui::GetFont();
        // The huge width limit keeps the text from being cut, so the extent is that of the whole
        // text on one line.
        ImVec2 const extent = font->CalcTextSizeA(size, 1e9F, 0, text.data(), text.data() + text.size());
        ImVec2 const end = at(point.x, point.y);
        // Measured back from the end point: an end at 274 and a width of 30.4 start the text at
        // 243. Flooring can leave it a fraction short of the end, but not past it.
        ImVec2 const start(std::floor(end.x - extent.x), end.y);
        ImGui::GetWindowDrawList()->AddText(font, size, start, colour, text.data(), text.data() + text.size());
        script::recordItem(core::format("{}: {}", label, text), start, ImVec2(end.x, end.y + extent.y));
        return start.x;
    }
    void icon(Picture const& picture, ImVec2 min, ImVec2 max) const {
        addPicture(ImGui::GetWindowDrawList(), picture, at(min.x, min.y), at(max.x, max.y), IM_COL32_WHITE);
    }
};

// The three amounts in their colours, each ending 15 pixels left of its x,
// with its icon after it.
void drawResourceTotals(ContentText const& text, float y, std::array<std::int64_t, 3> const& amounts,
                        std::string_view label) {
    constexpr std::array<float, 3> kX{68, 138, 208};
    constexpr std::array<char const*, 3> kNames{"Minerals", "Organics", "Radioactives"};
    for (std::size_t i = 0; i < 3; ++i) {
        float const x = kX[i];
        // For y = 168 and x = 68 the figure ends at (53, 136), and its icon fills the 16 by 16 box
        // from (54, 133) to (70, 149).
        text.right(ImVec2(x - 15, y - 32), kResourceColours[i], formatResourceAmount(amounts[i]),
                   core::format("{} {}", label, kNames[i]));
        if (text.ui.textures != nullptr) {
            text.icon(text.ui.textures->generalIcon16(static_cast<std::int32_t>(2 + i)), ImVec2(x - 14, y - 35),
                      ImVec2(x + 2, y - 19));
        }
    }
}

}  // namespace

// Shortens large amounts and rounds them up, so a shortened figure does not understate the amount.
// Up to 9,999, negative amounts included, the number is printed in full.
std::string formatResourceAmount(std::int64_t amount) {
    if (amount <= 9999) return core::format("{}", amount);
    // Adding 999 before the division rounds up: 10,000 gives "10kT" and 10,001 gives "11kT".
    if (amount <= 99'999'999) return core::format("{}kT", (amount + 999) / 1000);
    // (amount + 999,000) / 1,000,000 without passing the largest amount.
    std::int64_t const millions = amount / 1'000'000 + (amount % 1'000'000 >= 1000 ? 1 : 0);
    // A remainder below 1,000 is dropped and a larger one adds a whole million: 100,000,999 reads
    // "100mT" and 100,001,000 reads "101mT".
    return core::format("{}mT", millions);
}

ColoniesScreen::ColoniesScreen(ScreenArgs const& args) {
    // -1 means the window was opened for no planet in particular; openedFor then stays empty and
    // the map has no default ring.
    if (args.object != -1) openedFor = game::ObjectId{args.object};
}

void ColoniesScreen::setPage(std::uint8_t to) {
    if (to == page) return;
    page = to;
    // The table's id contains the page, so Dear ImGui keeps its state, such as scrolling, apart
    // for each page. Page 3 uses "##colonies3".
    listId = core::format("##colonies{}", page);
}

// Changes one field on a copy of the empire's options and hands the whole record back. modsPage is
// not stored, so the page chosen before the Mods table is what gets remembered.
void ColoniesScreen::storePage(UiContext& ui) const {
    if (ui.session == nullptr) return;
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    if (empire == nullptr) return;
    game::InterfaceOptions options = empire->interface_settings;
    options.colonies_tab = page;
    (void)ui.setInterfaceOptions(options);
}

bool ColoniesScreen::draw(UiContext& ui) {
    if (ui.session == nullptr) {
        // No game to list: the frame and Close alone.
        Dialog dialog(ui, kTitle, DialogSize::Tall, kColumnWidth);
        if (!dialog.visible) return true;
        ui.coverWindow();
        dialog.content(kContentRight);
        dialog.buttons();
        return !dialog.closeButton();
    }
    if (!pageLoaded) {
        if (game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire)) {
            // A stored page past the end becomes the last page, which keeps page a valid number
            // for the buttons and the table.
            setPage(std::min<std::uint8_t>(empire->interface_settings.colonies_tab, kColonyPageCount - 1));
        }
        pageLoaded = true;
    }
    // The rows are a snapshot. A command given later in this pass may leave them behind the state
    // until the next one, which is why code that acts on a row looks its colony up again.
    if (ui.session->changeCounter != rowsRevision) {
        rows = buildColonyRows(ui);
        rowsRevision = ui.session->changeCounter;
    }
    return drawWindow(ui);
}

bool ColoniesScreen::drawWindow(UiContext& ui) {
    Dialog dialog(ui, kTitle, DialogSize::Tall, kColumnWidth);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    dialog.content(kContentRight);
    drawSummary(ui);
    // The map reads hovered and clears it. A planet noted after this point in the pass is
    // therefore ringed in the next one.
    drawMap(ui);
    status.drawAt(ui, ImVec2(3, 183), 280);

    float const u = ui.uiScale();
    ImVec2 const origin = ImGui::GetWindowPos();
    ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + 197 * u));
    bool const hasModColumns = !modColumns(ui, mods::ListKind::Colonies).empty();
    // Done before the table is chosen: if the mod columns disappear while their page is showing,
    // the window returns to the ordinary table and is not left on a page without a button.
    if (!hasModColumns) modsPage = false;
    if (modsPage) {
        drawModTable(ui);
    } else {
        drawList(ui);
    }

    dialog.buttons();
    drawButtons(ui, dialog, hasModColumns);
    if (dialog.closeButton()) {
        storePage(ui);
        return false;
    }
    report.draw(ui);
    scrapTypes.draw(ui, status);
    // The order of these calls lets one pass carry a choice onward: confirmPick, run from the
    // picker, may open the notice or ask for the type list, and both are drawn right after it.
    drawPlanetPick(ui);
    notice.draw(ui);
    drawTypeList(ui);

    // A clicked colony closes the window and leaves its id in the context as a selection request.
    if (clicked) {
        storePage(ui);
        ui.selectObjectRequest = *clicked;
        return false;
    }
    // The dialog can also be ended by other means than the Close button; the page is stored on
    // that way out too.
    if (dialog.keepOpen) return true;
    storePage(ui);
    return false;
}

void ColoniesScreen::drawSummary(UiContext& ui) {
    game::GameState const& state = ui.session->state;
    std::vector<game::SystemId> systems;
    std::int64_t blockaded = 0;
    std::int64_t population = 0;
    // Entries 0 to 2 are minerals, organics and radioactives, 3 is research and 4 is intelligence.
    std::array<std::int64_t, 5> outputs{};
    for (ColonyRow const& row : rows) {
        if (game::Object const* const planet = state.findObject(row.object)) systems.push_back(planet->system);
        if (row.blockaded) ++blockaded;
        population += row.summary.population;
        for (std::size_t i = 0; i < outputs.size(); ++i) outputs[i] += row.summary.outputs[i];
    }
    // Several colonies can share a system, and unique drops just neighbouring duplicates, so the
    // ids must be sorted first: 3, 1, 3 becomes 1, 3 and counts as two systems.
    std::sort(systems.begin(), systems.end(), [](game::SystemId a, game::SystemId b) { return a.value < b.value; });
    systems.erase(std::unique(systems.begin(), systems.end()), systems.end());

    ContentText const text{ui, ImGui::GetWindowPos(), ui.uiScale()};
    ImFont* const medium = ui.fonts != nullptr ? ui.fonts->medium : nullptr;
    auto line = [&](float y, char const* label) { text.left(medium, 13 * text.u, ImVec2(3, y), kLabelColor, label); };
    // The figure is what the line is for: it stays whole, and the label
    // shrinks or is shortened to end a space before it.
    auto value = [&](float y, float x, char const* label, std::string const& shown) {
        // The figure has to be drawn first, because its starting point sets the label's width.
        // With the figure at 240, a space of 4 and the label at 3, the label gets 233.
        float const figureStart = text.right(ImVec2(x, y), IM_COL32_WHITE, shown, label);
        ImVec2 const labelAt = text.at(3, y);
        float const space = ImGui::CalcTextSize(" ").x;
        (void)drawFittedText(ui.painter(), ImGui::GetWindowDrawList(), medium, 13, labelAt,
                             figureStart - space - labelAt.x, kLabelColor, label, 0, 0, false);
    };
    value(8, 274, "System with Colonies", core::format("{}", systems.size()));
    value(24, 274, "Number of Colonies", core::format("{}", rows.size()));
    value(40, 274, "Number of Blockaded Colonies", core::format("{}", blockaded));
    value(56, 274, "Total Population", core::format("{}M", population));
    // These two figures end at 256 instead of 274 to make room for the 16-wide icons placed from
    // 258 to 274.
    value(72, 256, "Research Points Produced", core::format("{}", outputs[3]));
    value(88, 256, "Intelligence Points Produced", core::format("{}", outputs[4]));
    if (ui.textures != nullptr) {
        text.icon(ui.textures->generalIcon16(0), ImVec2(258, 70), ImVec2(274, 86));
        text.icon(ui.textures->generalIcon16(1), ImVec2(258, 86), ImVec2(274, 102));
    }
    line(120, "Total Resources Produced");
    // drawResourceTotals puts its text 32 above the y it is given, so 168 lands at 136, between
    // the labels at 120 and 152.
    drawResourceTotals(text, 168, {outputs[0], outputs[1], outputs[2]}, "Total Resources Produced");
    line(152, "Maximum Resource Storage");
    game::Resources const storage = ui.session->rules->storageCapacity(state, ui.session->empire);
    drawResourceTotals(text, 200, {storage.minerals, storage.organics, storage.radioactives}, "Maximum Resource Storage");
}

void ColoniesScreen::drawMap(UiContext& ui) {
    game::GameState const& state = ui.session->state;
    // One byte for each system, indexed by the system's id; a nonzero byte marks a system that
    // holds a colony.
    std::vector<std::uint8_t> marked(state.galaxy.systems.size(), 0);
    auto systemOf = [&](game::ObjectId planet) -> std::optional<std::uint32_t> {
        game::Object const* const object = state.findObject(planet);
        // The sign is tested before the cast, as a negative id would turn into a huge unsigned
        // index.
        if (object == nullptr || object->system.value < 0) return std::nullopt;
        return static_cast<std::uint32_t>(object->system.value);
    };
    for (ColonyRow const& row : rows) {
        std::optional<std::uint32_t> const system = systemOf(row.object);
        if (system && *system < marked.size()) marked[*system] = 1;
    }
    std::optional<std::uint32_t> ringed;
    // A hovered planet takes precedence over the one the window was opened for. The latter is
    // ringed just while it still has a colony.
    if (hovered) {
        ringed = systemOf(*hovered);
    } else if (openedFor && state.findColony(*openedFor) != nullptr) {
        ringed = systemOf(*openedFor);
    }
    hovered.reset();
    float const u = ui.uiScale();
    ImVec2 const origin = ImGui::GetWindowPos();
    // The map covers 290 to 552 across and 3 to 193 down, which ends just above the table at 197.
    ImGui::SetCursorScreenPos(ImVec2(origin.x + 290 * u, origin.y + 3 * u));
    (void)ui.galaxyMiniMap("##map", ImVec2(262, 190), marked, ringed);
}

void ColoniesScreen::drawButtons(UiContext& ui, Dialog& dialog, bool hasModColumns) {
    for (std::size_t p = 0; p < kPages.size(); ++p) {
        // The button is drawn with the page as it stood before the press, while the tag after it
        // tests again and so already reflects a page chosen in this pass.
        bool const shown = !modsPage && page == p;
        bool const pressed = dialog.toggleButton(kPages[p].label, shown);
        if (pressed) {
            setPage(static_cast<std::uint8_t>(p));
            modsPage = false;
        }
        ui.tagWindowItem(kPages[p].item, !modsPage && page == p);
    }
    if (hasModColumns) {
        if (dialog.toggleButton("Mods", modsPage)) modsPage = true;
    } else {
        // Takes the place of the Mods button, so the buttons below keep their position whether or
        // not mods add columns.
        dialog.emptySlot();
    }
    dialog.emptySlot();
    if (dialog.button("Scrap Facil Types")) scrapTypes.open({});
    if (dialog.button("Set Colony Type", !rows.empty())) {
        pickRequested = true;
        // An index into order and not into rows, so the picker starts at the first planet as the
        // list is currently sorted.
        pickChoice = 0;
    }
}

void ColoniesScreen::drawPlanetPick(UiContext& ui) {
    // Dear ImGui mixes the current id stack into a popup's id, so the popup is opened here, at the
    // level where it is begun. The button, drawn elsewhere in the window, just sets the flag.
    if (pickRequested) {
        ImGui::OpenPopup(kPickTitle);
        pickRequested = false;
    }
    if (!ui.beginCentredPopup(kPickTitle, ImVec2(340, 370))) return;
    ui.coverWindow();
    float const u = ui.uiScale();
    ImGuiStyle const& style = ImGui::GetStyle();
    // Leaves room under the list for one row of buttons 26 units high and for two item spacings.
    float const height = ImGui::GetContentRegionAvail().y - 2 * style.ItemSpacing.y - 26 * u;
    Painter const painter = ui.painter();
    beginRows(painter, "##planets", ImVec2(0, height), 16);
    bool confirmed = false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::uint32_t const index = order[i];
        // order can hold indices from a longer set of rows; those are skipped instead of read out
        // of bounds.
        if (index >= rows.size()) continue;
        // Planets may carry the same name, and the name is the row's label, so the position is
        // what keeps the ids distinct.
        ImGui::PushID(static_cast<int>(i));
        auto const entry = static_cast<std::int32_t>(i);
        if (ImGui::Selectable(rows[index].summary.name.c_str(), entry == pickChoice,
                              ImGuiSelectableFlags_AllowDoubleClick)) {
            pickChoice = entry;
            // With double clicks allowed the row reports both clicks: the first selects the planet
            // and the second confirms it as OK would.
            if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) confirmed = true;
        }
        ImGui::PopID();
    }
    endRows(painter);
    float const width = (ImGui::GetContentRegionAvail().x - style.ItemSpacing.x) / 2;
    if (ImGui::Button("OK", ImVec2(width, 26 * u))) confirmed = true;
    ImGui::SameLine();
    bool const cancelled = ImGui::Button("Cancel", ImVec2(width, 26 * u)) ||
                           (ImGui::IsKeyPressed(ImGuiKey_Escape, false) && !ImGui::GetIO().WantTextInput);
    // Must run before EndPopup, because closing the current popup acts on the one being built.
    if (confirmed) confirmPick(ui);
    if (cancelled) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

void ColoniesScreen::confirmPick(UiContext& ui) {
    // An invalid choice returns before the popup is closed, so the player can pick again. The
    // checks after the close end the picker whatever they decide.
    if (pickChoice < 0 || static_cast<std::size_t>(pickChoice) >= order.size()) return;
    std::uint32_t const index = order[static_cast<std::size_t>(pickChoice)];
    if (index >= rows.size()) return;
    ImGui::CloseCurrentPopup();
    game::Colony const* const colony = ui.session->state.findColony(rows[index].object);
    // Rows older than the state: the slot no longer holds this empire's colony.
    if (colony == nullptr || colony->owner != ui.session->empire) return;
    if (colony->homeworld != 0) {
        notice.open("A homeworld's colony type cannot be changed.", "Cannot Set Colony Type");
        return;
    }
    // The object's id is kept rather than the row's index, since the rows may be rebuilt or sorted
    // anew while the type list is open.
    typeTarget = rows[index].object;
    typeListRequested = true;
}

void ColoniesScreen::drawTypeList(UiContext& ui) {
    game::GameState const& state = ui.session->state;
    if (typeListRequested) {
        TypeListConfig config;
        config.title = "Select Colony Type";
        config.newTypePrompt = "Colony Type Name";
        config.maxTypes = kMostColonyTypes;
        if (typeTarget) {
            game::Object const* const planet = state.findObject(*typeTarget);
            config.label = core::format("Colony type for {}:", planet != nullptr ? planet->name : std::string("?"));
        }
        typeList.open(std::move(config), std::nullopt);
        // Cleared at once so the list is opened a single time; later passes just draw it.
        typeListRequested = false;
    }
    game::Empire const* const empire = state.findEmpire(ui.session->empire);
    if (empire == nullptr) return;
    // A copy, so the entries stay valid for the rest of the pass even when a command replaces the
    // empire's own list.
    std::vector<std::string> const types(empire->colony_types.begin(), empire->colony_types.end());
    TypeListResult const result = typeList.drawPopup(ui, types);
    if (result.added) {
        std::vector<std::string> list = types;
        // The command carries the complete list, not the change: with A and B present, adding C
        // sends A, B and C.
        list.push_back(*result.added);
        (void)status.submit(ui, game::cmd::SetColonyTypes{std::move(list)});
    }
    if (result.deleted) (void)status.submit(ui, game::cmd::SetColonyTypes{colonyTypesWithout(types, *result.deleted)});
    if (result.chosen && typeTarget) {
        game::ObjectId const target = *typeTarget;
        // Cleared before the command is given, so a refused type does not leave a target behind
        // for the next choice.
        typeTarget.reset();
        if (status.submit(ui, game::cmd::SetColonyType{target, *result.chosen})) {
            // Looked up again after the command, so that the name is read from the state as it now
            // stands.
            game::Object const* const planet = ui.session->state.findObject(target);
            status.text = core::format("{} set to {}", planet != nullptr ? planet->name : std::string("?"), *result.chosen);
            status.error = false;
        }
    } else if (result.chosen || result.cancelled) {
        // Reached on a cancel, or on a choice made without a target; forgetting the target keeps a
        // later choice from applying to a planet picked earlier.
        typeTarget.reset();
    }
}

std::unique_ptr<Screen> makeColoniesScreen(ScreenId /*id*/, ScreenArgs args) {
    return std::make_unique<ColoniesScreen>(args);
}

}  // namespace vastrel::client::classic
