/*
 * Checks the patch schema from outside: how a table is found by its own name, by a data file's
 * name or by an AI section, what its lists and references hold, and how numbered field patterns
 * match and are written out. The lookups return pointers, null when nothing matches, and the same
 * table has the same address each time, so pointers are compared and not contents. Counts and
 * indexes such as tableReferences()[7] rest on the order of the schema's entries and have to
 * follow when an entry is inserted or moved.
 */
#include "mods/patch_schema.h"

#include "ruleset/data_set_files.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::mods {
namespace {

TEST(PatchSchema, FindsTablesByNameFileAndSection) {
    ASSERT_EQ(patchTables().size(), 40U);
    // Table names are compared with their case, so "Components" finds nothing, and "ai" is only
    // the front part of names such as "ai.anger".
    EXPECT_EQ(findPatchTable("Components"), nullptr);
    EXPECT_EQ(findPatchTable("ai"), nullptr);
    ASSERT_NE(findPatchTable("ai.anger"), nullptr);
    EXPECT_TRUE(findPatchTable("ai.anger")->ai);
    EXPECT_EQ(findTableForFile("COMPONENTS.TXT"), findPatchTable("components"));
    // File names ignore case but are not trimmed: one leading space is enough to miss.
    EXPECT_EQ(findTableForFile(" Components.txt"), nullptr);
    EXPECT_EQ(findTableForFile("Settings.txt"), findPatchTable("settings"));
    EXPECT_EQ(findAiTableForSection("SETTINGS"), findPatchTable("ai.settings"));
    EXPECT_EQ(findAiTableForSection("Settings.txt"), nullptr);

    // Every data-set file is a table's, in the data set's own order.
    std::span<ruleset::DataSetFile const> const files = ruleset::dataSetFiles();
    // File i must belong to table i, so the tables of the data-set files come first and any
    // further tables stand behind them.
    for (std::size_t i = 0; i < files.size(); ++i) {
        PatchTable const* table = findTableForFile(files[i].name);
        ASSERT_NE(table, nullptr) << files[i].name;
        EXPECT_EQ(table, &patchTables()[i]);
    }

    // The section is what stands between "_ai_" and ".txt", both found in any case. The text
    // before "_ai_" may be empty, but without "_ai_" or with another extension there is no
    // section.
    EXPECT_EQ(aiSectionOfFile("race_AI_Construction_Units.txt"), "Construction_Units");
    EXPECT_EQ(aiSectionOfFile("x_ai_settings.TXT"), "Settings");
    EXPECT_EQ(aiSectionOfFile("Anger.txt"), std::nullopt);
    EXPECT_EQ(aiSectionOfFile("race_ai_anger.toml"), std::nullopt);
    EXPECT_EQ(aiSectionOfFile("_ai_anger.txt"), "Anger");
}

TEST(PatchSchema, TablesAndListsHoldTheSchema) {
    PatchTable const& stellar = *findPatchTable("stellar_ability_types");
    ASSERT_NE(stellar.findList("abilities"), nullptr);
    // keyField is an index into the list's own fields: 1 here means "Ability {} Type", while in
    // components the key stands at 0.
    EXPECT_EQ(stellar.findList("abilities")->keyField, 1U);
    EXPECT_EQ(stellar.findList("abilities")->fields[1], "Ability {} Type");
    EXPECT_EQ(findPatchTable("components")->findList("abilities")->keyField, 0U);
    EXPECT_EQ(findPatchTable("components")->findList("requirements")->countField, "Number of Tech Req");
    EXPECT_EQ(findPatchTable("components")->findList("Abilities"), nullptr);
    EXPECT_TRUE(findPatchTable("sector_types")->keyField.empty());
    EXPECT_EQ(findPatchTable("sector_types")->kind, PatchTableKind::Records);
    EXPECT_EQ(findPatchTable("weapon_mounts")->keyField, "Long Name");
    EXPECT_EQ(findPatchTable("events")->keyField, "Type");
    EXPECT_EQ(findPatchTable("settings")->kind, PatchTableKind::SingleRecord);
    EXPECT_EQ(findPatchTable("repair_priorities")->kind, PatchTableKind::NameList);
    EXPECT_EQ(findPatchTable("ai.general")->lists.size(), 6U);
    // This list has no count field, so its length comes from the numbered fields that are present.
    EXPECT_TRUE(findPatchTable("racial_traits")->findList("values")->countField.empty());

    std::string freeTables;
    for (PatchTable const& table : patchTables()) {
        if (table.freeFields) freeTables += std::string(table.name) + " ";
    }
    EXPECT_EQ(freeTables, "happiness strategies settings ai.settings ai.general ai.speech ai.strategies ");

    std::string const& names = patchTableNames();
    EXPECT_EQ(names.rfind("tech_areas, vehicle_sizes, components", 0), 0U);
    EXPECT_TRUE(names.ends_with("ai.speech, ai.strategies"));

    ASSERT_EQ(tableReferences().size(), 23U);
    EXPECT_EQ(tableReferences()[7].kind, ReferenceKind::RemoveListEntry);
    EXPECT_EQ(tableReferences()[7].list, "system_types");
    EXPECT_EQ(tableReferences()[8].noneValue, "None");
    EXPECT_EQ(tableReferences()[15].kind, ReferenceKind::Required);
    EXPECT_EQ(tableReferences()[22].target, "colony_types");
    // Both ends of a reference have to name a table. The first is asserted because it is
    // dereferenced below, where the list is looked up in the referring table and not in the
    // target.
    for (TableReference const& reference : tableReferences()) {
        PatchTable const* table = findPatchTable(reference.table);
        ASSERT_NE(table, nullptr) << reference.table;
        EXPECT_NE(findPatchTable(reference.target), nullptr) << reference.target;
        if (reference.kind == ReferenceKind::RemoveListEntry) {
            EXPECT_NE(table->findList(reference.list), nullptr) << reference.list;
        }
    }
}

TEST(PatchSchema, MatchesNumberedFieldNames) {
    // A match is a flag and a number. {true, 0} is a real match, of a name without a number or
    // with 0, so the flag has to be read before the number. Up to six digits are taken: 999999
    // matches and 1000000 does not.
    struct Case {
        char const* name;
        char const* pattern;
        FieldMatch match;
    };
    Case const cases[] = {
        {"Number of Abilities", "Number of Abilities", {true, 0}},
        {"  number  OF abilities ", "Number of Abilities", {true, 0}},
        {"ABILITY  12   type", "Ability {} Type", {true, 12}},
        {"Ability 007 Type", "Ability {} Type", {true, 7}},
        {"Ability 0 Type", "Ability {} Type", {true, 0}},
        {"Ability 3 Type", "Ability {} Descr", {false, 0}},
        {"Ability Type", "Ability {} Type", {false, 0}},
        {"Ability 1234567 Type", "Ability {} Type", {false, 0}},
        {"Ability 3 Types", "Ability {} Type", {false, 0}},
        {"Value 999999", "Value {}", {true, 999999}},
        {"Value 1000000", "Value {}", {false, 0}},
        {"Value", "Value {}", {false, 0}},
        {"Value x", "Value {}", {false, 0}},
    };
    for (Case const& c : cases)
        EXPECT_EQ(matchFieldPattern(c.name, c.pattern), c.match) << c.name << " / " << c.pattern;

    EXPECT_EQ(fieldNameAt("Ability {} Type", 3), "Ability 3 Type");
    EXPECT_EQ(fieldNameAt("Race Opt 2 Characteristic {} Amount", 10), "Race Opt 2 Characteristic 10 Amount");
    EXPECT_EQ(fieldNameAt("Culture", 4), "Culture");
    // The label drops the placeholder together with one space, so "Ability {} Val 2" gives
    // "Ability Val 2" and not two spaces in a row.
    EXPECT_EQ(patternLabel("Race Opt 1 Adv Trait {}"), "Race Opt 1 Adv Trait");
    EXPECT_EQ(patternLabel("Ability {} Val 2"), "Ability Val 2");
    EXPECT_EQ(patternLabel("Value {}"), "Value");
    EXPECT_EQ(patternLabel("Culture"), "Culture");
}

}  // namespace
}  // namespace vastrel::mods
