// "RacialTraits.txt": what races buy with racial points. The trait type and
// the names of required and restricted traits are compared by the game
// exactly as spelled, so they are checked here rather than matched loosely.

#include "core/format.h"
#include "datafile/names.h"
#include "ruleset/detail/loader.h"

#include <algorithm>
#include <array>

namespace vastrel::ruleset::detail {
namespace {

// Reads each record into a game::RacialTrait and notes its origin in a parallel list. Bad general
// and trait types are reported, but the trait is kept. Names of required and restricted traits are
// only collected here; checkTraitNames goes through them once all files are read, since a trait
// may name one further down.
constexpr std::array<std::string_view, 3> kGeneralTypes = {"Advantage", "Disadvantage", "Neither"};
// Fields numbered above this are not read by this step.
constexpr int kLinkedTraitFields = 3;

bool isGeneralType(std::string_view text) {
    return std::any_of(kGeneralTypes.begin(), kGeneralTypes.end(),
                       [&](std::string_view type) { return datafile::sameName(type, text); });
}

// Compares character by character, unlike isGeneralType, which goes through sameName.
bool isTraitType(std::string_view text) {
    return std::find(game::kTraitTypes.begin(), game::kTraitTypes.end(), text) != game::kTraitTypes.end();
}

// One of the numbered "Required Trait {}" / "Restricted Trait {}" fields: a
// name, unless it is empty or "None".
void readLinkedTrait(datafile::RecordReader& reader, std::string_view pattern, int number,
                     std::vector<std::string>& names) {
    std::string const field = datafile::numberedFieldName(pattern, number);
    if (!reader.has(field)) return;
    std::string name = reader.text(field, false);
    if (!name.empty() && !datafile::sameName(name, "None")) names.push_back(std::move(name));
}

}  // namespace

void readRacialTraits(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.racialTraits.reserve(loader.ruleset.racialTraits.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::RacialTrait trait;
        trait.name = reader.text("Name", false);
        trait.description = reader.text("Description", true);
        trait.picture = reader.integer("Pic Num", true, 0);

        trait.generalType = reader.text("General Type", true);
        // An absent field is allowed, but one that is present and empty is reported.
        if (reader.has("General Type") && !isGeneralType(trait.generalType))
            reader.error(core::format("'General Type' must be Advantage, Disadvantage or Neither, not '{}'",
                                      trait.generalType));

        trait.cost = reader.integer("Cost", false, 0);

        trait.traitType = reader.text("Trait Type", false);
        // The has() test keeps an absent field from being reported here as a misspelt type.
        if (reader.has("Trait Type") && !isTraitType(trait.traitType))
            reader.error(core::format(
                "'Trait Type' must be one of the game's 33 trait types, spelled exactly, not '{}'", trait.traitType));

        // The place in values tells the two fields apart. When only "Value 2" is present, an entry
        // for "Value 1" is still pushed first, so that the second value stays at index 1.
        bool const hasSecond = reader.has("Value 2");
        if (reader.has("Value 1") || hasSecond) trait.values.push_back(reader.text("Value 1", true));
        if (hasSecond) trait.values.push_back(reader.text("Value 2", true));

        for (int i = 1; i <= kLinkedTraitFields; ++i) {
            readLinkedTrait(reader, "Required Trait {}", i, trait.requiredTraits);
            readLinkedTrait(reader, "Restricted Trait {}", i, trait.restrictedTraits);
        }

        // Must be pushed once for every trait: checkTraitNames finds the origin by the trait's
        // index, and a skipped entry would make later messages point at the wrong record.
        loader.racialTraitOrigins.push_back(reader.origin());
        loader.ruleset.racialTraits.push_back(std::move(trait));
    }
}

}  // namespace vastrel::ruleset::detail
