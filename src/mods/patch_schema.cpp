/*
 * Builds two constant lists, the patchable tables and the references between them, and answers
 * lookups on both. Each list is made on the first call of its accessor and not changed afterwards,
 * so pointers to its rows stay usable for later calls. The finders walk the tables in schema order
 * and give null or nothing when no table fits. Numbered fields are kept as patterns with "{}" for
 * the number; the pattern functions turn a field name into its number, a number into a field name,
 * and a pattern into a label for messages.
 */
#include "mods/patch_schema.h"

#include "core/format.h"
#include "datafile/names.h"
#include "mods/names.h"
#include "ruleset/data_set_files.h"

#include <algorithm>

namespace vastrel::mods {

namespace {

using Kind = PatchTableKind;
using Ref = ReferenceKind;

// Folds A to Z only and leaves other bytes alone, so the result does not depend on the locale.
char lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The size test must come first: std::equal gets no end for b and would read past it if b were
// shorter. Blanks count, so a name with a trailing space does not match.
bool sameNoCase(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// Both patterns take the same number: requirement 2 is "Tech Area Req 2" together with "Tech Level
// Req 2", and the area is its key. Each call makes a new list, so the tables that share this
// layout own separate copies.
PatchList requirements() {
    return {"requirements", "Number of Tech Req", {"Tech Area Req {}", "Tech Level Req {}"}, 0};
}

// Only "{}" is the entry's number; the 1 and 2 after "Val" are fixed text. The second value of the
// third ability is thus "Ability 3 Val 2".
PatchList abilities() {
    return {"abilities",
            "Number of Abilities",
            {"Ability {} Type", "Ability {} Descr", "Ability {} Val 1", "Ability {} Val 2"},
            0};
}

PatchList single(std::string_view name, std::string_view count, std::string_view pattern) {
    return {name, count, {pattern}, 0};
}

// The order of the two patterns matters: key field 0 is the first, so `key` names the entry and
// `other` is data that goes with it.
PatchList pair(std::string_view name, std::string_view count, std::string_view key, std::string_view other) {
    return {name, count, {key, other}, 0};
}

// Gives a view that buildTables stores in the static tables, so the names in that list must live
// as long as the tables do. The index is not checked here and must lie inside the list.
std::string_view dataFile(std::size_t index) { return ruleset::dataSetFiles()[index].name; }

std::vector<PatchTable> buildTables() {
    std::vector<PatchTable> t;
    // The 27 data-set tables, in the order of the data set's own file list.
    auto const table = [&](std::string_view name, Kind kind, std::string_view key, bool free,
                           std::vector<PatchList> lists) {
        // The file is picked by position: t.size() is the number of tables so far, so the first
        // call takes file 0 and "components", the third, takes file 2. Adding, dropping or moving
        // a table in this part without the same change in the data set's list would tie the tables
        // after it to the wrong files.
        t.push_back(PatchTable{name, dataFile(t.size()), false, kind, key, free, std::move(lists)});
    };
    table("tech_areas", Kind::Records, "Name", false, {requirements()});
    table("vehicle_sizes", Kind::Records, "Name", false, {requirements(), abilities()});
    table("components", Kind::Records, "Name", false, {requirements(), abilities()});
    table("facilities", Kind::Records, "Name", false, {requirements(), abilities()});
    table("planet_sizes", Kind::Records, "Name", false, {});
    table("racial_traits", Kind::Records, "Name", false,
          {single("values", "", "Value {}"), single("required_traits", "", "Required Trait {}"),
           single("restricted_traits", "", "Restricted Trait {}")});
    table("cultures", Kind::Records, "Name", false, {});
    table("sector_types", Kind::Records, "", false, {});
    // The key is field 1, the ability type, because the chance stands first among these patterns.
    table(
        "stellar_ability_types", Kind::Records, "Name", false,
        {PatchList{"abilities",
                   "Number of Poss Abilities",
                   {"Ability {} Chance", "Ability {} Type", "Ability {} Descr", "Ability {} Val 1", "Ability {} Val 2"},
                   1}});
    table("system_types", Kind::Records, "Name", false,
          {abilities(),
           PatchList{"objects",
                     "Number of System Objs",
                     {"Obj {} Physical Type", "Obj {} Position", "Obj {} Stellar Abil Type", "Obj {} Size",
                      "Obj {} Age", "Obj {} Color", "Obj {} Luminosity", "Obj {} Atmosphere", "Obj {} Composition"},
                     0}});
    table("quadrant_types", Kind::Records, "Name", false,
          {pair("system_types", "Number of System Types", "Type {} Name", "Type {} Chance")});
    // The key is "Long Name" here and "Type" for events below, so code that needs a record's name
    // must go through keyField and not assume "Name".
    table("weapon_mounts", Kind::Records, "Long Name", false, {requirements()});
    table("formations", Kind::Records, "Name", false,
          {PatchList{
              "positions", "Number of Positions", {"Position {} Xpos", "Position {} Ypos", "Position {} Type"}, 0}});
    table("happiness", Kind::Records, "Name", true, {});
    table("intel_projects", Kind::Records, "Name", false,
          {requirements(), single("source_messages", "Num Source Messages", "Source Message {}"),
           pair("target_messages", "Num Target Messages", "Target Message Title {}", "Target Message {}")});
    table("events", Kind::Records, "Type", false,
          {pair("messages", "Num Messages", "Message Title {}", "Message {}"),
           pair("start_messages", "Num Start Messages", "Start Message Title {}", "Start Message {}")});
    table("strategies", Kind::Records, "Name", true, {});
    table("settings", Kind::SingleRecord, "", true, {});
    table("design_types", Kind::Records, "Name", false, {});
    table("colony_types", Kind::Records, "Name", false, {});
    // These seven take their files by position as well, as numbers 20 to 26 counted from 0.
    for (std::string_view const name : {"empire_names", "empire_types", "emperor_names", "emperor_titles", "demeanors",
                                        "system_names", "repair_priorities"}) {
        table(name, Kind::NameList, "", false, {});
    }

    // The sections of the per-race computer-player files.
    auto const ai = [&](std::string_view name, std::string_view section, Kind kind, std::string_view key, bool free,
                        std::vector<PatchList> lists) {
        // For an AI table the file member holds a section name, and the ai flag tells the lookups
        // which meaning applies. Position plays no part in choosing it.
        t.push_back(PatchTable{name, section, true, kind, key, free, std::move(lists)});
    };
    ai("ai.anger", "Anger", Kind::SingleRecord, "", false, {});
    ai("ai.politics", "Politics", Kind::SingleRecord, "", false, {});
    ai("ai.settings", "Settings", Kind::SingleRecord, "", true, {});
    // The digit after "Race Opt" is fixed text and only "{}" counts entries: "Race Opt 2 Adv Trait
    // 5" is entry 5 of advanced_traits_2.
    std::vector<PatchList> general;
    general.push_back(pair("characteristics_1", "Race Opt 1 Num Characteristics", "Race Opt 1 Characteristic {} Type",
                           "Race Opt 1 Characteristic {} Amount"));
    general.push_back(pair("characteristics_2", "Race Opt 2 Num Characteristics", "Race Opt 2 Characteristic {} Type",
                           "Race Opt 2 Characteristic {} Amount"));
    general.push_back(pair("characteristics_3", "Race Opt 3 Num Characteristics", "Race Opt 3 Characteristic {} Type",
                           "Race Opt 3 Characteristic {} Amount"));
    general.push_back(single("advanced_traits_1", "Race Opt 1 Num Advanced Traits", "Race Opt 1 Adv Trait {}"));
    general.push_back(single("advanced_traits_2", "Race Opt 2 Num Advanced Traits", "Race Opt 2 Adv Trait {}"));
    general.push_back(single("advanced_traits_3", "Race Opt 3 Num Advanced Traits", "Race Opt 3 Adv Trait {}"));
    ai("ai.general", "General", Kind::SingleRecord, "", true, std::move(general));
    ai("ai.fleets", "Fleets", Kind::SingleRecord, "", false, {});
    ai("ai.research", "Research", Kind::Records, "", false, {});
    ai("ai.design_creation", "DesignCreation", Kind::Records, "Name", false,
       {single("must_have", "Num Must Have At Least 1 Ability", "Must Have Ability {}"),
        pair("misc_abilities", "Num Misc Abilities", "Misc Ability {} Name", "Misc Ability {} Spaces Per One")});
    // The list name "entries" recurs in the three construction tables with different fields, so it
    // means something only together with its table.
    ai("ai.construction_facilities", "Construction_Facilities", Kind::Records, "", false,
       {pair("entries", "Num Queue Entries", "Facility {} Ability", "Facility {} Amount")});
    ai("ai.construction_vehicles", "Construction_Vehicles", Kind::Records, "", false,
       {PatchList{"entries",
                  "Num Queue Entries",
                  {"Entry {} Type", "Entry {} Planet Per Item", "Entry {} Must Have At Least"},
                  0}});
    ai("ai.construction_units", "Construction_Units", Kind::Records, "", false,
       {pair("entries", "Num Queue Entries", "Entry {} Type", "Entry {} Maximum in kT")});
    ai("ai.planet_types", "Planet_Types", Kind::Records, "", false, {});
    ai("ai.speech", "Speech", Kind::SingleRecord, "", true, {});
    ai("ai.strategies", "Strategies", Kind::Records, "Name", true, {});
    return t;
}

// The table, target and list names here must be spelled exactly as in buildTables, since nothing
// in this function checks them against it.
std::vector<TableReference> buildReferences() {
    std::vector<TableReference> r;
    // These are the tables that carry the requirements() list, and the pattern is that list's key
    // field. A table that is given the list later needs its place here too.
    for (std::string_view const table :
         {"tech_areas", "vehicle_sizes", "components", "facilities", "weapon_mounts", "intel_projects"}) {
        r.push_back({table, "Tech Area Req {}", "tech_areas", Ref::RemoveRecord, "", ""});
    }
    r.push_back({"ai.research", "Tech Area Name", "tech_areas", Ref::RemoveRecord, "", ""});
    // A RemoveListEntry row also names the list that holds the field. The second "system_types" is
    // the list inside quadrant_types, while the first is the target table.
    r.push_back({"quadrant_types", "Type {} Name", "system_types", Ref::RemoveListEntry, "system_types", ""});
    r.push_back({"system_types", "WP Stellar Abil Type", "stellar_ability_types", Ref::SetToNone, "", "None"});
    r.push_back({"system_types", "Obj {} Stellar Abil Type", "stellar_ability_types", Ref::SetToNone, "", "None"});
    // racial_traits refers to itself here, so the referring record and the named one can stand in
    // the same table.
    r.push_back({"racial_traits", "Required Trait {}", "racial_traits", Ref::RemoveListEntry, "required_traits", ""});
    r.push_back(
        {"racial_traits", "Restricted Trait {}", "racial_traits", Ref::RemoveListEntry, "restricted_traits", ""});
    r.push_back(
        {"ai.general", "Race Opt 1 Adv Trait {}", "racial_traits", Ref::RemoveListEntry, "advanced_traits_1", ""});
    r.push_back(
        {"ai.general", "Race Opt 2 Adv Trait {}", "racial_traits", Ref::RemoveListEntry, "advanced_traits_2", ""});
    r.push_back(
        {"ai.general", "Race Opt 3 Adv Trait {}", "racial_traits", Ref::RemoveListEntry, "advanced_traits_3", ""});
    r.push_back({"ai.general", "Culture", "cultures", Ref::Required, "", ""});
    r.push_back({"ai.general", "Happiness Type", "happiness", Ref::Required, "", ""});
    r.push_back({"ai.planet_types", "Minimum Planet Size for Type", "planet_sizes", Ref::SetToNone, "", ""});
    r.push_back({"ai.design_creation", "Design Type", "design_types", Ref::RemoveRecord, "", ""});
    r.push_back({"ai.design_creation", "Default Strategy", "strategies", Ref::SetToNone, "", ""});
    r.push_back({"ai.fleets", "Fleets Default Strategy", "strategies", Ref::SetToNone, "", ""});
    r.push_back({"ai.fleets", "Fleets Default Formation", "formations", Ref::SetToNone, "", ""});
    r.push_back({"ai.construction_facilities", "Construction Queue Type", "colony_types", Ref::RemoveRecord, "", ""});
    return r;
}

// Finds the first "{}" only, so a pattern has room for one number. Callers must test for npos
// before they add 2 to step over the braces.
std::size_t placeholder(std::string_view pattern) noexcept { return pattern.find("{}"); }

}  // namespace

std::span<PatchTable const> patchTables() {
    // Built once, on first use, by the thread-safe initialisation of a
    // function-local static.
    static std::vector<PatchTable> const tables = buildTables();
    return tables;
}

// Kept apart from the tables: asking for the references does not build the table list.
std::span<TableReference const> tableReferences() {
    static std::vector<TableReference> const references = buildReferences();
    return references;
}

// The pointer leads into this table's own lists, so it holds only while the table object is
// neither changed nor destroyed. Tables from patchTables() are constant; with a copy of a table
// the pointer ends with the copy.
PatchList const* PatchTable::findList(std::string_view listName) const noexcept {
    auto const found = std::find_if(lists.begin(), lists.end(), [&](PatchList const& l) { return l.name == listName; });
    return found == lists.end() ? nullptr : &*found;
}

// Letter case counts here, unlike in the file and section lookups below.
PatchTable const* findPatchTable(std::string_view name) {
    for (PatchTable const& table : patchTables()) {
        if (table.name == name) return &table;
    }
    return nullptr;
}

// AI tables must be passed over because their file member is a section name, which is not a file
// of the data set.
PatchTable const* findTableForFile(std::string_view fileName) {
    for (PatchTable const& table : patchTables()) {
        if (!table.ai && sameNoCase(table.file, fileName)) return &table;
    }
    return nullptr;
}

PatchTable const* findAiTableForSection(std::string_view section) {
    for (PatchTable const& table : patchTables()) {
        if (table.ai && sameNoCase(table.file, section)) return &table;
    }
    return nullptr;
}

// A file ending in "_AI_Construction_Units.txt" is lowered, matches "_ai_construction_units.txt"
// and gives "Construction_Units". The result is a view of the table's spelling, not of the lowered
// local copy, so it outlives the call.
std::optional<std::string_view> aiSectionOfFile(std::string_view fileName) {
    std::string const name = asciiLowered(fileName);
    PatchTable const* best = nullptr;
    for (PatchTable const& table : patchTables()) {
        if (!table.ai) continue;
        std::string const ending = "_ai_" + asciiLowered(table.file) + ".txt";
        if (!name.ends_with(ending)) continue;
        // Strictly longer, so between endings of equal length the earlier table stays.
        if (best == nullptr || table.file.size() > best->file.size()) best = &table;
    }
    if (best == nullptr) return std::nullopt;
    return best->file;
}

// The name must be prefix, digits and suffix with nothing left over. With the pattern "Ability {}
// Val 1" and the key "ability 12 val 1", the prefix takes 8 characters, the digits after it give 1
// * 10 + 2 = 12, and the rest, " val 1", equals the suffix.
FieldMatch matchFieldPattern(std::string_view fieldName, std::string_view pattern) {
    std::size_t const at = placeholder(pattern);
    // A plain pattern gives number 0 on a match, and so does a numbered field such as "Value 0".
    // Callers must therefore look at `matched`, not at the number.
    if (at == std::string_view::npos) return {datafile::sameName(fieldName, pattern), 0};
    std::string const prefix = asciiLowered(pattern.substr(0, at));
    std::string const suffix = asciiLowered(pattern.substr(at + 2));
    std::string const name = datafile::nameKey(fieldName);
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return {};
    std::size_t digitsEnd = prefix.size();
    std::int32_t number = 0;
    // Six digits keep the number at 999999 or less, well inside 32 bits. A seventh stays in the
    // rest and fails the suffix test: "Value 1234567" against "Value {}" leaves "7" where nothing
    // may follow. Leading zeros are accepted, so "Value 007" gives 7.
    while (digitsEnd < name.size() && digitsEnd - prefix.size() < 6 && name[digitsEnd] >= '0' &&
           name[digitsEnd] <= '9') {
        number = number * 10 + (name[digitsEnd] - '0');
        ++digitsEnd;
    }
    if (digitsEnd == prefix.size()) return {};
    if (std::string_view(name).substr(digitsEnd) != suffix) return {};
    return {true, number};
}

// "Ability {} Val 1" with 3 gives "Ability 3 Val 1". A plain pattern comes back unchanged and the
// number is ignored. The number is not range-checked, so the caller must pass one that makes sense
// as an entry.
std::string fieldNameAt(std::string_view pattern, std::int64_t number) {
    std::size_t const at = placeholder(pattern);
    if (at == std::string_view::npos) return std::string(pattern);
    return core::format("{}{}{}", pattern.substr(0, at), number, pattern.substr(at + 2));
}

// Cutting "{}" out of "Ability {} Type" leaves two blanks in a row, so the loop keeps a blank only
// after another character. The last step drops the blank left at the end by patterns such as
// "Value {}". Fixed digits stay: "Ability {} Val 1" becomes "Ability Val 1".
std::string patternLabel(std::string_view pattern) {
    std::string without(pattern);
    if (std::size_t const at = placeholder(without); at != std::string::npos) without.erase(at, 2);
    std::string label;
    for (char const c : without) {
        if (c == ' ' && (label.empty() || label.back() == ' ')) continue;
        label += c;
    }
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label;
}

std::string const& patchTableNames() {
    // Joined once and kept, so callers may hold on to the reference. The first call also builds
    // the tables if nothing has asked for them yet.
    static std::string const names = [] {
        std::string text;
        for (PatchTable const& table : patchTables()) {
            if (!text.empty()) text += ", ";
            text += table.name;
        }
        return text;
    }();
    return names;
}

}  // namespace vastrel::mods
