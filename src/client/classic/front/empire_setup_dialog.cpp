// The Empire Setup dialog as a whole: how it is made, its frame, tabs and
// buttons, the checks and the building of the empire, the problem popup,
// the computer-player question and the list pickers. The pages are
// empire_setup_pages.cpp's.
#include "client/classic/front/empire_setup_dialog.h"

#include "client/app/no_boxes.h"
#include "client/classic/front/front_screen.h"
#include "client/classic/front/menu_window.h"
#include "client/classic/front/setup_panels.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/classic/new_game/race_environment.h"
#include "client/classic/new_game/race_points.h"
#include "client/classic/new_game/setup_checks.h"
#include "core/format.h"
#include "datafile/names.h"
#include "game/ai/data/design_names.h"
#include "game/ai/data/race_ai_load.h"
#include "game/commands/checks/clean_name.h"
#include "game/rules/rules.h"
#include "net/password_work.h"
#include "net/secrets.h"
#include "net/verifier.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <utility>

namespace vastrel::client::classic {
namespace {

// Indexed by the value of EmpireSetupPage, so the order here must follow the enum. The same
// strings are the tab captions and the names that empireSetupPageFromText searches.
constexpr std::array<std::string_view, kEmpireSetupPageCount> kPageLabels{
    "General", "Environment", "Culture", "Characteristics", "Advanced Traits", "Description"};

constexpr ImVec4 kMessageColour(1.0f, 0.45f, 0.40f, 1.0f);
constexpr std::size_t kPasswordRoom = 256;

// Keeps ASCII letters and digits in lower case and drops the rest, so "Advanced Traits" becomes
// "advancedtraits" and a text of nothing but signs becomes empty.
std::string reducedName(std::string_view text) {
    std::string reduced;
    for (char const c : text) {
        // The character functions are undefined for a negative char, hence the unsigned byte. The
        // test against 0x80 drops the bytes of multi-byte characters even in a locale that counts
        // them as letters.
        auto const byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 && byte < 0x80) reduced += static_cast<char>(std::tolower(byte));
    }
    return reduced;
}

struct PickerTexts {
    char const* title;
    char const* caption;
};

// None, like a value outside the enum, leaves the switch and gives two empty strings. The pointers
// are to string literals, so nobody has to free or copy them.
PickerTexts pickerTexts(PickerKind kind) {
    switch (kind) {
    case PickerKind::EmpireName: return {"Select Empire Name", "Empire Names"};
    case PickerKind::EmpireType: return {"Select Empire Type", "Empire Types"};
    case PickerKind::EmperorTitle: return {"Select Emperor Title", "Emperor Titles"};
    case PickerKind::EmperorName: return {"Select Emperor Name", "Emperor Names"};
    case PickerKind::DesignNameFile: return {"Select Design Name File", "Files"};
    case PickerKind::MinisterStyle: return {"Select Minister Style", "Styles"};
    case PickerKind::None: break;
    }
    return {"", ""};
}

// An atmosphere that is empty or holds nothing but blanks counts as breathing nothing, just as the
// word "None" does.
bool breathesNothing(std::string_view atmosphere) {
    // The data set's name rule ignores case and the blanks around a name.
    return atmosphere.find_first_not_of(" \t") == std::string_view::npos || datafile::sameName(atmosphere, "None");
}

}  // namespace

std::string_view empireSetupPageLabel(EmpireSetupPage page) noexcept {
    // A negative enum value turns into a huge index here, so the one upper bound below refuses
    // values off either end with an empty label.
    auto const i = static_cast<std::size_t>(page);
    return i < kPageLabels.size() ? kPageLabels[i] : std::string_view();
}

std::optional<EmpireSetupPage> empireSetupPageFromText(std::string_view text) {
    std::string const wanted = reducedName(text);
    // An empty string is found inside every label, so without this test a text such as "--" would
    // select the General page.
    if (wanted.empty()) return std::nullopt;
    for (std::size_t i = 0; i < kPageLabels.size(); ++i) {
        if (reducedName(kPageLabels[i]) == wanted) return static_cast<EmpireSetupPage>(i);
    }
    // The first label in tab order that contains the text wins: "c" gives Culture, although
    // Characteristics starts with it too.
    for (std::size_t i = 0; i < kPageLabels.size(); ++i) {
        if (reducedName(kPageLabels[i]).find(wanted) != std::string::npos) return static_cast<EmpireSetupPage>(i);
    }
    return std::nullopt;
}

std::optional<DraftProblem> checkEmpireEdit(game::Rules const& rules, EmpireEdit const& edit,
                                            std::int32_t racialPoints) {
    // A negative remainder means the race is over budget. This is the same figure that the points
    // line of the pages shows, so a line in the over-budget colour foretells this refusal.
    std::int32_t const left = pointsLeft(rules, edit.race, racialPoints);
    if (left < 0) {
        // pointsLeft saturates, so the excess is -left without overflow
        // whenever the budget is not itself far below zero.
        std::int64_t const excess = -static_cast<std::int64_t>(left);
        return DraftProblem{"Racial Points",
                            core::format("This race costs {} racial points more than the {} available. Lower a "
                                         "characteristic or drop a trait.",
                                         excess, racialPoints)};
    }
    if (edit.setup.name.empty()) return DraftProblem{"Empire Name", "Enter a name for the empire."};
    if (edit.setup.leaderName.empty()) return DraftProblem{"Emperor Name", "Enter a name for the emperor."};
    if (breathesNothing(edit.race.atmosphere) && datafile::sameName(edit.race.native_surface, "Gas Giant")) {
        return DraftProblem{"Incompatible Environment",
                            "A race that breathes no atmosphere cannot live on a gas giant. Choose another "
                            "atmosphere or home planet type."};
    }
    // The culture is an index into rules.cultures. When the rules hold no cultures, no index
    // passes and the empire cannot be built.
    if (edit.race.culture < 0 || static_cast<std::size_t>(edit.race.culture) >= rules.cultures.size()) {
        return DraftProblem{"Culture", "Choose a culture for the race."};
    }
    return std::nullopt;
}

// Runs checkEmpireEdit itself, so a caller gets either an empire or a text, not both. The
// problem's title is dropped here, which is why accept() makes the check on its own first to have
// one for its popup.
BuiltEmpire buildEmpireSetup(game::Rules const& rules, EmpireEdit const& edit, std::int32_t racialPoints) {
    if (std::optional<DraftProblem> problem = checkEmpireEdit(rules, edit, racialPoints)) {
        return {std::nullopt, std::move(problem->text)};
    }
    if (!edit.race.name.empty()) return {empireFromEdit(rules, edit), {}};
    // The edit is const, so the missing race name is filled in on a copy and the caller's edit
    // keeps its empty one.
    EmpireEdit named = edit;
    named.race.name = named.setup.name;
    return {empireFromEdit(rules, named), {}};
}

EnvironmentListPlaces environmentListPlaces(std::size_t atmospheres, std::size_t planetTypes) noexcept {
    EnvironmentListPlaces places;
    // Both lists grow by 18 units a row but keep a least height. With 6 atmospheres and 3 planet
    // types the atmosphere list ends at 125, the planet list begins at 150 and, as 59 is more than
    // 55, ends at 209. With 5 atmospheres the least values hold: 115 and 140.
    places.atmosphereBottom = std::max(115.0f, 17 + 18 * static_cast<float>(atmospheres));
    places.planetTop = std::max(140.0f, places.atmosphereBottom + 25);
    places.planetBottom = places.planetTop + std::max(59.0f, 1 + 18 * static_cast<float>(planetTypes));
    return places;
}

std::string cultureModifierText(std::int32_t value) {
    if (value == 0) return {};
    // A negative number brings its own minus sign when formatted, so only the plus has to be
    // written.
    return value > 0 ? core::format("+{}%", value) : core::format("{}%", value);
}

// The lists are taken from the rules once, here, and the pages then read them each frame. The
// dialog shares ownership of the rules, so references into them stay good as long as it lives.
EmpireSetupDialog::EmpireSetupDialog(std::shared_ptr<game::Rules const> rulesIn, EmpireEdit editIn,
                                     std::int32_t points, bool creatingIn, std::uint64_t gameIdIn)
    : rules(std::move(rulesIn)), edit(std::move(editIn)), racialPoints(points), creating(creatingIn),
      gameId(gameIdIn) {
    // Room enough that typing never moves the text and leaves a copy behind
    // in freed memory that the wipe cannot reach.
    typedPassword.reserve(kPasswordRoom);
    // Without rules the lists stay empty, draw() reports Open without drawing a page, and accept()
    // returns false.
    if (rules == nullptr) return;
    // A position in styles is not a position in racePresets. If the second of three presets is
    // neutral, styles holds 0 and 2, and position 1 means preset 2.
    for (std::size_t i = 0; i < rules->racePresets.size(); ++i) {
        if (!rules->racePresets[i].neutral) styles.push_back(i);
    }
    // If no preset has the race's style, styleIndex stays 0 while the edit keeps its own style
    // until an arrow is used.
    for (std::size_t position = 0; position < styles.size(); ++position) {
        if (datafile::sameName(rules->racePresets[styles[position]].folder, edit.race.style)) styleIndex = position;
    }
    planetTypes = planetTypeChoices(*rules);
    atmospheres = atmosphereChoices(*rules);
    designNameFiles = game::ai::designNameFiles(*rules);
    ministerStyles = game::ai::installedMinisterStyles(*rules);
    computerPlayersOffered = hasModComputerPlayers(*rules);
}

EmpireSetupDialog::~EmpireSetupDialog() { forgetPassword(); }

void EmpireSetupDialog::forgetPassword() noexcept {
    // The wipe has to come before clear(), which sets the length to zero and would leave the span
    // no bytes to overwrite.
    net::wipe(std::span<char>(typedPassword));
    typedPassword.clear();
    // The id is still 0 when the General page has not been drawn yet.
    forgetTextField(passwordFieldId);
}

void EmpireSetupDialog::selectStyle(std::size_t position) {
    if (styles.empty() || rules == nullptr) return;
    // The test for an empty list above is needed for this line: size() - 1 would wrap to the
    // largest index and the lookup below would read past the end.
    styleIndex = std::min(position, styles.size() - 1);
    std::string const& folder = rules->racePresets[styles[styleIndex]].folder;
    // The pages take the pictures from the race's style, while presetOfEmpire works from the
    // setup, so the two are set together to name the same folder.
    edit.race.style = folder;
    edit.setup.preset = folder;
}

// Builds a fresh edit from the preset and then copies back the fields that are to survive. A setup
// field missing from this list takes what editFromPreset gives it, so a new field that a change of
// tier must not touch has to be added here.
void EmpireSetupDialog::applyTier(std::int32_t tier) {
    if (rules == nullptr) return;
    game::RacePreset const* const preset = presetOfEmpire(*rules, edit.setup);
    if (preset == nullptr) return;
    EmpireEdit made = editFromPreset(*rules, *preset, tier);
    // This is a reference into the edit and not a copy, so the edit may be replaced only after the
    // last field has been taken from it.
    game::EmpireSetup const& kept = edit.setup;
    made.setup.kind = kept.kind;
    made.setup.password = kept.password;
    made.setup.email = kept.email;
    made.setup.color = kept.color;
    made.setup.ministerStyle = kept.ministerStyle;
    made.setup.useRaceMinisterStyle = kept.useRaceMinisterStyle;
    made.setup.experience = kept.experience;
    made.setup.computerPlayer = kept.computerPlayer;
    edit = std::move(made);
}

void EmpireSetupDialog::openPicker(PickerKind kind) {
    if (rules == nullptr) return;
    // The lists are copied, so the move into the picker below empties just this local one and
    // leaves the rules and the dialog's own lists whole.
    std::vector<std::string> items;
    switch (kind) {
    case PickerKind::EmpireName: items = rules->empireNames; break;
    case PickerKind::EmpireType: items = rules->empireTypes; break;
    case PickerKind::EmperorTitle: items = rules->emperorTitles; break;
    case PickerKind::EmperorName: items = rules->emperorNames; break;
    case PickerKind::DesignNameFile: items = designNameFiles; break;
    case PickerKind::MinisterStyle: items = ministerStyles; break;
    case PickerKind::None: return;
    }
    PickerTexts const texts = pickerTexts(kind);
    // Remembered because the pick arrives in a later frame, when draw() needs to know which field
    // it belongs to.
    pickerKind = kind;
    picker.open(texts.title, texts.caption, std::move(items));
}

void EmpireSetupDialog::applyPick(PickerKind kind, int position) {
    // A position outside the picker's list changes nothing.
    if (position < 0 || static_cast<std::size_t>(position) >= picker.items.size()) return;
    std::string const& item = picker.items[static_cast<std::size_t>(position)];
    switch (kind) {
    case PickerKind::EmpireName: edit.setup.name = item; break;
    case PickerKind::EmpireType: edit.setup.empireType = item; break;
    case PickerKind::EmperorTitle: edit.setup.leaderTitle = item; break;
    case PickerKind::EmperorName: edit.setup.leaderName = item; break;
    case PickerKind::DesignNameFile: edit.race.design_name_file = item; break;
    case PickerKind::MinisterStyle:
        // An empty row is passed over for this kind, since the General page reads an empty
        // minister style as the race's own.
        if (!item.empty()) edit.setup.ministerStyle = item;
        break;
    case PickerKind::None: break;
    }
}

bool EmpireSetupDialog::showsComputerPlayerRow() const noexcept {
    return edit.setup.kind == game::kEmpireComputer && computerPlayersOffered;
}

// Works on a copy of the edit, so a refused attempt leaves the fields and the typed password as
// they were and the player can correct and try again. The password is wiped once `result` holds
// the empire.
bool EmpireSetupDialog::accept() {
    if (rules == nullptr) return false;
    EmpireEdit copy = edit;
    // An empty field means no change: a verifier already in the setup stays.
    if (!typedPassword.empty()) {
        try {
            copy.setup.password = net::makeVerifier(typedPassword, gameId);
        } catch (net::PasswordWorkError const& error) {
            problem = DraftProblem{"Password", error.what()};
            return false;
        }
    }
    // Cleaned in the copy alone, so the field keeps what was typed if a check below refuses the
    // empire.
    copy.setup.email = game::cleanName(copy.setup.email);
    if (std::optional<DraftProblem> found = checkEmpireEdit(*rules, copy, racialPoints)) {
        // With boxes turned off the problem goes to the log and `problem` stays empty, so no popup
        // opens and the dialog's buttons are not held back.
        if (noBoxes()) {
            logNoBox(found->title, found->text);
        } else {
            problem = std::move(found);
        }
        return false;
    }
    BuiltEmpire built = buildEmpireSetup(*rules, copy, racialPoints);
    if (!built.empire) {
        message = std::move(built.problem);
        return false;
    }
    result = std::move(*built.empire);
    forgetPassword();
    return true;
}

EmpireSetupOutcome EmpireSetupDialog::draw(MenuContext& menu) {
    MenuWindow window(menu, "Empire Setup###empiresetup", "Empire Setup", MenuDecoration::PlanetShip);
    // The page functions dereference the rules without a test of their own, so this return has to
    // come before them.
    if (!window.open || rules == nullptr) return EmpireSetupOutcome::Open;

    switch (page) {
    case EmpireSetupPage::General: drawGeneralPage(window); break;
    case EmpireSetupPage::Environment: drawEnvironmentPage(window); break;
    case EmpireSetupPage::Culture: drawCulturePage(window); break;
    case EmpireSetupPage::Characteristics: drawCharacteristicsPage(window); break;
    case EmpireSetupPage::AdvancedTraits: drawTraitsPage(window); break;
    case EmpireSetupPage::Description: drawDescriptionPage(window); break;
    }

    if (picker.isOpen) {
        int const picked = picker.draw(menu);
        // The pick is applied while pickerKind still tells its field. Closing the picker without a
        // pick also resets the kind, below.
        if (picked >= 0) {
            applyPick(pickerKind, picked);
            pickerKind = PickerKind::None;
        }
        if (!picker.isOpen) pickerKind = PickerKind::None;
    }
    if (playerQuestion.open) askComputerPlayer(menu);

    for (std::int32_t i = 0; i < kEmpireSetupPageCount; ++i) {
        auto const tab = static_cast<EmpireSetupPage>(i);
        // This frame's page has been drawn already, so a click on a tab shows its page in the next
        // frame.
        if (window.pageTab(i, empireSetupPageLabel(tab), tab == page)) page = tab;
    }
    window.statusText(message, kMessageColour);

    // Taken before accept() and the popup can change `problem`. The buttons thus stay without
    // effect through the frame that dismisses the popup, and the key or click that closed it
    // cannot also accept or cancel.
    bool const problemHeld = problem.has_value();
    bool accepted = false;
    // The button call stands first in the condition so that the button is still drawn while a
    // problem is held.
    if (window.actionButton(creating ? "Create Empire" : "Save Empire", true) && !problemHeld) accepted = accept();
    bool const cancelled = window.cancelButton() && !problemHeld;
    // Comes after accept(), so a problem found in this frame opens its popup in the same frame.
    drawProblemPopup(menu);

    if (cancelled) {
        forgetPassword();
        return EmpireSetupOutcome::Cancelled;
    }
    return accepted ? EmpireSetupOutcome::Accepted : EmpireSetupOutcome::Open;
}

void EmpireSetupDialog::drawProblemPopup(MenuContext const& menu) {
    if (!problem) return;
    // Dear ImGui makes the id from the part after the three signs alone, so the popup keeps one id
    // whatever its title.
    std::string const id = problem->title + "###draftproblem";
    if (!ImGui::IsPopupOpen(id.c_str())) ImGui::OpenPopup(id.c_str());
    // Sizes in menu units become Dear ImGui points through s. Positions also need the origin,
    // which is in pixels and so is added before the division.
    float const s = menu.scale / menu.pixelsPerPoint;
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    ImVec2 const centre((layout.width / 2 * menu.scale + menu.originX) / menu.pixelsPerPoint,
                        (layout.height / 2 * menu.scale + menu.originY) / menu.pixelsPerPoint);
    ImGui::SetNextWindowSize(ImVec2(400 * s, 0), ImGuiCond_Always);
    ImGui::SetNextWindowPos(centre, ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10 * s, 10 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6 * s, 8 * s));
    bool const shown = ImGui::BeginPopupModal(id.c_str(), nullptr,
                                              ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                                  ImGuiWindowFlags_AlwaysAutoResize);
    // The popup is not showing, so EndPopup must not be called, but the two styles still have to
    // come off. Dropping the problem matters too: kept, it would go on blocking the dialog's
    // buttons with nothing on the screen to dismiss.
    if (!shown) {
        ImGui::PopStyleVar(2);
        problem.reset();
        return;
    }
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(problem->text.c_str());
    ImGui::PopTextWrapPos();
    bool const clicked = classicButton(menu.painter(), "OK##draftproblem", ImVec2(380, 26));
    // The false argument turns key repeat off, so a key held down counts once.
    bool const key = ImGui::IsKeyPressed(ImGuiKey_Escape, false) || ImGui::IsKeyPressed(ImGuiKey_Enter, false) ||
                     ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false);
    if (clicked || key) {
        ImGui::CloseCurrentPopup();
        problem.reset();
    }
    ImGui::EndPopup();
    ImGui::PopStyleVar(2);
}

void EmpireSetupDialog::askComputerPlayer(MenuContext const& menu) {
    // An empty value stands for the game's own choice. The picker works on this local value, and
    // the setup changes only when it reports a decision.
    std::optional<game::ComputerPlayer> value = chosenComputerPlayer(edit.setup);
    std::string const who = edit.setup.name.empty() ? std::string("this empire") : edit.setup.name;
    ComputerPlayerPickerOptions const options{
        "Computer Player", core::format("Who plays {}? The game's choice is {}.", who, gameChoiceLabel), true,
        gameChoiceLabel, nullptr};
    if (drawComputerPlayerPicker(playerQuestion, menu, *rules, value, options)) {
        applyComputerPlayerChoice(edit.setup, value);
    }
}

}  // namespace vastrel::client::classic
