// "VehicleSize.txt": the hulls that designs are built on.

#include "ruleset/detail/loader.h"
#include "ruleset/vehicle_types.h"

namespace vastrel::ruleset::detail {

// Builds one hull per record and appends it to the ruleset's vehicle sizes in file order, after
// those already there. Plain fields go straight from the record reader into the hull, while
// vehicle type, tech requirements and abilities pass through helpers. Problems are collected in
// the loader rather than ending the loop, so a record with an error still yields a hull.
void readVehicleSizes(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.vehicleSizes.reserve(loader.ruleset.vehicleSizes.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::Hull hull;
        hull.name = reader.text("Name", false);
        hull.shortName = reader.text("Short Name", true);
        hull.description = reader.text("Description", true);
        hull.code = reader.text("Code", true);
        hull.primaryBitmapName = reader.text("Primary Bitmap Name", true);
        hull.alternateBitmapName = reader.text("Alternate Bitmap Name", true);

        // A hull has one vehicle type, though the field is read as a set of them. When the set
        // does not come down to a single type, the error is recorded and the hull keeps its
        // default type, Ship, while the remaining fields are still read.
        if (auto const type = singleVehicleType(readVehicleTypes(reader, "Vehicle Type")))
            hull.vehicleType = static_cast<game::VehicleType>(*type);
        else
            reader.error("'Vehicle Type' must name exactly one vehicle type");

        hull.tonnage = reader.integer("Tonnage", false, 0);
        hull.costMinerals = reader.integer64("Cost Minerals", false, 0);
        hull.costOrganics = reader.integer64("Cost Organics", false, 0);
        hull.costRadioactives = reader.integer64("Cost Radioactives", false, 0);
        // An absent field gives 0, and a hull with 0 here has no speed.
        hull.enginesPerMove = reader.integer("Engines Per Move", true, 0);
        hull.requirements = readTechRequirements(loader, reader);
        hull.abilities = readRecordAbilities(loader, reader);

        hull.mustHaveBridge = reader.flag("Requirement Must Have Bridge", true, false);
        hull.canHaveAuxControl = reader.flag("Requirement Can Have Aux Con", true, false);
        hull.minLifeSupport = reader.integer("Requirement Min Life Support", true, 0);
        hull.minCrewQuarters = reader.integer("Requirement Min Crew Quarters", true, 0);
        hull.usesEngines = reader.flag("Requirement Uses Engines", true, false);
        // An absent field gives 0, which sets no cap; a value of 3 allows at most three engines.
        hull.maxEngines = reader.integer("Requirement Max Engines", true, 0);
        hull.pctFighterBays = reader.integer("Requirement Pct Fighter Bays", true, 0);
        hull.pctColonyModules = reader.integer("Requirement Pct Colony Mods", true, 0);
        hull.pctCargo = reader.integer("Requirement Pct Cargo", true, 0);
        // Classic fields with no rule behind them: taken so they never count
        // as unread.
        (void)reader.text("Launched from Ship", true);
        (void)reader.text("Launched from Planet", true);

        loader.ruleset.vehicleSizes.push_back(std::move(hull));
    }
}

}  // namespace vastrel::ruleset::detail
