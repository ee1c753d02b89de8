// Training by sector and by system, of ships and of fleets, and solar supply.

#include "upkeep_fixture.h"

#include "game/numbers/random.h"
#include "game/upkeep/training.h"
#include "game/upkeep/training_sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace vastrel::game::upkeeptest {
namespace {

// Who stands at the trained place. Apart from Ship and Fleet these are the kinds that get no
// training: mothballed ships, fighter groups, another empire's ships and fleets without members.
enum class Trainee { Ship, Mothballed, Fighters, Theirs, Fleet, EmptyFleet };

// One row places one source and one trainee, runs the phase once and compares the trainee's
// experience. Rows where nothing may change have the same number before and after.
struct TrainingCase {
    char const* what;
    std::int32_t source;  // a component on a ship of ours, or -1 for a colony with an academy
    Location sourceAt;
    Trainee trainee;
    Location traineeAt;
    std::int64_t before;  // experience in tenths
    std::int64_t after;
    // Matters where the system was never explored: it lets system-wide training work there all the
    // same. Most rows leave it out and get false.
    bool omnipresent = false;
};

// The explored system. The dark one, in the constants below, has not been explored by our empire
// and uses the same sector numbers.
constexpr Location kSector = Location{kSunny, Sector{2, 2}};
constexpr Location kElsewhereInSystem = Location{kSunny, Sector{9, 9}};
constexpr Location kInTheDark = Location{kDark, Sector{2, 2}};
constexpr Location kElsewhereInTheDark = Location{kDark, Sector{9, 9}};

// Sector training of ships cuts at the cap: 25.5 plus 10 would be 35.5 and becomes 30.0. System
// training raises the whole points up to the cap and keeps the tenths: 25.5 gains 5 points to
// 30.5, and 29.9 gains one to 30.9. Whoever is at the cap or above it is left as it is, so 31.2 is
// not lowered. A cap of 80 gives way to the general limit of 50.0.
TrainingCase const kTrainingCases[] = {
    // Ship Training 10, cap 30 in the sector stops exactly at the cap.
    {"sector, 25.5", kShipTrainer, kSector, Trainee::Ship, kSector, 255, 300},
    {"sector, 12.3", kShipTrainer, kSector, Trainee::Ship, kSector, 123, 223},
    {"sector, at the cap", kShipTrainer, kSector, Trainee::Ship, kSector, 300, 300},
    {"sector, above the cap", kShipTrainer, kSector, Trainee::Ship, kSector, 312, 312},
    {"sector, another sector", kShipTrainer, kSector, Trainee::Ship, kElsewhereInSystem, 100, 100},
    {"sector, cap 80 stops at 50.0", kEliteTrainer, kSector, Trainee::Ship, kSector, 455, 500},
    // Ship Training - System 10, cap 30 keeps the tenths.
    {"system, 25.5", kSystemTrainer, kSector, Trainee::Ship, kElsewhereInSystem, 255, 305},
    {"system, 12.3", kSystemTrainer, kSector, Trainee::Ship, kElsewhereInSystem, 123, 223},
    {"system, 29.9", kSystemTrainer, kSector, Trainee::Ship, kElsewhereInSystem, 299, 309},
    {"system, at the cap", kSystemTrainer, kSector, Trainee::Ship, kElsewhereInSystem, 300, 300},
    {"system from a colony, 25.5", -1, kSector, Trainee::Ship, kElsewhereInSystem, 255, 305},
    {"system, never seen", kSystemTrainer, kInTheDark, Trainee::Ship, kElsewhereInTheDark, 100, 100},
    {"system, never seen but omnipresent", kSystemTrainer, kInTheDark, Trainee::Ship, kElsewhereInTheDark, 100, 200,
     true},
    // Fleet training keeps the tenths, by sector and by system.
    {"fleet, 29.7", kFleetTrainer, kSector, Trainee::Fleet, kSector, 297, 307},
    {"fleet, 12.3", kFleetTrainer, kSector, Trainee::Fleet, kSector, 123, 133},
    {"fleet, at the cap", kFleetTrainer, kSector, Trainee::Fleet, kSector, 300, 300},
    {"fleet, another sector", kFleetTrainer, kSector, Trainee::Fleet, kElsewhereInSystem, 100, 100},
    {"fleet, system, 29.7", kFleetSystemTrainer, kSector, Trainee::Fleet, kElsewhereInSystem, 297, 307},
    {"fleet, system, never seen", kFleetSystemTrainer, kInTheDark, Trainee::Fleet, kElsewhereInTheDark, 100, 100},
    // Never trained.
    {"mothballed, sector", kShipTrainer, kSector, Trainee::Mothballed, kSector, 100, 100},
    {"mothballed, system", kSystemTrainer, kSector, Trainee::Mothballed, kElsewhereInSystem, 100, 100},
    {"fighters, sector", kShipTrainer, kSector, Trainee::Fighters, kSector, 100, 100},
    {"fighters, system", kSystemTrainer, kSector, Trainee::Fighters, kElsewhereInSystem, 100, 100},
    {"another empire's ship, sector", kShipTrainer, kSector, Trainee::Theirs, kSector, 100, 100},
    {"another empire's ship, system", kSystemTrainer, kSector, Trainee::Theirs, kElsewhereInSystem, 100, 100},
    {"empty fleet, sector", kFleetTrainer, kSector, Trainee::EmptyFleet, kSector, 100, 100},
    {"empty fleet, system", kFleetSystemTrainer, kSector, Trainee::EmptyFleet, kElsewhereInSystem, 100, 100},
};

class Training : public UpkeepFixture, public ::testing::WithParamInterface<TrainingCase> {
protected:
    // Vehicles and fleets both keep experience as whole points and tenths, so one template serves
    // both. 255 is stored as 25 and 5.
    template <typename Trained>
    static void setTenths(Trained& trained, std::int64_t tenths) {
        trained.experience = static_cast<std::int32_t>(tenths / 10);
        trained.experience_tenths = static_cast<std::int32_t>(tenths % 10);
    }
    // The exact reverse of setTenths, widened before the multiplication so that it cannot
    // overflow.
    template <typename Trained>
    static std::int64_t tenthsOf(Trained const& trained) {
        return std::int64_t{trained.experience} * 10 + trained.experience_tenths;
    }
};

// The source is built first and the trainee after it, as a vehicle or a fleet of its own, so what
// is measured is not the source's own training.
TEST_P(Training, RaisesExperienceWhereTheSourceReaches) {
    TrainingCase const& c = GetParam();
    state.options.omnipresent = c.omnipresent;
    if (c.source < 0) {
        colonise(c.sourceAt, {kAcademy});
    } else {
        add(design(kShipHull, {c.source}), c.sourceAt);
    }

    switch (c.trainee) {
    case Trainee::Ship:
    case Trainee::Mothballed:
    case Trainee::Fighters:
    case Trainee::Theirs: {
        EmpireId const owner = c.trainee == Trainee::Theirs ? kTheirs : kOurs;
        HullKind const hullIndex = c.trainee == Trainee::Fighters ? kFighterHull : kShipHull;
        // The source stays ours even for Theirs, so that row shows that training does not reach
        // across empires.
        Vehicle& trainee = add(design(hullIndex, {kArmor}, owner), c.traineeAt, owner);
        if (c.trainee == Trainee::Mothballed) trainee.status = kVehicleMothballed;
        if (c.trainee == Trainee::Fighters) trainee.count = 4;
        setTenths(trainee, c.before);
        // The id is kept and the vehicle read anew after the phase.
        VehicleId const id = trainee.id;
        context.trainingPhase(kOurs);
        EXPECT_EQ(tenthsOf(get(id)), c.after);
        break;
    }
    case Trainee::Fleet:
    case Trainee::EmptyFleet: {
        // The member is a mothballed base: its own experience never moves.
        Vehicle& member = add(design(kBaseHull, {kArmor}), c.traineeAt);
        // Mothballed, the member is no trainee itself but still counts as a member, so the fleet
        // is trained.
        member.status = kVehicleMothballed;
        FleetId const id = fleet({member.id}, c.traineeAt);
        // The fleet's record stays, but its one vehicle no longer points to it, so the fleet
        // counts as empty and is not trained.
        if (c.trainee == Trainee::EmptyFleet) member.fleet = FleetId::none();
        setTenths(*state.fleet(id), c.before);
        context.trainingPhase(kOurs);
        EXPECT_EQ(tenthsOf(*state.fleet(id)), c.after);
        break;
    }
    }
}

// GoogleTest wants names made of letters and digits, so the generator drops spaces, commas and
// points: "sector, 25.5" becomes "sector255". The texts must stay distinct after that, as
// duplicate names are refused.
INSTANTIATE_TEST_SUITE_P(Training, Training, ::testing::ValuesIn(kTrainingCases),
                         [](::testing::TestParamInfo<TrainingCase> const& info) {
                             std::string name;
                             for (char const ch : std::string(info.param.what)) {
                                 // The cast is needed because isalnum is undefined for a negative
                                 // char.
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             }
                             return name;
                         });

// The training entries of a vehicle equal, in order and value, those of its
// whole ability list, over seeded designs of every part (several trainers at
// once, none, damaged ones, mothballed vehicles and groups of several
// designs).
TEST_F(UpkeepFixture, TrainingEntriesAreThoseOfTheWholeList) {
    // The whole list is filtered by these four types to get the expected entries, so the shortcut
    // must find all four kinds and no others.
    constexpr std::array<AbilityType, 4> kKinds = {AbilityType::ShipTraining, AbilityType::ShipTrainingSystem,
                                                   AbilityType::FleetTraining, AbilityType::FleetTrainingSystem};
    // A fixed seed makes the same 400 vehicles in each run, so the sample number in the trace is
    // enough to find a failure again.
    RandomState random = RandomState::fromSeed(0x7EA1AULL);
    auto const below = [&random](std::uint64_t n) { return static_cast<std::int32_t>(random.below(n)); };
    auto const parts = static_cast<std::uint64_t>(rules.components.size());
    std::size_t training = 0;
    for (int n = 0; n < 400; ++n) {
        std::vector<std::int32_t> entries;
        // Draws 0 to 5 entries. An index equal to the number of components names no part, and both
        // lists have to cope with it.
        for (std::int32_t k = below(6); k > 0; --k) entries.push_back(below(parts + 1));  // one past the parts
        HullKind const hullIndex = static_cast<HullKind>(below(5));
        Vehicle& vehicle = add(design(hullIndex, entries), kSector);
        // About a third of the parts get damage 10 and the others none, so trainers occur both
        // damaged and intact.
        for (std::int32_t& damage : vehicle.component_damage) damage = below(3) == 0 ? 10 : 0;
        if (below(8) == 0) vehicle.status = kVehicleMothballed;
        // A second stack of a training design makes entries come from a design other than the
        // vehicle's own.
        if (hullIndex == kFighterHull && below(2) == 0) {
            vehicle.stacks = {UnitStack{vehicle.design, 2}, UnitStack{design(kFighterHull, {kShipTrainer}), 1}};
        }
        std::vector<ParsedAbility> whole;
        for (ParsedAbility const& entry : rules.vehicleAbilities(state, vehicle))
            if (std::find(kKinds.begin(), kKinds.end(), entry.type) != kKinds.end()) whole.push_back(entry);
        std::vector<ParsedAbility> const found = trainingAbilities(rules, state, vehicle);
        SCOPED_TRACE(n);
        // The loop below indexes both lists by the size of one, so a difference in length has to
        // stop the test.
        ASSERT_EQ(found.size(), whole.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].type, whole[i].type);
            EXPECT_EQ(found[i].value1, whole[i].value1);
            EXPECT_EQ(found[i].value2, whole[i].value2);
        }
        if (!found.empty()) ++training;
    }
    // Two empty lists agree as well, so the comparison says something only if enough samples had
    // entries.
    EXPECT_GT(training, 100U) << "most samples train";
}

TEST_F(UpkeepFixture, SourcesTrainThemselvesAndOneAfterAnotherEachToItsOwnCap) {
    VehicleId const first = add(design(kShipHull, {kShipTrainer}), kSector).id;
    VehicleId const second = add(design(kShipHull, {kEliteTrainer}), kSector).id;
    get(first).experience = 5;
    get(second).experience = 20;
    get(second).experience_tenths = 4;
    context.trainingPhase(kOurs);
    // The first trains both to 15.0 and 30.0; the second both to 50.0.
    EXPECT_EQ(get(first).experience, 50);
    EXPECT_EQ(get(first).experience_tenths, 0);
    EXPECT_EQ(get(second).experience, 50);
    EXPECT_EQ(get(second).experience_tenths, 0);
}

// A panel brings 5 for each star, and a destroyed star still counts, so the sunny system gives 5 *
// 2 = 10 and two fighters gather 20. At 995 the gain is cut to fit the storage of 1000, while a
// supply already above it is neither raised nor lowered here.
TEST_F(UpkeepFixture, SolarPanelsGainPerStarUpToTheStorage) {
    struct Case {
        char const* what;
        HullKind hullIndex;
        Location where;
        std::int64_t before;
        std::int64_t after;
    };
    // The sunny system has a star and a destroyed star; the dark one none.
    Case const cases[] = {
        {"two stars", kShipHull, kSector, 100, 110},
        {"near the storage", kShipHull, kSector, 995, 1000},
        {"full", kShipHull, kSector, 1000, 1000},
        {"over the storage is left to the supply phase", kShipHull, kSector, 1200, 1200},
        {"no star", kShipHull, kInTheDark, 100, 100},
        {"unlimited supply", kBaseHull, kSector, 100, 100},
        {"fighters gain per unit", kFighterHull, kSector, 100, 120},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Vehicle& collector = add(design(c.hullIndex, {kStore, kSolarPanel}), c.where);
        collector.supply = c.before;
        // Two units carry two panels, which doubles the gain of a single ship.
        if (c.hullIndex == kFighterHull) collector.count = 2;
        VehicleId const id = collector.id;
        context.trainingPhase(kOurs);
        EXPECT_EQ(get(id).supply, c.after);
        state.vehicles.clear();
    }
}

// The ship could train itself and gather 10 supply, so unchanged values of both kinds show that
// neither part of the phase ran.
TEST_F(UpkeepFixture, TrainingPhaseDoesNothingForAnUnknownOrDeadEmpire) {
    Vehicle& ship = add(design(kShipHull, {kShipTrainer, kStore, kSolarPanel}), kSector);
    ship.supply = 100;
    VehicleId const id = ship.id;
    context.trainingPhase(EmpireId{5});
    state.empires[0].alive = 0;
    context.trainingPhase(kOurs);
    EXPECT_EQ(get(id).experience, 0);
    EXPECT_EQ(get(id).supply, 100);
}

// Experience goes in and comes out in tenths, while rate and cap are whole points. 25.5 at 10 to
// 30 gives 30.5 or 30.0 depending on the function, and 49.9 at 1 stops at 50.0 in both. The huge
// rates and caps would overflow if simply multiplied by ten, so they have to be limited first.
// Below zero the step is the same: -1.5 becomes -0.5.
TEST(ExperienceRaise, KeepsTheTenthsOrStopsAtTheCapAndNeverPassesFifty) {
    struct Case {
        std::int64_t x, rate, cap, keeping, exact;
    };
    Case const cases[] = {
        {255, 10, 30, 305, 300},
        {297, 1, 30, 307, 300},
        {200, 1, 30, 210, 210},
        {300, 5, 30, 300, 300},
        {0, 60, 60, 500, 500},
        {499, 1, 80, 500, 500},
        {-15, 1, 30, -5, -5},
        {0, 4'000'000'000'000'000'000, 4'000'000'000'000'000'000, 500, 500},
        {17, 1, 4'000'000'000'000'000'000, 27, 27},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " at " << c.rate << " to " << c.cap);
        EXPECT_EQ(raiseKeepingTenths(c.x, c.rate, c.cap), c.keeping);
        EXPECT_EQ(raiseToExactCap(c.x, c.rate, c.cap), c.exact);
    }
}

}  // namespace
}  // namespace vastrel::game::upkeeptest
