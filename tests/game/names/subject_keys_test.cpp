/*
 * Checks the functions that write subject keys such as "hull:17" or "group:mine:2", and
 * parseSubject, which splits a key into kind, text, id and empire. The builders are compared with
 * literal keys, then sent through the parser, and the parser is also tried alone on good and bad
 * keys. A key without a colon comes back as plain text, which is how colony keys pass through. A
 * key with a colon has to fit a known form exactly or it gives an empty Subject, so builders and
 * parser must change together.
 */
#include "game/names/subject_keys.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace vastrel::game {

// GoogleTest finds this function through the namespace of its argument. It therefore stands beside
// Subject and outside the unnamed namespace, where that lookup would miss it. Failed comparisons
// then show the four fields.
void PrintTo(Subject const& subject, std::ostream* out) {
    *out << "{kind " << static_cast<int>(subject.kind) << ", text '" << subject.text << "', id " << subject.id
         << ", empire " << subject.empire << "}";
}

namespace {

// Builds an expected value from all four fields. Where a form carries no id the tests pass 0, and
// where it carries no empire they pass -1.
Subject subject(SubjectKind kind, std::string text, std::int32_t id, std::int32_t empire) {
    return Subject{kind, std::move(text), id, empire};
}

TEST(SubjectKeysTest, BuildersWriteTheirForms) {
    EXPECT_EQ(raceSubject(EmpireId{4}), "race:4");
    EXPECT_EQ(hullSubject(17), "hull:17");
    EXPECT_EQ(planetSubject(ObjectId{120}), "planet:120");
    EXPECT_EQ(facilitySubject(3), "facility:3");
    EXPECT_EQ(fleetSubject(EmpireId{0}), "fleet:0");
}

TEST(SubjectKeysTest, UnitGroupsShowTheirOwnersPortrait) {
    struct Case {
        VehicleType type;
        std::string expected;
    };
    // Fighters, satellites and mines give a group key with the owner, 2. The other five types
    // ignore the owner and give the hull key of design 17.
    std::vector<Case> const cases{
        {VehicleType::Fighter, "group:fighter:2"}, {VehicleType::Satellite, "group:satellite:2"},
        {VehicleType::Mine, "group:mine:2"},       {VehicleType::Troop, "hull:17"},
        {VehicleType::Drone, "hull:17"},           {VehicleType::WeaponPlatform, "hull:17"},
        {VehicleType::Ship, "hull:17"},            {VehicleType::Base, "hull:17"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(groupLogSubject(c.type, EmpireId{2}, 17), c.expected) << static_cast<int>(c.type);
    }
}

TEST(SubjectKeysTest, VehicleInAFleetShowsItsOwnersFleet) {
    // Being in a fleet comes before the vehicle's type, so even a fighter gives the fleet key. The
    // number in it is the owner, 3, not the fleet's own id, 9.
    Vehicle vehicle;
    vehicle.owner = EmpireId{3};
    vehicle.design = 17;
    vehicle.fleet = FleetId{9};
    EXPECT_EQ(vehicleSubject(VehicleType::Ship, vehicle), "fleet:3");
    EXPECT_EQ(vehicleSubject(VehicleType::Fighter, vehicle), "fleet:3");
}

TEST(SubjectKeysTest, VehicleOutsideAFleetShowsItsGroupOrHull) {
    // The fleet is left at its default, which counts as being in none, so the type decides between
    // group and hull.
    Vehicle vehicle;
    vehicle.owner = EmpireId{2};
    vehicle.design = 17;
    EXPECT_EQ(vehicleSubject(VehicleType::Fighter, vehicle), "group:fighter:2");
    EXPECT_EQ(vehicleSubject(VehicleType::Mine, vehicle), "group:mine:2");
    EXPECT_EQ(vehicleSubject(VehicleType::Troop, vehicle), "hull:17");
    EXPECT_EQ(vehicleSubject(VehicleType::Base, vehicle), "hull:17");
}

TEST(SubjectKeysTest, DevelopedIndexCountsThroughTheTables) {
    // The counts are components, facilities and hulls, in that order. An index is reduced by the
    // tables before its own: 65 - 40 is facility 25, 89 - 70 is hull 19, and intelligence starts
    // at 40 + 30 + 20 = 90.
    DevelopmentCounts const counts{40, 30, 20};
    struct Case {
        std::int32_t index;
        std::string expected;
    };
    std::vector<Case> const cases{
        {0, "developed:component:0"}, {39, "developed:component:39"}, {40, "developed:facility:0"},
        {65, "developed:facility:25"}, {69, "developed:facility:29"}, {70, "developed:hull:0"},
        {75, "developed:hull:5"},     {89, "developed:hull:19"},
        {90, "developed:intel:0"},    {95, "developed:intel:5"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(developedSubject(counts, c.index), c.expected) << c.index;
    }
    // Empty tables before the intelligence projects are skipped.
    EXPECT_EQ(developedSubject(DevelopmentCounts{}, 5), "developed:intel:5");
}

TEST(SubjectKeysTest, BuiltKeysParseBack) {
    // Zero and the largest 32-bit value are the ends of the range that survives the round trip.
    // Negative ids do not, as a later test shows.
    for (std::int32_t const n : {0, 1, 7, 12345, std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_EQ(parseSubject(raceSubject(EmpireId{n})), subject(SubjectKind::Race, "", 0, n));
        EXPECT_EQ(parseSubject(hullSubject(n)), subject(SubjectKind::Hull, "", n, -1));
        EXPECT_EQ(parseSubject(planetSubject(ObjectId{n})), subject(SubjectKind::Planet, "", n, -1));
        EXPECT_EQ(parseSubject(facilitySubject(n)), subject(SubjectKind::Facility, "", n, -1));
        EXPECT_EQ(parseSubject(fleetSubject(EmpireId{n})), subject(SubjectKind::Fleet, "", 0, n));
        // A group key has one number, which the parser puts into both id and empire. The design
        // number 99 must not turn up, because a satellite's key does not use it.
        EXPECT_EQ(parseSubject(groupLogSubject(VehicleType::Satellite, EmpireId{n}, 99)),
                  subject(SubjectKind::Group, "satellite", n, n));
    }
    DevelopmentCounts const counts{40, 30, 20};
    // Developed keys fill id and empire with the same number too, counted within the table: index
    // 65 comes back as facility 25.
    EXPECT_EQ(parseSubject(developedSubject(counts, 3)), subject(SubjectKind::Developed, "component", 3, 3));
    EXPECT_EQ(parseSubject(developedSubject(counts, 65)), subject(SubjectKind::Developed, "facility", 25, 25));
    EXPECT_EQ(parseSubject(developedSubject(counts, 89)), subject(SubjectKind::Developed, "hull", 19, 19));
    EXPECT_EQ(parseSubject(developedSubject(counts, 95)), subject(SubjectKind::Developed, "intel", 5, 5));
}

TEST(SubjectKeysTest, ParsesEveryForm) {
    struct Case {
        std::string key;
        Subject expected;
    };
    // Text without a colon is kept whole, with its letter case. Leading zeros are allowed, so
    // "hull:007" is hull 7.
    std::vector<Case> const cases{
        {"", subject(SubjectKind::None, "", 0, -1)},
        {"ColonyRockCarbDiox", subject(SubjectKind::Text, "ColonyRockCarbDiox", 0, -1)},
        {"StarDestroyed", subject(SubjectKind::Text, "StarDestroyed", 0, -1)},
        {"race:4", subject(SubjectKind::Race, "", 0, 4)},
        {"hull:007", subject(SubjectKind::Hull, "", 7, -1)},
        {"planet:0", subject(SubjectKind::Planet, "", 0, -1)},
        {"facility:12", subject(SubjectKind::Facility, "", 12, -1)},
        {"fleet:3", subject(SubjectKind::Fleet, "", 0, 3)},
        {"group:mine:12", subject(SubjectKind::Group, "mine", 12, 12)},
        {"developed:intel:5", subject(SubjectKind::Developed, "intel", 5, 5)},
        // The middle word is taken as it stands, even empty.
        {"group::4", subject(SubjectKind::Group, "", 4, 4)},
        // Numbers fill 32 unsigned bits; the bits are the signed id.
        {"fleet:4294967295", subject(SubjectKind::Fleet, "", 0, -1)},
        {"hull:2147483648", subject(SubjectKind::Hull, "", std::numeric_limits<std::int32_t>::min(), -1)},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(parseSubject(c.key), c.expected) << "'" << c.key << "'";
    }
}

TEST(SubjectKeysTest, KeysThatFitNoFormAreNone) {
    // The kind word must match in case, the number must be plain decimal digits, and the count of
    // parts must be exact. 4294967296 is the first number too large for 32 bits. An empty number
    // is refused, although an empty middle word is not.
    for (std::string const key :
         {"Race:4", "race:-4", "race: 4", "race:4 ", "race:4x", "race:+4", "race:", "race:4:5", ":4", "ship:4",
          "hull:4294967296", "hull:99999999999999999999", "group:12", "group:mine:", "group:mine:x",
          "group:mine:1:2", "developed:", "DEVELOPED:intel:5", "fleet:0x10"}) {
        EXPECT_EQ(parseSubject(key), Subject{}) << "'" << key << "'";
    }
}

TEST(SubjectKeysTest, NegativeIdsAreWrittenButDoNotParse) {
    // The builder writes the id of "no empire" as it is, and the parser refuses the minus sign.
    // Code that needs the id back has to check for none before it builds the key.
    EXPECT_EQ(raceSubject(EmpireId::none()), "race:-1");
    EXPECT_EQ(parseSubject(raceSubject(EmpireId::none())), Subject{});
}

TEST(SubjectKeysTest, ColonySubjectFromSurfaceAndAtmosphere) {
    struct Case {
        std::string surface;
        std::string atmosphere;
        std::string expected;
    };
    // Surface and atmosphere are matched apart, without regard to case or extra blanks, and each
    // has its own fallback. An unknown surface such as "Lava" becomes Rock, and an unknown
    // atmosphere such as "Ammonia" becomes None, while the other half of the key is kept.
    std::vector<Case> const cases{
        {"Rock", "Carbon Dioxide", "ColonyRockCarbDiox"},
        {"Gas Giant", "Ammonia", "ColonyGasNone"},
        {"Gas", "CarbDiox", "ColonyGasCarbDiox"},
        {"  ice ", "oxygen", "ColonyIceOxygen"},
        {"Rock", "Methane", "ColonyRockMethane"},
        {"Rock", "HYDROGEN", "ColonyRockHydrogen"},
        {"Rock", "Argon", "ColonyRockArgon"},
        {"Rock", "none", "ColonyRockNone"},
        {"gas  giant", "carbon   dioxide", "ColonyGasCarbDiox"},
        {"Lava", "", "ColonyRockNone"},
        {"", "Oxygen", "ColonyRockOxygen"},
    };
    for (Case const& c : cases) {
        Object planet;
        planet.surface = c.surface;
        planet.atmosphere = c.atmosphere;
        std::string const key = colonySubject(planet);
        EXPECT_EQ(key, c.expected) << c.surface << " / " << c.atmosphere;
        // The key has no colon, so the parser must hand it back unchanged as text.
        EXPECT_EQ(parseSubject(key), subject(SubjectKind::Text, key, 0, -1));
    }
}

}  // namespace
}  // namespace vastrel::game
