/*
 * Applies the TOML patches of mods to a game folder through GameData::make and checks the
 * resulting tables, the reported problems and the queue of removed records. A test writes its mods
 * into a temporary folder with makeMod, passes them on in mod order and reads the outcome back,
 * often through namesOf, valueOf and recordNamed. Some tests run on the sample data at kSample and
 * depend on what it holds; others use smallGame, whose few tables refer to one another. The
 * TempFolder is declared first, so it outlives the packages and data made from it. Filter matching
 * and the messages for unread fields are tested by direct calls.
 */
#include "mods/table_patches.h"

#include "mods/patch_reading.h"
#include "overlay_support.h"
#include "ruleset/load.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;
using Problems = std::vector<std::string>;
using testing::makeMod;

// Tests on this folder state exact names and counts from it, such as the three components lost
// with 'Mine Craft', so a change to the sample data means going through them again.
fs::path const kSample = fs::path(VASTREL_TEST_DATA) / "classic";

std::string records(std::vector<std::string> const& bodies) {
    std::string text = "*BEGIN*\n";
    for (std::string const& body : bodies) text += body + "\n";
    return text + "*END*\n";
}

// A few tables that name one another, small enough to follow every step of
// a cascade.
fs::path smallGame(test::TempFolder const& temp) {
    fs::path const root = temp.folder("game");
    // A chain and a loner: C needs B and B needs A, while nothing ties D to them.
    temp.write("game/Data/TechArea.txt", records({"Name := A\nNumber of Tech Req := 0\n",
                                                  "Name := B\nNumber of Tech Req := 1\nTech Area Req 1 := A\n",
                                                  "Name := C\nNumber of Tech Req := 1\nTech Area Req 1 := B\n",
                                                  "Name := D\nNumber of Tech Req := 0\n"}));
    // P1 and P2 need A, P3 needs the end of the chain and P4 needs D. P2 names A twice, the second
    // time as 'a', to show that a record is handled once however many of its fields refer to the
    // removed one.
    temp.write("game/Data/Components.txt",
               records({"Name := P1\nNumber of Tech Req := 1\nTech Area Req 1 := A\nTech Level Req 1 := 1\n",
                        "Name := P2\nNumber of Tech Req := 2\nTech Area Req 1 := A\nTech Level Req 1 := 1\n"
                        "Tech Area Req 2 := a\nTech Level Req 2 := 2\n",
                        "Name := P3\nNumber of Tech Req := 1\nTech Area Req 1 := C\nTech Level Req 1 := 1\n",
                        "Name := P4\nNumber of Tech Req := 1\nTech Area Req 1 := D\nTech Level Req 1 := 1\n"}));
    // T names X in its first and third slots, the latter in lowercase, with Y between them, so
    // taking X out leaves a gap that has to be closed.
    temp.write("game/Data/RacialTraits.txt",
               records({"Name := X\n", "Name := Y\n",
                        "Name := T\nRequired Trait 1 := X\nRequired Trait 2 := Y\nRequired Trait 3 := x\n"
                        "Restricted Trait 1 := Y\n"}));
    temp.write("game/Data/StellarAbilityTypes.txt", records({"Name := S1\n", "Name := S2\n"}));
    // S1 is used both by a field of the system itself and by one inside a numbered object.
    temp.write("game/Data/SystemTypes.txt",
               records({"Name := Sys\nWP Stellar Abil Type := S1\nNumber of System Objs := 2\n"
                        "Obj 1 Physical Type := Star\nObj 1 Stellar Abil Type := S1\n"
                        "Obj 2 Physical Type := Planet\nObj 2 Stellar Abil Type := S2\n"}));
    temp.write("game/Data/Cultures.txt", records({"Name := Cu1\n", "Name := Cu2\n"}));
    // Default and R1 share Cu1, while R2 has Cu2 and should go unmentioned when Cu1 is removed.
    temp.write("game/Ai/Default_AI_General.txt", records({"Name := Default\nCulture := Cu1\n"}));
    temp.write("game/Pictures/Races/R1/R1_AI_General.txt", records({"Name := R1\nCulture := Cu1\n"}));
    temp.write("game/Pictures/Races/R2/R2_AI_General.txt", records({"Name := R2\nCulture := Cu2\n"}));
    return root;
}

// The file must be present in data, because the pointer from dataFileForPatch is dereferenced
// without a null test.
std::vector<std::string> namesOf(GameData& data, std::string_view file) {
    std::vector<std::string> names;
    for (datafile::Record const& record : data.dataFileForPatch(file, false)->records) {
        names.emplace_back(record.recordName());
    }
    return names;
}

// A missing field gives "(none)", so it cannot be mistaken for a field with an empty value.
std::string valueOf(datafile::Record const& record, std::string_view field) {
    datafile::Field const* found = record.find(field);
    return found == nullptr ? "(none)" : std::string(found->value());
}

// Returns a reference into data, so the GameData must outlive its use. Names are compared exactly
// here, case included, unlike the references that a removal follows.
datafile::Record const& recordNamed(GameData& data, std::string_view file, std::string_view name) {
    for (datafile::Record const& record : data.dataFileForPatch(file, false)->records) {
        if (record.recordName() == name) return record;
    }
    // Something must be referred to when no record matches. ADD_FAILURE marks the test as failed
    // but lets it run on, so the caller gets this empty record; it is static because a local one
    // would be gone on return.
    static datafile::Record const none;
    ADD_FAILURE() << "no record " << name << " in " << file;
    return none;
}

TEST(DeclaredAbilities, TheFirstDeclarationOfANameHolds) {
    test::TempFolder temp;
    std::string const maxBoost = "[[abilities.declare]]\nname = 'Shield Boost'\ncombine = 'max'\n";
    Package const a = makeMod(temp, "a", {{"data/p.toml", maxBoost}});
    // The same name but for case and a doubled space, with the same combine: it counts as a repeat
    // of mod a's declaration and passes without a report.
    Package const b = makeMod(temp, "b", {{"data/p.toml", "[[abilities.declare]]\nname = 'shield  BOOST'\n"
                                                          "combine = 'max'\n"}});
    // Without a combine the declaration means "sum", which contradicts mod a's "max".
    Package const c = makeMod(temp, "c", {{"data/p.toml", "[[abilities.declare]]\nname = 'Shield Boost'\n"}});
    // Two names the game has already, then a new one, to show that refused entries do not hold up
    // the entry after them.
    Package const d = makeMod(temp, "d", {{"data/p.toml", "[[abilities.declare]]\nname = 'Cloak Level'\n"
                                                          "[[abilities.declare]]\nname = 'ai tag 7'\n"
                                                          "[[abilities.declare]]\nname = 'Lowest Bid'\n"
                                                          "combine = 'min'\n"}});
    Problems problems;
    // The order of this list decides which declaration is the first: with c ahead of a, "sum"
    // would hold and a would be the one to contradict it.
    std::shared_ptr<GameData> const data = GameData::make(kSample, {}, {a, b, c, d}, nullptr, problems);
    EXPECT_EQ(problems,
              (Problems{"mod c, data/p.toml:1: mod a declared 'Shield Boost' with combine = \"max\"; this "
                        "declaration says \"sum\"",
                        "mod d, data/p.toml:1: 'Cloak Level' is one of the game's own abilities: it needs no declaring",
                        "mod d, data/p.toml:3: 'ai tag 7' is one of the game's own abilities: it needs no declaring"}));
    std::vector<game::ModAbility> const expected{{"Shield Boost", game::kModCombineMax, "a"},
                                                 {"Lowest Bid", game::kModCombineMin, "d"}};
    ASSERT_EQ(data->declaredAbilities().size(), 2U);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(data->declaredAbilities()[i].name, expected[i].name);
        EXPECT_EQ(data->declaredAbilities()[i].combine, expected[i].combine);
        EXPECT_EQ(data->declaredAbilities()[i].mod, expected[i].mod);
    }

    // loadRuleset is given the abilities through its options, so they are copied across by hand.
    // Their order is kept, which lets the checks below go by index.
    ruleset::LoadOptions options;
    options.modAbilities.assign(data->declaredAbilities().begin(), data->declaredAbilities().end());
    ruleset::LoadResult const loaded = ruleset::loadRuleset(data, options);
    ASSERT_TRUE(loaded.ruleset);
    ASSERT_EQ(loaded.ruleset->modAbilities.size(), 2U);
    EXPECT_EQ(loaded.ruleset->modAbilities[0].name, "Shield Boost");
    EXPECT_EQ(loaded.ruleset->modAbilities[1].mod, "d");
}

TEST(TablePatches, ComputerPlayerFilesAreChosenByTheirFilters) {
    test::TempFolder temp;
    std::string const general = records({"Name := Eee\nCulture := Martial\n"});
    // The first three blocks should each find their files. The last four should not succeed: a
    // malformed filter beside a folder that does not exist, a match that no record has, a table
    // with no file, and a copy of a record that is not there.
    std::string const patch = R"([[ai.general.change]]
files = ['race:Eee']
set = { Culture = 'Eee Way' }

[[ai.general.change]]
files = ['default']
set = { Culture = 'Default Way' }

[[ai.research.change]]
files = ['style:BOLD']
match = { 'AI State' = 'Attack' }
set = { 'Tech Area Level' = 9 }

[[ai.general.change]]
files = ['race:Nobody', 'style:']
set = { Culture = 'Nobody' }

[[ai.research.remove]]
match = { 'AI State' = 'Dreaming' }

[[ai.anger.change]]
set = { Anger = 1 }

[[ai.research.add]]
copy_from = 99
)";
    // 'Eeee' shows that a race filter compares the whole folder name: 'race:Eee' must not reach
    // it. The other two files lie under races and raceneutral, with their folders in different
    // case, and both should be reached.
    Package const a = makeMod(temp, "a",
                              {{"data/pictures/races/Eee/Eee_AI_General.txt", general},
                               {"data/pictures/raceneutral/eee/EEE_AI_General.txt", general},
                               {"data/pictures/races/Eeee/Eeee_AI_General.txt", general},
                               {"data/p.toml", patch}});
    Problems problems;
    std::shared_ptr<GameData> const data = GameData::make(kSample, {}, {a}, nullptr, problems);

    // Collecting the cultures into one map makes an unexpected extra file fail the comparison just
    // as a wrong culture does.
    std::map<std::string, std::string> cultures;
    for (auto const& [path, file] : data->aiFiles()) {
        if (path.find("_AI_General") == std::string::npos) continue;
        // at(0) throws on a file without records, which GoogleTest reports as a failure, where [0]
        // would be undefined behaviour.
        cultures[path] = valueOf(file->records.at(0), "Culture");
    }
    // Files brought by the mod keep their own spelling of the path, lowercase folders included.
    // Files that no filter reaches keep the culture they came with, such as "Martial" for Eeee.
    std::map<std::string, std::string> const expected{
        {"Ai/Default_AI_General.txt", "Default Way"},
        {"Pictures/RaceNeutral/Drifters/Drifters_AI_General.txt", "Mercantile"},
        {"Pictures/Races/Korvane/Korvane_AI_General.txt", "Even-Handed"},
        {"Pictures/Races/Thessari/Thessari_AI_General.txt", "Scholarly"},
        {"Pictures/Races/Ulmari/Ulmari_AI_General.txt", "Industrious"},
        {"pictures/raceneutral/eee/EEE_AI_General.txt", "Eee Way"},
        {"pictures/races/Eee/Eee_AI_General.txt", "Eee Way"},
        {"pictures/races/Eeee/Eeee_AI_General.txt", "Martial"},
    };
    EXPECT_EQ(cultures, expected);
    for (auto const& [path, file] : data->aiFiles()) {
        if (path.find("_AI_Research") == std::string::npos) continue;
        std::string const level = valueOf(file->records.at(0), "Tech Area Level");
        // Comparing two booleans tests both directions: the file of Bold must have 9 and the
        // others must not. 'style:BOLD' reaches the folder Bold because case is ignored.
        EXPECT_EQ(level == "9", path == "Ai/Bold/Bold_AI_Research.txt") << path << " " << level;
    }

    // The add copies a record that no file has: each file says so, and the
    // overlay adds nothing of its own.
    std::size_t copies = 0;
    // The comparison yields 0 or 1, so the sum counts the matching problems. The mod brings no
    // research files, so the six come from the sample.
    for (std::string const& problem : problems) copies += problem.find("copy_from record 99") != std::string::npos;
    EXPECT_EQ(copies, 6U) << ::testing::PrintToString(problems);
    Problems others;
    std::copy_if(problems.begin(), problems.end(), std::back_inserter(others),
                 [](std::string const& p) { return p.find("copy_from record 99") == std::string::npos; });
    // 'style:' has no folder and is refused where 'files' is written, at 15. That leaves
    // 'race:Nobody', which fits no file, so the block itself is reported too, at 14.
    EXPECT_EQ(others, (Problems{"mod a, data/p.toml:15: files = 'style:': write \"default\", \"race:<folder>\", "
                                "\"style:<folder>\" or \"all\"",
                                "mod a, data/p.toml:14: no ai.general file of those 'files' names "
                                "(<prefix>_AI_General.txt) to patch",
                                "mod a, data/p.toml:18: no ai.research file has a record match {AI State = Dreaming} "
                                "to remove",
                                "mod a, data/p.toml:21: no ai.anger file (<prefix>_AI_Anger.txt) to patch"}));
}

TEST(TablePatches, FiltersNameTheirFolders) {
    struct Case {
        char const* path;
        char const* filter;
        bool fits;
    };
    // Paths may use either slash and any case, and a folder in a filter may differ in case too,
    // but the word "default" must be lowercase. It wants a file directly in ai/, so
    // ai/bold/default_ai_general.txt fails. A style needs its whole folder name: 'bol' does not
    // fit bold. A race may lie under races or raceneutral, but not under other. "all" fits nothing
    // here, so code that accepts it has to deal with it before asking this function.
    Case const cases[] = {
        {"ai/default_ai_general.txt", "default", true},
        {"AI\\Default_AI_General.txt", "default", true},
        {"ai/defaultai_general.txt", "default", false},
        {"ai/bold/default_ai_general.txt", "default", false},
        {"ai/default_ai_general.txt", "Default", false},
        {"ai/bold/bold_ai_research.txt", "style:Bold", true},
        {"ai/bold/bold_ai_research.txt", "style:bol", false},
        {"ai/bold_ai_research.txt", "style:bold", false},
        {"pictures/races/eee/eee_ai_general.txt", "race:EEE", true},
        {"Pictures/RaceNeutral/Eee/x_ai_general.txt", "race:eee", true},
        {"pictures/other/eee/eee_ai_general.txt", "race:eee", false},
        {"pictures/races/eee/eee_ai_general.txt", "style:eee", false},
        {"pictures/races/eee/eee_ai_general.txt", "all", false},
    };
    for (Case const& c : cases) EXPECT_EQ(aiFileFitsFilter(c.path, c.filter), c.fits) << c.path << " " << c.filter;
}

TEST(TablePatches, ADataTableWithoutItsFileIsReported) {
    test::TempFolder temp;
    fs::path const root = smallGame(temp);
    // smallGame writes neither Formations.txt nor Demeanors.txt, so both edits meet a missing
    // file. A table of records cannot be patched then, whereas a list of names can start out
    // empty.
    Package const a = makeMod(temp, "a",
                              {{"data/p.toml", "[[formations.change]]\nname = 'Wedge'\nset = { X = 1 }\n"
                                               "[demeanors]\nadd = ['Calm']\n"}});
    Problems problems;
    std::shared_ptr<GameData> const data = GameData::make(root, {}, {a}, nullptr, problems);
    EXPECT_EQ(problems, (Problems{"mod a, data/p.toml:1: the data folder has no Formations.txt to patch"}));
    // A name list is made when it is missing.
    datafile::DataFile const* demeanors = data->dataFileForPatch("Demeanors.txt", false);
    ASSERT_NE(demeanors, nullptr);
    // A name list keeps its entries in lines rather than in records.
    EXPECT_EQ(demeanors->lines, (std::vector<std::string>{"Calm"}));
    ASSERT_NE(data->knownFields("formations"), nullptr) << "made for the edit";
}

TEST(RemovalCascade, WithoutCascadeEveryReferringRecordIsReportedOnce) {
    test::TempFolder temp;
    fs::path const root = smallGame(temp);
    Package const a = makeMod(temp, "a", {{"data/p.toml", "[[tech_areas.remove]]\nname = 'A'\n"}});
    Problems problems;
    std::shared_ptr<GameData> const data = GameData::make(root, {}, {a}, nullptr, problems);
    std::string const leaves = "mod a, data/p.toml:1: removing tech_areas 'A' leaves a reference to it in ";
    std::string const advice = "): remove or change that too, or remove with cascade = true";
    // B, P1 and P2 name A themselves. C and P3 depend on it through B, which stays, so they are
    // not mentioned. P2 has two fields that name A and is reported for the first, at 9.
    EXPECT_EQ(problems, (Problems{leaves + "TechArea.txt:7 [B] ('Tech Area Req 1'" + advice,
                                  leaves + "Components.txt:4 [P1] ('Tech Area Req 1'" + advice,
                                  leaves + "Components.txt:9 [P2] ('Tech Area Req 1'" + advice}));
    // Without cascade a report alters no referring record, and it does not stop the removal
    // either: A is gone from the list below.
    EXPECT_EQ(namesOf(*data, "Components.txt"), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(namesOf(*data, "TechArea.txt"), (std::vector<std::string>{"B", "C", "D"}));
    ASSERT_EQ(data->removedRecords().size(), 1U);
}

TEST(RemovalCascade, RemovesWhatCannotDoWithoutTheRecord) {
    test::TempFolder temp;
    fs::path const root = smallGame(temp);
    Package const a = makeMod(temp, "a", {{"data/p.toml", "[[tech_areas.remove]]\nname = 'A'\ncascade = true\n"}});
    Problems problems;
    std::shared_ptr<GameData> const data = GameData::make(root, {}, {a}, nullptr, problems);
    // front() would be undefined on an empty list, but GoogleTest evaluates the streamed message
    // just when the expectation fails, and then there is at least one problem.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(namesOf(*data, "TechArea.txt"), (std::vector<std::string>{"D"}));
    EXPECT_EQ(namesOf(*data, "Components.txt"), (std::vector<std::string>{"P4"}));
    std::vector<std::string> queued;
    for (RemovedRecord const& removed : data->removedRecords()) {
        queued.push_back(std::string(removed.table->name) + " " + removed.name);
        EXPECT_TRUE(removed.cascade);
        // Records taken along by the cascade carry the place of the removal that began it, since
        // no patch names them directly.
        EXPECT_EQ(removed.where, "mod a, data/p.toml:1");
    }
    // The queue grows breadth first. A is followed by what names it: B, P1 and P2. Then comes C,
    // which names B, and last P3, which names C. P2 is queued once in spite of its two references.
    EXPECT_EQ(queued, (std::vector<std::string>{"tech_areas A", "tech_areas B", "components P1", "components P2",
                                                "tech_areas C", "components P3"}));
}

TEST(RemovalCascade, ChangesListsAndChoices) {
    test::TempFolder temp;
    fs::path const root = smallGame(temp);
    // Three removals whose referring records are not dropped: a list loses entries, a choice falls
    // back to None, and a required field is left for the mod to settle.
    Package const a = makeMod(temp, "a",
                              {{"data/p.toml", "[[racial_traits.remove]]\nname = 'X'\ncascade = true\n"
                                               "[[stellar_ability_types.remove]]\nname = 'S1'\ncascade = true\n"
                                               "[[cultures.remove]]\nname = 'Cu1'\ncascade = true\n"}});
    Problems problems;
    std::shared_ptr<GameData> const data = GameData::make(root, {}, {a}, nullptr, problems);
    std::string const needs = "mod a, data/p.toml:7: removing cultures 'Cu1': ";
    std::string const cannot = " ('Culture') needs it, and cascade cannot change that: change that record first";
    // cascade = true does not silence these: a computer player's Culture has no value to fall back
    // on, so the removal is reported for both files that use Cu1.
    EXPECT_EQ(problems, (Problems{needs + "Default_AI_General.txt:3 [Default]" + cannot,
                                  needs + "R1_AI_General.txt:3 [R1]" + cannot}));

    datafile::Record const& trait = recordNamed(*data, "RacialTraits.txt", "T");
    // The whole field list is compared, so a leftover 'Required Trait 3' would show up as well.
    std::vector<std::string> fields;
    for (datafile::Field const& field : trait.fields) {
        fields.push_back(std::string(field.name()) + "=" + std::string(field.value()));
    }
    // Both X entries went, the lowercase one included, and Y moved from 2 to 1, because these
    // numbers must run from 1 without a gap to be read. The restricted list is numbered on its own
    // and keeps its entry.
    EXPECT_EQ(fields, (std::vector<std::string>{"Name=T", "Required Trait 1=Y", "Restricted Trait 1=Y"}));

    datafile::Record const& system = recordNamed(*data, "SystemTypes.txt", "Sys");
    for (char const* name : {"WP Stellar Abil Type", "Obj 1 Stellar Abil Type"}) {
        datafile::Field const* field = system.find(name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->value(), "None") << name;
        // The raw value keeps the space that stands after ":=", so the changed line has the same
        // form as its neighbours.
        EXPECT_EQ(field->rawValue(), " None") << name;
        // The change is credited to the removal of S1, the second block of the patch, which starts
        // at 4.
        EXPECT_EQ(field->changedBy(), "mod a, data/p.toml:4") << name;
    }
    EXPECT_EQ(valueOf(system, "Obj 2 Stellar Abil Type"), "S2");
}

TEST(RemovalCascade, AddedBackIsNotCheckedAndARenameIsARemoval) {
    test::TempFolder temp;
    fs::path const root = smallGame(temp);
    Package const a = makeMod(temp, "a", {{"data/p.toml", "[[tech_areas.remove]]\nname = 'D'\n"}});
    // Adding 'd' satisfies P4's reference to D, since case is ignored. That works because
    // references are checked after the last mod has been applied; a check straight after mod a
    // would have reported P4.
    Package const b = makeMod(temp, "b", {{"data/p.toml", "[[tech_areas.add]]\nname = 'd'\nset = { X = 1 }\n"
                                                          "[[tech_areas.change]]\nname = 'C'\nset = { Name = 'C2' }\n"
                                                          "[[tech_areas.change]]\nname = 'B'\nset = { name = 'b' }\n"}});
    Problems problems;
    std::shared_ptr<GameData> const data = GameData::make(root, {}, {a, b}, nullptr, problems);
    // Renaming C to C2 takes the name C away, so it counts as a removal, placed at the change, and
    // P3 is left referring to nothing. B and 'b' differ in case alone, so C's reference to B still
    // holds.
    EXPECT_EQ(problems, (Problems{"mod b, data/p.toml:4: removing tech_areas 'C' leaves a reference to it in "
                                  "Components.txt:16 [P3] ('Tech Area Req 1'): remove or change that too, or remove "
                                  "with cascade = true"}));
    ASSERT_EQ(data->removedRecords().size(), 2U);
    EXPECT_FALSE(data->removedRecords()[1].cascade);
}

TEST(RemovalCascade, TheOverlaidFilesStillWriteAndReadBack) {
    test::TempFolder temp;
    // The cascade takes content out and the second edit puts a numbered field in, so the round
    // trip covers tables that have shrunk and tables that have grown.
    Package const a = makeMod(temp, "a",
                              {{"data/p.toml", "[[tech_areas.remove]]\nname = 'Mine Craft'\ncascade = true\n"
                                               "[[racial_traits.change]]\nindex = 1\nadd = { required_traits = "
                                               "[{ 'Required Trait' = 'Nobody' }] }\n"}});
    Problems problems;
    std::shared_ptr<GameData> const data = GameData::make(kSample, {}, {a}, nullptr, problems);
    for (datafile::DataFile const* file : data->dataFiles()) {
        auto const written = datafile::writeDataFile(*file, "header");
        // The result must hold a value before value() is called below, hence an ASSERT.
        ASSERT_TRUE(written) << file->name << ": " << written.error();
        datafile::DataFile const back = datafile::parseDataFile(written.value(), file->name);
        // Sizes are asserted before the loops, since these index both sides by the same number.
        ASSERT_EQ(back.records.size(), file->records.size()) << file->name;
        for (std::size_t r = 0; r < back.records.size(); ++r) {
            ASSERT_EQ(back.records[r].fields.size(), file->records[r].fields.size()) << file->name << " " << r;
            for (std::size_t f = 0; f < back.records[r].fields.size(); ++f) {
                EXPECT_EQ(back.records[r].fields[f].name(), file->records[r].fields[f].name());
                EXPECT_EQ(back.records[r].fields[f].value(), file->records[r].fields[f].value());
            }
        }
        // Name lists have their content here, where the loops over records would not see a
        // difference.
        EXPECT_EQ(back.lines, file->lines) << file->name;
    }
}

TEST(RemovalCascade, ASampleTechAreaGoesWithWhatNeedsIt) {
    test::TempFolder temp;
    // The two runs share one temporary folder, so the mod gets a name of its own in each.
    auto const load = [&](bool cascade, Problems& problems) {
        Package const a = makeMod(temp, cascade ? "a" : "b",
                                  {{"data/p.toml", std::string("[[tech_areas.remove]]\nname = 'Mine Craft'\n") +
                                                       (cascade ? "cascade = true\n" : "")}});
        std::shared_ptr<GameData> data = GameData::make(kSample, {}, {a}, nullptr, problems);
        return data;
    };
    Problems plain;
    std::shared_ptr<GameData> const reported = load(false, plain);
    // One vehicle size and three components need the area. The counts after the cascade, 1 and 3
    // fewer, rest on the same four records.
    ASSERT_EQ(plain.size(), 4U) << ::testing::PrintToString(plain);
    EXPECT_NE(plain[0].find("in VehicleSize.txt:"), std::string::npos) << plain[0];
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NE(plain[i].find("in Components.txt:"), std::string::npos) << plain[i];

    Problems problems;
    std::shared_ptr<GameData> const data = load(true, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    ruleset::LoadResult const loaded = ruleset::loadRuleset(data, {});
    // The same folder loaded without mods serves as the yardstick.
    ruleset::LoadResult const original = ruleset::loadRuleset(ruleset::makeInstallGameFiles(kSample, {}), {});
    ASSERT_TRUE(loaded.ruleset && original.ruleset);
    // The errors are compared with those of the unpatched load, not with an empty list: the
    // cascade must add none of its own, whatever the sample already gives.
    EXPECT_EQ(loaded.problems.errors, original.problems.errors);
    // The lost records are added on the patched side, so no unsigned sizes are subtracted and
    // nothing can wrap around.
    EXPECT_EQ(loaded.ruleset->components.size() + 3, original.ruleset->components.size());
    EXPECT_EQ(loaded.ruleset->vehicleSizes.size() + 1, original.ruleset->vehicleSizes.size());
    EXPECT_EQ(loaded.ruleset->techAreas.size() + 1, original.ruleset->techAreas.size());
    for (game::Component const& component : loaded.ruleset->components) {
        // The counts could come out right with the wrong records gone, so the three names are
        // checked as well.
        for (char const* gone : {"Sunspear Warhead", "Mine Layer", "Sweep Lattice"}) EXPECT_NE(component.name, gone);
    }
}

TEST(UnreadFields, SayWhyNothingReadsThem) {
    // Both names must be known to findPatchTable, as its result is dereferenced at once.
    PatchTable const& traits = *findPatchTable("racial_traits");
    PatchTable const& systems = *findPatchTable("system_types");
    Problems out;
    // Three reasons are tried. The list of required traits has no count field and ends where its
    // numbers stop running on from 1; the objects of a system end at 'Number of System Objs';
    // 'Nmae' belongs to no list and is taken for a misspelling. For the first two, the advice
    // names the list key to use with add.
    reportUnreadField(out, traits, "mod a, data/p.toml:3", "RacialTraits.txt", "T", "Required Trait 4");
    reportUnreadField(out, systems, "mod a, data/p.toml:9", "SystemTypes.txt", "Sys", "Obj 5 Physical Type");
    reportUnreadField(out, traits, "mod a, data/p.toml:4", "RacialTraits.txt", "T", "Nmae");
    EXPECT_EQ(out, (Problems{"mod a, data/p.toml:3: RacialTraits.txt [T]: 'Required Trait 4' is past the end of its "
                             "list (the numbers must run from 1), so nothing reads it: add entries with add = "
                             "{ required_traits = [...] }",
                             "mod a, data/p.toml:9: SystemTypes.txt [Sys]: 'Obj 5 Physical Type' is past the end of "
                             "its list (Number of System Objs), so nothing reads it: add entries with add = "
                             "{ objects = [...] }",
                             "mod a, data/p.toml:4: RacialTraits.txt [T]: racial_traits records have no field "
                             "'Nmae' (check the spelling)"}));
}

}  // namespace
}  // namespace vastrel::mods
