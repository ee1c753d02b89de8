#pragma once
// The Empire Setup dialog: one empire of a new game and its race edited over
// six pages, priced within the game's racial points, checked and handed
// back as the finished game::EmpireSetup. The Game Setup screen owns it while
// it is open and draws nothing else of its own meanwhile.
//
// A password typed here lives only in the dialog: accepting turns it into a
// verifier bound to the game to be (net::makeVerifier), and the typed text
// is wiped when the dialog accepts, cancels or is destroyed. It is never
// drawn, logged or recorded for input scripts.

#include "client/classic/front/menu_widgets.h"
#include "client/classic/new_game/empire_edit.h"
#include "game/galaxy/game_setup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

struct MenuContext;
class MenuWindow;

// The pages in tab order; a tab's label is also its page's name.
enum class EmpireSetupPage : std::int32_t {
    General = 0,
    Environment = 1,
    Culture = 2,
    Characteristics = 3,
    AdvancedTraits = 4,
    Description = 5,
};
inline constexpr std::int32_t kEmpireSetupPageCount = 6;
[[nodiscard]] std::string_view empireSetupPageLabel(EmpireSetupPage page) noexcept;

// The page a text names: "traits" finds Advanced Traits, "char"
// Characteristics; letters compared without case, anything else dropped.
// An equal name wins over one that only contains the text.
[[nodiscard]] std::optional<EmpireSetupPage> empireSetupPageFromText(std::string_view text);

// Why the empire cannot be accepted as it is.
struct DraftProblem {
    std::string title;
    std::string text;

    friend bool operator==(DraftProblem const&, DraftProblem const&) = default;
};

enum class EmpireSetupOutcome : std::uint8_t { Open = 0, Accepted = 1, Cancelled = 2 };

// The first problem of the empire, or none: the racial points, the empire's
// and the emperor's names, a race breathing nothing on a gas giant, and its
// culture, in that order.
[[nodiscard]] std::optional<DraftProblem> checkEmpireEdit(game::Rules const& rules, EmpireEdit const& edit,
                                                          std::int32_t racialPoints);

// The empire to keep (empireFromEdit), its race named after the empire when
// it has no name; else the text of the first problem.
struct BuiltEmpire {
    std::optional<game::EmpireSetup> empire;
    std::string problem;
};
[[nodiscard]] BuiltEmpire buildEmpireSetup(game::Rules const& rules, EmpireEdit const& edit,
                                           std::int32_t racialPoints);

// Where the home planet type list of the Environment page begins and ends
// and where the atmosphere list ends, in menu units, for lists of those
// lengths.
struct EnvironmentListPlaces {
    float atmosphereBottom = 0;
    float planetTop = 0;
    float planetBottom = 0;
};
[[nodiscard]] EnvironmentListPlaces environmentListPlaces(std::size_t atmospheres, std::size_t planetTypes) noexcept;

// A culture modifier's cell of the comparison: empty for 0, "+15%", "-10%".
[[nodiscard]] std::string cultureModifierText(std::int32_t value);

// The effect name the Characteristics page shows of each characteristic.
[[nodiscard]] std::string_view characteristicEffectName(std::int32_t characteristic) noexcept;

// The lists a pick button opens.
enum class PickerKind : std::uint32_t {
    None = 0,
    EmpireName = 1,
    EmpireType = 2,
    EmperorTitle = 3,
    EmperorName = 4,
    DesignNameFile = 5,
    MinisterStyle = 6,
};

class EmpireSetupDialog {
public:
    // `gameId` is the new game's, to which a typed password's verifier is
    // bound.
    EmpireSetupDialog(std::shared_ptr<game::Rules const> rules, EmpireEdit edit, std::int32_t racialPoints,
                      bool creating, std::uint64_t gameId);
    EmpireSetupDialog(EmpireSetupDialog const&) = delete;
    EmpireSetupDialog& operator=(EmpireSetupDialog const&) = delete;
    ~EmpireSetupDialog();

    // One frame of the dialog; `result` holds the empire after Accepted.
    EmpireSetupOutcome draw(MenuContext& menu);

    // What the main button does: true when `result` now holds the empire;
    // else `problem` or `message` says why not. `edit` never changes.
    bool accept();
    // Wipes the typed password; the dialog stays as it is otherwise.
    void forgetPassword() noexcept;

    // The race style of that position of `styles` (held to the last) as the
    // race's style and the empire's preset; nothing else changes.
    void selectStyle(std::size_t position);
    // The empire's preset at that tier, keeping the empire's kind, password
    // check, e-mail, colour, minister styles, experience and computer
    // player.
    void applyTier(std::int32_t tier);
    void openPicker(PickerKind kind);
    // Applies a picked row of the open picker's list.
    void applyPick(PickerKind kind, int position);
    // Whether the General page shows the computer player row.
    [[nodiscard]] bool showsComputerPlayerRow() const noexcept;

    std::shared_ptr<game::Rules const> rules;
    EmpireEdit edit;
    std::int32_t racialPoints = 0;
    bool creating = true;
    std::uint64_t gameId = 0;
    EmpireSetupPage page = EmpireSetupPage::General;
    std::vector<std::size_t> styles;  // indexes of the race presets that are not neutral
    std::size_t styleIndex = 0;
    std::string typedPassword;  // never shown
    unsigned passwordFieldId = 0;  // Dear ImGui's id of its field, once drawn
    std::string message;
    std::optional<DraftProblem> problem;
    game::EmpireSetup result;
    std::vector<std::string> planetTypes;
    std::vector<std::string> atmospheres;
    std::vector<std::string> designNameFiles;
    std::vector<std::string> ministerStyles;
    ListPicker picker;
    PickerKind pickerKind = PickerKind::None;
    bool computerPlayersOffered = false;
    std::string gameChoiceLabel = "Classic AI";
    MenuPopup playerQuestion;
    MenuPopup cultureComparison;

private:
    void drawGeneralPage(MenuWindow const& window);
    void drawStyleRow(MenuWindow const& window);
    void drawGeneralRightColumn(MenuWindow const& window);
    void drawEnvironmentPage(MenuWindow const& window);
    void drawCulturePage(MenuWindow const& window);
    void drawCultureComparison(MenuContext const& menu);
    void drawCharacteristicsPage(MenuWindow const& window);
    void drawTraitsPage(MenuWindow const& window);
    void drawDescriptionPage(MenuWindow const& window);
    void drawPointsLine(MenuWindow const& window, float y) const;
    void drawProblemPopup(MenuContext const& menu);
    void askComputerPlayer(MenuContext const& menu);
};

}  // namespace vastrel::client::classic
