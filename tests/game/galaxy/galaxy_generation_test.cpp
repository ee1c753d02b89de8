// Galaxy generation: the quadrant type, the number of systems, the names,
// the refusals, and galaxies that stay the same for a seed.

#include "game/galaxy/galaxy_generation.h"
#include "game/galaxy/galaxy_map.h"
#include "game/galaxy/map_text.h"
#include "game/galaxy/galaxy_builder.h"
#include "game/galaxy/system_names.h"
#include "game/model/game_options.h"
#include "game/numbers/geometry.h"

#include "generation_fixture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

namespace vastrel::game {
namespace {

using testing::generated;
using testing::SmallQuadrant;
using testing::smallQuadrantRules;
using testing::systemsWanted;

TEST(GalaxyGeneration, RefusalsComeBeforeAnyDraw) {
    auto const rules = smallQuadrantRules(SmallQuadrant{.maxSystems = "20"});
    // The quadrant type stays in the ruleset and can still be found; it has just lost its system
    // types. That separates the "lists no system types" refusal from the "Unknown quadrant type"
    // one.
    ruleset::Ruleset noTypes = testing::sampleRuleset();
    noTypes.quadrantTypes.front().entries.clear();
    auto const emptyQuadrant = testing::makeRules(std::move(noTypes));
    auto const noQuadrants = testing::makeRules({});
    struct Case {
        // A plain pointer that owns nothing: the rules objects are held by the shared pointers
        // above, which outlive the table.
        Rules const* rules;
        std::string quadrant;
        std::uint32_t systems;
        char const* refusal;
    };
    // Each row breaks one condition. 21 is the first count above the maximum of 20, and
    // 4'000'000'000 fits an unsigned 32-bit number but not a signed one, so the limit has to hold
    // for counts that large as well.
    Case const cases[] = {
        {rules.get(), "Nowhere", 5, "Unknown quadrant type 'Nowhere'."},
        {rules.get(), "", 21, "The number of systems must be between 1 and 20."},
        {rules.get(), "Test Quadrant", 4'000'000'000U, "The number of systems must be between 1 and 20."},
        {emptyQuadrant.get(), "", 5, "Quadrant type 'Standard Quadrant' lists no system types."},
        {noQuadrants.get(), "", 5, "Unknown quadrant type ''."},
    };
    for (Case const& c : cases) {
        Random random = Random::fromSeed(7);
        // A copy of the state before the call. A single draw would move the original on, so the
        // equality at the end of the loop shows that the refusal came first.
        Random const before = random;
        GalaxySettings settings = systemsWanted(c.systems);
        settings.quadrantType = c.quadrant;
        auto const outcome = generateGalaxy(*c.rules, settings, random);
        ASSERT_FALSE(outcome.ok()) << c.refusal;
        EXPECT_EQ(outcome.error(), c.refusal);
        EXPECT_EQ(random, before) << c.refusal;
    }
}

TEST(GalaxyGeneration, QuadrantTypeByNameAndTheMaximumAccepted) {
    auto const rules = smallQuadrantRules(SmallQuadrant{.maxSystems = "20"});
    Random random = Random::fromSeed(3);
    // 20 equals the maximum set above, so the limit is inclusive.
    GalaxySettings settings = systemsWanted(20);
    // The lookup ignores case and the blanks around the name, and the galaxy reports the spelling
    // of the rules, not the one asked for.
    settings.quadrantType = "  test QUADRANT\t";
    GeneratedGalaxy const made = generated(*rules, settings, random);
    EXPECT_EQ(made.galaxy.quadrant_type, "Test Quadrant");
    EXPECT_EQ(made.galaxy.width, 67);
    EXPECT_EQ(made.galaxy.height, 46);
    EXPECT_EQ(made.galaxy.systems.size(), 20U);

    auto const& sample = *testing::sampleGalaxyRules();
    // The random state runs on from the galaxy above; that does no harm here, since just the
    // quadrant type is compared.
    settings = systemsWanted(3);
    // A run of blanks inside the name counts as one blank.
    settings.quadrantType = "spiral   arm";
    EXPECT_EQ(generated(sample, settings, random).galaxy.quadrant_type, "Spiral Arm");
    settings.quadrantType = "";
    EXPECT_EQ(generated(sample, settings, random).galaxy.quadrant_type, "Standard Quadrant");
}

TEST(GalaxyGeneration, AutomaticCountWithMaximumNine) {
    // b = 1: Small and Large add a draw below 1, which draws nothing, so the
    // galaxy is the one asked for by number.
    auto const rules = smallQuadrantRules(SmallQuadrant{.maxSystems = "9"});
    for (std::uint8_t const size : {std::uint8_t{0}, std::uint8_t{2}}) {
        // With b = 1 the range of size 0 is 1 to 1 and that of size 2 is 4 to 4, so the count is
        // known without a draw.
        std::uint32_t const expected = size == 0 ? 1 : 4;
        Random automatic = Random::fromSeed(11);
        Random byNumber = automatic;
        GalaxySettings settings;
        settings.quadrantSize = size;
        GeneratedGalaxy const drawn = generated(*rules, settings, automatic);
        EXPECT_EQ(drawn.galaxy.systems.size(), expected);
        EXPECT_EQ(drawn, generated(*rules, systemsWanted(expected), byNumber));
        // Equal states afterwards show that choosing the count used up nothing from the sequence.
        // An extra draw would also shift whatever is drawn next, and the galaxies would differ.
        EXPECT_EQ(automatic, byNumber);
    }
    // The default size has the range 2 to 3 at this maximum. Collecting the counts of 40 seeds
    // checks both ends: each must turn up and no other may.
    std::set<std::size_t> counts;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        Random random = Random::fromSeed(seed);
        counts.insert(generated(*rules, GalaxySettings{}, random).galaxy.systems.size());
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{2, 3}));
}

TEST(GalaxyGeneration, AutomaticCountsStayInTheRangesOfTheMaximum) {
    auto const rules = smallQuadrantRules(SmallQuadrant{.maxSystems = "100"});
    struct Case {
        std::uint8_t size;
        std::size_t smallest;
        std::size_t largest;
    };
    // The maximum of 100 gives b = 20, so size 0 runs from b to 2b - 1 (20 to 39), size 1 from 2b
    // to 4b - 1 (40 to 79) and size 2 from 4b to 5b - 1 (80 to 99). Size 9 is no known size and
    // falls back to the middle range.
    for (Case const c : {Case{0, 20, 39}, Case{1, 40, 79}, Case{2, 80, 99}, Case{9, 40, 79}}) {
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            Random random = Random::fromSeed(seed);
            GalaxySettings settings;
            settings.quadrantSize = c.size;
            std::size_t const count = generated(*rules, settings, random).galaxy.systems.size();
            EXPECT_GE(count, c.smallest);
            EXPECT_LE(count, c.largest);
        }
    }
    // Below five allowed systems b is 0: at least one system all the same.
    auto const tiny = smallQuadrantRules(SmallQuadrant{.maxSystems = "3"});
    Random random = Random::fromSeed(1);
    EXPECT_EQ(generated(*tiny, GalaxySettings{}, random).galaxy.systems.size(), 1U);
}

TEST(SystemNames, BlankNamesAreSkippedAndTheRestGenerated) {
    std::vector<std::string> const list = {"Alpha", "  ", "Beta ", "\t\r\n", "", "Gamma"};
    Random random = Random::fromSeed(5);
    std::vector<std::string> warnings;
    std::vector<std::string> const names = drawSystemNames(list, 5, random, warnings);
    ASSERT_EQ(names.size(), 5U);
    // Which name comes first depends on the seed, so the first three are compared without regard
    // to order. "Beta " keeps its trailing blank: blanks decide whether an entry is skipped, but
    // they are not trimmed from one that is used.
    EXPECT_EQ((std::multiset<std::string>(names.begin(), names.begin() + 3)),
              (std::multiset<std::string>{"Alpha", "Beta ", "Gamma"}));
    // Generated names count from 1 on their own, not from the position of the system: the fourth
    // system is "System 1".
    EXPECT_EQ(names[3], "System 1");
    EXPECT_EQ(names[4], "System 2");
    EXPECT_EQ(warnings,
              std::vector<std::string>{"SystemNames.txt has 3 names for 5 systems; the rest get generated names."});

    // Enough names: no warning and no name twice.
    warnings.clear();
    // Three usable names for three systems is the exact limit at which no name has to be
    // generated.
    std::vector<std::string> const few = drawSystemNames(list, 3, random, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ((std::set<std::string>(few.begin(), few.end())).size(), 3U);
}

TEST(SystemNames, EachIsTheFirstUnusedFromTheDrawnPosition) {
    std::vector<std::string> const list = {"A", "B", "C", "D"};
    Random random = Random::fromSeed(21);
    // A copy of the starting state lets the loop below replay the draws and work out every name
    // independently of the code under test.
    Random oracle = random;
    std::vector<std::string> warnings;
    std::vector<std::string> const names = drawSystemNames(list, 4, random, warnings);
    std::vector<bool> used(4, false);
    for (std::string const& name : names) {
        // One draw per name gives a starting position; from there the search moves forward,
        // wrapping at the end, to the first unused entry. Draws of 2, 2 and 2 would give "C", "D"
        // and "A". The search ends because at most three of the four entries are used when a name
        // is looked for.
        std::size_t at = oracle.below(4);
        while (used[at]) at = (at + 1) % 4;
        used[at] = true;
        EXPECT_EQ(name, list[at]);
    }
    // The states agree just when drawSystemNames made one draw per name and none besides, so a
    // retry on a used name would fail here.
    EXPECT_EQ(random, oracle);
}

TEST(SystemNames, GalaxyNamesSystemsInPlacementOrder) {
    auto const rules = smallQuadrantRules(SmallQuadrant{.names = {"One", " ", "Two", "Three"}});
    Random random = Random::fromSeed(9);
    // Copied before the galaxy is generated. The expected names are drawn from this state, so they
    // match when the names are the first thing generation draws. The count is given by number, so
    // it needs no draw ahead of them.
    Random names = random;
    GeneratedGalaxy const made = generated(*rules, systemsWanted(5), random);
    std::vector<std::string> warnings;
    // Three usable names for five systems: the last two are generated, and the warning about it is
    // collected for the comparison at the end.
    std::vector<std::string> const expected = drawSystemNames(rules->systemNames, 5, names, warnings);
    ASSERT_EQ(made.galaxy.systems.size(), 5U);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(made.galaxy.systems[i].name, expected[i]);
        // System ids are positions in the list, which lets other code index the systems by id.
        EXPECT_EQ(made.galaxy.systems[i].id, SystemId{static_cast<std::int32_t>(i)});
        EXPECT_EQ(made.galaxy.systems[i].type, 0) << "the only system type";
        for (ObjectId const object : made.galaxy.systems[i].objects) {
            EXPECT_EQ(made.galaxy.objects.at(static_cast<std::size_t>(object.value)).kind, kObjectWarpPoint)
                << "a system type without entries leaves only warp points";
        }
    }
    // Compares the complete list, so the shortage of names must be the one warning the galaxy
    // gives.
    EXPECT_EQ(made.warnings, warnings);
}

TEST(GalaxyGeneration, SettingsFromTheGameOptions) {
    GameOptions options;
    options.quadrant_type = "Spiral Arm";
    options.systems = 12;
    // Out of range on purpose: 7 is brought down to 2, and -3 further down is brought up to 0.
    // This differs from a size put straight into the settings, where an unknown value such as 9
    // takes the middle range.
    options.quadrant_size = 7;
    options.all_warp_points_connected = false;
    options.no_warp_points = true;
    options.warp_points_anywhere = true;
    options.no_ruins = true;
    options.finite_resources = true;
    GalaxySettings const settings = galaxySettings(options);
    // The members are given by position, so a reordering of the fields in GalaxySettings has to be
    // followed here. The one false among the flags stands for all_warp_points_connected; the rest
    // were switched on above.
    EXPECT_EQ(settings, (GalaxySettings{"Spiral Arm", 12, 2, false, true, true, true, true}));
    options.quadrant_size = -3;
    EXPECT_EQ(galaxySettings(options).quadrantSize, 0);
    EXPECT_EQ(galaxySettings(GameOptions{}), GalaxySettings{});

    // A negative count is refused, not taken for "choose one".
    options.systems = -1;
    Random random = Random::fromSeed(1);
    auto const outcome = generateGalaxy(*testing::sampleGalaxyRules(), galaxySettings(options), random);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), "The number of systems must be between 1 and 150.");
}

TEST(GalaxyBuilder, BearingsAreWorkedOutOncePerOrderedPair) {
    auto const rules = smallQuadrantRules(SmallQuadrant{});
    Random random = Random::fromSeed(2);
    GalaxySettings const settings;
    GalaxyBuilder builder(*rules, settings, random);
    // System 0 is at (10, 10), system 1 straight above it at (10, 2) and system 2 to its right at
    // (20, 10). Bearings run clockwise from the top with y growing downwards, hence 0 for the
    // first pair and 90 for the second.
    for (auto const& [x, y] : {std::pair{10, 10}, std::pair{10, 2}, std::pair{20, 10}}) {
        System system;
        system.x = x;
        system.y = y;
        builder.galaxy.systems.edit().push_back(system);
    }
    EXPECT_EQ(builder.bearing(0, 1), 0);
    EXPECT_EQ(builder.bearing(0, 2), 90);
    EXPECT_EQ(builder.bearing(2, 0), 270);
    // The reverse of a pair is an entry of its own: 0 to 1 is 0 degrees and 1 to 0 is 180.
    EXPECT_EQ(builder.bearing(1, 0), 180);
    // A system has no direction to itself; the answer is 0.
    EXPECT_EQ(builder.bearing(1, 1), 0);
    // Kept: moving a system afterwards changes nothing already worked out.
    builder.galaxy.systems.edit()[1].x = 30;
    EXPECT_EQ(builder.bearing(0, 1), 0);
    // The pair 1 to 2 was not asked for before the move, so it is worked out from the new position
    // (30, 2), while 0 to 1 above still gives the answer for the old one.
    EXPECT_EQ(builder.bearing(1, 2), bearing(Position{30, 2}, Position{20, 10}));
}

TEST(GalaxyGeneration, EqualInputsGiveEqualGalaxiesOnAnyThread) {
    auto const& rules = *testing::sampleGalaxyRules();
    GalaxySettings settings;
    settings.quadrantType = "Clustered Reaches";
    Random first = Random::fromSeed(77);
    Random second = Random::fromSeed(77);
    GeneratedGalaxy const one = generated(rules, settings, first);
    EXPECT_EQ(one, generated(rules, settings, second));
    // Beyond equal galaxies, both runs must leave the random state at the same point, or whatever
    // is drawn next would differ.
    EXPECT_EQ(first, second);

    // Two runs at once, each with its own random state.
    GeneratedGalaxy a;
    GeneratedGalaxy b;
    std::thread left([&] {
        Random random = Random::fromSeed(77);
        a = generated(rules, settings, random);
    });
    std::thread right([&] {
        // A different seed from the other thread's: if the two runs shared any hidden state, at
        // least one result would be likely to differ from its single-threaded counterpart.
        Random random = Random::fromSeed(78);
        b = generated(rules, settings, random);
    });
    left.join();
    right.join();
    // The expected galaxy for seed 78 is made after the joins, with no other run beside it.
    Random other = Random::fromSeed(78);
    EXPECT_EQ(a, one);
    EXPECT_EQ(b, generated(rules, settings, other));
}

// One galaxy per quadrant type of the sample data set (one per placement
// rule), with warp points on the edge and anywhere, for one seed: any change
// in what is drawn, or in what order, shows here. The whole galaxy is
// compared through its map text.
std::uint64_t fingerprint(std::string_view text) {
    // This is 64-bit FNV-1a: each byte is mixed in and then multiplied, so the order of the bytes
    // counts as well as their values. The unsigned arithmetic wraps at 64 bits by definition.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // Reading the bytes as unsigned char keeps those above 127 from being sign-extended, which
    // would make the result depend on the platform's char.
    for (unsigned char const c : text) hash = (hash ^ c) * 0x100000001b3ULL;
    return hash;
}

// A fingerprint says only that a galaxy changed. Each galaxy's text is kept
// in the build tree: "<case>.frozen.toml" when it matched, so that when it
// later stops matching the failure can show the first line that moved
// against the last text that matched, and "<case>.new.toml" (the whole new
// text) when it did not. Returns what the failure should say.
std::string keepFrozenText(std::string const& label, std::string_view text, std::uint64_t frozen) {
    std::string file = label;
    // Labels become file names: "Spiral Arm anywhere" is stored as
    // "Spiral_Arm_anywhere.frozen.toml". Two cases with the same label would overwrite each
    // other's text.
    std::replace(file.begin(), file.end(), ' ', '_');
    std::filesystem::path const folder = std::filesystem::path(VASTREL_BINARY_DIR) / "test-frozen" / "galaxies";
    std::filesystem::path const matched = folder / (file + ".frozen.toml");
    std::filesystem::path const changed = folder / (file + ".new.toml");
    if (fingerprint(text) == frozen) {
        test::writeFile(matched, std::string(text));
        // Drops the text left by an earlier failure, so a ".new.toml" file is there just while its
        // case does not match. Removing a file that does not exist is no error.
        std::filesystem::remove(changed);
        return {};
    }
    test::writeFile(changed, std::string(text));
    std::string said = "the whole new map text is in " + changed.string();
    // A missing file is treated as an empty text and leads to the message below.
    std::string const old = std::filesystem::exists(matched) ? test::readFile(matched) : std::string();
    // The kept text is useful just while it still has the frozen fingerprint. After the expected
    // value in the table is changed, the file belongs to the former value, and the first
    // difference against it would mislead.
    if (old.empty() || fingerprint(old) != frozen) {
        return said + "; no text that matched is kept here (run this test once before the change to have one)";
    }
    std::istringstream before(old);
    std::istringstream after{std::string(text)};
    std::string was;
    std::string is;
    // Reads both texts in step until both have ended, so a text that merely got longer or shorter
    // is reported at the line where the other one stops.
    for (std::size_t line = 1;; ++line) {
        // The result of each read is kept because a failed getline does not reliably clear its
        // string: the old line could still be in it and look equal.
        bool const more = static_cast<bool>(std::getline(before, was));
        bool const now = static_cast<bool>(std::getline(after, is));
        if (!more && !now) break;
        if (more && now && was == is) continue;
        return said + "; line " + std::to_string(line) + " was \"" + (more ? was : "(the end)") + "\", now \"" +
               (now ? is : "(the end)") + "\" (the text that matched: " + matched.string() + ")";
    }
    // Reached when the texts differ but their lines do not, for example in a final line break,
    // which getline drops. The message then names just the file.
    return said;
}

std::size_t countOf(Galaxy const& galaxy, std::uint8_t kind) {
    return static_cast<std::size_t>(std::count_if(galaxy.objects.begin(), galaxy.objects.end(),
                                                  [&](Object const& object) { return object.kind == kind; }));
}

TEST(GalaxyGeneration, FrozenGalaxiesOfTheSampleDataSet) {
    // All ten cases start from one seed and the default size, so they ask for the same 107
    // systems. The names are drawn for the number asked for, which is why the quadrant that fits
    // 41 still warns about 107.
    std::string const names = "SystemNames.txt has 40 names for 107 systems; the rest get generated names.";
    // The sample's storm systems ask for a star colour no star sector type has.
    std::string const relaxed =
        "System type 'Storm Reach': no sector type matches all constraints of a Star; some were relaxed.";
    struct Case {
        char const* quadrant;
        bool anywhere;
        std::size_t systems;
        char const* first;  // name and position of system 0
        std::size_t objects;
        std::size_t warpPoints;
        std::uint64_t fingerprint;  // of the map text
        std::vector<std::string> warnings;
    };
    // The two rows of a quadrant type agree in systems, first system and number of warp points,
    // and differ in the number of objects, for example 891 and 908: where the warp points may
    // stand affects what is drawn later. Fingerprints have to be replaced when a change to
    // generation or to the map text is intended.
    Case const cases[] = {
        {"Standard Quadrant", false, 107, "Ashgrove 21,5", 891, 458, 0xcdb26b6f8c1c7840ULL,
         {names, relaxed}},
        {"Standard Quadrant", true, 107, "Ashgrove 21,5", 908, 458, 0xde6eb2635b6906b2ULL,
         {names, relaxed}},
        {"Spiral Arm", false, 107, "Ashgrove 30,16", 781, 384, 0x56eee9c4215669fULL,
         {names, relaxed}},
        {"Spiral Arm", true, 107, "Ashgrove 30,16", 834, 384, 0x1ccec1b070829e75ULL,
         {names, relaxed}},
        {"Clustered Reaches", false, 107, "Ashgrove 10,2", 809, 380, 0xdf3be211e527d825ULL,
         {names, relaxed}},
        {"Clustered Reaches", true, 107, "Ashgrove 10,2", 792, 380, 0xef969c0a943de844ULL,
         {names, relaxed}},
        {"Grid Lattice", false, 107, "Ashgrove 1,16", 984, 558, 0x203a833742a3b8e9ULL,
         {names, relaxed}},
        {"Grid Lattice", true, 107, "Ashgrove 1,16", 953, 558, 0xeb3437eef9a19471ULL,
         {names, relaxed}},
        {"Sparse Void", false, 41, "Ashgrove 21,5", 227, 150, 0x1081681622ac4794ULL,
         {names, "Only 41 of 107 systems fit in the quadrant."}},
        {"Sparse Void", true, 41, "Ashgrove 21,5", 238, 150, 0x18d3b2511c91dd82ULL,
         {names, "Only 41 of 107 systems fit in the quadrant."}},
    };
    auto const& rules = *testing::sampleGalaxyRules();
    for (Case const& c : cases) {
        // The same seed for every case, so differences between rows come from the quadrant type
        // and the warp point setting alone.
        Random random = Random::fromSeed(20261218);
        GalaxySettings settings;
        settings.quadrantType = c.quadrant;
        settings.warpPointsAnywhere = c.anywhere;
        GeneratedGalaxy const made = generated(rules, settings, random);
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(made.galaxy.systems.empty());
        System const& first = made.galaxy.systems.front();
        std::string const firstText = first.name + " " + std::to_string(first.x) + "," + std::to_string(first.y);
        std::string const text = writeMapText(rules, GalaxyMap{"Frozen", made.galaxy, {}});
        std::string const label = std::string(c.quadrant) + (c.anywhere ? " anywhere" : "");
        EXPECT_EQ(made.galaxy.systems.size(), c.systems) << label;
        EXPECT_EQ(firstText, c.first) << label;
        EXPECT_EQ(made.galaxy.objects.size(), c.objects) << label;
        EXPECT_EQ(countOf(made.galaxy, kObjectWarpPoint), c.warpPoints) << label;
        // Called whether or not the fingerprint matches, and ahead of the check: a matching run is
        // what stores the text that a later failure is compared with.
        std::string const changed = keepFrozenText(label, text, c.fingerprint);
        // The message prints the value as a literal ready for the table. Leading zeros are not
        // printed, so a value may have fewer than sixteen digits, as the first "Spiral Arm" row
        // does.
        EXPECT_EQ(fingerprint(text), c.fingerprint)
            << label << ": the new fingerprint 0x" << std::hex << fingerprint(text) << "ULL; " << changed;
        EXPECT_EQ(made.warnings, c.warnings) << label;
        for (Object const& object : made.galaxy.objects) {
            if (object.kind != kObjectWarpPoint) continue;
            // A negative destination turns into a huge number in the cast and fails here too, so
            // the lookup below cannot leave the list.
            ASSERT_LT(static_cast<std::size_t>(object.destination.value), made.galaxy.objects.size()) << label;
            // Object ids are positions in the list, so following the destination as an index must
            // lead to a warp point whose own destination is this object.
            EXPECT_EQ(made.galaxy.objects[static_cast<std::size_t>(object.destination.value)].destination, object.id)
                << label << ": every warp point's target targets it back";
        }
    }
}

}  // namespace
}  // namespace vastrel::game
