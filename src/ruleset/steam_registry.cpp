/*
 * Finds the Steam folder by asking a registry reader for a fixed list of places, one after
 * another; the overload without a parameter does so with the system's own reader.
 */
#include "ruleset/steam_registry.h"

#include "core/text_encoding.h"

#include <array>

namespace vastrel::ruleset {
namespace {

struct SteamKey {
    RegistryHive hive;
    std::string_view key;
    std::string_view value;
};

// The order is the order of preference: the current user's entry wins over those of the machine.
constexpr std::array<SteamKey, 3> kSteamKeys = {{
    {RegistryHive::CurrentUser, "Software\\Valve\\Steam", "SteamPath"},
    {RegistryHive::LocalMachine, "SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath"},
    {RegistryHive::LocalMachine, "SOFTWARE\\Valve\\Steam", "InstallPath"},
}};


}  // namespace

std::optional<std::filesystem::path> steamFolderFromRegistry(RegistryReader const& registry) {
    if (!registry) return std::nullopt;
    for (SteamKey const& key : kSteamKeys) {
        std::optional<std::string> const text = registry(key.hive, key.key, key.value);
        // An empty value counts as a missing one, so the next place is still asked.
        if (text && !text->empty()) return core::pathFromUtf8(*text);
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> steamFolderFromRegistry() { return steamFolderFromRegistry(systemRegistryReader()); }

}  // namespace vastrel::ruleset
