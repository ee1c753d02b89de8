// The session mods record's summary and the ids an export names, over
// packages made by hand: only the names and what each package holds count.

#include "client/classic/session/session_mods.h"
#include "client/classic/session/session_mods_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Sets just the id, the name and the holds bits. The rest of the package keeps its defaults, so a
// test's result can rest on these three alone.
mods::Package package(std::string id, std::string name, std::uint32_t holds) {
    mods::Package made;
    made.manifest.id = std::move(id);
    made.manifest.name = std::move(name);
    made.holds = holds;
    return made;
}

// Assets alone stand for a mod that leaves the game as it is. kRules adds text to the rules bit to
// show that a harmless bit beside it does not hide the change.
constexpr std::uint32_t kPictures = mods::kHoldsAssets;
constexpr std::uint32_t kRules = mods::kHoldsRules | mods::kHoldsText;

TEST(SessionModsText, NamesTheModsAndHowManyChangeTheGame) {
    struct Case {
        char const* what;
        std::vector<mods::Package> packages;
        char const* text;
    };
    // One mod is described by its own kind, while several share one ending that depends on how
    // many change the game. Fine Art, More War and Big Ships hold pictures, rules, and data with
    // pictures: two change the game, so the ending is "2 of them change the game". One changing
    // bit is enough, and an empty name falls back to the id.
    std::vector<Case> const cases = {
        {"none", {}, "none"},
        {"one picture mod", {package("art", "Fine Art", kPictures)}, "Fine Art (pictures and sounds)"},
        {"one interface and text mod",
         {package("look", "New Look", mods::kHoldsInterface | mods::kHoldsText)},
         "New Look (pictures and sounds)"},
        {"one rules mod", {package("war", "More War", kRules)}, "More War (changes the game)"},
        {"one data mod", {package("data", "Big Ships", mods::kHoldsData)}, "Big Ships (changes the game)"},
        {"two rules mods",
         {package("war", "More War", kRules), package("peace", "Peace", mods::kHoldsAi)},
         "More War, Peace (they change the game)"},
        {"three, one changing",
         {package("art", "Fine Art", kPictures), package("war", "More War", kRules),
          package("look", "New Look", mods::kHoldsInterface)},
         "Fine Art, More War, New Look (1 of them changes the game)"},
        {"three, two changing",
         {package("art", "Fine Art", kPictures), package("war", "More War", kRules),
          package("data", "Big Ships", mods::kHoldsData | kPictures)},
         "Fine Art, More War, Big Ships (2 of them change the game)"},
        {"a mod without a name", {package("nameless", "", kPictures)}, "nameless (pictures and sounds)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SessionMods record;
        record.packages = c.packages;
        EXPECT_EQ(sessionModsText(record), c.text);
    }
}

TEST(SessionModsText, ExportNamesOnlyModsWithPlayersOrRules) {
    SessionMods record;
    // The data mod counts as changing the game in the summary, yet its id is left out here. The
    // ids that remain keep the order of the packages.
    record.packages = {package("art", "", kPictures), package("players", "", mods::kHoldsAi),
                       package("data", "", mods::kHoldsData), package("war", "", kRules)};
    EXPECT_EQ(rulesAndPlayerModIds(record), (std::vector<std::string>{"players", "war"}));
}

// The quick start keys its kept choices on the counter: every new set of
// packages moves it, and a reset for a new start never takes it back.
TEST(SessionModsText, TheCounterIsTheRecordsChangeCount) {
    SessionMods& record = sessionMods();
    // The record is shared by the whole process and other tests may have moved its counter, so the
    // checks are relative to this starting value.
    std::uint64_t const before = sessionModsCounter();
    record.replacePackages({package("art", "", kPictures)});
    EXPECT_EQ(sessionModsCounter(), before + 1);
    // These two fields are filled by hand so that the reset has something to clear besides the
    // packages.
    record.modsGiven = true;
    record.problems = {"a problem"};
    record.reset();
    EXPECT_TRUE(record.packages.empty());
    EXPECT_FALSE(record.modsGiven);
    EXPECT_TRUE(record.problems.empty());
    EXPECT_EQ(sessionModsCounter(), before + 1);
    // An empty set counts as a new set too, which takes the count from before + 1 to before + 2.
    record.replacePackages({});
    EXPECT_EQ(record.changeCount, before + 2);
}

}  // namespace
}  // namespace vastrel::client::classic
