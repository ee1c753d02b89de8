/*
 * Turns the typed mod folder and game file into paths to use. gameFileFolders builds the list of
 * places, beginning with resolveModFolder's answer, and findGameFile walks such a list. The file
 * tests take error codes, so a path that cannot be examined counts as absent instead of throwing.
 */
#include "client/classic/session/game_file_search.h"

#include "client/classic/session/history_files.h"
#include "client/classic/session/pbem_files.h"
#include "core/text_encoding.h"

#include <system_error>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

bool isSeparator(char c) noexcept { return c == '/' || c == '\\'; }

bool isLetter(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isRegularFile(fs::path const& path) {
    std::error_code failed;
    return fs::is_regular_file(path, failed);
}

}  // namespace

bool isAbsolutePathText(std::string_view text) {
    // Tested by hand because std::filesystem follows the platform: on Linux "C:\mods" is a
    // relative path and would be joined to the base folder.
    if (text.size() >= 3 && isLetter(text[0]) && text[1] == ':' && isSeparator(text[2])) return true;
    if (text.size() >= 2 && isSeparator(text[0]) && isSeparator(text[1])) return true;
    return !text.empty() && core::pathFromUtf8(std::string(text)).is_absolute();
}

fs::path resolveModFolder(std::string_view text, fs::path const& baseFolder) {
    fs::path const given = core::pathFromUtf8(std::string(text));
    if (isAbsolutePathText(text)) return given;
    fs::path const joined = baseFolder / given;
    std::error_code failed;
    if (fs::is_directory(joined, failed)) return joined;
    return given;
}

std::optional<fs::path> commandLineModFolder(std::string_view text, fs::path const& baseFolder) {
    if (text.empty()) return std::nullopt;
    // resolveModFolder falls back to the text as typed without testing it, so the result still
    // needs the directory check below.
    fs::path folder = resolveModFolder(text, baseFolder);
    std::error_code failed;
    if (!fs::is_directory(folder, failed)) return std::nullopt;
    return folder;
}

std::vector<fs::path> gameFileFolders(ClassicCommandLine const& commandLine, fs::path const& baseFolder) {
    std::vector<fs::path> folders;
    if (!commandLine.modFolder.empty()) folders.push_back(resolveModFolder(commandLine.modFolder, baseFolder));
    folders.push_back(savedGamesFolder());
    folders.push_back(pbemFolder());
    return folders;
}

std::optional<fs::path> findGameFile(std::string_view gameFile, std::span<fs::path const> folders) {
    if (gameFile.empty()) return std::nullopt;
    fs::path const given = core::pathFromUtf8(std::string(gameFile));
    // The typed path comes first, so a file in the working folder wins over one of the same name
    // in the listed folders.
    if (isRegularFile(given)) return given;
    if (isAbsolutePathText(gameFile)) return std::nullopt;
    for (fs::path const& folder : folders) {
        // Joining with an empty folder gives the typed path again, which has already failed above.
        if (folder.empty()) continue;
        fs::path const joined = folder / given;
        if (isRegularFile(joined)) return joined;
    }
    return std::nullopt;
}

}  // namespace vastrel::client::classic
