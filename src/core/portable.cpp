/*
 * Switches a program folder between portable and normal storage through one marker file, and tests
 * folders by really writing to them. The functions that can fail return a text for the first step
 * that went wrong and nothing on success, so an empty optional means all is well. No state is kept
 * here: each call asks the file system afresh.
 */
#include "core/portable.h"

#include "core/format.h"
#include "core/text_encoding.h"

#include <fstream>
#include <string_view>
#include <system_error>

namespace vastrel::core {
namespace {

constexpr char kNoProgramFolder[] = "the system did not say which folder Vastrel runs from";

// What a user who opens the marker reads; CR LF so that every editor shows
// the lines.
constexpr std::string_view kMarkerText =
    "This file makes this copy of Vastrel portable: it keeps its saved games, settings,\r\n"
    "logs, mods and history in the folder \"userdata\" beside it, instead of in your\r\n"
    "user folder.\r\n"
    "\r\n"
    "To use your user folder again, delete this file, or untick \"Keep saves and settings\r\n"
    "in Vastrel's folder\" in Settings, Files. The files in userdata stay where they are.\r\n";

// Creates or truncates `path` and writes `bytes`; false when any step fails.
bool writeNewFile(std::filesystem::path const& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!file) return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.flush();
    // The flush pushes buffered bytes out, so a full disk shows up here instead of passing
    // unnoticed.
    if (!file) return false;
    // Closing can fail as well. The stream's destructor would drop that error, so the file is
    // closed by hand and the state read afterwards.
    file.close();
    return !file.fail();
}

std::optional<std::string> createFolder(std::filesystem::path const& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error code is tested and not the return value, which is also false when the folder
    // already existed.
    if (error) return core::format("cannot create {}: {}", pathToUtf8(folder), error.message());
    return std::nullopt;
}

}  // namespace

std::filesystem::path portableMarker(std::filesystem::path const& programFolder) {
    return programFolder / "portable.txt";
}

std::filesystem::path portableFolder(std::filesystem::path const& programFolder) {
    return programFolder / "userdata";
}

bool isPortable(std::filesystem::path const& programFolder) {
    std::error_code error;
    // With an error code the call returns false where it would otherwise throw.
    return std::filesystem::is_regular_file(portableMarker(programFolder), error);
}

std::optional<std::string> checkWritable(std::filesystem::path const& folder) {
    std::filesystem::path const testFile = folder / ".vastrel-write-test";
    if (!writeNewFile(testFile, "Vastrel\n")) return core::format("cannot write in {}", pathToUtf8(folder));
    // Only the write decides the answer; a test file that cannot be removed is not a failure.
    std::error_code ignored;
    std::filesystem::remove(testFile, ignored);
    return std::nullopt;
}

std::optional<std::string> prepareUserFolder(std::filesystem::path const& programFolder) {
    if (programFolder.empty()) return kNoProgramFolder;
    // Tested before anything is created, so a read-only program folder is reported under its own
    // name.
    if (auto error = checkWritable(programFolder)) return error;
    std::filesystem::path const userData = portableFolder(programFolder);
    if (auto error = createFolder(userData)) return error;
    return checkWritable(userData);
}

std::optional<std::string> setPortable(std::filesystem::path const& programFolder, bool on) {
    if (programFolder.empty()) return kNoProgramFolder;
    std::filesystem::path const marker = portableMarker(programFolder);
    if (on) {
        // The folder comes before the marker: if it cannot be made, no marker is written.
        if (auto error = createFolder(portableFolder(programFolder))) return error;
        if (!writeNewFile(marker, kMarkerText)) return core::format("cannot write {}", pathToUtf8(marker));
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::remove(marker, error);
    if (error) return core::format("cannot remove {}: {}", pathToUtf8(marker), error.message());
    // remove() reports success for a missing file, so make sure it is gone.
    std::filesystem::file_status const status = std::filesystem::symlink_status(marker, error);
    // A missing marker is the wanted outcome, though it may be reported as an error. Links are not
    // followed, so a dangling link still counts as present.
    if (error && error != std::errc::no_such_file_or_directory) {
        return core::format("cannot remove {}: {}", pathToUtf8(marker), error.message());
    }
    if (std::filesystem::exists(status)) return core::format("cannot remove {}: it is still there", pathToUtf8(marker));
    return std::nullopt;
}

}  // namespace vastrel::core
