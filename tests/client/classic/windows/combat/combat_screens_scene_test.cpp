// The Strategic Combat and Ground Combat windows in a real window, with the
// test installation's pictures and classic fonts: a space battle of the
// proving ground fought strategically to its end, and an invasion of the
// human's home planet shown to its last turn; the tactical window, its
// options window, a piece's report (one with a broken component) and the
// launch window of a planet carrier over a simulated battle; captured and held against the
// stored pictures.

#include "client/classic/kit_scene.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/combat_simulator_screen.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/simulator_field.h"
#include "client/classic/windows/combat/sample_battles.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "client/gfx/window_fixture.h"
#include "client/sample_game.h"
#include "client/script/ui_items.h"

#include "game/battle/meeting_state.h"
#include "game/support/proving_ground.h"
#include "game/battle/tactical_battle.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vastrel::client::classic {
namespace {

using CombatScreensScene = gfx::test::SizedDeviceTest<test::kSceneWidth, test::kSceneHeight>;

// Frames of the window, a click on `item` (pointer there, button down,
// button up) from frame 3, and the last of `frames` captured and held
// against the stored picture.
void playWindow(gfx::Device& device, std::string const& picture, ClassicSession& session, Screen& window,
                std::string const& item, int frames, std::function<void()> const& afterFrame = {}) {
    // The scene borrows the session as a raw pointer for the length of this call; ownership stays
    // with the caller.
    test::KitScene scene(device);
    scene.ui.session = &session;
    // Recording has to be on before the first frame is drawn, since the click finds its target
    // among the recorded items and some afterFrame hooks read the same list.
    script::setItemRecording(true);
    std::optional<gfx::Capture> const capture = gfx::test::captureImGuiFrames(
        device, test::kSceneWidth, test::kSceneHeight, {0.05f, 0.05f, 0.08f, 1}, frames, [&](int frame) {
            scene.beginFrame(frame);
            ImGui::PushFont(scene.fonts.body, 13 * scene.ui.uiScale());
            // A false result from draw fails the test but does not stop the frames, and the
            // message gives the frame in which it happened.
            EXPECT_TRUE(window.draw(scene.ui)) << frame;
            ImGui::PopFont();
            // This stands between drawing and every reading of recordedItems, both the search
            // below and the one in afterFrame.
            script::beginItemFrame();
            ImGuiIO& io = ImGui::GetIO();
            if (frame == 3) {
                // The pointer goes to the middle of the item's rectangle: edges at 100 and 180
                // give 140. The search does not stop at a match, so of several items with the same
                // text the last one keeps the pointer. Without a match the pointer is not moved at
                // all, which is how callers passing "none" get a window that is only looked at.
                for (script::UiItem const& each : script::recordedItems()) {
                    if (each.text != item) continue;
                    io.AddMousePosEvent((each.rect.left + each.rect.right) / 2,
                                        (each.rect.top + each.rect.bottom) / 2);
                }
            }
            // Events added here are queued and ImGui takes them up in a later frame. Move, press
            // and release are spread over frames 3, 4 and 5 so that the item is already hovered
            // when the button goes down and is held for a frame before it comes up.
            if (frame == 4) io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
            if (frame == 5) io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
            // The pointer leaves the window so that the captured picture shows no hover highlight.
            // A caller has to ask for enough frames after this one for the click and the departure
            // to be drawn.
            if (frame == 6) io.AddMousePosEvent(-1000, -1000);
            // The hook runs after the frame has been drawn, so whatever it changes can show from
            // the next frame on.
            if (afterFrame) afterFrame();
        });
    // Recording is a switch outside this scene. It and the borrowed session are put back before
    // ASSERT_TRUE, because a failed fatal assertion returns at once and would leave recording on
    // for the tests that follow.
    script::setItemRecording(false);
    scene.ui.session = nullptr;
    // An empty capture ends only this function; the calling test still goes on to its own checks.
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, picture, "client/combat/" + picture);
}

TEST_F(CombatScreensScene, ASpaceBattleFoughtStrategicallyToItsEnd) {
    std::shared_ptr<game::Rules const> const rules = testing::sharedSampleRules();
    game::GameState state = game::battletest::meetingState(*rules);
    // Every vehicle is put in one place so that the two sides meet in the sector the question
    // names.
    for (game::Vehicle& vehicle : state.vehicles) vehicle.location = game::battletest::kWaiting;
    auto session = std::make_unique<ClassicSession>(rules, state, game::EmpireId{0}, SessionMode::Local);
    game::BattleQuestion question;
    question.kind = game::kBattleQuestionTactical;
    question.location = game::battletest::kWaiting;
    question.humanSides = {game::EmpireId{0}};
    // The question gets its own copy of the state as it stood before the fight, apart from the
    // local one.
    question.stateBefore = std::make_shared<game::GameState const>(state);
    session->battleQuestion = question;

    ScreenArgs args;
    // This constant takes the place of a battle's index, as the battle is still waiting in the
    // session's battleQuestion and no record of it has been set up.
    args.index = kWaitingSpaceBattle;
    std::unique_ptr<Screen> const window = makeStrategicCombatScreen(ScreenId::StrategicCombat, args);
    playWindow(*device, "strategic_combat_fought.png", *session, *window, "Strategic", 90);
    // The test never sets tacticalBattle itself, so finding one shows that the choice in the
    // window led to a battle. The check is fatal because the next line dereferences it.
    ASSERT_TRUE(session->tacticalBattle);
    EXPECT_TRUE(session->tacticalBattle->battle->over());
}

TEST_F(CombatScreensScene, ATacticalBattleAtItsFirstPhaseWithAPieceAndATarget) {
    std::shared_ptr<game::Rules const> const rules = testing::sharedSampleRules();
    game::GameState state = game::battletest::meetingState(*rules);
    for (game::Vehicle& vehicle : state.vehicles) vehicle.location = game::battletest::kWaiting;
    auto session = std::make_unique<ClassicSession>(rules, state, game::EmpireId{0}, SessionMode::Local);
    game::combat::TacticalBattleSetup setup;
    setup.location = game::battletest::kWaiting;
    setup.windowSides = {game::EmpireId{0}};
    TacticalBattleHandover handover;
    handover.kind = kHandoverSimulator;
    // The state is moved into the battle here, so the session has to be built from it first, and
    // the local variable must not be read afterwards.
    handover.battle = std::make_unique<game::combat::TacticalBattle>(*rules, std::move(state), std::move(setup));
    session->beginTacticalBattle(std::move(handover));
    // The handover was moved into the session, so the battle is reached through the session and
    // the reference holds only while the session keeps it.
    game::combat::TacticalBattle const& battle = *session->tacticalBattle->battle;
    // The settings are shared by all windows, so they are copied here and put back at the end.
    // Fixing the three values below keeps the picture independent of what was set before.
    ClassicSettings const before = classicSettings();
    classicSettings().fast_tactical_combat = true;
    classicSettings().animate_combat_movement = false;
    classicSettings().show_to_hit_chances = true;

    std::unique_ptr<Screen> const window = makeTacticalCombatScreen(ScreenId::TacticalCombat, ScreenArgs{});
    playWindow(*device, "tactical_combat_first_phase.png", *session, *window, "Begin", 12, [&battle] {
        TacticalUiState& shared = tacticalUiState();
        // currentTarget is an index into views(), negative while there is none. The test for a
        // negative value makes the first living piece of empire 1 win: if pieces 0 to 2 were
        // empire 0's and 3 to 5 empire 1's, it would become 3 and stay there. As this runs after
        // each frame, a target cleared by the window is chosen again.
        for (std::size_t i = 0; i < battle.views().size(); ++i) {
            game::combat::PieceView const& piece = battle.views()[i];
            if (piece.alive && piece.owner == 1 && shared.currentTarget < 0) {
                shared.currentTarget = static_cast<std::int32_t>(i);
            }
        }
    });
    EXPECT_TRUE(tacticalUiState().begun);
    EXPECT_GE(tacticalUiState().selectedPiece, 0) << "the turn's first piece";
    // The shared window state outlives this test, while the session and its battle end here, so it
    // is detached from them before the next test.
    resetTacticalUiState(nullptr);
    classicSettings() = before;
}

TEST_F(CombatScreensScene, TheCombatOptionsOfASimulatedBattleWithTheGridTurnedOn) {
    ClassicSettings const before = testing::sessionSettings();
    // The grid starts off so that one click can only be seen as turning it on; starting from on,
    // the same click would turn it off.
    classicSettings().tactical_grid = false;
    std::shared_ptr<game::Rules const> const rules = testing::sharedSampleRules();
    game::GameState state = game::battletest::meetingState(*rules);
    auto session = std::make_unique<ClassicSession>(rules, state, game::EmpireId{0}, SessionMode::Local);
    game::combat::TacticalBattleSetup setup;
    setup.location = game::battletest::kWaiting;
    setup.windowSides = {game::EmpireId{0}};
    TacticalBattleHandover handover;
    handover.kind = kHandoverSimulator;
    handover.battle = std::make_unique<game::combat::TacticalBattle>(*rules, std::move(state), std::move(setup));
    session->beginTacticalBattle(std::move(handover));

    std::unique_ptr<Screen> const window = makeTacticalOptionsScreen(ScreenId::TacticalOptions, ScreenArgs{});
    playWindow(*device, "tactical_options_simulated.png", *session, *window, "Show Grid", 10);
    EXPECT_TRUE(classicSettings().tactical_grid);
    // The old values go back before saving; the other way round, the test's grid setting would be
    // what is stored.
    classicSettings() = before;
    (void)saveClassicSettings();
}

TEST_F(CombatScreensScene, TheReportOfAnEnemyCruiserInASimulatedBattle) {
    std::shared_ptr<game::Rules const> const rules = testing::sharedSampleRules();
    game::GameState state = game::battletest::meetingState(*rules);
    for (game::Vehicle& vehicle : state.vehicles) vehicle.location = game::battletest::kWaiting;
    auto session = std::make_unique<ClassicSession>(rules, state, game::EmpireId{0}, SessionMode::Local);
    game::combat::TacticalBattleSetup setup;
    setup.location = game::battletest::kWaiting;
    setup.windowSides = {game::EmpireId{0}};
    TacticalBattleHandover handover;
    handover.kind = kHandoverSimulator;
    handover.battle = std::make_unique<game::combat::TacticalBattle>(*rules, std::move(state), std::move(setup));
    session->beginTacticalBattle(std::move(handover));
    game::combat::TacticalBattle const& battle = *session->tacticalBattle->battle;
    ScreenArgs args;
    // The window is told its piece by index into views(), so the first piece of empire 1 with kind
    // 0, a ship, is looked up. If there were none, args.index would keep its default.
    for (std::size_t i = 0; i < battle.views().size(); ++i) {
        if (battle.views()[i].owner == 1 && battle.views()[i].kind == 0) {
            args.index = static_cast<std::int32_t>(i);
            break;
        }
    }
    std::unique_ptr<Screen> const window = makeCombatPieceReportScreen(ScreenId::CombatPieceReport, args);
    // The owner has no side number in this battle: its badge is an item.
    bool flagged = false;
    // The flag is gathered with "or" over all frames, so one frame showing the badge is enough and
    // later frames cannot clear it.
    playWindow(*device, "combat_piece_report_cruiser.png", *session, *window, "none", 8, [&flagged] {
        for (script::UiItem const& each : script::recordedItems()) flagged = flagged || each.text == "report:flag";
    });
    EXPECT_TRUE(flagged);
}

// The session holding a simulated battle of the proving ground's raiders of
// empire 0 and cruisers of empire 1, all in one sector, the state edited
// first.
std::unique_ptr<ClassicSession> simulatedBattle(std::function<void(game::GameState&)> const& edit) {
    std::shared_ptr<game::Rules const> const rules = testing::sharedSampleRules();
    game::GameState state = game::battletest::meetingState(*rules);
    for (game::Vehicle& vehicle : state.vehicles) vehicle.location = game::battletest::kWaiting;
    // The edit comes after the vehicles are gathered, so it may still place things elsewhere, and
    // before the session and the battle are built, so both start from the edited state.
    edit(state);
    auto session = std::make_unique<ClassicSession>(rules, state, game::EmpireId{0}, SessionMode::Local);
    game::combat::TacticalBattleSetup setup;
    setup.location = game::battletest::kWaiting;
    setup.windowSides = {game::EmpireId{0}};
    TacticalBattleHandover handover;
    handover.kind = kHandoverSimulator;
    handover.battle = std::make_unique<game::combat::TacticalBattle>(*rules, std::move(state), std::move(setup));
    // From here the session owns the handover and through it the battle. Callers may hold pointers
    // into either only as long as they keep the returned session.
    session->beginTacticalBattle(std::move(handover));
    return session;
}

std::int32_t firstPiece(game::combat::TacticalBattle const& battle, std::int32_t owner, std::uint8_t kind) {
    // The result is the position in views(), which is what the windows take: with owners 0, 0, 1,
    // 1, all of kind 0, asking for empire 1 gives 2.
    for (std::size_t i = 0; i < battle.views().size(); ++i) {
        if (battle.views()[i].owner == owner && battle.views()[i].kind == kind) return static_cast<std::int32_t>(i);
    }
    // The kind is turned into an int because a std::uint8_t would be printed as a character. The
    // failure is not fatal, so the caller carries on with -1.
    ADD_FAILURE() << "no piece of kind " << int(kind) << " of empire " << owner;
    return -1;
}

TEST_F(CombatScreensScene, AShipsBrokenComponentTintedOnItsCompsPage) {
    std::unique_ptr<ClassicSession> const session = simulatedBattle([](game::GameState& state) {
        for (game::Vehicle& vehicle : state.vehicles) {
            // The list runs in component order: the first is left whole and the second takes the
            // damage. All of empire 1's vehicles get it, so it does not matter which of them
            // firstPiece finds.
            if (vehicle.owner == game::EmpireId{1}) vehicle.component_damage = {0, 1000000};
        }
    });
    ScreenArgs args;
    args.index = firstPiece(*session->tacticalBattle->battle, 1, 0);
    std::unique_ptr<Screen> const window = makeCombatPieceReportScreen(ScreenId::CombatPieceReport, args);
    // The part after ## is an ImGui label's hidden id. The click compares the whole recorded text,
    // so it has to be given here too.
    playWindow(*device, "combat_piece_report_broken.png", *session, *window, "Comps##tab", 9);
}

// Empire 0's colony in the battle's sector, with fighters aboard, is the
// carrier: a planet without a design shows its object's picture.
TEST_F(CombatScreensScene, TheLaunchWindowOfAPlanetCarrier) {
    std::unique_ptr<ClassicSession> const session = simulatedBattle([](game::GameState& state) {
        std::shared_ptr<game::Rules const> const rules = testing::sharedSampleRules();
        std::int32_t const fighter =
            game::testing::addProvingDesign(state, *rules, game::EmpireId{0}, "Light Fighter", {{"Pulse Lance I", 1}});
        game::Object planet;
        planet.kind = game::kObjectPlanet;
        planet.name = "Outpost Vell";
        planet.sector = game::battletest::kWaiting.sector;
        // The object is added first because its id is needed twice below: as the colony's planet
        // and as the colony's place in state.colonies, which is indexed by object id. The two must
        // agree.
        game::ObjectId const id = state.addObject(std::move(planet), game::battletest::kWaiting.system);
        game::Colony colony;
        colony.planet = id;
        colony.owner = game::EmpireId{0};
        colony.population = {game::PopulationGroup{game::EmpireId{0}, 1000}};
        // The stack names its units by the design index returned above, so the fighter design has
        // to exist before the cargo is filled.
        colony.cargo.units = {game::UnitStack{fighter, 6}};
        state.colonies[static_cast<std::size_t>(id.value)] = colony;
    });
    TacticalBattleHandover* const held = session->tacticalBattle.get();
    // No tactical window runs in this test, so the shared state is tied to the battle by hand, and
    // only then is the planet, a piece of kind 1, selected. The launch window gets empty arguments
    // and learns of its carrier through this selection.
    resetTacticalUiState(held);
    selectPiece(*held->battle, firstPiece(*held->battle, 0, 1));
    std::unique_ptr<Screen> const window = makeTacticalLaunchScreen(ScreenId::TacticalLaunch, ScreenArgs{});
    playWindow(*device, "tactical_launch_planet.png", *session, *window, "none", 8);
    resetTacticalUiState(nullptr);
}

TEST_F(CombatScreensScene, AnInvasionShownToItsLastTurn) {
    auto session = testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true),
                                        game::EmpireId{0});
    game::GameState& state = session->state;
    game::Rules const& rules = *session->rules;
    std::int32_t hull = -1;
    // The loop stops at the first troop size, as hull is then no longer negative. The designs made
    // below all use this hull.
    for (std::size_t i = 0; i < rules.vehicleSizes.size() && hull < 0; ++i) {
        if (rules.vehicleSizes[i].vehicleType == game::VehicleType::Troop) hull = static_cast<std::int32_t>(i);
    }
    ASSERT_GE(hull, 0);
    // The design is appended and its index returned, which is what a UnitStack refers to: with 10
    // designs present the next one gets 10. It reads hull by reference, so it may only be called
    // after the search above.
    auto design = [&](std::int32_t owner, std::string name) {
        game::Design made;
        made.name = std::move(name);
        made.owner = game::EmpireId{owner};
        made.hull = hull;
        state.designs.edit().push_back(made);
        return static_cast<std::int32_t>(state.designs.size()) - 1;
    };
    game::BattleRecord::GroundCombat combat;
    // Slots without a colony are empty and skipped; the first colony of empire 0 is the one
    // invaded. The assertion after the loop relies on combat.planet being negative until one is
    // found.
    for (std::optional<game::Colony> const& colony : state.colonies) {
        if (colony && colony->owner == game::EmpireId{0}) {
            combat.planet = colony->planet.value;
            combat.facilities = colony->facilities;
            break;
        }
    }
    ASSERT_GE(combat.planet, 0);
    combat.attacker = 1;
    combat.defender = 0;
    combat.population = 40;
    // Braced lists are evaluated from left to right, so the two designs are added in the order
    // written. The counts of each round below follow the same order.
    combat.attacker_troops = {game::UnitStack{design(1, "Assault Legion"), 30},
                              game::UnitStack{design(1, "Siege Corps"), 12}};
    combat.defender_troops = {game::UnitStack{design(0, "Home Guard"), 20}};
    combat.militia = 12;
    combat.rounds_fought = 3;
    combat.attacker_won = 1;
    // Each round holds what is left after it. The attackers go 26 and 11, 22 and 10, 18 and 9; the
    // defenders 13, 6 and 0, where 20 - 21 is held at zero; the militia 8, 4 and 0. The defence is
    // thus gone in turn 3, in keeping with rounds_fought and attacker_won above.
    for (std::int32_t turn = 1; turn <= 3; ++turn) {
        game::BattleRecord::GroundRound round;
        round.attacker_counts = {30 - 4 * turn, 12 - turn};
        round.defender_counts = {std::max(20 - 7 * turn, 0)};
        round.militia = 12 - 4 * turn;
        combat.rounds.push_back(round);
    }
    game::BattleRecord record;
    game::Object const* const planet = state.findObject(game::ObjectId{combat.planet});
    ASSERT_NE(planet, nullptr);
    record.location = planet->location();
    record.ground_combats = {combat};
    // The list is replaced whole, so this record is battle 0 and its only ground combat is number
    // 0, the two indices passed to the window.
    state.battles = {record};

    ScreenArgs args;
    args.index = 0;
    args.groundCombat = 0;
    std::unique_ptr<Screen> const window = makeGroundCombatScreen(ScreenId::GroundCombat, args);
    // Three explosions of 0.9 seconds at 60 frames a second, then still.
    playWindow(*device, "ground_combat_victorious.png", *session, *window, "Begin", 200);
}

TEST_F(CombatScreensScene, TheCombatSimulatorWithShipsOnTwoSidesAndAGroupOfUnits) {
    std::shared_ptr<game::Rules const> const rules = testing::sharedSampleRules();
    game::GameState state = game::battletest::meetingState(*rules);
    auto session = std::make_unique<ClassicSession>(rules, state, game::EmpireId{0}, SessionMode::Local);
    // The window is made directly rather than through a factory because the test fills its field
    // and owner and later reads its tactical flag.
    CombatSimulatorScreen window{ScreenArgs{}};
    window.field = defaultSimulatorField(game::EmpireId{0});
    std::vector<SimulatorChoice> const choices = simulatorChoices(*rules, session->state, game::EmpireId{0});
    ASSERT_FALSE(choices.empty());
    for (SimulatorChoice const& choice : choices) {
        game::combat::SimulatorItem item;
        item.design = choice.design;
        item.object = game::ObjectId{choice.object};
        // A choice with design -1 stands for a planet, known by its object; any other is a vehicle
        // of that design.
        item.kind = choice.design != -1 ? game::combat::kSimulatorVehicle : game::combat::kSimulatorPlanet;
        // Each choice is offered to both sides in turn. The result is dropped, so an item the
        // field refuses does not fail the test.
        for (std::int32_t side : {0, 1}) {
            item.side = side;
            (void)addSimulatorItem(*rules, session->state, window.field, item);
        }
    }
    window.owner = 1;
    playWindow(*device, "combat_simulator_field.png", *session, window, "Strategic", 8);
    EXPECT_FALSE(window.tactical);
}

}  // namespace
}  // namespace vastrel::client::classic
