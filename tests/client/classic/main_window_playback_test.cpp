// The main window driving the turn-movement playback on small hand-built
// games, drawn on a Dear ImGui context without a window: the session's steps
// taken once a frame and slid on the window's own clock, a moving vehicle
// left out of the sector list and held until it arrives, a vanished vehicle
// kept while its last move shows, an explosion's sound, and the places kept
// at a turn change for the replay.

#include "main_window_state.h"

#include "client/classic/classic_session.h"
#include "client/classic/classic_settings.h"
#include "client/classic/kit_sounds.h"
#include "client/classic/main_window.h"
#include "client/classic/ui_context.h"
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

class MainWindowPlayback : public MainWindowState {
protected:
    MainWindowPlayback() {
        state.options.simultaneous = true;  // making the session plays nothing
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        ClassicSettings& chosen = sessionSettings();
        saved = chosen;
        chosen.animate_system_movement = true;
        chosen.system_movement_speed = 1.0;
        chosen.ship_movement_all_at_once = false;
        chosen.animate_other_moves = false;
    }
    ~MainWindowPlayback() override {
        sessionSettings() = saved;
        setKitSoundListener({});
    }

    void start() {
        session = std::make_unique<ClassicSession>(rulesHeld, state, kViewer, SessionMode::Local);
        ui.session = session.get();
        window.showSystem(kHome);
    }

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
        step.minefield = destroyed;
        step.destroyedByMines = destroyed ? 1 : 0;
        ReplayEntry entry;
        entry.step = step;
        entry.own = true;
        session->replay.push_back(entry);
        session->changeCounter += 1;
    }

    [[nodiscard]] bool listed(game::VehicleId id, Sector sector) const {
        return std::ranges::any_of(window.sectorList, [&](StarmapSector const& entry) {
            return entry.sector == sector && std::ranges::any_of(entry.vehicles, [id](game::Vehicle const& vehicle) {
                       return vehicle.id == id;
                   });
        });
    }

    ClassicSettings saved;
    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    MainWindow window;
};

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
    EXPECT_TRUE(session->replay.empty());
    EXPECT_TRUE(window.movesShowing());
    EXPECT_TRUE(window.playbackMoving(ship));
    EXPECT_FALSE(listed(ship, Sector{2, 7}));
    EXPECT_FALSE(listed(ship, Sector{4, 7}));
    ASSERT_EQ(window.playback.groups().size(), 1u);
    EXPECT_EQ(window.playback.groups()[0].lead, ship);

    // A second draw at the same time and state moves nothing on.
    std::int32_t const progress = window.playback.groups()[0].progress;
    frameAt(1.02);
    ASSERT_EQ(window.playback.groups().size(), 1u);
    EXPECT_EQ(window.playback.groups()[0].progress, progress);

    // The playback's clock counts only the time the window is drawn: a long
    // pause between frames is no step back, and the UI time going back
    // counts as none.
    frameAt(0.5);
    EXPECT_TRUE(window.playbackMoving(ship));
    frameAt(0.7);
    EXPECT_FALSE(window.playbackMoving(ship));
    EXPECT_FALSE(window.movesShowing());
    EXPECT_FALSE(window.playbackLocation(ship).has_value());
    EXPECT_TRUE(listed(ship, Sector{4, 7}));
}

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
        window.vehicle = c.vehicle;
        window.fleet = c.fleet;
        window.tags = c.tags;
        EXPECT_EQ(window.playbackTracksSelection(ui), c.tracked)
            << (c.vehicle ? c.vehicle->value : 0) << " fleet " << c.fleet.has_value() << " tags " << c.tags.size();
    }
}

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
    report(ship, Sector{4, 7}, Sector{4, 7}, 2, true);
    std::uint64_t const before = window.lostVehicleCount;
    frameAt(0.01);
    EXPECT_TRUE(session->lostVehicles.empty());
    EXPECT_TRUE(window.lostVehicles.contains(ship));
    EXPECT_GT(window.lostVehicleCount, before);
    EXPECT_TRUE(window.playbackMoving(ship));

    // Slid there, then 1.4 s of explosion, its sound at 0.9 s.
    frameAt(0.2);
    EXPECT_FALSE(window.playbackMoving(ship));
    EXPECT_TRUE(window.movesShowing());
    ASSERT_EQ(window.playback.explosions().size(), 1u);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(window.lostVehicles.contains(ship));
    frameAt(1.2);
    EXPECT_EQ(sounds, std::vector<std::string>{"boom1"});
    std::uint64_t const held = window.lostVehicleCount;
    frameAt(1.7);
    EXPECT_FALSE(window.movesShowing());
    EXPECT_EQ(sounds, std::vector<std::string>{"boom1"});
    EXPECT_FALSE(window.lostVehicles.contains(ship));
    EXPECT_GT(window.lostVehicleCount, held);
    EXPECT_FALSE(listed(ship, Sector{4, 7}));
}

TEST_F(MainWindowPlayback, ATurnChangeKeepsWhereThePlaybackLastShowedEachVisibleVehicle) {
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), Sector{2, 7});
    at(ship).facing = 3;
    game::VehicleId const far = vehicle(kViewer, warship(kViewer), Sector{1, 1}, {}, 1, kFar);
    start();
    frameAt(0);
    session->state.turn += 1;
    frameAt(0.1);
    EXPECT_EQ(window.previousTurn, static_cast<std::uint32_t>(session->state.turn));
    ASSERT_TRUE(window.previousPositions.contains(ship));
    EXPECT_EQ(window.previousPositions.at(ship), (Location{kHome, Sector{2, 7}}));
    EXPECT_EQ(window.previousFacings.at(ship), 3);
    EXPECT_TRUE(window.previousPositions.contains(far));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
