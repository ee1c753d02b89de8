/*
 * Locates the classic game from the parsed options and writes text files for the mod commands.
 * Both functions hand the work to other modules and turn the outcome into a value or a message.
 */
#include "tools/sdk/game_folder.h"

#include "core/files.h"
#include "core/text_encoding.h"
#include "ruleset/classic_install.h"

#include <fmt/format.h>

#include <cstdint>
#include <span>

namespace vastrel::sdktool {

GameFolderResult findGameFolder(Options const& options) {
    std::string const data = optionValue(options, "data", "");
    std::optional<std::filesystem::path> const found = ruleset::findClassicInstall(core::pathFromUtf8(data));
    if (found) return GameFolderResult::success(GameFolder{found->parent_path(), *found});
    // The option's presence, not its text, picks the message, so a blank --data is still answered
    // as a folder that was given.
    if (options.values.find("data") != options.values.end())
        return GameFolderResult::failure(fmt::format("no data set at {}", data));
    return GameFolderResult::failure("no installed game found: give its folder with --data=DIR");
}

std::optional<std::string> writeTextFile(std::filesystem::path const& path, std::string_view text) {
    std::span<std::uint8_t const> const bytes(reinterpret_cast<std::uint8_t const*>(text.data()), text.size());
    core::Result<std::monostate, std::string> const written = core::writeFileAtomically(path, bytes);
    if (written) return std::nullopt;
    return written.error();
}

}  // namespace vastrel::sdktool
