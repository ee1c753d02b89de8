// The DesignCreation section: the templates from which the computer player
// designs its ships and units.
#include "game/ai/data/section_readers.h"

#include "datafile/names.h"
#include "datafile/numbered_fields.h"
#include "game/ai/data/section_keys.h"

namespace vastrel::game::ai {
namespace {

// These patterns are passed to boundedEntryCount as well as to the lookups, so a renamed key has
// to change only here.
constexpr std::string_view kMustHave = "Must Have Ability {}";
constexpr std::string_view kMiscName = "Misc Ability {} Name";
constexpr std::string_view kMiscSpaces = "Misc Ability {} Spaces Per One";

// A name that is no vehicle type gives a ship.
VehicleType vehicleTypeOf(datafile::Field const* field) {
    // An absent key is treated as the text "Ship", so it takes the same path as a written one.
    std::string_view const text = field == nullptr ? std::string_view("Ship") : field->value();
    // The cast relies on the enumerators running from 0 to kVehicleTypeCount - 1 without gaps.
    for (int t = 0; t < kVehicleTypeCount; ++t) {
        auto const type = static_cast<VehicleType>(t);
        if (datafile::sameName(vehicleTypeName(type), text)) return type;
    }
    return VehicleType::Ship;
}

}  // namespace

std::vector<DesignTemplate> readDesignCreation(std::vector<datafile::Record> const& records) {
    std::vector<DesignTemplate> templates;
    for (auto const& record : records) {
        DesignTemplate t;
        t.name = textOf(lookUpKey(record, "Name"));
        // Checked before anything else is looked up, so the other keys of a nameless record are
        // never read.
        if (t.name.empty()) continue;
        auto const* designType = lookUpKey(record, "Design Type");
        // Only an absent key falls back to the name; a key that is there with an empty value
        // leaves the design type empty.
        t.designType = designType == nullptr ? t.name : std::string(designType->value());
        t.vehicleType = vehicleTypeOf(lookUpKey(record, "Vehicle Type"));
        t.defaultStrategy = textOf(lookUpKey(record, "Default Strategy"));
        // Without these keys the sizes are 0, not the 1 to 5000 that makeDesignTemplate sets.
        t.sizeMinimumKt = int32Or0(lookUpKey(record, "Size Minimum Tonnage"));
        t.sizeMaximumKt = int32Or0(lookUpKey(record, "Size Maximum Tonnage"));

        std::int64_t const mustHave = datafile::boundedEntryCount(
            record, int32Or0(lookUpKey(record, "Num Must Have At Least 1 Ability")), {kMustHave});
        for (std::int64_t i = 1; i <= mustHave; ++i) {
            auto ability = textOf(lookUpNumbered(record, kMustHave, i));
            // Blank entries are left out and later ones move up: abilities 1 and 3 with 2 blank
            // end in slots 0 and 1.
            if (!ability.empty()) t.mustHaveAbilities.push_back(std::move(ability));
        }

        t.minimumSpeed = int32Or0(lookUpKey(record, "Minimum Speed"));
        t.desiredSpeed = int32Or0(lookUpKey(record, "Desired Speed"));
        // There is no count key here; exactly five picks are read. Pick 1 goes to slot 0 and pick
        // 5 to slot 4, and a missing pick leaves 0 in its own slot, so unlike the abilities the
        // others keep their positions.
        for (std::int64_t i = 1; i <= 5; ++i) {
            auto const slot = static_cast<std::size_t>(i - 1);
            t.majorityWeaponFamilies[slot] = int32Or0(lookUpNumbered(record, "Majority Weapon Family Pick {}", i));
            t.secondaryWeaponFamilies[slot] = int32Or0(lookUpNumbered(record, "Secondary Weapon Family Pick {}", i));
        }
        t.shieldsSpacesPerOne = int32Or0(lookUpKey(record, "Shields Spaces Per One"));
        t.armorSpacesPerOne = int32Or0(lookUpKey(record, "Armor Spaces Per One"));
        t.majorityCompAbility = textOf(lookUpKey(record, "Majority Comp Ability"));
        t.majorityCompSpacesPerOne = int32Or0(lookUpKey(record, "Majority Comp Spaces Per One"));
        t.secondaryCompAbility = textOf(lookUpKey(record, "Secondary Comp Ability"));
        t.secondaryCompSpacesPerOne = int32Or0(lookUpKey(record, "Secondary Comp Spaces Per One"));

        std::int64_t const misc = datafile::boundedEntryCount(
            record, int32Or0(lookUpKey(record, "Num Misc Abilities")), {kMiscName, kMiscSpaces});
        for (std::int64_t k = 1; k <= misc; ++k) {
            auto name = textOf(lookUpNumbered(record, kMiscName, k));
            std::int32_t const spaces = int32Or0(lookUpNumbered(record, kMiscSpaces, k));
            // The name alone decides; an ability whose spaces value is 0 is kept.
            if (!name.empty()) t.miscAbilities.push_back({std::move(name), spaces});
        }
        // Names are not compared, so two records with the same name give two templates, in file
        // order.
        templates.push_back(std::move(t));
    }
    return templates;
}

}  // namespace vastrel::game::ai
