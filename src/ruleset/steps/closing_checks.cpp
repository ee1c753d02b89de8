// References between files that only the whole data set can settle: each
// table names records of files read after it, or of its own file further
// down. Run once every file is read and the name indexes are rebuilt.

#include "core/format.h"
#include "ruleset/detail/shared_readers.h"

namespace vastrel::ruleset::detail {

void resolveQuadrantSystemTypes(Loader& loader) {
    std::vector<game::QuadrantType>& quadrants = loader.ruleset.quadrantTypes;
    for (PendingSystemType const& pending : loader.pendingSystemTypes) {
        std::optional<std::uint32_t> const position = loader.ruleset.systemTypeIndex(pending.name);
        if (!position) {
            loader.problems.errors.push_back(
                core::format("{}: unknown system type '{}'", pending.origin, pending.name));
            continue;
        }
        if (pending.quadrantIndex >= quadrants.size()) continue;
        std::vector<game::QuadrantTypeEntry>& entries = quadrants[pending.quadrantIndex].entries;
        if (pending.entryIndex < entries.size())
            entries[pending.entryIndex].systemType = static_cast<std::int32_t>(*position);
    }
    loader.pendingSystemTypes.clear();
}

void checkSystemTypesStellarAbilities(Loader& loader) {
    for (game::SystemType const& type : loader.ruleset.systemTypes) {
        checkStellarAbilityType(loader, type.name, type.warpPointStellarAbilityType);
        for (game::SystemTypeObject const& object : type.objects)
            checkStellarAbilityType(loader, type.name, object.stellarAbilityType);
    }
}

void checkTraitNames(Loader& loader) {
    std::vector<game::RacialTrait>& traits = loader.ruleset.racialTraits;
    for (std::size_t i = 0; i < traits.size(); ++i) {
        std::string const prefix = i < loader.racialTraitOrigins.size()
                                       ? loader.racialTraitOrigins[i]
                                       : core::format("RacialTraits.txt [{}]", traits[i].name);
        keepExactTraitNames(loader, prefix, traits[i].requiredTraits, "required");
        keepExactTraitNames(loader, prefix, traits[i].restrictedTraits, "restricted");
    }
}

}  // namespace vastrel::ruleset::detail
