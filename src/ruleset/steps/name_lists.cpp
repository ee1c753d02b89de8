// The files that only name things: design and colony types (records with a
// "Name"), and the name lists from which new empires and star systems take
// their names (any fields, or plain lines).

#include "ruleset/detail/shared_readers.h"

namespace vastrel::ruleset::detail {

void readDesignTypes(Loader& loader, datafile::DataFile const& file) {
    readRecordNames(loader, file, loader.ruleset.designTypes);
}

void readColonyTypes(Loader& loader, datafile::DataFile const& file) {
    readRecordNames(loader, file, loader.ruleset.colonyTypes);
}

void readEmpireNames(Loader& loader, datafile::DataFile const& file) {
    readNameList(loader, file, loader.ruleset.empireNames);
}

void readEmpireTypes(Loader& loader, datafile::DataFile const& file) {
    readNameList(loader, file, loader.ruleset.empireTypes);
}

void readEmperorNames(Loader& loader, datafile::DataFile const& file) {
    readNameList(loader, file, loader.ruleset.emperorNames);
}

void readEmperorTitles(Loader& loader, datafile::DataFile const& file) {
    readNameList(loader, file, loader.ruleset.emperorTitles);
}

void readDemeanors(Loader& loader, datafile::DataFile const& file) {
    readNameList(loader, file, loader.ruleset.demeanors);
}

void readSystemNames(Loader& loader, datafile::DataFile const& file) {
    readNameList(loader, file, loader.ruleset.systemNames);
}

void readRepairPriorities(Loader& loader, datafile::DataFile const& file) {
    readNameList(loader, file, loader.ruleset.repairPriorities);
}

}  // namespace vastrel::ruleset::detail
