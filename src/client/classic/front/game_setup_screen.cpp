/*
 * Runs the Game Setup screen: one form with the new game's options and empires is edited page by
 * page until it becomes a game or is left. The first draw that has rules fills the form, and the
 * pages, the dialog and the start of the game rely on that. A later frame draws either the Empire
 * Setup dialog alone or the window with its page, tabs, panels and popups. The Players page and
 * its popups answer with requests, which become a notice or an open dialog. Cancel and the Mods
 * button keep the form for later; a started game drops the kept one.
 */
#include "client/classic/front/game_setup_screen.h"

#include "client/classic/front/empire_setup_dialog.h"
#include "client/classic/front/mods_screen.h"
#include "client/classic/front/game_setup_pages.h"
#include "client/classic/front/menu_window.h"
#include "client/classic/front/players_page.h"
#include "client/classic/front/quadrant_page.h"
#include "client/classic/front/session_mods_button.h"
#include "client/classic/front/setup_panels.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/classic/new_game/kept_new_game_form.h"
#include "client/classic/new_game/new_game_start.h"
#include "client/classic/new_game/setup_checks.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/script/ui_items.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <optional>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kErrorColour(255 / 255.0f, 115 / 255.0f, 102 / 255.0f, 1.0f);
constexpr ImVec4 kGoodColour(115 / 255.0f, 242 / 255.0f, 128 / 255.0f, 1.0f);
constexpr ImVec4 kSummaryColour(158 / 255.0f, 168 / 255.0f, 194 / 255.0f, 1.0f);
constexpr char const* kDefaultsRestored = "Every setting is back to its default, the empire list included.";
constexpr char const* kNoDataSet = "A new game needs a data set, and none is loaded.";

class GameSetupScreen final : public FrontScreen {
public:
    explicit GameSetupScreen(std::string_view initialPage) : initialPage_(initialPage) {}
    void draw(MenuContext& menu) override;
    [[nodiscard]] std::string const& initialPage() const noexcept { return initialPage_; }

private:
    void firstDraw(MenuContext const& menu);
    void drawPage(MenuWindow const& window);
    // The Mods line and button; true when the screen was handed on.
    bool drawMods(MenuWindow const& window, MenuContext& menu);
    void beginGame(MenuContext& menu);
    // The Empire Setup dialog on a listed empire, or on a new one without
    // an index; a page text turns it to that page.
    void openEmpireSetup(std::optional<std::size_t> listed, std::string_view pageText);
    // One frame of the open dialog, its empire taken on acceptance.
    void drawEmpireSetup(MenuContext& menu);
    void setNotice(std::string text, bool error) {
        notice_ = std::move(text);
        noticeIsError_ = error;
    }
    // What the Players page asked for in this frame.
    void handle(PlayersPageRequest request);

    // An owned copy, since the text passed in may be a temporary of the caller.
    std::string initialPage_;
    // Null until the form has been filled, and tested for that in draw. It is taken once, so the
    // form and the game use the same rules even if a later menu context brings others.
    std::shared_ptr<game::Rules const> rules_;
    NewGameForm form_;
    GameSetupPage page_ = GameSetupPage::Players;
    // While empty, the status line shows the summary of the form instead.
    std::string notice_;
    bool noticeIsError_ = false;
    PlayersPageState players_;
    SetupPagesState pages_;
    QuadrantPageState quadrant_;
    std::unique_ptr<EmpireSetupDialog> empireSetup_;
    std::optional<std::size_t> empireEdited_;  // none: a new empire
};

void GameSetupScreen::firstDraw(MenuContext const& menu) {
    rules_ = menu.rules;
    pages_.computerPlayersOffered = hasModComputerPlayers(*rules_);
    pages_.modOptionsOffered = hasModOptions(*rules_);
    // The form has to be filled before the dialog may open, because openEmpireSetup reads its
    // empires, racial points and game id.
    form_ = startingNewGameForm(*rules_, menu.seed);
    InitialSetupPage const initial = initialSetupPage(initialPage_);
    page_ = initial.page;
    if (initial.empireSetup) openEmpireSetup(std::nullopt, initial.empirePage);
}

void GameSetupScreen::draw(MenuContext& menu) {
    // The constructor gets no rules, so this waits for a frame that brings them; until then the
    // screen offers only Cancel.
    if (rules_ == nullptr && menu.rules != nullptr) firstDraw(menu);
    if (empireSetup_ != nullptr) {
        drawEmpireSetup(menu);
        return;
    }
    MenuWindow window(menu, "Game Setup###gamesetup", "Game Setup", MenuDecoration::StarPlanet);
    if (!window.open) return;
    if (rules_ == nullptr) {
        window.statusText(kNoDataSet, kErrorColour);
        if (window.cancelButton()) menu.showFront(FrontId::Intro);
        return;
    }

    // Escape that closes the browser is no Cancel of the screen.
    bool const browsing = players_.browserOpen();
    // Each way out from here on has to call EndDisabled, the early return after the Mods button
    // included.
    ImGui::BeginDisabled(browsing);
    drawPage(window);
    for (std::size_t i = 0; i < kGameSetupPageNames.size(); ++i) {
        auto const page = static_cast<GameSetupPage>(i);
        // The tab's index is cast to the page, so the names must stand in the order of the
        // enumerators. The page was drawn above, so a newly chosen one appears in the next frame,
        // while the old notice is gone at once.
        if (window.pageTab(static_cast<int>(i), kGameSetupPageNames[i], page == page_) && page != page_) {
            page_ = page;
            notice_.clear();
        }
    }
    std::string const line = notice_.empty() ? setupSummary(*rules_, form_) : notice_;
    window.statusText(line, notice_.empty() ? kSummaryColour : noticeIsError_ ? kErrorColour : kGoodColour);
    // Under its own text, so that scripts and lessons read what it says.
    script::recordItem(line, window.toScreen(ImVec2(216, 555)), window.toScreen(ImVec2(488, 585)));
    // Leaving here keeps Begin or Cancel from adding a second request in the frame that already
    // asked for the mods screen.
    if (drawMods(window, menu)) {
        ImGui::EndDisabled();
        return;
    }
    // Both presses are only noted here and acted on after the popups, once it is known whether the
    // browser or the dialog has opened.
    bool const begin = window.actionButton("Begin Game", true);
    bool const cancel = window.cancelButton();
    ImGui::EndDisabled();

    // Drawn after EndDisabled, so that the popups still take input while the page behind them is
    // disabled.
    handle(drawPlayersPopups(menu, *rules_, form_, players_));
    if (pages_.computerPlayerLimits.open) drawComputerPlayerLimitsPanel(pages_.computerPlayerLimits, menu, form_.options);
    if (pages_.modOptions.open) drawModOptionsPanel(pages_.modOptions, menu, *rules_, form_.options, false);

    // Tests the browser as it was at the start of the frame and as it is now: a frame in which it
    // opens or closes neither begins the game nor cancels.
    if (browsing || players_.browserOpen() || empireSetup_ != nullptr) return;
    if (begin) {
        beginGame(menu);
    } else if (cancel) {
        keepNewGameForm(form_);
        menu.showFront(FrontId::Intro);
    }
}

void GameSetupScreen::drawPage(MenuWindow const& window) {
    game::GameOptions& options = form_.options;
    switch (page_) {
    case GameSetupPage::Quadrant:
        if (std::optional<SetupNotice> notice = drawQuadrantPage(window, *rules_, form_, quadrant_)) {
            setNotice(std::move(notice->text), notice->error);
        }
        break;
    case GameSetupPage::Events: drawEventsPage(window, *rules_, options); break;
    case GameSetupPage::Technology: drawTechnologyPage(window, *rules_, options); break;
    case GameSetupPage::PlayerSettings: drawPlayerSettingsPage(window, options); break;
    case GameSetupPage::Players:
        handle(drawPlayersPage(window, *rules_, form_, players_, pages_.computerPlayersOffered));
        break;
    case GameSetupPage::VictoryConditions: drawVictoryPage(window, options); break;
    case GameSetupPage::GameSettings: drawGameSettingsPage(window, options, pages_); break;
    case GameSetupPage::Mechanics:
        if (drawMechanicsPage(window, form_, pages_)) {
            restoreDefaults(*rules_, form_);
            // This mark lives in the page's own state, which restoreDefaults is not given, so it
            // is cleared separately.
            quadrant_.mapGenerated = false;
            setNotice(kDefaultsRestored, false);
        }
        break;
    }
}

bool GameSetupScreen::drawMods(MenuWindow const& window, MenuContext& menu) {
    // Positions are converted by the window, but sizes are not: with scale 3 and 2 pixels per
    // point, the width of 203 becomes 304.5 points.
    float const s = menu.scale / menu.pixelsPerPoint;
    bool const pressed = drawSessionModsButton(menu, window.toScreen(ImVec2(4, 540)), window.toScreen(ImVec2(2, 562)),
                                               ImVec2(203 * s, 26 * s), 203 * s);
    // Also catches a browser opened by the page drawn earlier in this frame, when the disabled
    // block was not yet in effect.
    if (!pressed || players_.browserOpen()) return false;
    keepNewGameForm(form_);
    // The factory captures nothing, because this screen may be gone when it runs; the edits
    // survive in the form kept above.
    menu.setFront(makeModsScreen([] { return makeGameSetupScreen(""); }));
    return true;
}

void GameSetupScreen::openEmpireSetup(std::optional<std::size_t> listed, std::string_view pageText) {
    empireSetup_.reset();
    // An index past the end means a new empire: with 3 empires listed, index 3 is cleared and
    // index 2 stays.
    if (listed && *listed >= form_.empires.size()) listed.reset();
    EmpireEdit edit = listed ? editOfEmpire(*rules_, form_.empires[*listed]) : newEmpireEdit(*rules_, nullptr);
    // The dialog is given an edit, not the form; the form takes the empire in drawEmpireSetup, and
    // only on acceptance.
    empireSetup_ = std::make_unique<EmpireSetupDialog>(rules_, std::move(edit), form_.options.racial_points,
                                                       !listed.has_value(), form_.gameId);
    empireSetup_->gameChoiceLabel = computerPlayerLabel(*rules_, form_.computerPlayer);
    // A text that names no page leaves the dialog on the page it starts with.
    if (std::optional<EmpireSetupPage> const page = empireSetupPageFromText(pageText)) empireSetup_->page = *page;
    empireEdited_ = listed;
}

void GameSetupScreen::drawEmpireSetup(MenuContext& menu) {
    EmpireSetupOutcome const outcome = empireSetup_->draw(menu);
    if (outcome == EmpireSetupOutcome::Open) return;
    if (outcome == EmpireSetupOutcome::Accepted) {
        // Has to come before the reset below, since the result is moved out of the dialog.
        setNotice(takeDialogEmpire(*rules_, form_, empireEdited_, std::move(empireSetup_->result)), false);
    }
    empireSetup_.reset();
    empireEdited_.reset();
}

// Runs for the page and again for the popups of the same frame, so a later notice replaces an
// earlier one; a request without a notice leaves the shown one alone. A dialog opened here is
// first drawn in the next frame.
void GameSetupScreen::handle(PlayersPageRequest request) {
    if (request.notice) setNotice(std::move(*request.notice), request.noticeIsError);
    if (!request.openEmpireSetup) return;
    std::optional<std::size_t> listed;
    // A negative number asks for a new empire: -1 leaves the index empty, 0 is the first listed
    // one.
    if (*request.openEmpireSetup >= 0) listed = static_cast<std::size_t>(*request.openEmpireSetup);
    openEmpireSetup(listed, "");
}

// Building the setup and starting the game can each fail; either failure shows its error and
// returns before the kept form is dropped or a request is made, so the screen stays open for
// another try.
void GameSetupScreen::beginGame(MenuContext& menu) {
    auto built = buildGameSetup(*rules_, form_);
    if (!built.ok()) {
        setNotice(built.error(), true);
        return;
    }
    // Refers into built, which therefore has to live until the last use of setup below.
    game::GameSetup const& setup = built.value();
    auto started = startNewGame(rules_, setup, game::NewGameExtras{});
    if (!started.ok()) {
        setNotice(started.error(), true);
        return;
    }
    dropKeptNewGameForm();
    turnOnMovementLines(setup.options.simultaneous);
    // The game's music follows, as for a saved game opened.
    if (menu.gameMusic) menu.gameMusic();
    // Unlike gameMusic, startGame is called without a test, so the menu context has to supply it.
    menu.startGame(std::move(started).value());
}

}  // namespace

// The text is only stored here; it is interpreted at the first draw that has rules.
std::unique_ptr<FrontScreen> makeGameSetupScreen(std::string_view initialPage) {
    return std::make_unique<GameSetupScreen>(initialPage);
}

std::optional<std::string> gameSetupInitialPage(FrontScreen const* screen) {
    // A null pointer and a screen of another type both give null here, and so no text. Otherwise
    // the answer is the text given at construction, not the page now shown.
    auto const* const setup = dynamic_cast<GameSetupScreen const*>(screen);
    if (setup == nullptr) return std::nullopt;
    return setup->initialPage();
}

}  // namespace vastrel::client::classic
