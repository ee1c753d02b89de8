// Any text read as a setup file gives a record or an error text of whole
// lines, each naming the file, and never throws or crashes.
//
// Input: the setup file's text. The seeds are in fuzz/corpus/setup_file/
// (the example of docs/SETUP.md among them).
#include "game/rules/rules.h"
#include "sdk/environment/setup_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

namespace {

vastrel::game::Rules const& fuzzRules() {
    static vastrel::game::Rules const rules = [] {
        vastrel::ruleset::Ruleset ruleset;
        vastrel::game::QuadrantType quadrant;
        quadrant.name = "Standard Quadrant";
        ruleset.quadrantTypes.push_back(quadrant);
        return vastrel::game::Rules(std::move(ruleset), std::filesystem::path{});
    }();
    return rules;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::sdk;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    SetupResult const result = parseSetupFile(text, "fuzz.toml", fuzzRules());
    if (result.ok()) {
        for (SetupEmpire const& empire : result.value().empires) {
            if (empire.setup.kind > 2 || empire.setup.presetTier > 2 || empire.setup.color > 0xFFFFFF) std::abort();
        }
        if (result.value().gameId && *result.value().gameId < 1) std::abort();
        return 0;
    }
    std::istringstream lines(result.error());
    std::string line;
    std::size_t count = 0;
    while (std::getline(lines, line)) {
        ++count;
        if (!line.starts_with("fuzz.toml")) std::abort();
    }
    if (count == 0) std::abort();
    SetupModsResult const mods = parseSetupMods(text, "fuzz.toml", {});
    if (!mods.ok() && mods.error().find('\n') != std::string::npos) std::abort();
    return 0;
}
