/*
 * Builds the state of a data-set load and supplies the readers its table steps share. These take
 * fields from a RecordReader, resolve names against what the Loader holds so far, and report bad
 * input through the reader while still returning whatever was usable. Tech areas must therefore be
 * in the rule set before a record with tech requirements is read.
 */
#include "ruleset/detail/loader.h"

#include "core/format.h"
#include "datafile/names.h"
#include "datafile/numbered_fields.h"
#include "ruleset/vehicle_types.h"

#include <algorithm>

namespace vastrel::ruleset::detail {
namespace {

constexpr std::int32_t kMaxRecordAbilities = 20;

// Pieces of a text cut at `separator`, stripped of spaces, empty ones dropped.
std::vector<std::string_view> splitItems(std::string_view text, char separator) {
    // The items are views into `text`, which must outlive them.
    std::vector<std::string_view> items;
    std::size_t start = 0;
    // For "a,,b" the starts are 0, 2 and 3: "a" is kept, the empty middle dropped, "b" kept, and
    // start 5 ends the loop. At the last piece `end` is the text's size, so `end + 1` always
    // passes the bound.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view item = text.substr(start, end - start);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (!item.empty()) items.push_back(item);
        start = end + 1;
    }
    return items;
}

}  // namespace

Loader::Loader(std::string folder, FileOpener opener, LoadOptions const& options)
    : dataFolder(std::move(folder)), openFile(std::move(opener)), modAbilities(options.modAbilities) {
    // Copied from the member, because the parameter `folder` has already been moved from.
    ruleset.dataFolder = dataFolder;
    ruleset.modAbilities = modAbilities;
}

// Only reports: the caller keeps the ability whatever the outcome, as readRecordAbilities does.
void Loader::checkAbilityType(datafile::RecordReader& reader, std::string_view type) {
    switch (abilityTypeStatus(type)) {
    case kAbilityUnknown: {
        bool const declared = std::any_of(modAbilities.begin(), modAbilities.end(), [&](game::ModAbility const& mod) {
            return datafile::sameName(mod.name, type);
        });
        if (!declared) reader.error(core::format("unknown ability type '{}'", type));
        break;
    }
    case kAbilityNoEffect:
        reader.warning(core::format("ability type '{}' has no effect", type));
        break;
    default:
        break;
    }
}

std::int64_t boundedCount(datafile::RecordReader& reader, std::string_view countField, std::int64_t count,
                          std::initializer_list<std::string_view> patterns) {
    // Both messages below can come from one count. If entries are cut short for a count of 5000
    // with highest number 4000 and 12 fields, the first names 4000 and the second says entries
    // past 13 are not read. A count just one above the highest number does not raise the first.
    std::int64_t const entries = datafile::boundedEntryCount(reader.record(), count, patterns);
    if (entries < count) {
        std::int64_t const highest = datafile::highestNumberedField(reader.record(), patterns);
        auto const fields = static_cast<std::int64_t>(reader.record().fields.size());
        if (count - 1 > highest)
            reader.error(core::format("'{}' is {}, but the record has entries only up to {}; the rest are not read",
                                      countField, count, highest));
        // One field numbered in the millions would make the highest number
        // present, and so the entries read, that large: no record backs more
        // entries than it has fields.
        if (highest > fields)
            reader.error(core::format("'{}' is {}, but the record has only {} fields; entries past {} are not read",
                                      countField, count, fields, fields + 1));
    }
    return entries;
}

std::vector<game::TechRequirement> readTechRequirements(Loader& loader, datafile::RecordReader& reader) {
    std::vector<game::TechRequirement> requirements;
    std::int32_t const declared = reader.integer("Number of Tech Req", true, 0);
    for (std::int64_t const i :
         reader.numberedEntries("Number of Tech Req", declared, {"Tech Area Req {}", "Tech Level Req {}"})) {
        std::string const area = reader.text(datafile::numberedFieldName("Tech Area Req {}", i), false);
        std::int32_t const level = reader.integer(datafile::numberedFieldName("Tech Level Req {}", i), false, 0);
        // Both fields of the pair are read before the lookup. A blank area is dropped silently,
        // its level with it; only a name that matches nothing is an error.
        if (auto const position = loader.ruleset.techAreaIndex(area)) {
            requirements.push_back({*position, level});
        } else if (!area.empty()) {
            reader.error(core::format("unknown tech area '{}'", area));
        }
    }
    return requirements;
}

std::uint16_t readVehicleTypes(datafile::RecordReader& reader, std::string_view field) {
    std::uint16_t mask = 0;
    // Split twice: "A\B,C" comes as the pieces "A" and "B,C", and the second is cut again at the
    // comma. Types named twice merge in the mask, and an unknown word adds no bits but does not
    // stop the rest.
    for (std::string const& piece : reader.list(field, '\\', false)) {
        for (std::string_view item : splitItems(piece, ',')) {
            if (auto const bits = vehicleTypeBits(item)) {
                mask |= *bits;
            } else {
                reader.error(core::format("unknown vehicle type '{}' in '{}'", item, field));
            }
        }
    }
    return mask;
}

std::vector<game::Ability> readRecordAbilities(Loader& loader, datafile::RecordReader& reader) {
    std::vector<game::Ability> abilities;
    // A count above the limit is cut without a message: of 25 declared abilities, 21 to 25 are not
    // read here.
    std::int32_t const count = std::min(reader.integer("Number of Abilities", true, 0), kMaxRecordAbilities);
    // A negative count cast to size_t would ask for an enormous reservation and throw; the loop
    // below simply does not run for it.
    if (count > 0) abilities.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 1; i <= count; ++i) {
        game::Ability ability;
        ability.name = reader.text(datafile::numberedFieldName("Ability {} Type", i), false);
        ability.description = reader.text(datafile::numberedFieldName("Ability {} Descr", i), true);
        ability.value1 = reader.text(datafile::numberedFieldName("Ability {} Val 1", i), true);
        ability.value2 = reader.text(datafile::numberedFieldName("Ability {} Val 2", i), true);
        // Skips rather than stops, so a gap does not hide later entries. With three declared and
        // the second "None", the result holds the first and third, and positions no longer match
        // the file's numbers.
        if (ability.name.empty() || datafile::sameName(ability.name, "None")) continue;
        loader.checkAbilityType(reader, ability.name);
        abilities.push_back(std::move(ability));
    }
    return abilities;
}

}  // namespace vastrel::ruleset::detail
