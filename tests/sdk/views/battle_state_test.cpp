// The combat state a tactical script is shown: its six keys, the piece,
// weapon and object maps, and cloaked pieces of others blanked.
#include "sdk/views/battle_state.h"

#include "game/battle/field_fixture.h"
#include "../golden_files.h"
#include "../json_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

using game::combat::PieceView;
using game::combat::TacticalView;
using game::combat::WeaponView;

// The kinds are spelled as bare numbers, so the tests also pin which number gives which name: 0
// comes out as "vehicle", 1 as "planet" and 4 as "obstacle".
constexpr std::uint8_t kVehicle = 0;
constexpr std::uint8_t kPlanet = 1;
constexpr std::uint8_t kUnitGroup = 2;
constexpr std::uint8_t kObstacle = 4;

// Keeps the keys in the order the map stores them, so comparing the result with a list checks the
// order as well as the presence of each key.
std::vector<std::string> keysOf(Value const& map) {
    std::vector<std::string> keys;
    for (script::Entry const& entry : map.map()) keys.push_back(entry.key);
    return keys;
}

// The false is the whole-game flag: the state is encoded as this one empire may see it. The
// cloaking test passes true to lift that limit.
BattleStateFor sideOf(std::int32_t empire) { return BattleStateFor{game::EmpireId{empire}, false}; }

// Compares the entire text, so an added, missing or reordered top-level key fails here. Both lists
// must appear even when empty.
TEST(BattleState, NoPieces) {
    TacticalView view;
    view.location = game::Location{game::SystemId{3}, {2, 9}};
    view.round = 2;
    view.rounds_max = 29;
    // The -1 stands for no empire and must reach the script as null, while 0 is a real empire and
    // stays a number.
    view.phase_order = {1, -1, 0};
    EXPECT_EQ(jsonText(encodeBattleState(view, sideOf(0))),
              R"({"location":{"system":3,"x":2,"y":9},"round":2,"rounds_max":29,"phase_order":[1,null,0],)"
              R"("pieces":[],"objects":[]})");
}

// Each piece fills only the fields its checks need; the others keep the view's defaults, which the
// expected texts therefore pin too.
TEST(BattleState, PiecesObjectsAndWeapons) {
    TacticalView view;
    PieceView ship;
    ship.kind = kVehicle;
    ship.owner = 0;
    ship.start_owner = 0;
    ship.vehicle = 12;
    ship.design = 3;
    ship.type = 0;
    WeaponView idle;
    idle.component = 7;
    idle.kind = 1;
    // With no instances left, ready must be 0 even though both reload entries are 0, so readiness
    // is not just a count of zeros in the list.
    idle.instances = 0;
    idle.reload = {0, 0};
    WeaponView three;
    three.component = 8;
    three.kind = 4;
    three.instances = 3;
    // There are four entries for three instances. Only the first three count: 0, 2, 0 leaves two
    // weapons ready, and the trailing 0 must not make it three.
    three.reload = {0, 2, 0, 0};
    ship.weapons = {idle, three};
    ship.cargo = {{5, 2}};
    PieceView planet;
    planet.kind = kPlanet;
    planet.owner = 1;
    planet.planet = 40;
    planet.type = 3;
    // Larger than 32 bits can hold, so a narrowing step on the way to the "objects" text below
    // would show.
    planet.population = 1'000'000'000'000LL;
    planet.plague = 2;
    PieceView rock;
    rock.kind = kObstacle;
    PieceView group;
    group.kind = kUnitGroup;
    // An owner of -1 becomes null, unlike the links "group" and "leader" checked below, which keep
    // their -1.
    group.owner = -1;
    group.type = 2;
    group.carrier = 0;
    // The order matters: a piece's position here is its id, and the checks below address the
    // pieces as 0 to 3.
    view.pieces = {ship, planet, group, rock};
    Value const state = encodeBattleState(view, sideOf(0));
    Value::List const& pieces = state.find("pieces")->list();
    // Fatal on purpose, since the lines below index the list up to 3.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(keysOf(pieces[0]),
              (std::vector<std::string>{"id", "kind", "owner", "start_owner", "vehicle", "planet", "design", "name",
                                        "type", "position", "size", "facing", "alive", "mothballed", "cloaked",
                                        "captured", "damage", "hit_points", "full_hit_points", "shields",
                                        "shields_max", "movement", "speed", "supply", "has_supply", "count", "acted",
                                        "leader", "is_leader", "group", "formation", "budget", "engaged",
                                        "launch_left", "seek_target", "launcher", "carrier", "drone_target",
                                        "weapons", "cargo", "troops", "boarding_attack"}));
    for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(*pieces[i].find("id"), Value(static_cast<std::int64_t>(i)));
    EXPECT_EQ(*pieces[0].find("type"), Value("ship"));
    // The planet carries type 3, yet its "type" is null: the number is turned into a name for the
    // ship (0) and the fighter group (2), not for a planet.
    EXPECT_EQ(*pieces[1].find("type"), Value());
    EXPECT_EQ(*pieces[1].find("design"), Value());
    EXPECT_EQ(*pieces[2].find("type"), Value("fighter"));
    EXPECT_EQ(*pieces[2].find("owner"), Value());
    EXPECT_EQ(*pieces[2].find("group"), Value(-1));
    EXPECT_EQ(*pieces[2].find("leader"), Value(-1));
    EXPECT_EQ(*pieces[0].find("kind"), Value("vehicle"));
    EXPECT_EQ(*pieces[3].find("kind"), Value("obstacle"));
    EXPECT_EQ(*pieces[0].find("cargo"), json(R"([{"design": 5, "count": 2}])"));
    // The ship never sets these counts; all four names must still be there, so a script can read
    // them without testing for the key.
    EXPECT_EQ(*pieces[0].find("launch_left"), json(R"({"fighters": 0, "satellites": 0, "drones": 0, "mines": 0})"));
    Value::List const& weapons = pieces[0].find("weapons")->list();
    ASSERT_EQ(weapons.size(), 2u);
    // The idle weapon's exact text pins the key order and the values this test leaves unset, such
    // as a reload rate of 1 and "enabled" true.
    EXPECT_EQ(jsonText(weapons[0]),
              R"({"index":0,"component":7,"kind":"direct_fire","range":0,"reload":[0,0],"reload_rate":1,"ready":0,)"
              R"("instances":0,"together":1,"enabled":true})");
    EXPECT_EQ(*weapons[1].find("ready"), Value(2));
    EXPECT_EQ(*weapons[1].find("kind"), Value("point_defense"));
    // Only the planet and the obstacle get a record here, and "piece" is the index into "pieces",
    // hence 1 and 3. The obstacle has no planet behind it, so that field is null.
    EXPECT_EQ(jsonText(*state.find("objects")),
              R"([{"piece":1,"planet":40,"population":1000000000000,"plague":2,"invader":null,"landed":[]},)"
              R"({"piece":3,"planet":null,"population":0,"plague":0,"invader":null,"landed":[]}])");
}

// Empire 1 owns both cloaked pieces. The test encodes them first for empire 0, then for the two
// viewers who may see everything.
TEST(BattleState, CloakedPiecesOfOthersAreBlanked) {
    TacticalView view;
    PieceView cloaked;
    cloaked.kind = kVehicle;
    // These fields get values that differ from their blanks, so a field that slips through the
    // blanking is noticed.
    cloaked.owner = 1;
    cloaked.vehicle = 30;
    cloaked.design = 4;
    cloaked.name = "Shadow";
    cloaked.cloaked = true;
    cloaked.x = 17;
    cloaked.y = 9;
    cloaked.group = 3;
    cloaked.leader = 1;
    cloaked.formation = 2;
    cloaked.hit_points = 500;
    cloaked.weapons = {WeaponView{}};
    cloaked.cargo = {{1, 1}};
    PieceView cloakedPlanet;
    cloakedPlanet.kind = kPlanet;
    cloakedPlanet.owner = 1;
    cloakedPlanet.planet = 8;
    cloakedPlanet.cloaked = true;
    view.pieces = {cloaked, cloakedPlanet};

    Value const toOthers = encodeBattleState(view, sideOf(0));
    Value const& hidden = toOthers.find("pieces")->list()[0];
    // The same 42 keys as an ordinary piece: blanking replaces values and drops no key, so scripts
    // can read both alike.
    EXPECT_EQ(hidden.map().size(), 42u);
    EXPECT_EQ(*hidden.find("id"), Value(0));
    EXPECT_EQ(*hidden.find("kind"), Value("vehicle"));
    // The blanked record keeps its place in the list, which is why its id, kind and "alive" remain
    // true values; dropping it would shift the ids of later pieces.
    EXPECT_EQ(*hidden.find("alive"), Value(true));
    for (char const* key : {"owner", "start_owner", "vehicle", "planet", "design", "type"})
        EXPECT_EQ(*hidden.find(key), Value()) << key;
    for (char const* key : {"hit_points", "size", "count", "budget"})
        EXPECT_EQ(*hidden.find(key), Value(0)) << key;
    // No invented links: a 0 would name piece 0 or group 0.
    for (char const* key : {"leader", "group", "formation", "seek_target", "launcher", "carrier", "drone_target"})
        EXPECT_EQ(*hidden.find(key), Value(-1)) << key;
    // Still a square, off the map.
    EXPECT_EQ(*hidden.find("position"), json(R"({"x": -1, "y": -1})"));
    EXPECT_EQ(*hidden.find("name"), Value(""));
    // Hidden, not somewhere unknown: a script can tell it from a seen piece.
    EXPECT_EQ(*hidden.find("cloaked"), Value(true));
    Value const& hiddenPlanet = toOthers.find("pieces")->list()[1];
    EXPECT_EQ(*hiddenPlanet.find("kind"), Value("planet"));
    EXPECT_EQ(*hiddenPlanet.find("cloaked"), Value(true));
    EXPECT_EQ(*hiddenPlanet.find("planet"), Value());
    EXPECT_EQ(*hidden.find("weapons"), Value(Value::List{}));
    EXPECT_EQ(*hidden.find("cargo"), Value(Value::List{}));
    // A record here would give away planet 8, so the cloaked planet is left out altogether instead
    // of being blanked.
    EXPECT_TRUE(toOthers.find("objects")->list().empty());

    // Two separate ways to full sight: being the owner, or the whole-game flag, which works even
    // for empire 0.
    for (BattleStateFor const whole : {sideOf(1), BattleStateFor{game::EmpireId{0}, true}}) {
        Value const shown = encodeBattleState(view, whole);
        // encodeBattlePiece takes no viewer and writes the piece in full, so equality with it
        // proves that nothing was blanked.
        EXPECT_EQ(shown.find("pieces")->list()[0], encodeBattlePiece(0, cloaked));
        EXPECT_EQ(*shown.find("pieces")->list()[0].find("name"), Value("Shadow"));
        EXPECT_EQ(shown.find("objects")->list().size(), 1u);
    }
}

// Views the battle itself built.
struct FromARealBattle : game::battletest::FieldTest {
    // Round 1 of 10 of the pieces on the field.
    TacticalView viewOfTheField() {
        TacticalView view;
        view.location = game::Location{game::SystemId{0}, {}};
        view.round = 1;
        view.rounds_max = 10;
        view.phase_order = {0, 1};
        // Fills in the pieces as they stand now, so a test must place them on the field before it
        // calls this.
        battle().buildViews(view.pieces);
        return view;
    }
};

// Every piece's index is its "id".
TEST_F(FromARealBattle, EveryPieceByItsIndex) {
    using namespace game::battletest;
    // The views come out in the order of placing, which makes the planet, placed last, piece 2.
    ship(kUs, {kGun, kPlate}, 10, 10);
    ship(kThem, {kGun}, 30, 12);
    put(planetPiece({}, 500, kThem), 40, 20);
    TacticalView const view = viewOfTheField();
    ASSERT_EQ(view.pieces.size(), 3u);
    Value const state = encodeBattleState(view, sideOf(0));
    Value::List const& pieces = state.find("pieces")->list();
    ASSERT_EQ(pieces.size(), 3u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(*pieces[i].find("id"), Value(static_cast<std::int64_t>(i)));
        // The viewer is empire 0, but no piece is cloaked, so the enemy's ship and planet must
        // also match the full encoding.
        EXPECT_EQ(pieces[i], encodeBattlePiece(i, view.pieces[i]));
    }
    EXPECT_EQ(*pieces[0].find("vehicle"), Value(view.pieces[0].vehicle));
    EXPECT_FALSE(pieces[0].find("weapons")->list().empty());
    ASSERT_EQ(state.find("objects")->list().size(), 1u);
    EXPECT_EQ(*state.find("objects")->list()[0].find("piece"), Value(2));
}

// The golden combat state the package's battle tests read (regenerate it on
// purpose with VASTREL_REGENERATE_GOLDEN=1): two short-ranged ships twenty
// squares apart and a planet of theirs, so no enemy is in anyone's range.
TEST_F(FromARealBattle, TheGoldenStateOfTwoShipsOutOfRangeAndAPlanet) {
    using namespace game::battletest;
    ship(kUs, {kShort, kPlate}, 10, 10);
    ship(kThem, {kShort}, 30, 12);
    put(planetPiece({}, 500, kThem), 40, 20);
    TacticalView const view = viewOfTheField();
    ASSERT_EQ(view.pieces.size(), 3u);
    expectGolden(goldenFolder() / "battle_state.json", encodeBattleState(view, sideOf(0)));
}

}  // namespace
}  // namespace vastrel::sdk::test
