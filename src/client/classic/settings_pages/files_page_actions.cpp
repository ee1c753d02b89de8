// What the Files page's buttons and its move dialog do. The saves folder is
// stored only once it exists and can be written, and portability only once
// the marker was written or removed: no failure leaves the settings half
// changed.
#include "client/classic/settings_pages/sound_modding_files_pages.h"

#include "client/classic/settings/classic_settings.h"
#include "client/settings/settings.h"
#include "client/settings/user_paths.h"
#include "core/build_platform.h"
#include "core/format.h"
#include "core/log.h"
#include "core/portable.h"
#include "core/program_folder.h"
#include "core/text_encoding.h"
#include "core/user_files_copy.h"
#include "game/rules/rules.h"
#include "ruleset/game_files.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace vastrel::client::classic {
namespace fs = std::filesystem;
namespace {

// Returns nothing, so a caller can write `return fail(...)` and leave in one statement. It touches
// only the two status fields, so text typed in the saves field stays there to be corrected.
void fail(FilesPageState& state, std::string text) {
    state.statusText = std::move(text);
    state.statusIsError = true;
}

// Empty when the folder takes a file; the reason otherwise.
std::string cannotWriteIn(fs::path const& folder) {
    // Tries a real write instead of asking about permissions, since a full disk or a read-only
    // mount can also refuse one. A probe left over from an earlier run is simply truncated.
    fs::path const probe = folder / ".vastrel-write-test";
    {
        // The inner block closes the stream before the removal below; Windows would refuse to
        // delete a file that is still open.
        std::ofstream file(probe, std::ios::binary | std::ios::trunc);
        file << "Vastrel\n";
        // Nine bytes would otherwise sit in the stream's buffer and the check would pass. Flushing
        // hands them to the system, so a failed write shows in the stream's state while it can
        // still be reported.
        file.flush();
        if (!file) return core::format("Vastrel cannot write in {}.", core::pathToUtf8(folder));
    }
    // A probe that cannot be removed does not count as a failure: the folder has already taken a
    // file, which was the question.
    std::error_code ignored;
    fs::remove(probe, ignored);
    return {};
}

}  // namespace

FilesPageState& filesPageState() {
    // Allocated once and never deleted, so no destructor runs at exit and a reference handed out
    // stays valid to the end of the process.
    static FilesPageState* const state = new FilesPageState();
    return *state;
}

// Loaded game files come first, the recorded install folder second. Without rules the path is
// empty, and useSavesFolder then skips its check against the game's folder.
fs::path classicInstallFolder(game::Rules const* rules) {
    if (rules == nullptr) return {};
    if (rules->gameFiles) return rules->gameFiles->root();
    return rules->installFolder;
}

void useSavesFolder(FilesPageState& state, fs::path const& gameFolder) {
    fs::path const candidate = savesFolder(userFolder(), state.savesFolderEdit);
    std::string const shown = core::pathToUtf8(candidate);
    // Comes before create_directories, so a refused choice leaves no new folder inside the game.
    // Letter case is ignored: a path that differs from the game's folder only in capitals is still
    // refused.
    if (!gameFolder.empty() && core::isWithinFolder(candidate, gameFolder, core::LetterCase::Ignore)) {
        return fail(state, core::format("{} is in the game's own folder. Vastrel never writes there: the original "
                                        "game cannot read Vastrel's saved games. Save for FC Saga (in Save Game) "
                                        "writes games for the original wherever you choose.",
                                        shown));
    }
    std::error_code error;
    // The call returns false without an error when the folder already exists, so the error code is
    // tested and not the result.
    fs::create_directories(candidate, error);
    if (error) return fail(state, core::format("{} cannot be made: {}.", shown, error.message()));
    if (std::string why = cannotWriteIn(candidate); !why.empty()) return fail(state, std::move(why));
    // Stores the text as typed, not the resolved candidate. A relative entry therefore stays
    // relative and is resolved against the user folder each time it is used.
    settings().saves_folder = state.savesFolderEdit;
    saveSettings();
    state.statusText = core::format("Saved games now go to {}.", shown);
    state.statusIsError = false;
    core::logInfo("Settings, Files: the saves folder is now {}", shown);
}

void useDefaultSavesFolder(FilesPageState& state) {
    state.savesFolderEdit.clear();
    settings().saves_folder.clear();
    saveSettings();
    state.statusText =
        core::format("Saved games go to {} again.", core::pathToUtf8(savesFolder(userFolder(), std::string_view{})));
    state.statusIsError = false;
}

// Only notes the proposed switch in the state; the marker and the settings wait for
// applyUserFolderSwitch. The old status line is cleared first so that it cannot be taken for the
// result of this click.
bool choosePortable(FilesPageState& state, fs::path const& program, bool portable) {
    state.statusText.clear();
    state.statusIsError = false;
    state.pendingPortable = portable;
    state.previousFolder = userFolder();
    // Going back to the user folder needs no trial of the program's folder, so the dialog can open
    // at once.
    if (!portable) {
        state.targetFolder = prefFolder();
        return true;
    }
    // Holds a reason on failure and nothing on success. The reason completes the sentence "it ..."
    // in the message below, so it has to read as a predicate.
    std::optional<std::string> const failure =
        program.empty() ? std::optional<std::string>("cannot tell where its own folder is")
                        : core::prepareUserFolder(program);
    if (failure) {
        state.cannotUseMessage = core::format(
            "Vastrel cannot keep its files in its own folder: it {}.\n\nA copy installed with the Windows installer "
            "(in Program Files) or by a package manager lives in a folder that belongs to the system. For a "
            "portable copy, unpack Vastrel's zip file (Windows) or tarball (Linux) into a folder of your own, such "
            "as one on a USB stick, and play from there.\n\nTo keep only your saved games somewhere else, choose a "
            "Saves folder on this page.",
            *failure);
        core::logInfo("Settings, Files: Vastrel's folder cannot be used: {}", *failure);
        return false;
    }
    state.targetFolder = core::portableFolder(program);
    return true;
}

void applyUserFolderSwitch(bool copyFiles) { applyUserFolderSwitch(filesPageState(), core::programFolder(), copyFiles); }

// Relies on choosePortable having filled pendingPortable, previousFolder and targetFolder. The
// copy runs first, and the marker is changed only after it.
void applyUserFolderSwitch(FilesPageState& state, fs::path const& program, bool copyFiles) {
    core::MoveReport report;
    if (copyFiles) report = core::moveUserFiles(state.previousFolder, state.targetFolder);
    std::optional<std::string> const failure =
        program.empty() ? std::optional<std::string>("the program's folder is not known")
                        : core::setPortable(program, state.pendingPortable);
    if (failure) {
        fail(state, core::format("Nothing was changed: {}.", *failure));
        core::logWarn("Settings, Files: {}", *failure);
        return;
    }
    // Reached only once the marker step has succeeded; a failure above returns before either
    // settings file is written.
    saveSettings();
    saveClassicSettings();
    std::string const target = core::pathToUtf8(state.targetFolder);
    std::string text = state.pendingPortable ? core::format("Vastrel now keeps its files in its own folder, {}.", target)
                                             : core::format("Vastrel now keeps its files in your user folder, {}.", target);
    if (copyFiles) {
        text += core::format(" Files copied: {}.", report.copied);
        if (report.kept != 0) text += core::format(" Files it had already, kept as they were: {}.", report.kept);
        if (report.failed != 0) text += core::format(" {} could not be copied: {}.", report.failed, report.firstError);
    }
    state.statusText = std::move(text);
    // Files that failed to copy do not undo the switch, they only turn the status into an error.
    // With 12 copied, 3 kept and 1 failed, the line gives all three counts and the first error, in
    // the error colour.
    state.statusIsError = report.failed != 0;
    core::logInfo("Settings, Files: the user folder is now {} (portable: {}); copied {}, kept {}, failed {}", target,
                  state.pendingPortable ? "true" : "false", report.copied, report.kept, report.failed);
}

}  // namespace vastrel::client::classic
