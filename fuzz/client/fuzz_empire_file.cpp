// An empire file from anywhere (passed around between players, written by
// hand or by an older version) is either refused with a message or read
// into an empire whose own file text reads back as the same empire and is
// written again as the same text: a save never writes what the next load
// changes or refuses.
//
// Input: the file's text, read with the sample data set. The seeds are the
// files in fuzz/corpus/empire_file/.

#include "client/classic/new_game/empire_file.h"

#include "core/files.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace {

vastrel::game::Rules const& sampleRules() {
    static std::unique_ptr<vastrel::game::Rules const> const rules = [] {
        auto const folder = std::filesystem::path(VASTREL_TEST_DATA) / "classic";
        vastrel::ruleset::LoadResult loaded = vastrel::ruleset::loadRuleset(folder / "Data");
        if (!loaded.ruleset) std::abort();
        return std::make_unique<vastrel::game::Rules const>(std::move(*loaded.ruleset), folder);
    }();
    return *rules;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    using namespace vastrel::client::classic;
    // The loader never hands the reader more than this.
    if (size > vastrel::core::kSmallFileLimit) return 0;
    vastrel::game::Rules const& rules = sampleRules();
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto const read = parseEmpireFile(rules, text);
    if (std::string const* refused = std::get_if<std::string>(&read)) {
        if (refused->empty()) std::abort();
        return 0;
    }
    LoadedEmpire const& first = std::get<LoadedEmpire>(read);
    if (first.setup.name.empty() || !first.setup.password.empty()) std::abort();
    std::string const written = empireFileText(rules, first.setup);
    auto const again = parseEmpireFile(rules, written);
    LoadedEmpire const* second = std::get_if<LoadedEmpire>(&again);
    if (second == nullptr || second->setup != first.setup) std::abort();
    if (empireFileText(rules, second->setup) != written) std::abort();
    return 0;
}
