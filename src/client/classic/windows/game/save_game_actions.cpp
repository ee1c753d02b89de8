// What the Save Game window's buttons do: the checks on the typed name and
// folder, the engine save with its history copies, and the classic export
// with the picture check it is given.

#include "client/classic/windows/game/save_game_screen.h"

#include "client/classic/kit/classic_pointers.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_export.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/saved_game_folder.h"
#include "client/classic/session/session_mods.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/model/empire.h"
#include "media/media_index.h"
#include "ruleset/file_no_case.h"

#include <system_error>
#include <utility>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Carries out the window's two kinds of save without any drawing, leaving each outcome in the
// screen's public fields for the drawing code to show. For an engine save, startSave checks the
// name and writes at once only if nothing stands at the target; otherwise it returns a question,
// and the window calls save itself after a yes. For a classic save, startClassicSave fills the
// popup's fields, classicTarget turns them into a path, and saveClassic exports there. The folder
// of the last successful classic save lives in a static object, so it outlasts the window.
bool keptInClassicName(char c) noexcept {
    bool const letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool const digit = c >= '0' && c <= '9';
    return letter || digit || c == ' ' || c == '(' || c == ')' || c == '-' || c == '.' || c == '_';
}

// Looks at the entry itself and does not follow a link, so a link whose target is gone still
// counts as something that a save would replace.
bool somethingAt(fs::path const& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

bool isLocalOrHotseat(ClassicSession const& session) noexcept {
    return session.mode == SessionMode::Local || session.mode == SessionMode::Hotseat;
}

}  // namespace

// Works byte by byte, so the bytes of a non-ASCII letter are all dropped: "  Tau?1. " becomes "
// Tau1. " and then "Tau1", while "..." becomes empty. Cleaning a cleaned name changes nothing,
// which lets classicTarget run it again on a name startClassicSave has already cleaned.
std::string classicSaveName(std::string_view typed) {
    std::string kept;
    for (char const c : typed) {
        if (keptInClassicName(c)) kept.push_back(c);
    }
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '.')) kept.pop_back();
    // After the loop a name that is not empty ends in something other than a space, so npos here
    // means that nothing was left.
    std::size_t const first = kept.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : kept.substr(first);
}

fs::path& classicSavesFolder() {
    static SavedGameListFolder folder;
    return folder.follow(savedGamesFolder() / "Farcourt Saga");
}

// The race names are copied into the returned function, but the media index is held by pointer, so
// the function must not outlive the texture cache it came from. Without a cache it answers false
// for every key.
std::function<bool(std::string const&)> installedPictureCheck(UiContext const& ui) {
    MediaFiles const* const media = ui.textures != nullptr ? &ui.textures->media() : nullptr;
    std::vector<std::string> races;
    if (ui.session != nullptr) {
        for (game::Empire const& empire : ui.session->state.empires) {
            if (!empire.race.name.empty()) races.push_back(empire.race.name);
        }
    }
    return [media, races = std::move(races)](std::string const& key) {
        if (media == nullptr) return false;
        // For key "Scout" and race "Terran" the order is RaceGeneric/Generic_Mini_Scout.bmp,
        // Races/Terran/Terran_Mini_Scout.bmp, then RaceNeutral/Terran/Terran_Mini_Scout.bmp; the
        // first one found settles it.
        if (media->find(core::format("Pictures/RaceGeneric/Generic_Mini_{}.bmp", key))) return true;
        for (std::string const& race : races) {
            for (char const* folder : {"Races", "RaceNeutral"}) {
                if (media->find(core::format("Pictures/{}/{}/{}_Mini_{}.bmp", folder, race, race, key))) return true;
            }
        }
        return false;
    };
}

SaveGameScreen::SaveGameScreen(std::string typedName) : name(std::move(typedName)) {}

void SaveGameScreen::listFolder() {
    files = scanFolder(folder, ".gam");
    listed = true;
}

// Checks nothing itself: both callers pass the name through isValidSaveName before they join it to
// the folder here.
fs::path SaveGameScreen::targetOf(std::string_view saveName) const {
    return ruleset::findFileNoCase(folder, std::string(saveName) + ".gam");
}

SaveGameScreen::Asked SaveGameScreen::startSave(ClassicSession& session) {
    // Never a name on its own: the target is always in a folder chosen.
    if (folder.empty()) folder = savedGamesFolder();
    std::string const saveName = trimSpaces(name);
    if (!isValidSaveName(saveName)) return Asked::InvalidName;
    fs::path const target = targetOf(saveName);
    // With "Home.gam" in the folder, typing "home" leads to that file, so the question comes up
    // for a name that differs only in case.
    if (somethingAt(target)) return Asked::Overwrite;
    save(session, target, saveName);
    // Also returned when the write failed; the caller learns of that from `error`, not from this
    // value.
    return Asked::Nothing;
}

// Replaces without asking, so the name and any overwriting must be settled before the call.
// `error` and `savedAs` are never both left set, which keeps an old success from standing beside a
// new failure.
void SaveGameScreen::save(ClassicSession& session, fs::path const& target, std::string const& saveName) {
    BusyPointer const busy;
    auto const written = session.saveGame(target, saveName);
    if (!written.ok()) {
        error = "Could not save: " + written.error();
        savedAs.clear();
        return;
    }
    // Best effort: a copy that fails is logged and the save still counts.
    if (isLocalOrHotseat(session)) (void)copyHistoryNextTo(target, historyFolder());
    error.clear();
    savedAs = saveName;
    listFolder();
}

bool SaveGameScreen::chooseFolder() {
    fs::path const typed = core::pathFromUtf8(folderEdit);
    std::error_code ignored;
    // The error_code overload turns a path that cannot be examined into a plain refusal instead of
    // an exception. `folder` and the list stay as they were.
    if (folderEdit.empty() || !fs::is_directory(typed, ignored)) {
        folderError = kNoSuchFolder;
        return false;
    }
    folder = typed;
    listFolder();
    return true;
}

bool SaveGameScreen::classicSaveAllowed(ClassicSession const* session) const {
    return session != nullptr && isLocalOrHotseat(*session) && !classicSaveName(name).empty();
}

void SaveGameScreen::startClassicSave() {
    classicName = classicSaveName(name);
    classicFolder = core::pathToUtf8(classicSavesFolder());
    classicNotes.clear();
    classicMessage.clear();
}

fs::path SaveGameScreen::classicTarget() const {
    // An empty name would give just ".gam", so callers test the cleaned name before they use the
    // path.
    return core::pathFromUtf8(classicFolder) / core::pathFromUtf8(classicSaveName(classicName) + ".gam");
}

void SaveGameScreen::saveClassic(ClassicSession const& session, std::function<bool(std::string const&)> pictureExists) {
    if (classicSaveName(classicName).empty() || classicFolder.empty()) return;
    fs::path const target = classicTarget();
    // The lambda ends the busy pointer's scope as soon as the export returns, before the outcome
    // is put into the fields.
    ExportedNotes exported = [&] {
        BusyPointer const busy;
        return exportClassicSave(session, target, rulesAndPlayerModIds(sessionMods()), std::move(pictureExists));
    }();
    classicSaved = exported.ok();
    if (!exported.ok()) {
        classicMessage = "Not saved: " + exported.error();
        classicNotes.clear();
        return;
    }
    // Remembered only after a successful export, so a mistyped folder is not offered the next
    // time.
    classicSavesFolder() = core::pathFromUtf8(classicFolder);
    classicMessage = core::format("Saved as {}. Copy it to the original's SaveGame folder, or open this folder with "
                                  "its Change Directory, to load it there. Not carried over:",
                                  core::pathToUtf8(target));
    classicNotes = std::move(exported).value();
}

}  // namespace vastrel::client::classic
