/*
 * Carries a mod's collected patches out on the game data, in list order. Declarations go into one
 * list that keeps the entries of earlier mods, so the first to use a name sets its combine rule.
 * Edits split three ways: name lists, records of one data-set file, and records of the
 * computer-player files that pass the edit's filters. A problem is appended to the caller's list
 * and the loop goes on, so one bad patch doesn't hold back the next.
 */
#include "mods/table_patches.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "datafile/names.h"
#include "mods/names.h"
#include "mods/patch_reading.h"
#include "ruleset/game_paths.h"

#include <algorithm>

namespace vastrel::mods {

namespace {

std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }

constexpr std::string_view kStyleFilter = "style:";
constexpr std::string_view kRaceFilter = "race:";

}  // namespace

void declareModAbilities(GameData& data, DataPatches const& patches, std::vector<std::string>& problems) {
    std::vector<game::ModAbility>& declared = data.declaredAbilities_;
    for (AbilityDeclaration const& declaration : patches.abilities) {
        std::optional<game::AbilityType> const kind = game::abilityTypeFromName(declaration.name);
        // A name that resolves to Unknown isn't refused: it goes on to the mod abilities like a
        // name with no match.
        if (kind && *kind != game::AbilityType::Unknown) {
            problems.push_back(core::format("{}: '{}' is one of the game's own abilities: it needs no declaring",
                                            declaration.where, shown(declaration.name)));
            continue;
        }
        auto const earlier = std::find_if(declared.begin(), declared.end(), [&](game::ModAbility const& ability) {
            return datafile::sameName(ability.name, declaration.name);
        });
        // A repeat with the same combine rule passes without a word. The entry keeps the mod that
        // came first, which is the one the problem below names.
        if (earlier == declared.end()) {
            declared.push_back(game::ModAbility{declaration.name, declaration.combine, declaration.modId});
        } else if (earlier->combine != declaration.combine) {
            // Two mods may declare one ability, but it combines one way.
            problems.push_back(core::format("{}: mod {} declared '{}' with combine = \"{}\"; this declaration says \"{}\"",
                                            declaration.where, earlier->mod, shown(declaration.name),
                                            game::modCombineName(earlier->combine),
                                            game::modCombineName(declaration.combine)));
        }
    }
}

// Whole path parts are compared, so depth counts too: "style:Foo" fits ai/foo/x.txt but not
// ai/foo/sub/x.txt. The fixed words are lower case and compared byte for byte, so the path has to
// come out of normalizeGamePath in lower case.
bool aiFileFitsFilter(std::string_view gamePath, std::string_view filter) {
    std::string const path = ruleset::normalizeGamePath(gamePath);
    // The parts are views, so `path` has to stay alive as a named string until the last
    // comparison.
    std::vector<std::string_view> const parts = gamePathParts(path);
    if (filter == "default") {
        return parts.size() == 2 && parts[0] == "ai" && parts[1].size() >= 8 && parts[1].starts_with("default_");
    }
    if (filter.starts_with(kStyleFilter)) {
        return parts.size() == 3 && parts[0] == "ai" && parts[1] == asciiLowered(filter.substr(kStyleFilter.size()));
    }
    if (filter.starts_with(kRaceFilter)) {
        return parts.size() == 4 && parts[0] == "pictures" && (parts[1] == "races" || parts[1] == "raceneutral") &&
               parts[2] == asciiLowered(filter.substr(kRaceFilter.size()));
    }
    // An unknown filter fits nothing; an edit with no other filter then ends in the "no file"
    // problem of applyTablePatches.
    return false;
}

void applyTablePatches(GameData& data, DataPatches const& patches, std::vector<std::string>& problems) {
    for (PatchEdit const& edit : patches.edits) {
        if (NameListEdit const* names = std::get_if<NameListEdit>(&edit)) {
            // With true a missing file is made empty, hence the dereference without a check; the
            // call for record edits passes false and has to test for null.
            datafile::DataFile& file = *data.dataFileForPatch(names->table->file, true);
            ApplyContext context{problems, &data.removedRecords_, nullptr, file.name};
            applyNameListEdit(file, *names, context);
            continue;
        }
        PatchEntry const& entry = std::get<PatchEntry>(edit);
        PatchTable const& table = *entry.table;
        // The names the table's files use, which a free field set must be
        // one of.
        auto known = data.knownFields_.find(table.name);
        // A table met for the first time gets an empty entry, so `used` points at a set either
        // way.
        if (known == data.knownFields_.end()) known = data.knownFields_.emplace(std::string(table.name), KnownFields{}).first;
        std::set<std::string> const* used = &known->second.patterns;

        if (!table.ai) {
            datafile::DataFile* file = data.dataFileForPatch(table.file, false);
            if (file == nullptr) {
                problems.push_back(core::format("{}: the data folder has no {} to patch", entry.where, table.file));
                continue;
            }
            ApplyContext context{problems, &data.removedRecords_, used, file->name};
            (void)applyRecordEdit(*file, entry, context, true);
            continue;
        }

        // Counted apart to tell two failures from each other: no file fits the edit, or files fit
        // but none has the record. With three files and results 0, 1 and 0, `touched` is 1 and
        // nothing is reported.
        std::size_t files = 0;
        std::size_t touched = 0;
        for (auto& slot : data.aiFiles_) {
            AiFile& aiFile = slot.second;
            if (!datafile::sameName(aiFile.kind, table.file)) continue;
            // No filters means every file of the section; with several, one that fits is enough.
            if (!entry.files.empty() && std::none_of(entry.files.begin(), entry.files.end(), [&](std::string const& f) {
                    return aiFileFitsFilter(aiFile.gamePath, f);
                })) {
                continue;
            }
            ++files;
            ApplyContext context{problems, &data.removedRecords_, used, aiFile.gamePath};
            touched += applyRecordEdit(aiFile.file, entry, context, false);
        }
        if (files == 0) {
            problems.push_back(core::format("{}: no {} file{} (<prefix>_AI_{}.txt) to patch", entry.where, table.name,
                                            entry.files.empty() ? "" : " of those 'files' names", table.file));
        } else if (touched == 0 && entry.op != PatchOp::Add) {
            problems.push_back(core::format("{}: no {} file has a record {} to {}", entry.where, table.name,
                                            selectorText(entry.selector), opWord(entry.op)));
        }
    }
}

// Adds exactly one text per call and doesn't check that the field is really unread. The lists are
// tried first because a field that fits a list's pattern is spelled right and only its number is
// out of reach; one that fits none is reported as a possible misspelling.
void reportUnreadField(std::vector<std::string>& out, PatchTable const& table, std::string_view origin,
                       std::string_view file, std::string_view record, std::string_view field) {
    for (PatchList const& list : table.lists) {
        for (std::string_view const pattern : list.fields) {
            if (!matchFieldPattern(field, pattern).matched) continue;
            std::string_view const count = list.countField.empty() ? "the numbers must run from 1" : list.countField;
            out.push_back(core::format(
                "{}: {} [{}]: '{}' is past the end of its list ({}), so nothing reads it: add entries with add = "
                "{{ {} = [...] }}",
                origin, shown(file), shown(record), shown(field), count, list.name));
            return;
        }
    }
    out.push_back(core::format("{}: {} [{}]: {} records have no field '{}' (check the spelling)", origin, shown(file),
                               shown(record), table.name, shown(field)));
}

}  // namespace vastrel::mods
