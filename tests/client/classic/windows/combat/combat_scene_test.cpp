// What the combat scene works out apart from drawing: the explosion frames
// a hit's damage picks, the corner a miss passes, the segments of a beam,
// zoom limits, the pieces' place and facing while a move plays, the labels
// and lines of the combat log, the sounds of a frame's events (to a
// recording stand-in for the mixer) and which race sets may form names.

#include "client/classic/windows/combat/combat_scene.h"
#include "client/classic/windows/combat/combat_shots.h"
#include "client/classic/windows/combat/piece_facing.h"

#include "client/classic/kit/ui_context.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include "game/battle/battle_fixture.h"
#include "record_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using namespace test;
using FrameKind = CombatPlayback::FrameKind;

// Checks the numbers, places and texts that the combat scene works out, against values that can be
// followed by hand. The first tests call free functions directly. Those on SceneTest wrap a
// hand-written record in a CombatPlayback and ask a CombatScene about it. The scene reads the
// playback at the moment of each call, so moving the playback changes the next answer, and both
// must stay alive together. One test alone needs a Dear ImGui context, since finding the hovered
// piece happens while drawing.
TEST(CombatShots, AHitsDamagePicksItsRowOfExplosionTiles) {
    struct Case {
        std::int32_t damage;
        int firstTile;
    };
    // The cases sit on both sides of each limit: up to 5 is row 1, 6 to 20 row 2, 21 to 60 row 3
    // and from 61 on row 4. With eight tiles to a row, damage 20 starts at tile 16. Damage 0 still
    // gets row 1.
    for (Case const c : {Case{5, 8}, Case{6, 16}, Case{60, 24}, Case{61, 32}, Case{0, 8}, Case{20, 16},
                         Case{21, 24}, Case{100000, 32}}) {
        EXPECT_EQ(8 * explosionRow(c.damage), c.firstTile) << c.damage;
    }
}

TEST(CombatShots, TheSameMissAlwaysPassesTheSameCorner) {
    // 2654435761 is odd and has bit 1 clear: to the right and upwards.
    EXPECT_EQ(missCorner(1, 0, 0), (MissCorner{1, -1}));
    // With zeros both bits are clear, so the shot passes to the left, and upwards as before.
    EXPECT_EQ(missCorner(0, 0, 0), (MissCorner{-1, -1}));
    std::set<std::pair<int, int>> corners;
    for (std::size_t position = 0; position < 64; ++position) {
        MissCorner const first = missCorner(position, 3, 7);
        // Asked again with the same arguments, the corner has to be the same; otherwise a shot
        // would jump about while its frames are drawn.
        for (int again = 0; again < 3; ++again) EXPECT_EQ(missCorner(position, 3, 7), first);
        corners.insert({first.x, first.y});
    }
    // Two signs across and two down make four corners, and 64 positions are enough to meet them
    // all.
    EXPECT_EQ(corners.size(), 4U) << "shots pass on every side";
}

TEST(CombatShots, ABeamGrowsOutAndDrawsBack) {
    std::vector<int> out;
    std::vector<int> back;
    for (int index = 0; index < 6; ++index) {
        // Frame 0 of the way out already shows one segment and frame 5 all six; on the way back
        // frame 0 has already lost one and frame 5 shows none.
        out.push_back(beamSegments({FrameKind::BeamOut, index, 6, 0}).drawn());
        back.push_back(beamSegments({FrameKind::BeamIn, index, 6, 0}).drawn());
    }
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(back, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    // Segments count from 1 and both ends are included: 2 to 6 is five drawn, matching the first
    // entry of the way back.
    BeamSegments const last = beamSegments({FrameKind::BeamIn, 0, 6, 0});
    EXPECT_EQ(last.first, 2) << "the segment by the shooter goes first";
    EXPECT_EQ(last.last, 6);
}

// The number may be padded with blanks. Text without a number gives 0 and not an error, so callers
// have to accept 0 as "no number".
TEST(CombatShots, DisplayNumbersSkipLeadingBlanks) {
    EXPECT_EQ(displayNumber("  3"), 3);
    EXPECT_EQ(displayNumber("12"), 12);
    EXPECT_EQ(displayNumber(""), 0);
    EXPECT_EQ(displayNumber("Laser"), 0);
    EXPECT_EQ(displayNumber("   "), 0);
}

// One step multiplies or divides by 1.25: 24 becomes 30 or 19.2. From 40 a step would give 50 and
// is held at 48; from 7 it would give 5.6 and is held at 6.
TEST(CombatView, ZoomStopsAtSixAndFortyEight) {
    EXPECT_FLOAT_EQ(zoomedCell(48, 1), 48);
    EXPECT_FLOAT_EQ(zoomedCell(40, 1), 48);
    EXPECT_FLOAT_EQ(zoomedCell(6, -1), 6);
    EXPECT_FLOAT_EQ(zoomedCell(7, -1), 6);
    EXPECT_FLOAT_EQ(zoomedCell(24, 1), 30);
    EXPECT_FLOAT_EQ(zoomedCell(24, -1), 19.2F);
    EXPECT_FLOAT_EQ(zoomedCell(24, 0), 24);
}

TEST(CombatView, ACellIsInsideWhenItsWholeSquareIs) {
    CombatView view;
    view.cell = 10;
    EXPECT_TRUE(view.cellInside(ImVec2(0, 0), ImVec2(100, 100), 0, 0));
    EXPECT_TRUE(view.cellInside(ImVec2(0.4F, 0), ImVec2(100, 100), 0, 0)) << "half a unit of slack";
    EXPECT_FALSE(view.cellInside(ImVec2(1, 0), ImVec2(100, 100), 0, 0));
    // With cells of 10, cell 9 covers 90 to 100 and may touch the edge; cell 10 would reach 110.
    EXPECT_TRUE(view.cellInside(ImVec2(0, 0), ImVec2(100, 100), 9, 9));
    EXPECT_FALSE(view.cellInside(ImVec2(0, 0), ImVec2(100, 100), 10, 9));
}

// A game state of three named empires and a few named designs, and scenes
// over records written by hand.
struct SceneTest : ::testing::Test {
    // The laser is handed to the shared battle rules as an extra component, built in place by a
    // lambda that is called at once.
    std::shared_ptr<game::Rules const> rules = game::battletest::battleRules([] {
        game::Component laser = game::combattest::weapon("Laser", game::WeaponType::DirectFire, {10});
        laser.weapon.sound = "laser1";
        return std::vector<game::Component>{laser};
    }());
    // The laser is the last component, so its index is the count less one. This member has to stay
    // below rules, because members are initialised in the order they are declared.
    std::int32_t const laser = static_cast<std::int32_t>(rules->components.size()) - 1;
    game::GameState state;
    UiContext ui;

    SceneTest() {
        for (char const* name : {"Red", "Blue", "Green"}) {
            game::Empire empire;
            // Taken before the empire is added, so the ids equal the positions in the list: Red 0,
            // Blue 1, Green 2.
            empire.id = game::EmpireId{static_cast<std::int32_t>(state.empires.size())};
            empire.name = name;
            state.empires.push_back(empire);
        }
        game::Design frigate;
        // Id 0 is also the design's place in the list; a piece with design 0 and no name of its
        // own takes its label from here.
        frigate.id = 0;
        frigate.name = "Frigate Mk I";
        frigate.hull = game::battletest::kShip;
        state.designs.edit().push_back(frigate);
    }

    // Puts the piece in row 0. Pieces made without a column share cell (0, 0), which does no harm
    // in tests that look only at texts or sounds.
    static BattleRecord::Piece named(std::int32_t owner, std::string name, std::int16_t x = 0) {
        BattleRecord::Piece made = piece(PieceKind::Vehicle, owner, x, 0);
        made.name = std::move(name);
        return made;
    }
};

TEST_F(SceneTest, AlikeNamesOnDifferentSidesGetTheirOwners) {
    BattleRecord record;
    // A name gets its owner added only when another side uses it too: the Lancers belong to Red
    // and Blue, while both Wasps are Red's and stay plain. The owner -1 counts as a side of its
    // own and reads Unknown.
    record.pieces = {named(0, "Lancer"), named(1, "Lancer"), named(0, "Wasp"), named(0, "Wasp"),
                     named(-1, "Rock", 5), named(2, "Rock", 9)};
    BattleRecord::Piece unnamed = piece(PieceKind::Vehicle, 0, 1, 1);
    unnamed.design = 0;
    record.pieces.push_back(unnamed);
    // With neither a name nor a known design, the label falls back to the piece's number counted
    // from 1, so index 7 is "Piece 8".
    record.pieces.push_back(piece(PieceKind::Vehicle, 1, 2, 2));
    CombatPlayback const playback(shared(record));
    CombatScene const scene(ui, rules.get(), state, playback);

    struct Case {
        int piece;
        std::string label;
    };
    // There are eight pieces, so 8, -1 and 1000 are out of range and give "?" instead of reading
    // past the list.
    for (Case const& c : {Case{0, "Lancer (Red)"}, Case{1, "Lancer (Blue)"}, Case{2, "Wasp"}, Case{3, "Wasp"},
                          Case{4, "Rock (Unknown)"}, Case{5, "Rock (Green)"}, Case{6, "Frigate Mk I"},
                          Case{7, "Piece 8"}, Case{8, "?"}, Case{-1, "?"}, Case{1000, "?"}}) {
        EXPECT_EQ(combatantLabel(scene, c.piece), c.label) << c.piece;
    }
    EXPECT_EQ(combatEmpireName(scene, 1), "Blue");
    EXPECT_EQ(combatEmpireName(scene, 7), "Unknown");
    EXPECT_EQ(combatEmpireName(scene, -1), "Unknown");
    EXPECT_EQ(weaponName(rules.get(), laser), "Laser");
    EXPECT_EQ(weaponName(rules.get(), 9999), "a weapon");
    // Missing rules are accepted and give the same text as an unknown weapon.
    EXPECT_EQ(weaponName(nullptr, 0), "a weapon");
}

TEST_F(SceneTest, EveryEventKindHasItsLine) {
    BattleRecord record;
    record.pieces = {named(0, "Lancer"), named(1, "Raider"), named(1, "Wasps")};
    CombatPlayback const playback(shared(record));
    CombatScene const scene(ui, rules.get(), state, playback);

    auto fire = event(EventKind::Fire, 1, 0, 1);
    fire.component = laser;
    auto unknownWeapon = fire;
    // An index far beyond the component list, to show that the line falls back to "a weapon".
    unknownWeapon.component = 5000;
    struct Case {
        BattleRecord::Event event;
        std::string text;
    };
    // The arguments are kind, turn, piece, target, cell and amount. Which piece leads the sentence
    // depends on the kind: a Hit names its target, a Launch puts the target first as the carrier,
    // and Destroyed names the piece. For Board the amount is the outcome: 0 fails, 1 takes the
    // ship, 2 has it blow itself up.
    std::vector<Case> const cases = {
        {event(EventKind::Move, 1, 0, 0, {4, 7}), "Lancer moves to 4, 7"},
        {fire, "Lancer fires Laser at Raider"},
        {unknownWeapon, "Lancer fires a weapon at Raider"},
        {event(EventKind::Hit, 1, 0, 1, {}, 12), "Raider is hit for 12 damage"},
        {event(EventKind::Miss, 1, 0, 1), "The shot at Raider misses"},
        {event(EventKind::Destroyed, 1, 1, 0), "Raider is destroyed"},
        {event(EventKind::Captured, 1, 1, 0), "Raider is captured by Red"},
        {event(EventKind::Captured, 1, 1, 1), "Raider is captured"},
        {event(EventKind::Captured, 1, 1, 40), "Raider is captured"},
        {event(EventKind::Launch, 1, 2, 1), "Raider launches Wasps"},
        {event(EventKind::CloseOn, 1, 2, 0), "Wasps closes on Lancer"},
        {event(EventKind::LoseUnits, 1, 2, 2, {}, 1), "Wasps loses 1 unit"},
        {event(EventKind::LoseUnits, 1, 2, 2, {}, 3), "Wasps loses 3 units"},
        {event(EventKind::Board, 1, 0, 1, {}, 2), "Raider blows itself up as Lancer boards it"},
        {event(EventKind::Board, 1, 0, 1, {}, 1), "Lancer boards and takes Raider"},
        {event(EventKind::Board, 1, 0, 1, {}, 0), "Lancer fails to board Raider"},
        {event(EventKind::Recover, 1, 2, 1, {}, 2), "Raider takes 2 units of Wasps back aboard"},
        {event(EventKind::Recover, 1, 2, 1, {}, 1), "Raider takes 1 unit of Wasps back aboard"},
        {event(EventKind::Count, 1, 0, 1), ""},
        {event(EventKind::Hit, 1, 0, 77, {}, 4), "? is hit for 4 damage"},
    };
    for (Case const& c : cases) EXPECT_EQ(combatEventText(scene, c.event), c.text) << c.text;
}

TEST_F(SceneTest, NineEventsInOneFramePlayNoSoundAndEightPlayEight) {
    BattleRecord record;
    record.pieces = {named(0, "Lancer"), named(1, "Raider")};
    auto fire = event(EventKind::Fire, 1, 0, 1);
    fire.component = laser;
    auto quiet = event(EventKind::Fire, 1, 0, 1);
    quiet.component = 0;  // no sound of its own
    // The list is made for its order: a firing sound, hits of 3, 4 and 1, a loss, and then three
    // events that make no sound. The last hit is there to make nine.
    record.events = {fire,
                     event(EventKind::Hit, 1, 0, 1, {}, 3),
                     event(EventKind::Hit, 1, 0, 1, {}, 4),
                     event(EventKind::Hit, 1, 0, 1, {}, 1),
                     event(EventKind::Destroyed, 1, 1, 0),
                     event(EventKind::Hit, 1, 0, 1, {}, 0),
                     quiet,
                     event(EventKind::Miss, 1, 0, 1),
                     event(EventKind::Hit, 1, 0, 1, {}, 400)};
    CombatPlayback const playback(shared(record));
    CombatScene const scene(ui, rules.get(), state, playback);
    std::vector<std::string> played;
    // Copies each name into a string, since a string_view need not outlive the call.
    CombatSoundPlayer const recorder = [&played](std::string_view name) { played.emplace_back(name); };

    // The limit counts events and not sounds: of these nine only six would be heard, yet the whole
    // frame stays silent.
    playCombatSounds(scene, 0, 9, recorder);
    EXPECT_TRUE(played.empty());
    // The end is not included, so 0 to 8 leaves out the last hit. Hits of 3 and 1 give boom1, the
    // hit of 4 boom2 and the loss boom3; the hit for 0, the silent weapon and the miss add
    // nothing.
    playCombatSounds(scene, 0, 8, recorder);
    EXPECT_EQ(played, (std::vector<std::string>{"laser1", "boom1", "boom2", "boom1", "boom3"}));

    // Eight sounding events: every one of them is heard.
    record.events.assign(8, fire);
    CombatPlayback const loud(shared(record));
    CombatScene const loudScene(ui, rules.get(), state, loud);
    played.clear();
    playCombatSounds(loudScene, 0, 8, recorder);
    EXPECT_EQ(played.size(), 8U);
    played.clear();
    playCombatSounds(loudScene, 3, 3, recorder);
    // A range whose end lies before its start counts as empty; subtracting the two as unsigned
    // numbers would give a huge count instead.
    playCombatSounds(loudScene, 5, 2, recorder);
    EXPECT_TRUE(played.empty()) << "no events, no sounds";
}

// A ship at (0, 0) facing up turns right and moves two cells: it turns
// through the Turn frames and moves through the Move frames.
TEST_F(SceneTest, AMovingPieceTurnsThenSlidesAlong) {
    BattleRecord record;
    record.pieces = {named(0, "Lancer", 0)};
    record.pieces[0].y = 5;
    // Same row, two columns to the right: the slide is purely sideways, and the piece, facing up,
    // first has to make a quarter turn.
    record.events = {event(EventKind::Move, 1, 0, 0, {2, 5})};
    CombatPlayback playback(shared(record));
    // Movement has to be animated here; without it the move would be a single Jump with no Turn
    // frames to look at.
    playback.setOptions(makeCombatPlaybackOptions(*rules, false, true));
    CombatScene const scene(ui, rules.get(), state, playback);
    CombatView view;
    view.cell = 10;
    EXPECT_FLOAT_EQ(scene.pieceFacing(0), 0) << "alone, it looks up the map";
    // The position is the middle of the cell: column 0 gives 5 and row 5 gives 55 at ten units a
    // cell.
    EXPECT_FLOAT_EQ(scene.piecePosition(view, 0).x, 5);
    EXPECT_FLOAT_EQ(scene.piecePosition(view, 0).y, 55);

    playback.play();
    ASSERT_FALSE(playback.frames().empty());
    ASSERT_EQ(playback.frames()[0].kind, FrameKind::Turn);
    int const turns = playback.frames()[0].count;
    ASSERT_EQ(turns, 18) << "a quarter turn";
    float const quarter = static_cast<float>(kPi / 2);
    // The first Turn frame already shows one step, 5 of the 90 degrees, and not the old facing.
    EXPECT_NEAR(scene.pieceFacing(0), quarter / 18, 1e-5);
    EXPECT_FLOAT_EQ(scene.piecePosition(view, 0).x, 5) << "no move while turning";

    playback.tick(0.016F);  // the first tick of an event only starts it
    // The tick limit ends the loop if the turn should fail to finish.
    for (int ticks = 0; ticks < 1000 && playback.frames()[playback.frameIndex()].kind == FrameKind::Turn; ++ticks)
        playback.tick(0.02F);
    // A copy, so that the number of frames stays at hand while the ticks below move the playback
    // on.
    CombatPlayback::Frame const frame = playback.frames()[playback.frameIndex()];
    ASSERT_EQ(frame.kind, FrameKind::Move);
    EXPECT_NEAR(scene.pieceFacing(0), quarter, 1e-5);
    while (playback.frames()[playback.frameIndex()].index + 1 < frame.count / 2) playback.tick(0.02F);
    // The loop stops where index + 1 is half the frame count. Half of the 20 units to go, added to
    // the start at 5, gives 15.
    EXPECT_NEAR(scene.piecePosition(view, 0).x, 15, 1e-3) << "half way to the cell two to the right";
    EXPECT_FLOAT_EQ(scene.piecePosition(view, 0).y, 55);
    EXPECT_FLOAT_EQ(scene.pieceSize(0), 1);
    EXPECT_FLOAT_EQ(scene.pieceSize(4), 1) << "an unknown piece";
}

// The piece under the mouse: on the map the smaller of two wins and the
// first of equals stays; on the overview the later of equals wins.
TEST_F(SceneTest, TheHoveredPieceIsTheSmallestUnderTheMouse) {
    BattleRecord record;
    record.pieces = {piece(PieceKind::Planet, 0, 10, 10), named(1, "Lancer", 11), named(2, "Raider", 11),
                     named(1, "Far", 30)};
    // named() leaves pieces in row 0, so the rows are set here: both ships end up on (11, 11),
    // where the planet's picture reaches, and Far stays well away.
    for (BattleRecord::Piece& each : record.pieces) each.y = each.kind == PieceKind::Planet ? 10 : 11;
    CombatPlayback const playback(shared(record));
    CombatScene const scene(ui, rules.get(), state, playback);

    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name Dear ImGui neither reads nor writes window settings, so an earlier run
    // cannot affect this one.
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0F / 60;
    // Tells Dear ImGui that the renderer handles textures, so a frame can begin without a font
    // texture built beforehand.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
    ImGui::NewFrame();
    ImGui::Begin("map");
    ImDrawList* const list = ImGui::GetWindowDrawList();
    CombatView view;
    view.cell = 10;
    ImVec2 const ship = scene.piecePosition(view, 1);
    // (10.5, 10.5) is the middle of the planet's own cell, at 105, 105; the ships' cell begins at
    // 110, so only the planet is there.
    ImVec2 const planetCorner = view.toScreen(10.5F, 10.5F);
    EXPECT_EQ(scene.drawPieces(list, view, true, ship), std::optional<int>(1)) << "over the planet, the first ship";
    EXPECT_EQ(scene.drawPieces(list, view, true, planetCorner), std::optional<int>(0));
    EXPECT_EQ(scene.drawPieces(list, view, false, ship), std::nullopt) << "hover not allowed";
    EXPECT_EQ(scene.drawPieces(list, view, true, ImVec2(500, 500)), std::nullopt);
    // The two ships are equal in size, and the answer differs from the map's: 2 here, 1 there.
    EXPECT_EQ(scene.drawOverviewPieces(list, view, 2, true, ship), std::optional<int>(2)) << "the later of equals";
    EXPECT_EQ(scene.drawOverviewPieces(list, view, 2, true, planetCorner), std::optional<int>(0));
    EXPECT_EQ(scene.drawOverviewPieces(list, view, 2, false, ship), std::nullopt);
    ImGui::End();
    ImGui::EndFrame();
    ImGui::DestroyContext(context);
}

TEST(CombatRaceSets, OnlyPlainFolderNamesFormNames) {
    // An empty name and a single dot inside a name are accepted.
    for (char const* plain : {"Thessari", "", "Race Neutral", "x.y"}) EXPECT_TRUE(plainRaceSet(plain)) << plain;
    // Refused are names with a separator, a colon or two dots in a row; "x.." shows that the dots
    // are enough even without a separator.
    for (char const* unsafe : {"../x", "..", "a/b", "a\\b", "C:", "C:Races", "/etc", "x..", "\\\\server"})
        EXPECT_FALSE(plainRaceSet(unsafe)) << unsafe;
}

}  // namespace
}  // namespace vastrel::client::classic
