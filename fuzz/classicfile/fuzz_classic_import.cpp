// Classic files from anywhere, converted with the sample data set as the
// client converts them: a saved game is refused with a message or becomes a
// game state that passes the engine's state check and that the engine's
// codec writes; an empire file is refused with a message or becomes an
// empire setup.
//
// Input: one byte choosing the kind (even: saved game, odd: empire file),
// then the file, read for the sample data set's racial-trait count. The
// seeds in fuzz/corpus/classic_import/ are made by
// tests/classicfile/import_seeds_test.cpp.

#include "classicfile/empire_file.h"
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

int empireFile(vastrel::game::Rules const& rules, std::span<std::uint8_t const> file) {
    using namespace vastrel;
    auto const empire = classicfile::readEmpire(file, rules.racialTraits.size());
    if (!empire.ok()) return 0;
    auto const setup = classicfile::empireFromClassic(rules, empire.value(), 0x5eed, nullptr);
    if (!setup.ok() && setup.error().empty()) std::abort();
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    using namespace vastrel;
    if (size == 0) return 0;
    game::Rules const& rules = sampleRules();
    std::span<std::uint8_t const> const file(data + 1, size - 1);
    if (data[0] % 2 == 1) return empireFile(rules, file);
    auto const save = classicfile::readSave(file, rules.racialTraits.size());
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
