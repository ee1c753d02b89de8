// The mods of a setup file alone, read before any data set exists: the
// program loads its data set with them and then reads the whole file.

#include "core/format.h"
#include "core/text_encoding.h"
#include "sdk/environment/setup_file.h"
#include "sdk/environment/setup_toml.h"

#include <exception>
#include <system_error>

namespace vastrel::sdk {
namespace {

std::string place(std::string_view path, std::int64_t line) {
    return line > 0 ? core::format("{}:{}", path, line) : std::string(path);
}

// Relative entries name mods next to the setup file when something is there.
std::string resolved(std::string const& entry, std::filesystem::path const& folder) {
    if (folder.empty()) return entry;
    std::filesystem::path written;
    try {
        written = core::pathFromUtf8(entry);
    } catch (std::exception const&) {
        return entry;  // no file can have that name here
    }
    if (written.is_absolute()) return entry;
    std::filesystem::path const joined = folder / written;
    std::error_code error;
    std::filesystem::file_status const status = std::filesystem::symlink_status(joined, error);
    if (error || !std::filesystem::exists(status)) return entry;
    return core::pathToUtf8(joined);
}

}  // namespace

SetupModsResult parseSetupMods(std::string_view text, std::string_view path, std::filesystem::path const& folder) {
    setup_toml::Parsed parsed = setup_toml::parse(text, path);
    if (!parsed) return SetupModsResult::failure(parsed.error());
    toml::node const* mods = parsed.value().get("mods");
    std::vector<std::string> entries;
    if (mods == nullptr) return SetupModsResult::success(std::move(entries));
    toml::array const* array = mods->as_array();
    if (array == nullptr) {
        return SetupModsResult::failure(
            core::format("{}: 'mods' must be a list of mods (paths, or ids of mods in the mods folder)",
                         place(path, setup_toml::lineOf(*mods))));
    }
    for (toml::node const& element : *array) {
        std::optional<std::string> const entry = element.value_exact<std::string>();
        if (!entry || entry->empty()) {
            return SetupModsResult::failure(core::format("{}: each of 'mods' must be a mod's path or id",
                                                         place(path, setup_toml::lineOf(element))));
        }
        entries.push_back(resolved(*entry, folder));
    }
    return SetupModsResult::success(std::move(entries));
}

SetupModsResult loadSetupMods(std::filesystem::path const& path) {
    core::Result<std::string, std::string> text = setup_toml::readText(path);
    if (!text) return SetupModsResult::failure(text.error());
    return parseSetupMods(text.value(), core::pathToUtf8(path), path.parent_path());
}

}  // namespace vastrel::sdk
