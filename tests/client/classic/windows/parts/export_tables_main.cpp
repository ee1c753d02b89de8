// A small command of the test harness: the weapon and component export of
// a data set written into a folder, as the Help window's Export button will
// write it into the saved-games folder.
//
//   vastrel_export_tables DATA_FOLDER OUT_FOLDER [PREFIX]
//
// Prints one line per file, "Exported to {}." or the failure, and ends with
// 1 when a file was not written, 2 when the data set does not load.

#include "client/classic/windows/parts/export_tables.h"
#include "client/classic/windows/parts/export_writing.h"
#include "core/text_encoding.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

int main(int argc, char** argv) {
    using namespace vastrel;
    if (argc < 3 || argc > 4) {
        std::fputs("usage: vastrel_export_tables DATA_FOLDER OUT_FOLDER [PREFIX]\n", stderr);
        return 2;
    }
    ruleset::LoadResult loaded = ruleset::loadRuleset(core::pathFromUtf8(argv[1]));
    if (!loaded.ruleset) {
        std::fprintf(stderr, "The data set in %s did not load.\n", argv[1]);
        return 2;
    }
    game::Rules const rules(std::move(*loaded.ruleset), std::filesystem::path{});
    std::printf("The data set %s the export.\n",
                client::classic::weaponExportAllowed(rules.settings) ? "allows" : "does not allow");
    auto const tables = client::classic::buildExportTables(rules);
    auto const results = client::classic::writeExportTables(core::pathFromUtf8(argv[2]), argc == 4 ? argv[3] : "", tables);
    int status = 0;
    for (auto const& result : results) {
        if (result.written) {
            std::printf("Exported to %s.\n", core::pathToUtf8(result.path).c_str());
        } else {
            std::printf("The file \"%s\" could not be exported: %s\n", core::pathToUtf8(result.path).c_str(),
                        result.error.c_str());
            status = 1;
        }
    }
    return status;
}
