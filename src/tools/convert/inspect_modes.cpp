// --info and --compare: classic files described and classic saved games
// compared, every text from the files shown safely.

#include "classicfile/file_readers.h"
#include "classicfile/inspect_compare.h"
#include "classicfile/inspect_summaries.h"
#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/container.h"
#include "game/rules/rules.h"
#include "tools/convert/convert.h"
#include "tools/convert/modes.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace vastrel::convert {

namespace {

// Passed to compareSaves as its third argument. The total that compareFiles prints is the size of
// the list it gets back.
constexpr std::uint64_t kMostDifferences = 1'000'000;

using SaveRead = core::Result<classicfile::ClassicSave, std::string>;

// Reports a failure through the result and prints nothing, so the caller chooses when to print and
// with which status. The number of racial traits in the loaded rules goes along with the bytes, so
// the rules must be loaded first.
SaveRead readClassicSave(Run const& run, std::string const& file) {
    auto bytes = core::readFileBytes(core::pathFromUtf8(file), core::kLargeFileLimit);
    if (!bytes.ok()) return SaveRead::failure(bytes.error());
    // Explained as the conversion explains it: a save of another data set
    // is not a damaged one.
    return classicfile::readSaveOfDataSet(bytes.value(), run.rules.racialTraits.size(), file);
}

// A file of this program's own is no damaged classic file: said with what
// reads it. None for any other file.
std::optional<std::string> ownFileKind(std::string const& file) {
    // A file that cannot be read gives no answer here rather than an error: describeFile then goes
    // on to readClassicSave, which reads it again and reports the failure.
    auto bytes = core::readFileBytes(core::pathFromUtf8(file), core::kLargeFileLimit);
    if (!bytes.ok()) return std::nullopt;
    // The view points into `bytes` and is valid only while that result lives. The minimum keeps a
    // short file in range: a 3-byte file gives a 3-byte view, which equals no longer magic.
    std::string_view const start(reinterpret_cast<char const*>(bytes.value().data()),
                                 std::min<std::size_t>(bytes.value().size(), game::kSavedGameMagic.size()));
    std::string const& shown = file;  // escaped as the refusal is printed
    if (start == game::kSavedGameMagic) {
        return core::format("{} is a saved game of Vastrel, not a file of the original: vastrel-server pbem info "
                            "--game={} describes it, and --to=original converts it",
                            shown, shown);
    }
    // `start` was cut to the length of the saved game magic, so this test can match only while
    // both magics have the same length.
    if (start == game::kTurnFileMagic) {
        return core::format("{} is a Vastrel play-by-e-mail turn file, not a file of the original: vastrel-server "
                            "pbem info --game={} describes it",
                            shown, shown);
    }
    return std::nullopt;
}

}  // namespace

// The extension alone picks the reader: .emp and .map have their own, and any other name, also one
// without an extension, is taken for a saved game.
int describeFile(Run const& run) {
    std::string const extension = lowerExtension(run.input());
    if (extension != ".emp" && extension != ".map") {
        if (std::optional<std::string> const own = ownFileKind(run.input())) return run.fail(*own, kExitFileFailed);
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
        // readMap is given only the bytes, so the file name is put in front of its message here;
        // the save and empire readers receive the name as an argument.
        if (!map.ok()) return run.fail(core::format("{}: {}", run.input(), map.error()), kExitFileFailed);
        summary = classicfile::describeMapFile(map.value());
    }
    printEscapedLines(run.out, summary);
    return kExitDone;
}

int compareFiles(Run const& run) {
    // Both saves are read before either result is looked at, but only one error is printed: when
    // both fail, it is the first file's.
    SaveRead const first = readClassicSave(run, run.input());
    SaveRead const second = readClassicSave(run, run.second());
    if (!first.ok()) return run.fail(first.error(), kExitFileFailed);
    if (!second.ok()) return run.fail(second.error(), kExitFileFailed);
    std::vector<std::string> const differences = classicfile::compareSaves(first.value(), second.value(), kMostDifferences);
    // The line end is added after the escaping, so each difference keeps to one line of output.
    for (std::string const& line : differences) run.out << core::escapeControlCharacters(line) << '\n';
    run.out << core::format("{} differences\n", differences.size());
    // Found differences get a status of their own, so a script can tell them from a file that
    // failed to read.
    return differences.empty() ? kExitDone : kExitDifferences;
}

}  // namespace vastrel::convert
