// "SectType.txt": the looks of each kind of space object. Sector types have
// no name; the galaxy generator picks one whose texts fit the object.

#include "ruleset/detail/loader.h"

namespace vastrel::ruleset::detail {

// Turns each record into one sector type and appends it to the ruleset's list in file order. The
// list grows from its present end, so entries already there keep their positions, which objects,
// maps and saved games refer to. The loop has no path that skips a record, as leaving one out
// would shift the position of those after it.
void readSectTypes(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.sectTypes.reserve(loader.ruleset.sectTypes.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::SectType sector;
        // The second argument tells whether a field is optional: this text and the picture number
        // are required, the rest may be absent.
        sector.physicalType = reader.text("Physical Type", false);
        sector.pictureNumber = reader.integer("Picture Num", false, 0);
        sector.description = reader.text("Description", true);
        sector.planetSize = reader.text("Planet Size", true);
        sector.planetPhysicalType = reader.text("Planet Physical Type", true);
        sector.planetAtmosphere = reader.text("Planet Atmosphere", true);
        sector.starSize = reader.text("Star Size", true);
        sector.starAge = reader.text("Star Age", true);
        sector.starColor = reader.text("Star Color", true);
        sector.starLuminosity = reader.text("Star Luminosity", true);
        sector.stormSize = reader.text("Storm Size", true);
        sector.combatTile = reader.text("Combat Tile", true);
        sector.warpPointSize = reader.text("Warp Point Size", true);
        sector.warpPointOneWay = reader.flag("Warp Point One-Way", true, false);
        sector.unusual = reader.flag("Unusual", true, false);
        loader.ruleset.sectTypes.push_back(std::move(sector));
    }
}

}  // namespace vastrel::ruleset::detail
