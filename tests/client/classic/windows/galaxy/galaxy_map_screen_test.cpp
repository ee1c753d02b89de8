// The Galaxy Map window drawn as the classic mode draws it, one frame at a
// time on a Dear ImGui context without a window, over a small game of the
// sample data set: the two modes and what each shows, the notes popup with
// its title, its cut and its refusal, the Goto System list and the switches
// kept in the interface options.
#include "galaxy_game.h"

#include "client/classic/windows/galaxy/galaxy_map_screen.h"
#include "client/classic/windows/galaxy/galaxy_windows.h"
#include "core/utf8.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic::galaxytest {
namespace {

using game::SystemId;

// Holds one Galaxy Map window over the base's game. The tests act through recorded items and map
// points, then read the result from the window's options, the empire's state or the picked list.
class GalaxyMapWindow : public GalaxyGame {
protected:
    // Systems 0, 1 and 2 stand apart from the pile at (67, 46), so a click on one cannot land on
    // another. System 2 stays unexplored for the tests that need such a system.
    GalaxyMapWindow() {
        clearTheMap();
        place(0, 10, 10);
        place(1, 30, 20);
        place(2, 50, 30);
        explore(0);
        explore(1);
    }
    // May be called again within a test: the new window then replaces the old one, while the game
    // state and the picked list stay. Passing a callback is what puts the window into picking
    // mode.
    void open(std::optional<SystemId> shown = std::nullopt, bool pick = false) {
        ScreenArgs args;
        if (shown) args.location = game::Location{*shown, game::Sector{6, 6}};
        // The parameter hides the member of the same name, hence the explicit this.
        if (pick) args.callback = [this](game::Location picked) { this->picked.push_back(picked); };
        std::unique_ptr<Screen> made = makeGalaxyMapScreen(ScreenId::GalaxyMap, std::move(args));
        window.reset(dynamic_cast<GalaxyMapScreen*>(made.release()));
        // A fatal failure here leaves open() but not the calling test.
        ASSERT_NE(window, nullptr);
    }
    bool frame() { return GalaxyGame::frame(*window); }
    // A click on the system, and a frame for what it opens to settle.
    bool clickSystem(std::int32_t id) {
        // The map point comes from the tag of the last frame, so a test has to draw a frame after
        // open() before it clicks a system.
        bool const open = clickPoint(*window, onWindowMap(id));
        // Drawn first in the condition, so the extra frame runs even when the click has closed the
        // window.
        return frame() && open;
    }
    bool click(std::string_view item) { return GalaxyGame::click(*window, item); }
    // The notes popup's title when it was drawn in the last frame, else
    // empty.
    [[nodiscard]] std::string notesTitle() const {
        // Dear ImGui takes the window's ID from the part after ###, so the popup is found whatever
        // system its title names. The window record outlives the popup, so Active tells whether it
        // was drawn.
        ImGuiWindow const* const popup = ImGui::FindWindowByName("###galaxy-notes");
        return popup != nullptr && popup->Active ? window->notesTitle(ui) : std::string();
    }
    void typeText(char const* text) {
        // The characters are queued and go to whichever input has the focus in the next frame; the
        // second frame lets items that depend on the text be recorded anew.
        ImGui::GetIO().AddInputCharactersUTF8(text);
        (void)frame();
        (void)frame();
    }
    // The list can be shorter than the number of systems, so a missing entry reads the same as an
    // empty note.
    [[nodiscard]] std::string noteOf(std::int32_t id) {
        std::vector<std::string> const& notes = empire().knowledge.notes;
        return static_cast<std::size_t>(id) < notes.size() ? notes[static_cast<std::size_t>(id)] : std::string();
    }

    // Destroyed before the base's session, ui and ImGui context, since derived members go first.
    std::unique_ptr<GalaxyMapScreen> window;
    std::vector<game::Location> picked;
};

TEST_F(GalaxyMapWindow, NormalModeDrawsNoSelectionRingOnTheShownSystemPickingModeDoes) {
    open(SystemId{1});
    EXPECT_FALSE(window->picking());
    EXPECT_TRUE(frame());
    EXPECT_FALSE(window->mapOptions().selected);
    EXPECT_TRUE(window->mapOptions().hoverAnywhere);
    EXPECT_TRUE(shown("Presence"));
    EXPECT_NE(tag("galaxy-map:map"), nullptr);
    EXPECT_NE(tag("galaxy-map:overlays"), nullptr);

    open(SystemId{1}, true);
    EXPECT_TRUE(window->picking());
    EXPECT_TRUE(frame());
    EXPECT_EQ(window->mapOptions().selected, SystemId{1});
}

TEST_F(GalaxyMapWindow, PickingShowsEmptySlotsAndPresenceAndCancelCallsNothing) {
    open(std::nullopt, true);
    frame();
    for (char const* overlay : {"Presence", "Avoid", "Ally Claimed", "Enemy Claimed", "Spaceports", "Resupply Depots"}) {
        EXPECT_FALSE(shown(overlay)) << overlay;
    }
    EXPECT_EQ(tag("galaxy-map:overlays"), nullptr);
    EXPECT_EQ(window->mapOptions().overlay, GalaxyMapOverlay::Presence);
    EXPECT_TRUE(shown("Show Distances"));
    EXPECT_FALSE(shown("Close"));
    // click() gives false once any of its frames reports the window closed. An item that is not
    // found gives true along with a failure of its own.
    EXPECT_FALSE(click("Cancel")) << "Cancel closes";
    EXPECT_TRUE(picked.empty());
}

// The window opens on system 0 and system 1 is clicked, so the pick has to come from the click and
// not from the opening location.
TEST_F(GalaxyMapWindow, APickedSystemGoesToTheCallbackAndCloses) {
    open(SystemId{0}, true);
    frame();
    EXPECT_FALSE(clickSystem(1));
    // clickSystem draws one more frame after the release, so a count of one also shows that the
    // callback is not run again. The check is fatal because picked[0] is read next.
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].system, SystemId{1});
    EXPECT_EQ(picked[0].sector, (game::Sector{6, 6}));
    EXPECT_TRUE(notesTitle().empty()) << "no notes in picking mode";
}

TEST_F(GalaxyMapWindow, OverlayButtonsSwitchTheMarks) {
    open();
    frame();
    EXPECT_TRUE(click("Enemy Claimed"));
    EXPECT_EQ(window->mapOptions().overlay, GalaxyMapOverlay::EnemyClaimed);
    EXPECT_TRUE(click("Show Distances"));
    EXPECT_TRUE(window->mapOptions().showDistances);
    EXPECT_EQ(empire().interface_settings.galaxy_map_distances, 0) << "normal mode keeps its distances to itself";
}

TEST_F(GalaxyMapWindow, AnUnexploredSystemsNotesPopupSaysSoAndTakesANote) {
    open();
    frame();
    EXPECT_TRUE(clickSystem(2));
    EXPECT_EQ(window->notesSystem(), SystemId{2});
    EXPECT_EQ(notesTitle(), "Notes for Unexplored System###galaxy-notes");
    // Nothing is clicked first, so the popup must give its input the focus on opening.
    typeText("Pirates");
    EXPECT_TRUE(click("OK"));
    EXPECT_EQ(noteOf(2), "Pirates");
    // The popup is still drawn in the frame that handles OK; it takes another frame for it to be
    // inactive.
    frame();
    EXPECT_TRUE(notesTitle().empty());
    EXPECT_TRUE(window->status().empty());

    EXPECT_TRUE(clickSystem(0));
    EXPECT_EQ(window->notesSystem(), SystemId{0});
    EXPECT_EQ(notesTitle(), "Notes for " + system(0).name + "###galaxy-notes");
    EXPECT_TRUE(click("Cancel"));
    frame();
    EXPECT_TRUE(notesTitle().empty());
    EXPECT_TRUE(noteOf(0).empty()) << "Cancel gives no command";
}

TEST_F(GalaxyMapWindow, TheHoveredSystemsNoteIsShownAndRecorded) {
    // Sized to every system first, so that the index written below exists.
    empire().knowledge.notes.edit().assign(systemCount(), "");
    empire().knowledge.notes.edit()[1] = "Rich moons";
    open();
    frame();
    ImGui::GetIO().AddMousePosEvent(onWindowMap(1).x, onWindowMap(1).y);
    frame();
    frame();
    EXPECT_EQ(window->hovered(), SystemId{1});
    EXPECT_TRUE(shown("notes:Rich moons"));
}

TEST_F(GalaxyMapWindow, AnEmptyNoteClearsIt) {
    empire().knowledge.notes.edit().assign(systemCount(), "");
    empire().knowledge.notes.edit()[0] = "Old";
    open();
    frame();
    EXPECT_TRUE(clickSystem(0));
    // Ctrl+A selects the whole note. Both keys are released before Backspace goes down, so that it
    // arrives as a plain key and deletes the selection.
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_A, true);
    frame();
    ImGui::GetIO().AddKeyEvent(ImGuiKey_A, false);
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, false);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Backspace, true);
    frame();
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Backspace, false);
    frame();
    EXPECT_TRUE(click("OK"));
    EXPECT_EQ(noteOf(0), "");
}

TEST_F(GalaxyMapWindow, ALongNoteIsSentCutOnACharacterBoundary) {
    // 167 characters of three bytes make 501 bytes. The expected 399 bytes are 133 whole
    // characters; one more would make 402.
    std::string longNote;
    while (longNote.size() < 500) longNote += "\xE2\x82\xAC";  // three bytes each
    empire().knowledge.notes.edit().assign(systemCount(), "");
    // Written straight into the state, past the window, so the popup opens with a note already too
    // long and OK alone must cut it.
    empire().knowledge.notes.edit()[1] = longNote;
    open();
    frame();
    EXPECT_TRUE(clickSystem(1));
    EXPECT_TRUE(click("OK"));
    std::string const sent = noteOf(1);
    EXPECT_EQ(sent.size(), 399u);
    EXPECT_LE(sent.size(), kSystemNoteBytes);
    EXPECT_EQ(sent, longNote.substr(0, 399));
    EXPECT_TRUE(core::isValidUtf8(sent));
}

TEST_F(GalaxyMapWindow, ARefusedNoteShowsItsTextUntilTheNextClick) {
    // The last system is used because ids index the vector: removing it from the end leaves the
    // other ids valid. It takes over the map place of system 2, which moves to the corner.
    auto const last = static_cast<std::int32_t>(systemCount()) - 1;
    place(2, 67, 46);
    place(last, 50, 30);
    open();
    frame();
    EXPECT_TRUE(clickSystem(last));
    // The system goes while its popup is open.
    state().galaxy.systems.edit().pop_back();
    // The window stays open on a refusal, with the reason in its status.
    EXPECT_TRUE(click("OK"));
    EXPECT_EQ(window->status(), "Unknown system");
    frame();
    EXPECT_EQ(window->status(), "Unknown system") << "kept over frames";
    EXPECT_TRUE(clickSystem(0));
    EXPECT_TRUE(window->status().empty()) << "a click on a system clears it";
}

TEST_F(GalaxyMapWindow, GotoSystemFindsExploredNamesWhateverTheCase) {
    system(0).name = "vega minor";
    system(1).name = "Altair";
    system(2).name = "Vega Far";  // never explored
    open();
    frame();
    EXPECT_TRUE(click("Goto System"));
    // The list opened by the click needs a frame of its own before its entries are recorded.
    EXPECT_TRUE(frame());
    EXPECT_TRUE(shown("vega minor"));
    EXPECT_TRUE(shown("Altair"));
    EXPECT_FALSE(shown("Vega Far"));
    typeText("VEGA");
    EXPECT_TRUE(shown("vega minor"));
    EXPECT_FALSE(shown("Altair"));
    EXPECT_FALSE(shown("Vega Far"));
    EXPECT_FALSE(click("vega minor")) << "a choice closes the window";
    // The choice is handed over through the shared ui, not through a callback. Fatal, since the
    // value is dereferenced next.
    ASSERT_TRUE(ui.showSystem);
    EXPECT_EQ(ui.showSystem->system, SystemId{0});
}

TEST_F(GalaxyMapWindow, ShowNamesIsKeptAndShownOnReopening) {
    open();
    frame();
    EXPECT_FALSE(window->mapOptions().showNames);
    // Counted before the switch, so that a second command sent on closing would show up in the
    // total.
    std::size_t const before = session->turnCommands.size();
    EXPECT_TRUE(click("Show Names"));
    EXPECT_EQ(empire().interface_settings.galaxy_map_names, 1);
    game::InterfaceOptions const after = empire().interface_settings;
    EXPECT_FALSE(click("Close"));
    EXPECT_EQ(empire().interface_settings, after);
    EXPECT_EQ(session->turnCommands.size(), before + 1) << "one command for the change, none more on closing";
    open();
    frame();
    // A newly made window has the names on, so the value came from the empire's settings and not
    // from the old window.
    EXPECT_TRUE(window->mapOptions().showNames);

    // Picking mode keeps its distances too.
    open(std::nullopt, true);
    frame();
    EXPECT_TRUE(click("Show Distances"));
    EXPECT_EQ(empire().interface_settings.galaxy_map_distances, 1);
    open(std::nullopt, true);
    frame();
    EXPECT_TRUE(window->mapOptions().showDistances);
}

}  // namespace
}  // namespace vastrel::client::classic::galaxytest
