// Saved games both ways: a classic saved game into the engine's, and the
// engine's (or a classic one, with new keys) into a classic one.

#include "classicfile/inspect_summaries.h"
#include "classicfile/save_exporter.h"
#include "classicfile/save_importer.h"
#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/classic_key_header.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "game/codec/validation.h"
#include "game/rules/rules.h"
#include "net/random.h"
#include "tools/convert/convert.h"
#include "tools/convert/modes.h"

namespace vastrel::convert {

namespace {

// The counts and the date come from the state in memory, so callers print this line only after the
// output was written.
std::string resultLine(std::string_view verb, std::string_view preposition, Run const& run, game::GameState const& state) {
    // A negative turn is shown as turn 0; a plain cast would make 4294967295 of -1.
    std::uint32_t const turn = state.turn < 0 ? 0u : static_cast<std::uint32_t>(state.turn);
    return core::format("{} {} ({}, {} empires) {} {}.\n", verb, core::escapeControlCharacters(run.input()), classicfile::classicDateText(turn),
                        state.empires.size(), preposition, core::escapeControlCharacters(run.second()));
}

// Drops the folders and the last extension: games/alpha.2.gam gives "alpha.2".
std::string stemOf(std::string const& file) { return core::pathToUtf8(core::pathFromUtf8(file).stem()); }

}  // namespace

// Brings either kind of input to one GameState, checks it, and only then writes the format asked
// for. Every failure before the write leaves the output path untouched.
int convertSave(Run const& run) {
    std::filesystem::path const input = core::pathFromUtf8(run.input());
    std::filesystem::path const output = core::pathFromUtf8(run.second());
    // These bytes only serve to tell the two kinds of save apart; the importer and the loader each
    // get the path, not the bytes.
    auto const bytes = core::readFileBytes(input, core::kLargeFileLimit);
    if (!bytes.ok()) return run.fail(bytes.error(), kExitFileFailed);

    classicfile::ConversionNotes notes;
    game::DataSetSizes const sizes = run.rules.dataSetSizes();
    game::GameState state;
    // Stays 0 for a Vastrel save. That value reaches no header, because such an input is refused
    // below when the target is "vastrel", and the classic export does not use it.
    std::uint64_t gameId = 0;
    // The content decides, not the extension. A classic save passes with either target, so it can
    // also be written as a classic save again.
    if (classicfile::hasKeyHeader(bytes.value())) {
        gameId = net::freshGameId();
        classicfile::ImportedGame imported = classicfile::importClassicSavedGame(run.rules, input, gameId, &notes);
        if (!imported.ok()) return run.fail(imported.error(), kExitFileFailed);
        state = std::move(imported).value();
    } else {
        auto loaded = game::loadSavedGame(input, sizes);
        if (!loaded.ok()) return run.fail(loaded.error(), kExitFileFailed);
        game::SavedGame saved = std::move(loaded).value();
        // Has to come before the validation below, which then sees the upgraded state, and needs
        // the format number from the header that was loaded with it.
        game::upgradeOldState(run.rules, saved.state, saved.header.format);
        if (run.options.target == "vastrel") return run.fail(core::format("{} is already a Vastrel saved game.", run.input()), kExitFileFailed);
        state = std::move(saved.state);
    }
    // An empty text means that the state fits. Both kinds of input pass through here, so neither
    // writer receives a state that failed this check.
    std::string const misfit = game::validateGameState(state, &sizes);
    if (!misfit.empty()) return run.fail(core::format("{}: the game does not fit the data set: {}", run.input(), misfit), kExitFileFailed);

    if (run.options.target == "vastrel") {
        game::SavedGameHeader header;
        header.format = game::kCurrentFormat;
        header.gameName = stemOf(run.input());
        // The identity, not a folder name: hosts and the play-by-e-mail
        // processing accept a game only when its hash fits their data set.
        header.dataSet = game::dataSetIdentity(run.rules);
        header.gameId = gameId;
        auto const written = game::saveGameFile(output, state, header);
        if (!written.ok()) return run.fail(written.error(), kExitFileFailed);
        run.out << resultLine("Imported", "into", run, state);
        printNotes(run, notes);
        return kExitDone;
    }
    classicfile::SaveExportOptions options;
    // With no --seed this draws a random value, so two exports of the same game normally differ in
    // their seed.
    options.seed = run.seed();
    // The classic file is named after the output, unlike the Vastrel header above, which takes the
    // input's name.
    options.gameName = stemOf(run.second());
    // `notes` may already hold entries from the import when a classic save is written as a classic
    // one; both steps add to the same object, and it is printed only after success.
    auto const exported = classicfile::exportClassicSavedGame(run.rules, state, output, &notes, std::move(options));
    if (!exported.ok()) return run.fail(exported.error(), kExitFileFailed);
    run.out << resultLine("Exported", "to", run, state);
    printNotes(run, notes);
    return kExitDone;
}

}  // namespace vastrel::convert
