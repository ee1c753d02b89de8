// "Components.txt": the parts a design puts on a hull, weapons among them.

#include "core/format.h"
#include "datafile/names.h"
#include "ruleset/detail/loader.h"
#include "ruleset/vehicle_types.h"

#include <array>
#include <string>

namespace vastrel::ruleset::detail {
namespace {

// Both spellings occur in data sets; the misspelt one is read first so that
// the correct one wins when a record has both.
constexpr std::array<std::string_view, 2> kOverrideFields = {
    "Vechicle List Type Override",
    "Vehicle List Type Override",
};

// The place in this list carries the number: readPerVehicleLimit returns the index plus one, so
// the words must stay in counting order, and a higher limit can only be added at the end.
constexpr std::array<std::string_view, 10> kNumberWords = {
    "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
};

// Turns the "Restrictions" phrase into a count, where 0 stands for no restriction. Unknown text is
// reported and gives 0 too, so the caller cannot tell it from "None" by the result.
std::int32_t readPerVehicleLimit(datafile::RecordReader& reader) {
    std::string const text = reader.text("Restrictions", true);
    if (text.empty() || datafile::sameName(text, "None")) return 0;
    // The whole phrase is compared, not the number word alone. "Three Per Vehicle" matches at
    // index 2 and returns 3; "Eleven Per Vehicle" matches nothing and falls through to the error.
    for (std::size_t i = 0; i < kNumberWords.size(); ++i)
        if (datafile::sameName(text, core::format("{} Per Vehicle", kNumberWords[i])))
            return static_cast<std::int32_t>(i + 1);
    reader.error(core::format("unknown restriction '{}'", text));
    return 0;
}

// An absent type, "None" and an unknown word all give WeaponType::None; only the unknown word is
// reported. readWeapon then treats the weapon's figures as optional, so a misspelt type does not
// also make them required.
game::WeaponType readWeaponType(datafile::RecordReader& reader) {
    struct Named {
        std::string_view name;
        game::WeaponType type;
    };
    static constexpr std::array<Named, 4> kTypes = {{
        {"Direct Fire", game::WeaponType::DirectFire},
        {"Seeking", game::WeaponType::Seeking},
        {"Warhead", game::WeaponType::Warhead},
        {"Point-Defense", game::WeaponType::PointDefense},
    }};
    std::string const text = reader.text("Weapon Type", true);
    if (text.empty() || datafile::sameName(text, "None")) return game::WeaponType::None;
    for (Named const& named : kTypes)
        if (datafile::sameName(text, named.name)) return named.type;
    reader.error(core::format("unknown weapon type '{}'", text));
    return game::WeaponType::None;
}

// Runs for every component, weapon or not. The type has to be read first, because it decides
// whether the target, damage and reload fields below may be missing.
game::WeaponData readWeapon(datafile::RecordReader& reader) {
    game::WeaponData weapon;
    weapon.type = readWeaponType(reader);
    // Only a weapon must have its figures.
    bool const optional = weapon.type == game::WeaponType::None;
    // The separator is a single backslash; the C++ literal doubles it.
    weapon.targets = reader.list("Weapon Target", '\\', optional);
    weapon.damageAtRange = reader.integerList("Weapon Damage At Rng", optional);
    weapon.damageType = reader.text("Weapon Damage Type", optional);
    weapon.reloadRate = reader.integer("Weapon Reload Rate", optional, 0);
    // From here on the fields are optional even for a real weapon, and the numbers fall back to 0.
    weapon.displayType = reader.text("Weapon Display Type", true);
    weapon.display = reader.text("Weapon Display", true);
    weapon.modifier = reader.integer("Weapon Modifier", true, 0);
    weapon.sound = reader.text("Weapon Sound", true);
    weapon.family = reader.integer("Weapon Family", true, 0);
    weapon.seekerSpeed = reader.integer("Weapon Seeker Speed", true, 0);
    weapon.seekerDamageResistance = reader.integer("Weapon Seeker Dmg Res", true, 0);
    return weapon;
}

}  // namespace

// Appends one component for each record. Problems found on the way are reported through the
// reader, but none of the checks here drops the record, so a component with a bad restriction or
// weapon type still enters the rule set.
void readComponents(Loader& loader, datafile::DataFile const& file) {
    // Components already present are counted in, since this step adds to the list and does not
    // replace it.
    loader.ruleset.components.reserve(loader.ruleset.components.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::Component component;
        component.name = reader.text("Name", false);
        component.description = reader.text("Description", true);
        component.picture = reader.integer("Pic Num", true, 0);
        component.tonnage = reader.integer("Tonnage Space Taken", false, 0);
        component.structure = reader.integer("Tonnage Structure", false, 0);
        component.costMinerals = reader.integer64("Cost Minerals", false, 0);
        component.costOrganics = reader.integer64("Cost Organics", false, 0);
        component.costRadioactives = reader.integer64("Cost Radioactives", false, 0);

        component.vehicleTypes = readVehicleTypes(reader, "Vehicle Type");
        // The same field is read a second time to keep its wording beside the mask. The override
        // fields below change only the mask, so afterwards this text may name other types than
        // vehicleTypes holds.
        component.vehicleTypeText = reader.text("Vehicle Type", true);
        for (std::string_view field : kOverrideFields) {
            if (!reader.has(field)) continue;
            // The override replaces the mask outright, even with no type.
            component.vehicleTypes = vehicleTypesNamedIn(reader.text(field, false));
        }
        component.vehicleListTypeDescription = reader.text("Vehicle List Type Description", true);
        component.supplyUsed = reader.integer("Supply Amount Used", true, 0);
        component.perVehicleLimit = readPerVehicleLimit(reader);
        component.generalGroup = reader.text("General Group", true);
        component.family = reader.integer("Family", true, 0);
        component.romanNumeral = reader.integer("Roman Numeral", true, 0);
        component.customGroup = reader.integer("Custom Group", true, 0);
        component.requirements = readTechRequirements(loader, reader);
        component.abilities = readRecordAbilities(loader, reader);
        component.weapon = readWeapon(reader);

        loader.ruleset.components.push_back(std::move(component));
    }
}

}  // namespace vastrel::ruleset::detail
