// The six pages of the Empire Setup dialog and the culture comparison. Each
// page edits the dialog's `edit` as soon as a widget reports a change; the
// prices, limits and trait rules are the race design rules' own.
#include "client/classic/front/empire_setup_dialog.h"
#include "client/classic/front/front_screen.h"
#include "client/classic/front/menu_window.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/classic/new_game/race_environment.h"
#include "client/classic/new_game/race_points.h"
#include "client/classic/new_game/race_traits.h"
#include "client/classic/new_game/setup_checks.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "datafile/names.h"
#include "game/galaxy/races.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <span>

namespace vastrel::client::classic {
namespace {

// The colours are plain red, green and blue, and menuColour turns them into what Dear ImGui draws
// with.
constexpr std::uint32_t kLabel = 0x7D9FFF;
constexpr std::uint32_t kValue = 0xFFFFFF;
constexpr std::uint32_t kNote = 0xA0A0A0;
constexpr std::uint32_t kDimmed = 0x606060;
constexpr std::uint32_t kOverBudget = 0xFF6050;
constexpr std::uint32_t kListFrame = 0x647EC7;
constexpr std::uint32_t kDisabledBox = 0x2D2D2D;
// In menu units. environmentListPlaces and the Preset Build list write the same 18 out as a
// number.
constexpr float kRowStep = 18;
// From a label at 231 to the list or arrow beside it at 406, less a gap.
constexpr float kLabelRoom = 169;

// Indexed by the characteristic's number, so the order must follow game::Characteristic.
constexpr std::array<std::string_view, game::kCharacteristicCount> kEffectNames{
    "Ground Combat", "Research",      "Intelligence",       "Tolerance",       "Reproduction",
    "Happiness",     "Ship Attack",   "Ship Defense",       "Trade",           "Mineral Prod.",
    "Organics Prod.", "Radioactives Prod.", "Space Yard Rate", "Repair Rate", "Maintenance Reduction"};

// The pointer to member lets one table drive the headings, the cells and the legend of the
// comparison.
struct CultureModifier {
    char const* heading;
    char const* name;
    std::int32_t game::Culture::*value;
};
// The order is that of the columns. The legend breaks it after the fourth and the eighth entry, so
// a change in the number of entries also touches the placing there.
constexpr std::array<CultureModifier, 10> kModifiers{{
    {"Prod.", "Resource Production", &game::Culture::production},
    {"Res.", "Research", &game::Culture::research},
    {"Intel.", "Intelligence", &game::Culture::intelligence},
    {"Trade", "Trade", &game::Culture::trade},
    {"SC", "Space Combat", &game::Culture::spaceCombat},
    {"GC", "Ground Combat", &game::Culture::groundCombat},
    {"Happy", "Population Happiness", &game::Culture::happiness},
    {"Maint.", "Maintenance", &game::Culture::maintenance},
    {"SY", "Space Yard Rate", &game::Culture::spaceYardRate},
    {"Repair", "Component Repair", &game::Culture::repair},
}};

// Points for one menu unit: at a scale of 1.5 with 2 pixels to a point it is 0.75, and 550 units
// become 412.5 points.
float uiScale(MenuContext const& menu) { return menu.scale / menu.pixelsPerPoint; }

// The first row whose text names the value under the data set's rule; -1
// when none does.
int rowOf(std::span<std::string const> rows, std::string_view value) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (datafile::sameName(rows[i], value)) return static_cast<int>(i);
    }
    return -1;
}

// A text field with its pick button, under the id scope of its label.
void pickRow(EmpireSetupDialog& dialog, MenuWindow const& window, char const* label, float y, std::string& value,
             bool pickable, PickerKind kind) {
    window.text(ImVec2(231, y + 5), label, kLabel);
    // The rows use the same two widget ids, "##edit" and "##pick", and would clash in Dear ImGui
    // without a scope of their own.
    ImGui::PushID(label);
    window.textBox("##edit", ImVec2(406, y), ImVec2(561, y + 19), value);
    // This just opens the list. The pick is written later by applyPick, which goes by the kind and
    // not by `value`, so a caller must pass the two for the same field.
    if (window.downArrow("##pick", ImVec2(566, y), pickable)) dialog.openPicker(kind);
    ImGui::PopID();
}

// Drawing inside one row of a scrolled region, in window points from the
// row's top-left corner; positions given in menu units.
struct RowPen {
    // Holds a reference to the window, and an origin that must be taken before the row's widget
    // moves the cursor on.
    MenuWindow const& window;
    ImVec2 origin;
    float s;

    [[nodiscard]] ImVec2 at(float x, float y) const { return ImVec2(origin.x + x * s, origin.y + y * s); }
    void text(float x, float y, std::string_view line, std::uint32_t rgb, float wrap = 0) const {
        // The end pointer is passed because a string_view need not end in a zero byte. A wrap of 0
        // stays 0 and means no wrapping.
        ImGui::GetWindowDrawList()->AddText(window.font(FontKind::Body), window.fontSize(FontKind::Body), at(x, y),
                                            menuColour(rgb), line.data(), line.data() + line.size(), wrap * s);
    }
    // Measures with the font, size and wrap width that text() draws with, so the height fits what
    // is drawn later. Dividing by s turns points back into menu units.
    [[nodiscard]] float wrappedHeight(std::string_view line, float wrap) const {
        if (line.empty()) return 0;
        return window.font(FontKind::Body)
                   ->CalcTextSizeA(window.fontSize(FontKind::Body), FLT_MAX, wrap * s, line.data(),
                                   line.data() + line.size())
                   .y /
               s;
    }
};

// One row of a described list (cultures, traits, happiness types): its
// height, and whether the row's selectable was clicked. The row's UI item
// is recorded under its name.
struct DescribedRow {
    float height = 0;
    bool clicked = false;
    bool hovered = false;
};

// Draws the click area and the description but not the name: the callers write that afterwards,
// beside their own mark. They lay a pen at the cursor before this call, because the selectable
// moves the cursor to the next row.
DescribedRow describedRow(MenuWindow const& window, char const* id, std::string_view name,
                          std::string_view description, float regionWidth) {
    float const s = uiScale(window.context);
    RowPen const pen{window, ImGui::GetCursorScreenPos(), s};
    // The description starts 33 units in and keeps 3 free at the right, so a region 550 wide wraps
    // it at 514.
    float const wrap = regionWidth - 36;
    DescribedRow row;
    // A name line of 18 and 4 units of air, plus the wrapped text: a description 26 units high
    // makes a row of 48.
    row.height = 4 + kRowStep + pen.wrappedHeight(description, wrap);
    // Passed as not selected, since the callers show the chosen row by their own fill or mark.
    row.clicked = ImGui::Selectable(id, false, 0, ImVec2(regionWidth * s, row.height * s));
    // This and the recording below refer to the last item, so no other widget may come between
    // them and the selectable.
    row.hovered = ImGui::IsItemHovered();
    script::recordLastItem(name);
    if (!description.empty()) pen.text(33, 18, description, kNote, wrap);
    return row;
}

}  // namespace

std::string_view characteristicEffectName(std::int32_t characteristic) noexcept {
    // A number outside the table gives an empty name instead of a read past its end.
    if (characteristic < 0 || static_cast<std::size_t>(characteristic) >= kEffectNames.size()) return {};
    return kEffectNames[static_cast<std::size_t>(characteristic)];
}

void EmpireSetupDialog::drawPointsLine(MenuWindow const& window, float y) const {
    std::int32_t const left = pointsLeft(*rules, edit.race, racialPoints);
    std::string const value = core::format("{}/{}", left, racialPoints);
    // The label moves left of a value too wide for the room between them.
    char const* const label = "Racial Points Available:";
    // With a label 150 wide, a value 40 wide would allow 587, so the label stays at 571. A value
    // 80 wide moves it to 547.
    float const labelX = std::min(571.0f, 783 - window.textWidth(value) - 6 - window.textWidth(label));
    window.text(ImVec2(labelX, y), label, kLabel);
    window.textRight(ImVec2(783, y), value, left < 0 ? kOverBudget : kValue);
}

void EmpireSetupDialog::drawGeneralPage(MenuWindow const& window) {
    // A reference, so the widgets below write straight into the dialog's edit.
    game::EmpireSetup& setup = edit.setup;
    pickRow(*this, window, "Empire Name", 16, setup.name, !rules->empireNames.empty(), PickerKind::EmpireName);
    pickRow(*this, window, "Empire Type", 40, setup.empireType, !rules->empireTypes.empty(), PickerKind::EmpireType);
    pickRow(*this, window, "Emperor Title", 64, setup.leaderTitle, !rules->emperorTitles.empty(),
            PickerKind::EmperorTitle);
    pickRow(*this, window, "Emperor Name", 88, setup.leaderName, !rules->emperorNames.empty(),
            PickerKind::EmperorName);

    window.text(ImVec2(231, 117), "Password", kLabel);
    // Masked, so neither the screen nor the input-script recorder sees it.
    window.textBox("##password", ImVec2(406, 112), ImVec2(585, 131), typedPassword, ImGuiInputTextFlags_Password);
    // Has to follow the password box directly, as it asks for the id of the last item.
    // forgetPassword hands this id on when the text is wiped.
    passwordFieldId = ImGui::GetItemID();
    // Tells that the setup already holds a password check. The note goes as soon as something is
    // typed, because accepting would then replace that check.
    if (!setup.password.empty() && typedPassword.empty()) {
        window.text(ImVec2(590, 117), "(set)", kNote, FontKind::Small);
    }
    window.text(ImVec2(231, 141), "Email", kLabel);
    window.textBox("##email", ImVec2(406, 136), ImVec2(585, 155), setup.email);

    drawStyleRow(window);

    window.text(ImVec2(231, 317), "Design Name File", kLabel);
    window.text(ImVec2(406, 317), edit.race.design_name_file.empty() ? "(none)" : edit.race.design_name_file, kValue);
    if (window.downArrow("##designnames", ImVec2(566, 312), !designNameFiles.empty())) {
        openPicker(PickerKind::DesignNameFile);
    }
    window.text(ImVec2(231, 341), "Minister Style", kLabel);
    window.text(ImVec2(406, 341), setup.ministerStyle.empty() ? "(the race's own)" : setup.ministerStyle,
                setup.useRaceMinisterStyle ? kDimmed : kValue);
    // The arrow is off while the race's own style is in use, and also when no styles are
    // installed.
    if (window.downArrow("##ministerstyle", ImVec2(566, 336),
                         !setup.useRaceMinisterStyle && !ministerStyles.empty())) {
        openPicker(PickerKind::MinisterStyle);
    }

    window.text(ImVec2(231, 365), "Computer Controlled", kLabel);
    // A kind other than computer shows as an empty box, and the kind is written only when the box
    // reports a change.
    bool computer = setup.kind == game::kEmpireComputer;
    if (window.checkBox("##computer", ImVec2(408, 362), computer ? "Controlled by Computer" : "Controlled by Player",
                        computer)) {
        setup.kind = computer ? game::kEmpireComputer : game::kEmpireHuman;
    }
    // The rows have fixed places, so when this one is hidden its space stays blank and the rows
    // below do not move up.
    if (showsComputerPlayerRow()) {
        window.text(ImVec2(231, 413), "Computer Player", kLabel);
        std::optional<game::ComputerPlayer> const chosen = chosenComputerPlayer(setup);
        std::string const label = chosen ? computerPlayerLabel(*rules, *chosen) : std::string("The game's choice");
        ImGui::PushFont(window.font(FontKind::Body), window.fontSize(FontKind::Body));
        // The text is measured in the current font, so the body font is pushed around the call.
        // The room of 155 is that from 406 to 561, where the arrow's gap begins.
        std::string const fitted = fitString(label, 155 * uiScale(window.context)).first;
        ImGui::PopFont();
        window.text(ImVec2(406, 413), fitted, kValue);
        // The item carries the full label, even where the screen shows a shortened one.
        script::recordItem("Computer player: " + label, window.toScreen(ImVec2(406, 408)),
                           window.toScreen(ImVec2(561, 427)));
        if (window.downArrow("##computerplayer", ImVec2(566, 408), true)) playerQuestion = {true, true};
    }

    window.fittedText(ImVec2(231, 389), "Use Race Minister Style", 408 - 231 - 6, kLabel);
    // The style is cleared when the box is ticked. Unticking leaves it empty, and the row above
    // then reads "(the race's own)" until a style is picked.
    if (window.checkBox("##racestyle", ImVec2(408, 386),
                        setup.useRaceMinisterStyle ? "Using Race Style" : "Using Selected Style",
                        setup.useRaceMinisterStyle) &&
        setup.useRaceMinisterStyle) {
        setup.ministerStyle.clear();
    }
    window.text(ImVec2(231, 437), "Experience Points", kLabel);
    window.text(ImVec2(405, 437), core::format("{}", setup.experience), kValue);
    window.text(ImVec2(231, 461), "Race Age", kLabel);
    window.text(ImVec2(405, 461), game::raceAgeName(setup.experience), kValue);

    drawGeneralRightColumn(window);
}

void EmpireSetupDialog::drawStyleRow(MenuWindow const& window) {
    // Labels wrap in the room left of their lists and arrows: in some
    // fonts they are wider than it.
    window.wrappedText(ImVec2(231, 165), "Race Portrait \\ Ship Style", kLabelRoom, kLabel);
    // The arrow is enabled only above position 0, so the subtraction below does not wrap around.
    if (window.leftRightArrow("##prevstyle", ImVec2(406, 160), ImVec2(422, 288), true, styleIndex > 0)) {
        selectStyle(styleIndex - 1);
    }
    TextureCache* const textures = window.context.textures;
    // A reference to the edit's style. After the left arrow the pictures already follow in this
    // frame. After the right arrow, drawn later, the name below is new at once and the pictures
    // catch up in the next frame.
    std::string const& style = edit.race.style;
    window.picture(textures != nullptr ? textures->racePortrait(style) : Picture{}, ImVec2(422, 160),
                   ImVec2(550, 288), true);
    Picture ship;
    if (textures != nullptr) {
        // The first ship hull that has a portrait in this style stands for the whole style. Hulls
        // without one are passed over, and if none has one the frame stays empty.
        for (game::Hull const& hull : rules->vehicleSizes) {
            if (hull.vehicleType != game::VehicleType::Ship) continue;
            ship = textures->hullPortrait(style, hull);
            if (!ship.empty()) break;
        }
    }
    window.picture(ship, ImVec2(550, 160), ImVec2(678, 288), true);
    if (window.leftRightArrow("##nextstyle", ImVec2(678, 160), ImVec2(694, 288), false,
                              styleIndex + 1 < styles.size())) {
        selectStyle(styleIndex + 1);
    }
    std::string const shown = "[" + style + "]";
    // Centred on 550, where the two pictures meet.
    window.text(ImVec2(550 - window.textWidth(shown) / 2, 297), shown, kValue);
}

void EmpireSetupDialog::drawGeneralRightColumn(MenuWindow const& window) {
    if (game::RacePreset const* const preset = presetOfEmpire(*rules, edit.setup);
        preset != nullptr && !preset->tiers.empty()) {
        window.text(ImVec2(604, 21), "Preset Build", kLabel);
        std::vector<std::int32_t> const costs = tierCosts(*rules, *preset);
        std::vector<std::string> rows;
        int selected = -1;
        // The tier is not read from the setup but found by comparing: the first one whose race
        // equals the edited race is marked. A race changed by hand matches none, and then no build
        // is marked. Once a match is found, the test on `selected` spares building the remaining
        // races.
        for (std::size_t t = 0; t < preset->tiers.size(); ++t) {
            // Tiers count from 0 and are shown from 1. A tier beyond the end of the cost list is
            // shown with 0 points.
            rows.push_back(core::format("Build {} ({} pts)", t + 1, t < costs.size() ? costs[t] : 0));
            if (selected < 0 &&
                sameRace(game::raceFromPreset(*rules, *preset, static_cast<std::int64_t>(t)), edit.race)) {
                selected = static_cast<int>(t);
            }
        }
        int clicked = selected;
        // One unit of border and 18 for a row: three builds end at 87.
        float const bottom = 33 + 18 * static_cast<float>(rows.size());
        window.rowList("##builds", ImVec2(604, 32), ImVec2(783, bottom), clicked, rows);
        // Compares with the marked row, so a click on the build already in use does not rebuild
        // the edit.
        if (clicked != selected && clicked >= 0) applyTier(clicked);
    }
    window.text(ImVec2(604, 117), "Race Name", kLabel);
    window.textBox("##racename", ImVec2(604, 136), ImVec2(783, 155), edit.race.name);
}

void EmpireSetupDialog::drawEnvironmentPage(MenuWindow const& window) {
    // Worked out from the list lengths each frame, so a longer atmosphere list pushes the planet
    // list down.
    EnvironmentListPlaces const places = environmentListPlaces(atmospheres.size(), planetTypes.size());
    window.wrappedText(ImVec2(231, 21), "Atmosphere Breathed", kLabelRoom, kLabel);
    // A value that names no row gives -1: nothing is marked, and the edit keeps its text until a
    // row is clicked.
    int atmosphere = rowOf(atmospheres, edit.race.atmosphere);
    if (window.rowList("##atm", ImVec2(406, 16), ImVec2(585, places.atmosphereBottom), atmosphere, atmospheres) &&
        atmosphere >= 0) {
        edit.race.atmosphere = atmospheres[static_cast<std::size_t>(atmosphere)];
    }
    window.text(ImVec2(231, 145), "Home Planet Type", kLabel);
    int surface = rowOf(planetTypes, edit.race.native_surface);
    if (window.rowList("##surf", ImVec2(406, places.planetTop), ImVec2(585, places.planetBottom), surface,
                       planetTypes) &&
        surface >= 0) {
        edit.race.native_surface = planetTypes[static_cast<std::size_t>(surface)];
    }
    Picture planet;
    TextureCache* const textures = window.context.textures;
    // Looked up after both lists, so a click in either changes the picture in the same frame. A
    // pair without a number leaves the picture empty.
    std::optional<std::uint32_t> const number = homePlanetPicture(*rules, edit.race.native_surface, edit.race.atmosphere);
    if (textures != nullptr && number) planet = textures->planetPicture(static_cast<std::int32_t>(*number));
    window.picture(planet, ImVec2(620, 16), ImVec2(748, 144), true);
    window.wrappedText(ImVec2(604, 160),
                       "The homeworld has this atmosphere and planet type. Other planets with this atmosphere can be "
                       "colonized directly; the rest need domes, which the game settings may forbid.",
                       180, kNote);
}

void EmpireSetupDialog::drawCulturePage(MenuWindow const& window) {
    MenuContext const& menu = window.context;
    float const s = uiScale(menu);
    window.text(ImVec2(231, 21), "Culture", kLabel);
    window.outline(ImVec2(232, 36), ImVec2(783, 487), kListFrame);
    window.setCursor(ImVec2(233, 37));
    Painter const painter = menu.painter();
    // The region lies one unit inside the outline drawn above.
    beginRows(painter, "##cultures", ImVec2(550 * s, 450 * s), kRowStep, 0, false);
    // Asked for inside the rows, so it is the width that is really left there, and the
    // descriptions wrap to it.
    float const width = ImGui::GetContentRegionAvail().x / s;
    for (std::size_t i = 0; i < rules->cultures.size(); ++i) {
        game::Culture const& culture = rules->cultures[i];
        // An index outside the list marks no row, and checkEmpireEdit refuses such a race.
        bool const chosen = static_cast<std::size_t>(edit.race.culture) == i && edit.race.culture >= 0;
        // The rows share the id "##culture", so the index tells them apart.
        ImGui::PushID(static_cast<int>(i));
        RowPen const pen{window, ImGui::GetCursorScreenPos(), s};
        // Drawn before describedRow, so that the fill lies under the text. For the same reason
        // `chosen` dates from before the click, and the mark moves in the next frame.
        if (chosen) rowgridFill(menu, ImGui::GetWindowDrawList(), pen.at(0, 0), pen.at(width, kRowStep));
        DescribedRow const row = describedRow(window, "##culture", culture.name, culture.description, width);
        if (row.clicked) edit.race.culture = static_cast<std::int32_t>(i);
        menuIcon(window, pen.at(2, 2.5f), pen.at(15, 15.5f), chosen, true);
        pen.text(20, 1, culture.name, kValue);
        ImGui::PopID();
    }
    endRows(painter);

    if (window.button(ImVec2(234, 500), ImVec2(535, 525), "Compare Culture Modifiers", true)) {
        // Both flags go up: one keeps the comparison drawn from frame to frame, the other asks for
        // its popup to be opened once.
        cultureComparison = {true, true};
    }
    drawCultureComparison(menu);
}

void EmpireSetupDialog::drawCultureComparison(MenuContext const& menu) {
    if (!cultureComparison.open) return;
    if (cultureComparison.openPending) {
        // Opened once and not in every frame. It must use the same name, in the same id scope, as
        // BeginPopupModal below.
        ImGui::OpenPopup("Compare Culture Modifiers");
        cultureComparison.openPending = false;
    }
    float const s = uiScale(menu);
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    ImVec2 const size(780, 475);
    // Rounded down to whole units: on a layout of 800 by 600 the window stands at (10, 62), the
    // second number coming from 62.5.
    ImVec2 const origin(std::floor((layout.width - size.x) / 2), std::floor((layout.height - size.y) / 2));
    ImGui::SetNextWindowPos(ImVec2((origin.x * menu.scale + menu.originX) / menu.pixelsPerPoint,
                                   (origin.y * menu.scale + menu.originY) / menu.pixelsPerPoint),
                            ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(size.x * s, size.y * s), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    bool const shown = ImGui::BeginPopupModal(
        "Compare Culture Modifiers", nullptr,
        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
            ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoSavedSettings);
    // The three styles are needed just while the window begins. Taking them off here, before the
    // test, serves both ways out and keeps them from the widgets inside.
    ImGui::PopStyleVar(3);
    if (!shown) {
        // A popup closed by other means takes the flag with it, so that this function returns at
        // its first line from then on.
        cultureComparison.open = false;
        return;
    }
    ImDrawList* const list = ImGui::GetWindowDrawList();
    ImVec2 const top = ImGui::GetWindowPos();
    // Turns menu units counted from the popup's corner into points.
    auto const at = [&](float x, float y) { return ImVec2(top.x + x * s, top.y + y * s); };
    Painter const painter = menu.painter();
    // The frame is given in units of the whole classic screen, hence the origin, unlike the
    // drawing below that goes through `at`.
    painter.drawFrame(list, ClassicRect{origin.x, origin.y, origin.x + size.x, origin.y + size.y},
                      "Culture Modifiers Comparison", 0, false);
    // Without a font set, Dear ImGui's current font serves as body font, and the small font falls
    // back to the body font.
    ImFont* const body = menu.fonts != nullptr && menu.fonts->body != nullptr ? menu.fonts->body : ImGui::GetFont();
    // The columns are 42 pixels apart: headings, cells and the legend in
    // the small font, which fits them.
    ImFont* const small = menu.fonts != nullptr && menu.fonts->small != nullptr ? menu.fonts->small : body;
    float const smallSize = 10 * s;
    auto const write = [&](ImVec2 p, std::string_view line, std::uint32_t rgb) {
        list->AddText(small, smallSize, ImVec2(p.x, p.y + 2 * s), menuColour(rgb), line.data(),
                      line.data() + line.size());
    };
    outlineRect(menu.scale, menu.pixelsPerPoint, list, at(20, 60), at(571, 381), menuColour(kListFrame));
    write(at(24, 61), "Name", kLabel);
    for (std::size_t i = 0; i < kModifiers.size(); ++i) {
        // The first heading stands at 121 and the tenth at 499, within the outline that ends at
        // 571.
        write(at(121 + 42 * static_cast<float>(i), 61), kModifiers[i].heading, kLabel);
    }
    list->AddLine(at(21, 80), at(569, 80), menuColour(0x4F65A2), painter.lineThickness());

    ImGui::SetCursorScreenPos(at(21, 81));
    beginRows(painter, "##modifiers", ImVec2(548 * s, 298 * s), 20, 0, false);
    for (std::size_t c = 0; c < rules->cultures.size(); ++c) {
        game::Culture const& culture = rules->cultures[c];
        ImGui::PushID(static_cast<int>(c));
        ImVec2 const row = ImGui::GetCursorScreenPos();
        // An empty item that moves the cursor down by one row and gives the recording below
        // something to refer to. The rows of this table cannot be clicked.
        ImGui::Dummy(ImVec2(ImGui::GetContentRegionAvail().x, 20 * s));
        script::recordLastItem(culture.name);
        // Asked for again inside the rows, so the cells go to the window that is current there and
        // scroll and clip with it.
        ImDrawList* const rows = ImGui::GetWindowDrawList();
        bool const chosen = edit.race.culture >= 0 && static_cast<std::size_t>(edit.race.culture) == c;
        ImVec2 const nameAt(row.x + 3 * s, row.y + 2 * s);
        // Cuts a long name off at 98 units so that it does not run through the modifier columns.
        rows->PushClipRect(nameAt, ImVec2(nameAt.x + 98 * s, nameAt.y + 20 * s), true);
        rows->AddText(body, 13 * s, nameAt, chosen ? IM_COL32(255, 255, 166, 255) : menuColour(kValue),
                      culture.name.c_str());
        rows->PopClipRect();
        for (std::size_t i = 0; i < kModifiers.size(); ++i) {
            // A modifier of 0 gives an empty text and its cell stays blank.
            std::string const cell = cultureModifierText(culture.*kModifiers[i].value);
            if (cell.empty()) continue;
            // The rows begin at 21, so 100 + 42 i from there falls under the heading at 121 + 42
            // i.
            rows->AddText(small, smallSize, ImVec2(row.x + (100 + 42 * static_cast<float>(i)) * s, row.y + 4 * s),
                          menuColour(kValue), cell.c_str());
        }
        ImGui::PopID();
    }
    endRows(painter);

    for (std::size_t i = 0; i < kModifiers.size(); ++i) {
        float const x = i < 4 ? 20 : i < 8 ? 204 : 388;
        float const r = static_cast<float>(i < 4 ? i : i < 8 ? i - 4 : i - 8);
        write(at(x, 388 + 18 * r), kModifiers[i].heading, kLabel);
        write(at(x + 46, 388 + 18 * r), kModifiers[i].name, kValue);
    }
    for (int j = 0; j < 13; ++j) {
        // The thirteenth box begins at 407 and ends at 435, just above the Close button at 438.
        float const y = 35 + 31 * static_cast<float>(j);
        outlineRect(menu.scale, menu.pixelsPerPoint, list, at(585, y), at(765, y + 28), menuColour(kDisabledBox));
    }
    ImGui::SetCursorScreenPos(at(585, 438));
    bool const close = classicButton(painter, "Close", ImVec2(180, 28));
    if (close || ImGui::IsKeyPressed(ImGuiKey_Escape, false) || ImGui::IsKeyPressed(ImGuiKey_Enter, false) ||
        ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false)) {
        // The popup and the flag have to go together, for the flag alone decides whether the
        // comparison is drawn in the next frame.
        ImGui::CloseCurrentPopup();
        cultureComparison.open = false;
    }
    ImGui::EndPopup();
}

void EmpireSetupDialog::drawCharacteristicsPage(MenuWindow const& window) {
    window.text(ImVec2(235, 21), "Physical Characteristics", kLabel);
    drawPointsLine(window, 21);
    window.text(ImVec2(235, 321), "Vocational Aptitudes", kLabel);
    for (std::int32_t c = 0; c < static_cast<std::int32_t>(game::kCharacteristicCount); ++c) {
        // The first nine characteristics stand under the upper heading, from 45 to 285. Number 9
        // starts again at 345 under the lower heading, and number 14 ends the list at 495.
        float const y = c < 9 ? 45 + 30 * static_cast<float>(c) : 345 + 30 * static_cast<float>(c - 9);
        auto const which = static_cast<game::Characteristic>(c);
        std::int32_t& value = edit.race.characteristics[static_cast<std::size_t>(c)];
        ImGui::PushID(c);
        window.fittedText(ImVec2(255, y + 4), game::characteristicName(which), 406 - 255 - 6, kValue);
        game::CharacteristicRange const range = characteristicLimits(*rules, which);
        // The stepper edits a 64-bit number, so the value goes through a copy and is written back
        // only on a change.
        std::int64_t shown = value;
        if (window.valueStepper("##value", ImVec2(406, y), 71, shown, NumberRange{1, range.minimum, range.maximum},
                                core::format("{}%", value))) {
            value = static_cast<std::int32_t>(shown);
        }
        // Read after the stepper, so the level and the effect already follow a step taken in this
        // frame.
        window.text(ImVec2(556, y + 4), game::characteristicLevelName(value), kValue);
        window.textRight(ImVec2(788, y + 4), characteristicEffectText(value, characteristicEffectName(c)), kNote,
                         FontKind::Small);
        ImGui::PopID();
    }
    // The button is there only when the setup's preset is found. It takes the characteristics of
    // the setup's tier and leaves the traits and the rest of the race alone.
    if (game::RacePreset const* const preset = presetOfEmpire(*rules, edit.setup)) {
        if (window.button(ImVec2(500, 316), ImVec2(640, 335), "Preset Values", true)) {
            edit.race.characteristics = game::raceFromPreset(*rules, *preset, edit.setup.presetTier).characteristics;
        }
    }
    if (window.button(ImVec2(646, 316), ImVec2(782, 335), "All 100%", true)) {
        edit.race.characteristics.fill(100);
    }
}

void EmpireSetupDialog::drawTraitsPage(MenuWindow const& window) {
    MenuContext const& menu = window.context;
    float const s = uiScale(menu);
    window.text(ImVec2(231, 21), "Racial Traits", kLabel);
    drawPointsLine(window, 21);
    window.outline(ImVec2(232, 36), ImVec2(783, 517), kListFrame);
    window.text(ImVec2(236, 41), "Name", kLabel);
    window.text(ImVec2(686, 41), "Cost", kLabel);
    window.setCursor(ImVec2(233, 57));
    Painter const painter = menu.painter();
    beginRows(painter, "##traits", ImVec2(550 * s, 460 * s), kRowStep, 0, false);
    float const width = ImGui::GetContentRegionAvail().x / s;
    // Kept until the rows are finished, so the tooltip is set once and outside them. It is a copy
    // because the refusal itself ends with its row.
    std::optional<std::string> refusalShown;
    for (std::size_t i = 0; i < rules->racialTraits.size(); ++i) {
        game::RacialTrait const& trait = rules->racialTraits[i];
        auto const index = static_cast<std::int32_t>(i);
        bool const has = hasTrait(edit.race, index);
        // Adding is checked and removing is not: a trait the race has keeps its row enabled. The
        // check runs against the race as it is now, so a click in an earlier row counts for the
        // later ones in the same frame.
        std::optional<std::string> const refusal = has ? std::nullopt : checkTraitAddition(*rules, edit.race, index);
        bool const enabled = has || !refusal;
        ImGui::PushID(index);
        RowPen const pen{window, ImGui::GetCursorScreenPos(), s};
        DescribedRow const row = describedRow(window, "##trait", trait.name, trait.description, width);
        // The selectable reports a click on a dimmed row too, so a refused trait has to be held
        // back here.
        if (row.clicked && enabled) {
            if (has) {
                removeTrait(*rules, edit.race, index);
            } else {
                addTrait(*rules, edit.race, index);
            }
        }
        if (row.hovered && refusal) refusalShown = refusal;
        outlineRect(menu.scale, menu.pixelsPerPoint, ImGui::GetWindowDrawList(), pen.at(1, 0.5f), pen.at(17, 17.5f),
                    menuColour(enabled ? 0xA0A0A0 : kDisabledBox));
        // Asked again instead of using `has`, which dates from before the click, so the mark
        // appears or goes in the same frame.
        if (hasTrait(edit.race, index)) menuIcon(window, pen.at(2.5f, 2.5f), pen.at(15.5f, 15.5f), true, enabled);
        std::uint32_t const colour = enabled ? kValue : kDimmed;
        pen.text(20, 1, trait.name, colour);
        // The region begins at 233, so 453 puts the cost under its heading at 686.
        pen.text(453, 1, core::format("{}", trait.cost), colour);
        ImGui::PopID();
    }
    endRows(painter);
    // The text goes in as an argument, so a percent sign in it is not taken for a format.
    if (refusalShown) ImGui::SetTooltip("%s", refusalShown->c_str());
}

void EmpireSetupDialog::drawDescriptionPage(MenuWindow const& window) {
    MenuContext const& menu = window.context;
    float const s = uiScale(menu);
    game::Race& race = edit.race;
    window.text(ImVec2(231, 21), "Biological Description", kLabel);
    window.multiLineTextBox("##bio", ImVec2(406, 16), ImVec2(775, 75), race.biology);
    window.text(ImVec2(231, 89), "Society Description", kLabel);
    window.multiLineTextBox("##soc", ImVec2(406, 84), ImVec2(775, 143), race.society);
    window.text(ImVec2(231, 157), "General History", kLabel);
    window.multiLineTextBox("##hist", ImVec2(406, 152), ImVec2(775, 211), race.history);
    window.text(ImVec2(231, 225), "Demeanor", kLabel);
    // The demeanor is kept as text, so its row is looked up in each frame. The happiness type
    // further down is kept as an index.
    int demeanor = rowOf(rules->demeanors, race.demeanor);
    if (window.rowList("##demeanor", ImVec2(406, 220), ImVec2(585, 379), demeanor, rules->demeanors, true, true) &&
        demeanor >= 0) {
        race.demeanor = rules->demeanors[static_cast<std::size_t>(demeanor)];
    }

    window.text(ImVec2(231, 393), "Happiness Type", kLabel);
    window.outline(ImVec2(406, 388), ImVec2(775, 527), kListFrame);
    window.setCursor(ImVec2(407, 389));
    Painter const painter = menu.painter();
    // As on the Culture page, the region lies one unit inside its outline.
    beginRows(painter, "##moods", ImVec2(368 * s, 138 * s), kRowStep, 0, false);
    float const width = ImGui::GetContentRegionAvail().x / s;
    for (std::size_t i = 0; i < rules->happinessModels.size(); ++i) {
        game::HappinessModel const& mood = rules->happinessModels[i];
        ImGui::PushID(static_cast<int>(i));
        RowPen const pen{window, ImGui::GetCursorScreenPos(), s};
        DescribedRow const row = describedRow(window, "##mood", mood.name, mood.description, width);
        if (row.clicked) race.happiness_model = static_cast<std::int32_t>(i);
        // Worked out after the click, so the mark moves in the same frame. There is no fill here
        // that would have to be drawn before the row.
        bool const chosen = race.happiness_model >= 0 && static_cast<std::size_t>(race.happiness_model) == i;
        menuIcon(window, pen.at(2, 2.5f), pen.at(15, 15.5f), chosen, true);
        pen.text(20, 1, mood.name, kValue);
        ImGui::PopID();
    }
    endRows(painter);
}

}  // namespace vastrel::client::classic
