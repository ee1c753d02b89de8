// The name look-ups the Rules resolve once with their tables answer what
// the plain search over the tables answers, for names of every sort.

#include "rules_fixture.h"

#include "datafile/names.h"
#include "datafile/numbers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
namespace {

using testing::makeRules;
using testing::trait;

// The planet-size record as the rule reads, searched on every call.
PlanetSize const* searchedPlanetSize(Rules const& rules, Object const& object) {
    std::string_view const kind = object.kind == kObjectAsteroidField ? "Asteroids" : "Planet";
    for (PlanetSize const& size : rules.planetSizes)
        if (datafile::sameName(size.name, object.size) && datafile::sameName(size.physicalType, kind)) return &size;
    for (PlanetSize const& size : rules.planetSizes)
        if (!size.constructed && datafile::sameName(size.stellarSize, object.size) &&
            datafile::sameName(size.physicalType, kind))
            return &size;
    for (PlanetSize const& size : rules.planetSizes)
        if (datafile::sameName(size.name, object.size)) return &size;
    return nullptr;
}

// The race's traits of the type, searched on every call: the first values
// added, and whether there is one.
struct TraitAnswer {
    std::int64_t bonus = 0;
    bool has = false;
};

TraitAnswer searchedTraits(Rules const& rules, Race const& race, std::string_view type) {
    TraitAnswer answer;
    for (std::int32_t const number : race.traits) {
        auto const position = static_cast<std::uint32_t>(number);
        if (position >= rules.racialTraits.size()) continue;
        RacialTrait const& trait = rules.racialTraits[position];
        if (!datafile::sameName(trait.traitType, type)) continue;
        answer.has = true;
        std::int64_t const value =
            trait.values.empty() ? 0 : datafile::parseInteger(trait.values.front()).value_or(0);
        answer.bonus += value;
    }
    return answer;
}

// Each name as written and as a modder might write it again: other case,
// blanks around it, its inner blanks doubled or made tabs, and names that
// differ by a character, by a blank, or by their end.
std::vector<std::string> variantsOf(std::string const& name) {
    std::vector<std::string> variants = {name, "  " + name + "\t", "\r\n" + name};
    std::string upper;
    std::string lower = name;
    std::string tabbed;
    std::string doubled;
    std::string squeezed;
    for (char const c : name) {
        upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        tabbed.push_back(c == ' ' ? '\t' : c);
        doubled += c == ' ' ? std::string("  ") : std::string(1, c);
        if (c != ' ') squeezed.push_back(c);
    }
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    variants.insert(variants.end(), {upper, lower, tabbed, doubled, squeezed, name + "s", name + " x"});
    if (!name.empty()) {
        variants.push_back(name.substr(0, name.size() - 1));
        std::string changed = name;
        changed.back() = changed.back() == 'q' ? 'z' : 'q';
        variants.push_back(changed);
    }
    return variants;
}

std::vector<std::string> namesToAsk(Rules const& rules) {
    std::vector<std::string> names = {"", " ", "Nothing Like It", "Planet", "Asteroids",
                                      std::string(60, 'M'), std::string(47, 'a') + " " + std::string(10, 'b')};
    for (PlanetSize const& size : rules.planetSizes)
        for (std::string const& name : {size.name, size.stellarSize, size.physicalType})
            for (std::string& variant : variantsOf(name)) names.push_back(std::move(variant));
    for (RacialTrait const& trait : rules.racialTraits)
        for (std::string& variant : variantsOf(trait.traitType)) names.push_back(std::move(variant));
    return names;
}

// Every asked name as an object's size for each kind of object, and as a
// trait type for races holding the traits in order, in reverse, twice, and
// with numbers that name no trait.
void expectResolvedAnswersSearched(Rules const& rules) {
    std::vector<std::string> const names = namesToAsk(rules);
    std::size_t found = 0;
    for (std::string const& name : names) {
        for (std::uint8_t const kind : {kObjectPlanet, kObjectAsteroidField, std::uint8_t{0}, std::uint8_t{7}}) {
            Object object;
            object.kind = kind;
            object.size = name;
            PlanetSize const* const expected = searchedPlanetSize(rules, object);
            EXPECT_EQ(rules.planetSize(object), expected) << "size '" << name << "' of kind " << int{kind};
            found += expected != nullptr ? 1 : 0;
        }
    }
    std::vector<Race> races(4);
    auto const count = static_cast<std::int32_t>(rules.racialTraits.size());
    for (std::int32_t t = 0; t < count; ++t) {
        races[0].traits.push_back(t);
        races[1].traits.insert(races[1].traits.begin(), t);
        races[2].traits.insert(races[2].traits.end(), {t, t});
    }
    races[3].traits = {-1, count, 0, count + 5, count - 1};
    std::size_t held = 0;
    for (std::string const& name : names) {
        for (Race const& race : races) {
            TraitAnswer const expected = searchedTraits(rules, race, name);
            EXPECT_EQ(rules.traitBonus(race, name), expected.bonus) << "trait type '" << name << "'";
            EXPECT_EQ(rules.hasTrait(race, name), expected.has) << "trait type '" << name << "'";
            held += expected.has ? 1 : 0;
        }
    }
    // The names asked find records and traits, not only nothing.
    if (!rules.planetSizes.empty()) {
        EXPECT_GT(found, names.size() / 8);
    }
    if (!rules.racialTraits.empty()) {
        EXPECT_GT(held, names.size() / 8);
    }
}

PlanetSize size(std::string name, std::string type, std::string stellar, bool constructed = false) {
    PlanetSize made;
    made.name = std::move(name);
    made.physicalType = std::move(type);
    made.stellarSize = std::move(stellar);
    made.constructed = constructed;
    return made;
}

TEST(NameLookups, SampleDataSetAnswersAsTheSearch) {
    std::shared_ptr<Rules const> const rules = makeRules(testing::sampleRuleset());
    ASSERT_FALSE(rules->planetSizes.empty());
    ASSERT_FALSE(rules->racialTraits.empty());
    expectResolvedAnswersSearched(*rules);
}

TEST(NameLookups, CraftedRuleSetsAnswerAsTheSearch) {
    std::vector<ruleset::Ruleset> sets(4);
    // Names written again in other case and spacing, and repeated names:
    // the first record that matches stays the one found.
    sets[0].planetSizes = {size("Medium", "Planet", "Medium"),      size(" MEDIUM\t", "planet", "Large"),
                           size("medium", "Asteroids", "Small"),    size("Large", "PLANET", "medium"),
                           size("Shell  World", "Planet", "Huge", true), size("Huge", "Gas Giant", "Huge"),
                           size("Rubble", "asteroids", "Medium"),   size("Tiny", "Planet", "Tiny")};
    sets[0].racialTraits = {trait("a", "Vehicle Speed", {"2"}),  trait("b", "vehicle  SPEED", {"3"}),
                            trait("c", " Vehicle\tSpeed ", {"x"}), trait("d", "Luck", {"7"}),
                            trait("e", "LUCK", {}),                 trait("f", "Vehicle Speeds", {"11"})};
    // Blank names, names met only as stellar sizes of constructed sizes,
    // and names longer than the look-up's own room.
    std::string const longName = std::string(50, 'L') + " Long";
    sets[1].planetSizes = {size("", "Planet", ""),              size("Ring", "Planet", "Vast", true),
                           size(longName, "Asteroids", "Wide"), size("Wide", "Planet", longName),
                           size("Vast", "Asteroids", "Vast")};
    sets[1].racialTraits = {trait("a", "", {"1"}), trait("b", longName, {"4"}), trait("c", " \t ", {"9"})};
    // Nothing to find.
    sets[2] = ruleset::Ruleset{};
    // One record of each, asked by every variant.
    sets[3].planetSizes = {size("Small", "Asteroids", "Small")};
    sets[3].racialTraits = {trait("a", "Tech Area", {"3"})};
    for (ruleset::Ruleset& set : sets) {
        std::shared_ptr<Rules const> const rules = makeRules(std::move(set));
        expectResolvedAnswersSearched(*rules);
    }
}

TEST(NameLookups, FirstMatchingSizeOfTheKindIsFound) {
    ruleset::Ruleset set;
    set.planetSizes = {size("Medium", "Asteroids", "Medium"), size("Large", "Planet", "Medium"),
                       size("medium", "Planet", "Medium"), size("MEDIUM", "planet", "Small")};
    std::shared_ptr<Rules const> const rules = makeRules(std::move(set));
    Object object;
    object.kind = kObjectPlanet;
    object.size = " medium ";
    EXPECT_EQ(rules->planetSize(object), &rules->planetSizes[2]);
    object.kind = kObjectAsteroidField;
    EXPECT_EQ(rules->planetSize(object), &rules->planetSizes[0]);
    object.size = "Small";  // only a stellar size of a planet: no asteroid field has it
    EXPECT_EQ(rules->planetSize(object), nullptr);
    object.kind = kObjectPlanet;
    EXPECT_EQ(rules->planetSize(object), &rules->planetSizes[3]);
}

}  // namespace
}  // namespace vastrel::game
