// A classic saved game from anywhere, opened with the sample data set as
// the client opens one: it is refused with a message, or it becomes a game
// state that passes the engine's state check and that the engine's codec
// writes.
//
// Input: the file itself, read for the sample data set's racial-trait
// count. The seeds in fuzz/corpus/classic_import/ are made by
// tests/classicfile/import_seeds_test.cpp.

#include "classicfile/file_readers.h"
#include "classicfile/save_importer.h"

#include "game/codec/game_state_codec.h"
#include "game/codec/validation.h"
#include "game/rules/rules.h"
#include "net/password_work.h"
#include "ruleset/load.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>

namespace {

vastrel::game::Rules const& sampleRules() {
    static std::unique_ptr<vastrel::game::Rules const> const rules = [] {
        // Passwords in the files become verifiers: the least work keeps a
        // run short.
        vastrel::net::setDefaultPasswordWork({vastrel::net::PasswordWork::kMinKib, 1});
        auto const folder = std::filesystem::path(VASTREL_TEST_DATA) / "classic";
        vastrel::ruleset::LoadResult loaded = vastrel::ruleset::loadRuleset(folder / "Data");
        if (!loaded.ruleset) std::abort();
        return std::make_unique<vastrel::game::Rules const>(std::move(*loaded.ruleset), folder);
    }();
    return *rules;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    using namespace vastrel;
    game::Rules const& rules = sampleRules();
    auto const save = classicfile::readSave(std::span<std::uint8_t const>(data, size), rules.racialTraits.size());
    if (!save.ok()) return 0;
    classicfile::ConversionNotes notes;
    auto const imported = classicfile::convertSavedGame(rules, save.value(), 0x5eed, &notes);
    if (!imported.ok()) {
        if (imported.error().empty()) std::abort();
        return 0;
    }
    game::DataSetSizes const sizes = rules.dataSetSizes();
    if (!game::validateGameState(imported.value(), &sizes).empty()) std::abort();
    if (!game::encodeGameState(imported.value()).ok()) std::abort();
    return 0;
}
