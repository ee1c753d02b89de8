// The main window driving the turn-movement playback on small hand-built
// games, drawn on a Dear ImGui context without a window: the session's steps
// taken once a frame and slid on the window's own clock, a moving vehicle
// left out of the sector list and held until it arrives, a vanished vehicle
// kept while its last move shows, an explosion's sound, the places kept at a
// turn change for the replay; the view changes, holds and turn messages
// carried out when the playback reaches them, the game's end asked for only
// once the gate allows it; and the movement replay estimated from the places
// kept, followed ship by ship.

#include "client/classic/main_window_state.h"

#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/after_moves_gate.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/game_end_check.h"
#include "client/classic/settings/classic_settings.h"
#include "client/script/headless_imgui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Location;
using game::Sector;

// A test changes session->state and queues matching entries with the report helpers, then calls
// frameAt(): the draw takes the entries over and plays them on the time it is given. No real clock
// is involved, so the times in the tests can be reckoned exactly from the settings made here.
class MainWindowPlayback : public MainWindowState {
protected:
    MainWindowPlayback() {
        state.options.simultaneous = true;  // making the session plays nothing
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        ClassicSettings& chosen = sessionSettings();
        // A copy of the whole settings, taken before the changes below, which the destructor
        // writes back.
        saved = chosen;
        chosen.animate_system_movement = true;
        // The tests' times rest on this speed: a slide takes 50 ms for each sector, so two sectors
        // take 0.1 s and five take 0.25 s.
        chosen.system_movement_speed = 1.0;
        chosen.ship_movement_all_at_once = false;
        chosen.animate_other_moves = false;
    }
    ~MainWindowPlayback() override {
        sessionSettings() = saved;
        // The listener and the game-end check that tests install hold references to local
        // variables of the test, so they mustn't outlive it.
        setKitSoundListener({});
        installGameEndCheck({});
    }

    // Leaves the window as it is; a test that starts twice has to replace the window itself.
    void start() {
        session = std::make_unique<ClassicSession>(rulesHeld, state, kViewer, SessionMode::Local);
        ui.session = session.get();
        window.showSystem(kHome);
    }

    // The time is set before the draw because the window takes its clock from ui.time. Calling
    // this twice with one time advances nothing.
    void frameAt(double time) {
        ui.time = time;
        ImGui::NewFrame();
        window.draw(ui, false);
        ImGui::Render();
    }

    // The viewer's own move as the session reports it after an engine call.
    void report(game::VehicleId ship, Sector from, Sector to, std::int32_t heading, bool destroyed = false) {
        game::MovementStep step;
        step.empire = kViewer;
        step.members = {ship};
        step.vehicle = ship;
        step.origin = Location{kHome, from};
        step.destination = Location{kHome, to};
        step.heading = heading;
        // A destroyed ship is reported as a loss of one vehicle in a minefield.
        step.minefield = destroyed;
        step.destroyedByMines = destroyed ? 1 : 0;
        ReplayEntry entry;
        entry.step = step;
        entry.own = true;
        session->replay.push_back(entry);
        session->changeCounter += 1;
    }

    // A step of the engine's own result that the view follows.
    void reportView(game::VehicleId mover, game::SystemId system, Sector to, bool select) {
        game::MovementStep event;
        event.empire = kViewer;
        event.vehicle = mover;
        event.destination = Location{system, to};
        ReplayEntry entry;
        entry.event = event;
        entry.afterLiveFlow = select;
        entry.own = true;
        session->replay.push_back(entry);
        session->changeCounter += 1;
    }

    // The second argument is the number of steps that must have been shown before the message may
    // appear.
    void reportMessage(std::string title, std::uint64_t stepsBefore) {
        ReplayEntry entry;
        entry.message = game::ReplayNote{kViewer, std::move(title), "text", stepsBefore};
        session->replay.push_back(entry);
        session->changeCounter += 1;
    }

    // Asks for the vehicle in one given sector of the list as the last frame left it, so that a
    // ship under way can be shown to be in neither its old sector nor its new one.
    [[nodiscard]] bool listed(game::VehicleId id, Sector sector) const {
        return std::ranges::any_of(window.sectorList, [&](StarmapSector const& entry) {
            return entry.sector == sector && std::ranges::any_of(entry.vehicles, [id](game::Vehicle const& vehicle) {
                       return vehicle.id == id;
                   });
        });
    }

    ClassicSettings saved;
    // Declared before the session and the window, so the context is there for as long as they are.
    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    MainWindow window;
};

// The state is at its end from the start, with the ship already in (4, 7), and the playback covers
// the time until the eye has caught up: while the ship slides it's missing from the list, and it
// appears at its destination on arrival.
TEST_F(MainWindowPlayback, AReportedStepSlidesOnTheWindowsClockAndTheShipIsListedWhereItArrives) {
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), Sector{2, 7});
    at(ship).facing = 2;
    start();
    frameAt(1.0);
    EXPECT_TRUE(listed(ship, Sector{2, 7}));
    EXPECT_FALSE(window.movesShowing());

    // The engine moved it two sectors east, facing as before: 100 slide
    // steps of a millisecond, no turn.
    session->state.findVehicle(ship)->location.sector = Sector{4, 7};
    report(ship, Sector{2, 7}, Sector{4, 7}, 2);
    frameAt(1.02);
    // The window has taken the entry out of the session's queue, so a later frame can't play it
    // again.
    EXPECT_TRUE(session->replay.empty());
    EXPECT_TRUE(window.movesShowing());
    EXPECT_TRUE(window.playbackMoving(ship));
    EXPECT_FALSE(listed(ship, Sector{2, 7}));
    EXPECT_FALSE(listed(ship, Sector{4, 7}));
    ASSERT_EQ(window.playback.groups().size(), 1u);
    EXPECT_EQ(window.playback.groups()[0].lead, ship);

    // A second draw at the same time and state moves nothing on.
    std::int32_t const progress = window.playback.groups()[0].progress;
    // Kept by value, as the next frame may change the group it's read from.
    frameAt(1.02);
    ASSERT_EQ(window.playback.groups().size(), 1u);
    EXPECT_EQ(window.playback.groups()[0].progress, progress);

    // The playback's clock counts only the time the window is drawn: a long
    // pause between frames is no step back, and the UI time going back
    // counts as none.
    frameAt(0.5);
    EXPECT_TRUE(window.playbackMoving(ship));
    // From 0.5 to 0.7 is 0.2 s, more than the 0.1 s that two sectors take. Had the step back to
    // 0.5 counted as lost time, the ship would still be on its way.
    frameAt(0.7);
    EXPECT_FALSE(window.playbackMoving(ship));
    EXPECT_FALSE(window.movesShowing());
    // With the move over there is no place of the playback's own, and the state's location holds
    // again.
    EXPECT_FALSE(window.playbackLocation(ship).has_value());
    EXPECT_TRUE(listed(ship, Sector{4, 7}));
}

// Tracking depends on what is selected as well as on what moves. A moving vehicle counts when it's
// the selection itself or a member of the selected fleet, and tags switch it off in either case.
TEST_F(MainWindowPlayback, TheSelectionIsTrackedWhileItOrAFleetMemberMovesAndNothingIsTagged) {
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), Sector{2, 7});
    game::VehicleId const mate = vehicle(kViewer, warship(kViewer), Sector{2, 7});
    game::VehicleId const alone = vehicle(kViewer, warship(kViewer), Sector{5, 5});
    game::FleetId const group = fleet(kViewer, "Pair", {ship, mate});
    start();
    frameAt(1.0);
    window.vehicle = ship;
    EXPECT_FALSE(window.playbackTracksSelection(ui));

    session->state.findVehicle(ship)->location.sector = Sector{4, 7};
    report(ship, Sector{2, 7}, Sector{4, 7}, 0);
    frameAt(1.02);
    ASSERT_TRUE(window.playbackMoving(ship));
    ASSERT_FALSE(window.playbackMoving(mate));

    // The mate shows the difference: it stands still, so alone it isn't tracked, but with the
    // fleet selected it is, because the ship in that fleet moves. The ship itself is tracked until
    // another vehicle is tagged.
    struct Case {
        std::optional<game::VehicleId> vehicle;
        std::optional<game::FleetId> fleet;
        std::vector<game::VehicleId> tags;
        bool tracked;
    };
    std::vector<Case> const cases = {
        {ship, {}, {}, true},         {mate, {}, {}, false},     {mate, group, {}, true},
        {alone, {}, {}, false},       {ship, {}, {alone}, false}, {{}, group, {}, true},
        {{}, {}, {}, false},
    };
    for (Case const& c : cases) {
        // Written straight into the window with no frame in between, so the ship is equally under
        // way in every case.
        window.vehicle = c.vehicle;
        window.fleet = c.fleet;
        window.tags = c.tags;
        EXPECT_EQ(window.playbackTracksSelection(ui), c.tracked)
            << (c.vehicle ? c.vehicle->value : 0) << " fleet " << c.fleet.has_value() << " tags " << c.tags.size();
    }
}

// The ship is gone from the state before its last move is shown, so the window lives on the copy
// the session left in lostVehicles. It takes that copy over at the draw and drops it when the
// explosion ends.
TEST_F(MainWindowPlayback, AVanishedShipIsShownUntilItsLastMoveEndsAndItsExplosionSounds) {
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), Sector{2, 7});
    at(ship).facing = 2;
    start();
    frameAt(0);
    std::vector<std::string> sounds;
    setKitSoundListener([&sounds](std::string_view name) { sounds.emplace_back(name); });

    // It moved and died in a minefield there: gone from the state, its copy
    // left with the session where it died.
    game::Vehicle copy = *session->state.findVehicle(ship);
    copy.location.sector = Sector{4, 7};
    std::erase_if(session->state.vehicles, [ship](game::Vehicle const& vehicle) { return vehicle.id == ship; });
    session->lostVehicles.push_back(copy);
    report(ship, Sector{2, 7}, Sector{4, 7}, 2);
    // Starts and ends in the same sector, so it adds no slide: it's the explosion that follows the
    // arrival.
    report(ship, Sector{4, 7}, Sector{4, 7}, 2, true);
    std::uint64_t const before = window.lostVehicleCount;
    frameAt(0.01);
    EXPECT_TRUE(session->lostVehicles.empty());
    EXPECT_TRUE(window.lostVehicles.contains(ship));
    // The count goes up when a copy is taken in and, as checked at the end, again when it is
    // dropped, so it tells of a change in either direction.
    EXPECT_GT(window.lostVehicleCount, before);
    EXPECT_TRUE(window.playbackMoving(ship));

    // Slid there, then 1.4 s of explosion, its sound at 0.9 s.
    frameAt(0.2);
    EXPECT_FALSE(window.playbackMoving(ship));
    EXPECT_TRUE(window.movesShowing());
    ASSERT_EQ(window.playback.explosions().size(), 1u);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(window.lostVehicles.contains(ship));
    // Even if the explosion began only with the frame at 0.2, its sound is due at 1.1 and its end
    // at 1.6, so the frames at 1.2 and 1.7 lie past them.
    frameAt(1.2);
    EXPECT_EQ(sounds, std::vector<std::string>{"boom1"});
    std::uint64_t const held = window.lostVehicleCount;
    frameAt(1.7);
    EXPECT_FALSE(window.movesShowing());
    // Still one entry: the sound is given once and not again in the frames after it.
    EXPECT_EQ(sounds, std::vector<std::string>{"boom1"});
    EXPECT_FALSE(window.lostVehicles.contains(ship));
    EXPECT_GT(window.lostVehicleCount, held);
    EXPECT_FALSE(listed(ship, Sector{4, 7}));
}

// The frame before the turn change matters: the places kept are those last shown, and without a
// draw there would be none. They include the vehicle in kFar, which the window wasn't showing.
TEST_F(MainWindowPlayback, ATurnChangeKeepsWhereThePlaybackLastShowedEachVisibleVehicle) {
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), Sector{2, 7});
    at(ship).facing = 3;
    game::VehicleId const far = vehicle(kViewer, warship(kViewer), Sector{1, 1}, {}, 1, kFar);
    start();
    frameAt(0);
    session->state.turn += 1;
    frameAt(0.1);
    // Holds the number of the turn just begun, not of the one the places come from.
    EXPECT_EQ(window.previousTurn, static_cast<std::uint32_t>(session->state.turn));
    ASSERT_TRUE(window.previousPositions.contains(ship));
    EXPECT_EQ(window.previousPositions.at(ship), (Location{kHome, Sector{2, 7}}));
    EXPECT_EQ(window.previousFacings.at(ship), 3);
    EXPECT_TRUE(window.previousPositions.contains(far));
}

// A view change can do two things, show a place and pick the mover. The table goes through the
// mixes of them, with a mover that is missing or gone and a system that doesn't exist.
TEST_F(MainWindowPlayback, AViewChangeOfTheOwnTurnShowsTheSectorOrSelectsTheMoverWithOurFleet) {
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), Sector{3, 3}, {}, 1, kFar);
    game::VehicleId const mate = vehicle(kViewer, warship(kViewer), Sector{3, 3}, {}, 1, kFar);
    game::FleetId const pair = fleet(kViewer, "Pair", {ship, mate});
    game::VehicleId const other = vehicle(kViewer, warship(kViewer), Sector{6, 6});
    start();
    // Turned off only after start(), because the session is to be made without playing anything,
    // while view changes are followed only in a game of turns taken one after another.
    session->state.options.simultaneous = false;
    frameAt(1.0);

    // The fields from shown onwards are what is expected. Where the view moves without a
    // selection, the vehicle picked before stays selected, although the sector shown is no longer
    // its own.
    struct Case {
        const char* name;
        game::VehicleId mover;
        game::SystemId system;
        bool select;
        game::SystemId shown;
        std::optional<Sector> sector;
        std::optional<game::VehicleId> vehicle;
        std::optional<game::FleetId> fleet;
        bool held;  // the held sector stays: no new selection was made
    };
    game::VehicleId const none;
    Case const cases[] = {
        {"no mover shows only the sector", none, kFar, true, kFar, Sector{4, 5}, other, {}, false},
        {"a select picks the mover and its fleet", ship, kFar, true, kFar, Sector{4, 5}, ship, pair, false},
        {"without select another system is shown", ship, kFar, false, kFar, Sector{4, 5}, other, {}, true},
        {"without select the shown system stays", ship, kHome, false, kHome, Sector{6, 6}, other, {}, true},
        {"a gone mover selects nothing", game::VehicleId{99}, kFar, true, kFar, Sector{4, 5}, {}, {}, false},
        {"a system outside the galaxy is ignored", ship, game::SystemId{7}, true, kHome, Sector{6, 6}, other, {},
         true},
    };
    double time = 2;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings every case to the same start: kHome shown, the other ship selected, one tag and a
        // held sector that belongs to the present selection.
        window.showSystem(kHome);
        window.selectVehicle(ui, other);
        // It carries the serial number of the selection it was made under, so it has to be set
        // after selectVehicle() above.
        window.heldSector = HeldSector{Sector{1, 1}, window.selectionSerial, true};
        window.tags = {other};
        // Read after the selection by hand, so that the check below shows that a selection made by
        // the playback doesn't raise the count.
        std::uint64_t const count = window.selectionCount;
        reportView(c.mover, c.system, Sector{4, 5}, c.select);
        frameAt(time += 1);
        // A selection made here empties the tags and stays in later frames.
        EXPECT_EQ(window.tags.empty(), !c.held && !c.mover.isNone());
        // A second frame without news makes sure that the outcome isn't undone or carried out
        // again.
        frameAt(time += 1);
        EXPECT_TRUE(window.mapEvents.empty());
        EXPECT_EQ(window.shownSystem, c.shown);
        EXPECT_EQ(window.sector, c.sector);
        EXPECT_EQ(window.vehicle, c.vehicle);
        EXPECT_EQ(window.fleet, c.fleet);
        EXPECT_EQ(window.selectionCount, count);
        EXPECT_EQ(window.heldSector.sector.has_value(), c.held);
    }

    // In a simultaneous game the view stays.
    session->state.options.simultaneous = true;
    window.showSystem(kHome);
    // The event is still taken out of the queue, as the empty mapEvents shows; it just has no
    // effect on the view.
    reportView(ship, kFar, Sector{4, 5}, true);
    frameAt(time += 1);
    EXPECT_EQ(window.shownSystem, kHome);
    EXPECT_TRUE(window.mapEvents.empty());
}

// When our ship sets off, the selection's own sector is cleared and the place it left goes into
// heldSector. Whether that place stays marked depends on the setting, as without animation there's
// no departure to wait for.
TEST_F(MainWindowPlayback, TheMarkedSectorIsHeldAsOurShipsSetOffUnlessSystemMovementIsNotAnimated) {
    for (bool const animated : {true, false}) {
        SCOPED_TRACE(animated);
        sessionSettings().animate_system_movement = animated;
        // Both passes share one fixture, so the window and the vehicles of the first have to go
        // before the second builds its own.
        window = MainWindow{};
        state.vehicles.clear();
        // Facing north, it turns east before it slides.
        game::VehicleId const ship = vehicle(kViewer, warship(kViewer), Sector{2, 7});
        at(ship).facing = 0;
        start();
        session->state.options.simultaneous = false;
        frameAt(1.0);
        window.selectVehicle(ui, ship);
        ASSERT_EQ(window.sector, (Sector{2, 7}));

        // The view change is queued ahead of the move, so the sector is held before the ship
        // leaves it.
        reportView(ship, kHome, Sector{2, 7}, false);
        session->state.findVehicle(ship)->location.sector = Sector{5, 7};
        report(ship, Sector{2, 7}, Sector{5, 7}, 2);
        frameAt(1.01);
        // Sector (0, 0) stands for no sector marked.
        EXPECT_EQ(window.sector, (Sector{0, 0}));
        EXPECT_EQ(window.heldSector.sector, (Sector{2, 7}));
        EXPECT_EQ(window.heldSector.held, animated);
        EXPECT_EQ(window.markedSector(), animated ? Sector(2, 7) : Sector(0, 0));
        if (!animated) continue;
        // The group turned and left the held sector: its marker goes.
        frameAt(1.25);
        ASSERT_TRUE(window.playbackMoving(ship));
        EXPECT_FALSE(window.heldSector.held);
        EXPECT_EQ(window.markedSector(), (Sector{0, 0}));
    }
}

TEST_F(MainWindowPlayback, ATurnMessageIsReleasedOnlyOnceTheStepsBeforeItWereShown) {
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), Sector{1, 7});
    at(ship).facing = 2;
    start();
    frameAt(1.0);
    // Five steps of a sector each, 50 ms apiece, then the message.
    for (std::uint8_t x = 1; x <= 5; ++x) report(ship, Sector{x, 7}, Sector{static_cast<std::uint8_t>(x + 1), 7}, 2);
    session->state.findVehicle(ship)->location.sector = Sector{6, 7};
    reportMessage("Arrived", 5);
    frameAt(1.001);
    EXPECT_TRUE(window.turnMessages.empty());
    // The message waits in mapEvents, already taken from the session but not yet released.
    EXPECT_EQ(window.mapEvents.size(), 1u);
    // The five steps need 0.25 s. At 1.2 at most 0.2 s have been played and the fifth step is
    // still open; at 1.26 it's 0.259 s since the frame that took them in.
    frameAt(1.2);
    EXPECT_TRUE(window.turnMessages.empty()) << "four steps shown";
    frameAt(1.26);
    ASSERT_EQ(window.turnMessages.size(), 1u);
    EXPECT_EQ(window.turnMessages[0].title, "Arrived");
    EXPECT_TRUE(window.mapEvents.empty());
}

// No frame is drawn here: isAnimating() alone takes in the reported step and moves the playback
// on, in the way a caller would ask it before deciding on the game's end.
TEST_F(MainWindowPlayback, TheGameEndIsAskedForOnlyOnceTheGateAllowsItAndAnnouncedOnce) {
    int asked = 0;
    installGameEndCheck([&asked](GameEndMemory& memory, game::GameState const&, game::EmpireId empire, SessionMode) {
        ++asked;
        // The memory is kept between calls and makes the end known once: the first call stores and
        // returns 3, and later ones find it stored and return nothing.
        std::vector<std::uint8_t>& found = memory.found[empire];
        if (!found.empty()) return std::vector<std::uint8_t>{};
        found.push_back(3);
        return found;
    });
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), Sector{1, 7});
    at(ship).facing = 2;
    start();
    ui.time = 0;
    // Asked once before the move is reported, so that the clock has its starting point at 0.
    ASSERT_FALSE(window.isAnimating(ui));
    session->state.findVehicle(ship)->location.sector = Sector{6, 7};
    report(ship, Sector{1, 7}, Sector{6, 7}, 2);

    // The classic mode's frame: the gate over the animating flag alone.
    std::vector<std::vector<std::uint8_t>> announced;
    bool cut = false;
    for (double time = 0.05; time < 1; time += 0.05) {
        ui.time = time;
        bool const animating = window.isAnimating(ui);
        // The other flags are false, so what the gate lets through depends on the animation alone.
        // Of its answers, the third allows the question and the first would cut the moves short.
        AfterMovesFlags const out = afterMovesGate({animating, false, false, false, false, false});
        cut = cut || out[0];
        if (!out[2]) continue;
        EXPECT_FALSE(animating);
        std::vector<std::uint8_t> kinds = window.newGameEnds(ui);
        if (!kinds.empty()) announced.push_back(std::move(kinds));
    }
    EXPECT_FALSE(cut);
    EXPECT_EQ(announced, (std::vector<std::vector<std::uint8_t>>{{3}}));
    EXPECT_GT(asked, 1);
    // The loop makes about 19 passes and the slide of five sectors, 0.25 s, takes up the first
    // five or so, which leaves about 14 questions. Asking on each pass would go beyond the limit.
    EXPECT_LT(asked, 15) << "never while the moves played";
}

// Adds no reported step at any point: the ship's place simply differs between two turns. The
// replay has to be worked out from the place the window kept at the turn change and the present
// one.
class EstimatedReplay : public MainWindowPlayback {
protected:
    // Our ship moved three sectors east in the last turn; the next turn has
    // just begun and the playback kept where it stood.
    void playedTurn(Sector to) {
        ship = vehicle(kViewer, warship(kViewer), Sector{2, 7});
        at(ship).facing = 2;
        start();
        // Shows the ship in its old sector, which is the place kept when the next frame finds a
        // new turn.
        frameAt(1.0);
        session->state.turn += 1;
        session->state.findVehicle(ship)->location.sector = to;
        session->changeCounter += 1;
        frameAt(1.1);
        ASSERT_EQ(window.previousTurn, static_cast<std::uint32_t>(session->state.turn));
    }

    // Frames 20 ms apart until the replay ends; false when it never does.
    bool playOut(double& time) {
        for (int frame = 0; frame < 500; ++frame) {
            frameAt(time += 0.02);
            if (!window.replayRunning()) return true;
        }
        return false;
    }

    game::VehicleId ship;
};

TEST_F(EstimatedReplay, AnEstimatedLogIgnoresTheOrdersWhileADaysMovesPlay) {
    playedTurn(Sector{5, 7});
    window.startReplay(ui, OrderId::ReplayPlay);
    SharedMovementLog const log = window.replayPlayer.log();
    ASSERT_TRUE(log);
    // Not exact, as it's put together from places and not from recorded moves.
    EXPECT_FALSE(log->exact);
    EXPECT_TRUE(window.replayVehicles.contains(ship));
    // Goes on from the time of the last frame in playedTurn(). The steps of 1 ms that follow stop
    // the loop just as a day's moves begin, well before they are over.
    double time = 1.1;
    while (window.replayPlayer.moves().empty() && window.replayRunning()) frameAt(time += 0.001);
    ASSERT_TRUE(window.replayRunning());
    std::int32_t const day = window.replayDay();
    EXPECT_EQ(day, 10);
    window.startReplay(ui, OrderId::ReplayRewind);
    // The order to rewind came while moves were playing, so neither the mode nor the day has
    // changed.
    EXPECT_EQ(window.replayPlayer.mode(), ReplayMode::Play);
    EXPECT_EQ(window.replayDay(), day);
    ASSERT_TRUE(playOut(time));
    // The same log object to the end, so neither the ignored order nor the playing made a new
    // estimate.
    EXPECT_EQ(window.replayPlayer.log(), log);
}

TEST_F(EstimatedReplay, PlayingForOurShipsFollowsEachAndShowsTheSystemOfBeforeAtTheEnd) {
    playedTurn(Sector{5, 7});
    // Another system than the ship's, so that both the jump to the ship and the return can be
    // seen.
    window.showSystem(kFar);
    window.tags = {ship};
    window.startReplay(ui, OrderId::ReplayShip);
    ASSERT_EQ(window.replayPlayer.mode(), ReplayMode::Ships);
    EXPECT_TRUE(window.tags.empty());
    // Remembered when the replay starts, since following the ships overwrites shownSystem from the
    // first frame on.
    EXPECT_EQ(window.savedShownSystem, kFar);
    double time = 1.1;
    frameAt(time += 0.02);
    EXPECT_EQ(window.shownSystem, kHome) << "the view follows the ship";
    ASSERT_TRUE(playOut(time));
    EXPECT_EQ(window.shownSystem, kFar);
    // Emptied along with the return, so it can't send the view back a second time.
    EXPECT_FALSE(window.savedShownSystem);
    EXPECT_EQ(window.sector, (Sector{0, 0}));
}

// With the kept place equal to the present one there's nothing to follow. The order then starts no
// replay and leaves a message that stands for 5 s of UI time, here from 1.1 to 6.1.
TEST_F(EstimatedReplay, PlayingForOurShipsWhenNoneMovedSaysSo) {
    playedTurn(Sector{2, 7});
    window.startReplay(ui, OrderId::ReplayShip);
    EXPECT_EQ(window.orderMessage, "None of your ships moved this turn.");
    EXPECT_EQ(window.orderMessageUntil, ui.time + 5);
    EXPECT_FALSE(window.replayRunning());
}

}  // namespace
}  // namespace vastrel::client::classic::testing
