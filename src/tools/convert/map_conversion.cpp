// Maps both ways: a classic map file into the engine's map file, and the
// engine's into a classic one.

#include "classicfile/map_file.h"
#include "core/control_characters.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/galaxy/map_files.h"
#include "tools/convert/convert.h"
#include "tools/convert/modes.h"

namespace vastrel::convert {

namespace {

std::string resultLine(std::string_view verb, std::string_view preposition, Run const& run, game::GalaxyMap const& map) {
    return core::format("{} the map {} ({} systems, {} starting points) {} {}.\n", verb, core::escapeControlCharacters(run.input()),
                        map.galaxy.systems.size(), map.starts.size(), preposition, core::escapeControlCharacters(run.second()));
}

}  // namespace

int convertMap(Run const& run) {
    std::filesystem::path const input = core::pathFromUtf8(run.input());
    std::filesystem::path const output = core::pathFromUtf8(run.second());
    classicfile::ConversionNotes notes;
    if (run.options.target == "vastrel") {
        if (lowerExtension(run.input()) != ".map") return run.fail(core::format("{} is already a Vastrel map.", run.input()), kExitFileFailed);
        classicfile::MapImport const imported = classicfile::importMapFile(run.rules, input, &notes);
        if (!imported.ok()) return run.fail(imported.error(), kExitFileFailed);
        // A classic map may link a warp point one way, which the engine's
        // map file cannot hold: the save refuses it and writes nothing.
        auto const saved = game::saveMapFile(output, run.rules, imported.value());
        if (!saved.ok()) return run.fail(saved.error(), kExitFileFailed);
        run.out << resultLine("Imported", "into", run, imported.value());
        printNotes(run, notes);
        return kExitDone;
    }
    game::MapReadResult const loaded = game::loadMapFile(input, run.rules);
    if (!loaded.ok()) return run.fail(loaded.error(), kExitFileFailed);
    for (std::string const& warning : loaded.value().warnings) classicfile::addNote(notes, warning);
    classicfile::MapWrite const written = classicfile::exportMapFile(run.rules, loaded.value().map, output, &notes, run.seed());
    if (!written.ok()) return run.fail(written.error(), kExitFileFailed);
    run.out << resultLine("Exported", "to", run, loaded.value().map);
    printNotes(run, notes);
    return kExitDone;
}

}  // namespace vastrel::convert
