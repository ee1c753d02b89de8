// --info and --compare: classic files described and classic saved games
// compared, every text from the files shown safely.

#include "classicfile/file_readers.h"
#include "classicfile/inspect_compare.h"
#include "classicfile/inspect_summaries.h"
#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/rules/rules.h"
#include "tools/convert/convert.h"
#include "tools/convert/modes.h"

namespace vastrel::convert {

namespace {

constexpr std::uint64_t kMostDifferences = 1'000'000;

using SaveRead = core::Result<classicfile::ClassicSave, std::string>;

SaveRead readClassicSave(Run const& run, std::string const& file) {
    auto bytes = core::readFileBytes(core::pathFromUtf8(file), core::kLargeFileLimit);
    if (!bytes.ok()) return SaveRead::failure(bytes.error());
    // Explained as the conversion explains it: a save of another data set
    // is not a damaged one.
    return classicfile::readSaveOfDataSet(bytes.value(), run.rules.racialTraits.size(), file);
}

}  // namespace

int describeFile(Run const& run) {
    std::string const extension = lowerExtension(run.input());
    if (extension != ".emp" && extension != ".map") {
        SaveRead const save = readClassicSave(run, run.input());
        if (!save.ok()) return run.fail(save.error(), kExitFileFailed);
        printEscapedLines(run.out, classicfile::describeSave(save.value()));
        return kExitDone;
    }
    auto bytes = core::readFileBytes(core::pathFromUtf8(run.input()), core::kLargeFileLimit);
    if (!bytes.ok()) return run.fail(bytes.error(), kExitFileFailed);
    std::string summary;
    if (extension == ".emp") {
        auto empire = classicfile::readEmpireOfDataSet(bytes.value(), run.rules.racialTraits.size(), run.input());
        if (!empire.ok()) return run.fail(empire.error(), kExitFileFailed);
        summary = classicfile::describeEmpireFile(empire.value());
    } else {
        auto map = classicfile::readMap(bytes.value());
        if (!map.ok()) return run.fail(core::format("{}: {}", run.input(), map.error()), kExitFileFailed);
        summary = classicfile::describeMapFile(map.value());
    }
    printEscapedLines(run.out, summary);
    return kExitDone;
}

int compareFiles(Run const& run) {
    SaveRead const first = readClassicSave(run, run.input());
    SaveRead const second = readClassicSave(run, run.second());
    if (!first.ok()) return run.fail(first.error(), kExitFileFailed);
    if (!second.ok()) return run.fail(second.error(), kExitFileFailed);
    std::vector<std::string> const differences = classicfile::compareSaves(first.value(), second.value(), kMostDifferences);
    for (std::string const& line : differences) run.out << core::escapeControlCharacters(line) << '\n';
    run.out << core::format("{} differences\n", differences.size());
    return differences.empty() ? kExitDone : kExitDifferences;
}

}  // namespace vastrel::convert
