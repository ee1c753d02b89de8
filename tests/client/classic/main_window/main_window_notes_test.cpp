// The computer players' notes on the main window and the notice of failed
// computer players, drawn on a Dear ImGui context without a window over a
// small hand-built game: the marks and the box of the notes, the notes of
// the report, and the notice over the process-wide failure list.
#include "client/classic/main_window_state.h"

#include "client/app/player_failures.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/main_window_notes.h"
#include "client/classic/main_window/notice_bar.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// Keeps the order of recording and the duplicates, since several tests count how often one text
// was drawn. The items are those of the last draw closed by script::beginItemFrame(), so a test
// has to draw a frame before it asks.
std::vector<std::string> itemsStarting(std::string_view prefix) {
    std::vector<std::string> found;
    for (script::UiItem const& item : script::recordedItems()) {
        if (item.text.starts_with(prefix)) found.push_back(item.text);
    }
    return found;
}

// Reduces the lines to their text, so that a whole box can be compared in one check without its
// colours, short forms and fitting.
std::vector<std::string> texts(std::vector<NotesLine> const& lines) {
    std::vector<std::string> found;
    for (NotesLine const& line : lines) found.push_back(line.text);
    return found;
}

// Notes go into state before start() builds the session from it; frame() then draws, and the
// checks read either the window's own fields or the recorded items. The settings, the item
// recording and the failure list outlive a single test, so the constructor sets them up and the
// destructor undoes that.
class MainWindowNotes : public MainWindowState {
protected:
    MainWindowNotes() {
        state.options.simultaneous = true;
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        // The box signs its lines with this entry: a note of empire 1 ends in "Empire 1 (Reaver)".
        state.empires[1].computer_player = {game::ComputerPlayerKind::Script, "raiders", "Reaver", 0};
        (void)sessionSettings();
        // Read before the next line overwrites it, so that the destructor can give the setting
        // back to the tests that follow.
        shownBefore = classicSettings().show_ai_notes;
        classicSettings().show_ai_notes = true;
        script::setItemRecording(true);
        // Cleared here and in the destructor, because failures left by another test would be
        // counted in the notice's "3 failures" and shift failuresSeen.
        clearPlayerFailures();
    }
    ~MainWindowNotes() override {
        script::setItemRecording(false);
        classicSettings().show_ai_notes = shownBefore;
        clearPlayerFailures();
    }

    // Can be called more than once in a test. The window is replaced too, so failuresSeen, the
    // notice cache and the gathered notes start afresh, and ui.session has to be set again because
    // the old session is destroyed by the assignment.
    void start(SessionMode mode = SessionMode::Local) {
        session = std::make_unique<ClassicSession>(rulesHeld, state, kViewer, mode);
        ui.session = session.get();
        window = MainWindow{};
    }

    // script::beginItemFrame() comes after the draw: it closes the recording, and what was just
    // drawn is then what recordedItems() gives the checks.
    void frame(bool covered = false) {
        ImGui::NewFrame();
        window.draw(ui, covered);
        script::beginItemFrame();
        ImGui::Render();
    }

    // The object is a raw id that is read together with the kind. With -1 it names nothing on the
    // map: the note still gets its line in the box, but no name before its text and no mark over a
    // sector.
    void note(std::string kind, std::int64_t object, std::string text, std::size_t empire = 1) {
        state.empires[empire].script_notes.push_back({2, std::move(kind), object, std::move(text)});
    }

    bool shownBefore = false;
    // Declared ahead of the session and the window, so it is destroyed after them. Like the other
    // members it exists before the constructor's body runs, which needs a context for
    // ImGui::GetIO().
    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    MainWindow window;
};

// The setting is read at each draw: the same window and session show the note one frame after it
// is switched on, with no new start().
TEST_F(MainWindowNotes, AreHiddenWhileTheSettingIsOff) {
    game::ObjectId const planet = object(game::kObjectPlanet, game::Sector{4, 5}, "Tessaly", "Medium");
    note("object", planet.value, "settle");
    classicSettings().show_ai_notes = false;
    start();
    frame();
    EXPECT_TRUE(window.aiNotes.empty());
    EXPECT_TRUE(itemsStarting("ai-note:").empty());
    classicSettings().show_ai_notes = true;
    frame();
    ASSERT_EQ(window.aiNotes.size(), 1U);
    // One note gives two equal items, the first kind over its sector on the map and the other over
    // its line in the box.
    EXPECT_EQ(itemsStarting("ai-note:"), (std::vector<std::string>{"ai-note:Tessaly: settle",
                                                                    "ai-note:Tessaly: settle"}));
}

// The state does hold a note here, so an empty result comes from the session's mode and not from a
// lack of notes: notesSource() is null for a joined game, and the draw then gathers nothing.
TEST_F(MainWindowNotes, AJoinedGameHoldsNoNotesAndSaysWhere) {
    note("object", -1, "not here");
    struct Case {
        SessionMode mode;
        char const* second;
    };
    for (Case const c : {Case{SessionMode::Network, "The host's computer holds them, not this one."},
                         Case{SessionMode::PlayByEmail, "The host's computer holds them, not this one."}}) {
        start(c.mode);
        EXPECT_EQ(session->notesSource(), nullptr);
        frame();
        EXPECT_TRUE(window.aiNotes.empty());
        // The fourth argument tells whether this computer holds the notes. With false the second
        // line says where they are; with true and an empty list, as in the last check of this
        // test, it is "None yet." The key's name is put into the heading as given.
        std::vector<NotesLine> const lines = notesBoxLines(window.aiNotes, &session->state, 0, false, "Ctrl+N");
        EXPECT_EQ(texts(lines), (std::vector<std::string>{"Computer players' notes (0; Ctrl+N hides them)", c.second}));
    }
    // Without this the local session would find the note "not here", which the two joined games
    // above had to leave out.
    state.empires[1].script_notes.clear();
    start();
    EXPECT_EQ(session->notesSource(), &session->state);
    EXPECT_EQ(texts(notesBoxLines({}, &session->state, 0, true, "N"))[1], "None yet.");
}

// Marks are grouped by sector, not by object: the planet and the moon share (4, 5), so their notes
// fall under one mark, and so does the note of empire 2. The rock at (1, 9) gets a mark of its
// own.
TEST_F(MainWindowNotes, ThreeNotesOnOneSectorGiveOneMarkWithTheLastText) {
    game::ObjectId const planet = object(game::kObjectPlanet, game::Sector{4, 5}, "Tessaly", "Medium");
    game::ObjectId const moon = object(game::kObjectPlanet, game::Sector{4, 5}, "Ione", "Small");
    game::ObjectId const rock = object(game::kObjectPlanet, game::Sector{1, 9}, "Rock", "Tiny");
    note("object", planet.value, "first");
    note("object", moon.value, "second");
    note("object", rock.value, "elsewhere");
    note("object", planet.value, "third", 2);
    start();
    frame();
    std::vector<NoteMark> const marks = noteMarks(window.aiNotes, 0);
    ASSERT_EQ(marks.size(), 2U);
    EXPECT_EQ(marks[0].x, 1);  // by x first
    EXPECT_EQ(marks[0].label, "elsewhere");
    EXPECT_EQ(marks[1].x, 4);
    EXPECT_EQ(marks[1].y, 5);
    // The label is the sector's last note and the number of those behind it: three entries, so
    // "third" and 3 - 1 = 2. A sector with one note, such as the rock's, has no number.
    EXPECT_EQ(marks[1].label, "third (+2)");
    ASSERT_EQ(marks[1].entries.size(), 3U);
    // Over the sector, and once more over each line of the box.
    std::vector<std::string> const items = itemsStarting("ai-note:");
    EXPECT_EQ(std::count(items.begin(), items.end(), "ai-note:Tessaly: first"), 2);
    EXPECT_EQ(std::count(items.begin(), items.end(), "ai-note:Ione: second"), 2);
    EXPECT_EQ(std::count(items.begin(), items.end(), "ai-note:Tessaly: third"), 2);
    // Four notes, each recorded twice. The shared mark hides none of them: its sector carries an
    // item for all three of its notes.
    EXPECT_EQ(items.size(), 8U);
}

// The notes name no object, so no sector item is recorded and the count of items at the end is
// that of the box's lines alone.
TEST_F(MainWindowNotes, TheBoxListsTenNotesThenHowManyMore) {
    for (int n = 0; n < 25; ++n) note("object", -1, "note " + std::to_string(n));
    start();
    frame();
    std::vector<NotesLine> const lines = notesBoxLines(window.aiNotes, &session->state, 0, true, "N");
    // One heading, ten notes and the line for the rest: 1 + 10 + 1. The heading counts the 25
    // notes and not the ten listed, and 25 - 10 = 15 is left for the last line.
    ASSERT_EQ(lines.size(), 12U);
    EXPECT_EQ(lines[0].text, "Computer players' notes (25; N hides them)");
    // A second wording of the same heading, with the same count and key, for when the full one is
    // too wide.
    EXPECT_EQ(lines[0].shorter, "Notes (25; N hides them)");
    EXPECT_EQ(lines[1].text, "note 0: Empire 1 (Reaver)");
    EXPECT_EQ(lines[10].text, "note 9: Empire 1 (Reaver)");
    EXPECT_EQ(lines[11].text, "and 15 more");
    EXPECT_FALSE(lines[11].fitted);
    EXPECT_EQ(lines[11].colour, kNoteGrey);
    // Ten and not eleven: the "and 15 more" line records no item.
    EXPECT_EQ(itemsStarting("ai-note:").size(), 10U);
}

// The raid is noted first but listed last, and its line carries its system's name in brackets
// because the window shows kHome. A mark for it would be misleading, as sector (6, 6) of the shown
// system is another place.
TEST_F(MainWindowNotes, ANoteElsewhereNamesItsSystemAndMarksNoSector) {
    game::VehicleId const far = vehicle(kOther, warship(kOther), game::Sector{6, 6}, "Lance", 1, kFar);
    game::ObjectId const planet = object(game::kObjectPlanet, game::Sector{4, 5}, "Tessaly", "Medium");
    note("vehicle", far.value, "raid");
    note("object", planet.value, "home");
    start();
    frame();
    EXPECT_EQ(window.shownSystem, kHome);
    std::vector<NoteMark> const marks = noteMarks(window.aiNotes, 0);
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_EQ(marks[0].label, "home");
    std::vector<NotesLine> const lines = notesBoxLines(window.aiNotes, &session->state, 0, true, "N");
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"Computer players' notes (2; N hides them)",
                                                      "Tessaly: home: Empire 1 (Reaver)",
                                                      "Lance: raid [Vega]: Empire 1 (Reaver)"}));
}

// The notes are added in the order pike, fleet, lance, so the order drawn can't come from the
// order of writing: the fleet's own note leads, and the members follow in the order of the list
// handed to drawReportNotes().
TEST_F(MainWindowNotes, TheReportListsAFleetsNotesThenItsMembers) {
    game::VehicleId const lance = vehicle(kViewer, warship(kViewer), game::Sector{2, 2}, "Lance");
    game::VehicleId const pike = vehicle(kViewer, warship(kViewer), game::Sector{2, 2}, "Pike");
    game::FleetId const spear = fleet(kViewer, "Spear", {lance, pike});
    note("vehicle", pike.value, "pike's");
    note("fleet", spear.value, "fleet's");
    note("vehicle", lance.value, "lance's");
    start();
    // A full draw goes first, as it is window.draw() that gathers the notes into the window.
    frame();
    // Drawn in a frame of its own without window.draw(), so the recorded items are those of the
    // report's notes alone.
    ImGui::NewFrame();
    window.drawReportNotes(ui, "fleet", static_cast<std::uint64_t>(spear.value), {lance, pike});
    script::beginItemFrame();
    ImGui::Render();
    std::vector<script::UiItem> notes;
    for (script::UiItem const& item : script::recordedItems()) {
        if (item.text.starts_with("report-note:")) notes.push_back(item);
    }
    ASSERT_EQ(notes.size(), 3U);
    EXPECT_EQ(notes[0].text, "report-note:fleet's");
    EXPECT_EQ(notes[1].text, "report-note:lance's");
    EXPECT_EQ(notes[2].text, "report-note:pike's");
    // A fleet's panel reaches 3 classic pixels above the report's foot, a
    // vehicle's 34.
    Painter const painter = ui.painter();
    ClassicRect const& report = panelGeometry().reportRect;
    // The two checks hold the foot of the last note between 9 and 3 classic pixels above the
    // report's foot. The notes are thus set against the bottom of the panel, and the limits go
    // through the painter because the items are recorded in screen points.
    EXPECT_LT(notes[2].rect.bottom, painter.toScreen(0, report.bottom - 3).y);
    EXPECT_GT(notes[2].rect.bottom, painter.toScreen(0, report.bottom - 3 - 6).y);

    ImGui::NewFrame();
    // The list of members is left out for a single vehicle. Its fleet's note and its mate's note
    // stay away, though both are still in the state.
    window.drawReportNotes(ui, "vehicle", static_cast<std::uint64_t>(lance.value));
    script::beginItemFrame();
    ImGui::Render();
    std::vector<std::string> const alone = itemsStarting("report-note:");
    EXPECT_EQ(alone, std::vector<std::string>{"report-note:lance's"});
    ImGui::NewFrame();
    // An object without notes draws nothing at all, not even an empty line.
    window.drawReportNotes(ui, "object", 0);
    script::beginItemFrame();
    ImGui::Render();
    EXPECT_TRUE(itemsStarting("report-note:").empty());
}

// The number ends up both in the turn and at the end of the error, as in "no fleet 3", so the text
// of each failure differs and a check can tell which one is shown.
sdk::PlayerFailure failure(int n, std::string error = "no fleet") {
    sdk::PlayerFailure made;
    made.empire = 1;
    made.empireName = "Orlan";
    made.player = "raiders:Reaver";
    made.turn = n;
    made.call = "orders";
    made.error = std::move(error) + " " + std::to_string(n);
    return made;
}

// The expected text comes from the same playerFailureText() that words a failure for the player,
// so these tests check which failure is shown and not how it is worded.
std::string line(int n) { return playerFailureText(failure(n)); }

// The notice works with a count: failuresSeen says how many entries of the list were already
// dismissed, and what lies beyond it is unseen. One unseen failure is shown by its text alone,
// several by their number and the last one's text.
TEST_F(MainWindowNotes, TheNoticeShowsTheUnseenFailures) {
    start();
    frame();
    EXPECT_TRUE(itemsStarting("player-failure:").empty());

    recordPlayerFailure(failure(1));
    frame();
    EXPECT_EQ(itemsStarting("player-failure:"), std::vector<std::string>{"player-failure:" + line(1)});

    recordPlayerFailure(failure(2));
    recordPlayerFailure(failure(3));
    frame();
    EXPECT_EQ(itemsStarting("player-failure:"),
              std::vector<std::string>{"player-failure:3 failures of computer players. The last: " + line(3)});

    // Dismissed with 5, a sixth shows alone.
    recordPlayerFailure(failure(4));
    recordPlayerFailure(failure(5));
    frame();
    window.failuresSeen = 5;  // as Dismiss leaves it; the click itself below
    frame();
    EXPECT_TRUE(itemsStarting("player-failure:").empty());
    // Six in the list less five seen leaves one, so the wording without a count comes back.
    recordPlayerFailure(failure(6));
    frame();
    EXPECT_EQ(itemsStarting("player-failure:"), std::vector<std::string>{"player-failure:" + line(6)});

    // A new game clears the list: counting starts again.
    clearPlayerFailures();
    // This frame has to run between the clearing and the next failure: the draw finds the list
    // empty and sets failuresSeen back to 0. Left at 5, it would count failure 7, the first of the
    // new list, as already seen.
    frame();
    EXPECT_TRUE(itemsStarting("player-failure:").empty());
    EXPECT_EQ(window.failuresSeen, 0U);
    recordPlayerFailure(failure(7));
    frame();
    EXPECT_EQ(itemsStarting("player-failure:"), std::vector<std::string>{"player-failure:" + line(7)});
}

TEST_F(MainWindowNotes, DismissAndDetailsHideTheNoticeUntilTheNextFailure) {
    for (char const* button : {"Dismiss", "Details"}) {
        SCOPED_TRACE(button);
        clearPlayerFailures();
        std::vector<ScreenId> opened;
        // The lambda refers to this pass's own list. The next pass sets a new opener before it
        // draws anything, so the old one isn't called after its list is gone.
        ui.opener = [&opened](ScreenId id, ScreenArgs) { opened.push_back(id); };
        start();
        for (int n = 1; n <= 5; ++n) recordPlayerFailure(failure(n));
        frame();
        std::optional<script::UiItem> pressed;
        for (script::UiItem const& item : script::recordedItems()) {
            if (item.text == button) pressed = item;
        }
        ASSERT_TRUE(pressed);
        // The middle of the recorded rectangle, so the click doesn't depend on the bar's exact
        // layout.
        ImVec2 const at((pressed->rect.left + pressed->rect.right) / 2, (pressed->rect.top + pressed->rect.bottom) / 2);
        // Moving, pressing and releasing get a frame each, so that the drawn button meets one
        // change of the mouse at a time: first the pointer over it, then held, then let go.
        ImGui::GetIO().AddMousePosEvent(at.x, at.y);
        frame();
        ImGui::GetIO().AddMouseButtonEvent(0, true);
        frame();
        ImGui::GetIO().AddMouseButtonEvent(0, false);
        frame();
        EXPECT_EQ(window.failuresSeen, 5U);
        // The click is found while the notice is being drawn, so it is the following frame that is
        // checked for its absence.
        frame();
        EXPECT_TRUE(itemsStarting("player-failure:").empty());
        EXPECT_EQ(opened, std::string_view(button) == "Details" ? std::vector<ScreenId>{ScreenId::PlayerErrors}
                                                                : std::vector<ScreenId>{});
        recordPlayerFailure(failure(6));
        frame();
        EXPECT_EQ(itemsStarting("player-failure:"), std::vector<std::string>{"player-failure:" + line(6)});
        // Dear ImGui takes this position as no mouse at all; otherwise the next pass would begin
        // with the pointer still over the bar.
        ImGui::GetIO().AddMousePosEvent(-FLT_MAX, -FLT_MAX);
        frame();
    }
}

TEST_F(MainWindowNotes, TheNoticeCutsALongTextAndDrawsMarksAsWritten) {
    start();
    // Braces and percent signs would be read as placeholders if the text were used as a format
    // string anywhere on its way to the screen.
    std::string const marks = "bad {} and %s %d";
    recordPlayerFailure(failure(1, marks));
    frame();
    // Builds the expected text from the usual one: the 8 characters of "no fleet" give way to the
    // marks, and the number added by failure() stays behind them.
    EXPECT_EQ(itemsStarting("player-failure:"), std::vector<std::string>{"player-failure:" + line(1).replace(
                                                                              line(1).find("no fleet"), 8, marks)});
    EXPECT_EQ(window.noticeCache.cut, window.noticeCache.text);
    EXPECT_NE(window.noticeCache.cut.find("{} and %s %d"), std::string::npos);

    std::string const longText(2000, 'w');
    recordPlayerFailure(failure(2, longText));
    frame();
    std::string const& cut = window.noticeCache.cut;
    ASSERT_LT(cut.size(), window.noticeCache.text.size());
    EXPECT_TRUE(cut.ends_with("..."));
    // Less its three dots, the cut text is the plain beginning of the full one: nothing is left
    // out in the middle.
    EXPECT_TRUE(window.noticeCache.text.starts_with(cut.substr(0, cut.size() - 3)));
    // The item carries the whole text.
    EXPECT_EQ(itemsStarting("player-failure:"), std::vector<std::string>{"player-failure:" + window.noticeCache.text});
}

// The bar's height, in screen points, as its item was recorded.
float noticeHeight() {
    // Zero stands for no notice, which is why the test below first asserts a height above it.
    for (script::UiItem const& item : script::recordedItems()) {
        if (item.text.starts_with("player-failure:")) return item.rect.bottom - item.rect.top;
    }
    return 0;
}

// A text that doesn't fit first makes the bar taller, up to kNoticeMostGrowth, and is cut only
// beyond that. The three failures take it through the three stages: no growth, some growth, and
// the limit.
TEST_F(MainWindowNotes, TheNoticeGrowsByLinesForALongReasonBeforeItCuts) {
    start();
    recordPlayerFailure(failure(1));
    frame();
    float const usual = noticeHeight();
    ASSERT_GT(usual, 0);
    EXPECT_EQ(window.noticeCache.growth, 0);
    EXPECT_EQ(window.playerNoticeGrowth, 0);

    // A traceback's last line of some five lines: shown whole on a taller bar.
    std::string const reason =
        "RuntimeError: the planner met a fleet whose orders named a system that no longer exists, after the "
        "warp point it was to take was closed by a stellar manipulation of another empire in the same turn, "
        "and it stopped there";
    recordPlayerFailure(failure(2, reason));
    frame();
    // A reference, so the checks after the later frames read the cache as those frames left it.
    PlayerNoticeCache const& cache = window.noticeCache;
    EXPECT_EQ(cache.cut, cache.text);
    EXPECT_GT(cache.growth, 0);
    EXPECT_LT(cache.growth, kNoticeMostGrowth);
    EXPECT_EQ(window.playerNoticeGrowth, cache.growth);
    EXPECT_GT(noticeHeight(), usual + 12);

    // Past the most it grows, the end of the text is cut.
    recordPlayerFailure(failure(3, std::string(2000, 'w')));
    frame();
    EXPECT_EQ(cache.growth, kNoticeMostGrowth);
    EXPECT_TRUE(cache.cut.ends_with("..."));

    // Dismissed, it takes no room: the notice above it goes back down.
    window.failuresSeen = 3;
    frame();
    // The growth the window applies is checked here rather than the cache's, since it is the one
    // that has to go when no notice is shown.
    EXPECT_EQ(window.playerNoticeGrowth, 0);
}

TEST(NoticeText, CutsWholeCodePointsAndStopsAtThreeBytes) {
    script::test::HeadlessImGui imgui;
    // The text is measured with a real font, and the font can be asked for only once a frame has
    // begun, hence the order of these lines.
    ImGui::GetIO().Fonts->AddFontDefault();
    ImGui::NewFrame();
    ImFont* const font = ImGui::GetFont();
    float const size = 13;
    // Begins with characters of two bytes each, so a cut made at an arbitrary byte could fall
    // inside one.
    std::string const text = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 wide words that need two lines";
    std::string const fitting = shortenNoticeText(font, size, text, 10000, 1000);
    EXPECT_EQ(fitting, text);
    std::string const tiny = shortenNoticeText(font, size, text, 1, 1);
    // Not even the dots fit this room, yet they are kept. The limit of 6 bytes is the dots and at
    // most three bytes of text, which leaves space for one two-byte character but not for two.
    EXPECT_LE(tiny.size(), 6U);
    EXPECT_TRUE(tiny.ends_with("..."));
    for (std::size_t i = 0; i < tiny.size(); ++i) {
        unsigned char const c = static_cast<unsigned char>(tiny[i]);
        if (c == 0xC3) {
            EXPECT_LT(i + 1, tiny.size());  // a lead byte keeps its follower
        }
    }
    // Closes the frame begun above; nothing was drawn, so there is nothing to render.
    ImGui::EndFrame();
}

}  // namespace
}  // namespace vastrel::client::classic::testing
