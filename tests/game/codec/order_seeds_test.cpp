// The seeds of the fuzz_orders target (fuzz/corpus/orders/): order lists
// holding every command, with its fields away from their defaults, in every
// format, as that target takes them (one byte choosing the format, then the
// payload). They are committed and compared here, and regenerated
// deliberately by running this test with VASTREL_REGENERATE_GOLDEN=1 in the
// environment.

#include "game/codec/command_codec.h"

#include "core/environment.h"
#include "game/codec/formats.h"
#include "sample_commands.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

std::string seedBytes(EmpireOrders const& orders, std::uint32_t format) {
    std::vector<std::uint8_t> payload;
    ByteWriter writer(payload, format);
    writeEmpireOrders(writer, orders);
    std::string bytes(1, static_cast<char>(format - kOldestFormat));
    bytes.append(payload.begin(), payload.end());
    return bytes;
}

TEST(FuzzOrderSeeds, MatchTheCommittedCorpus) {
    std::filesystem::path const folder =
        std::filesystem::path(VASTREL_TEST_DATA) / ".." / ".." / "fuzz" / "corpus" / "orders";
    bool const regenerate = core::environmentVariable("VASTREL_REGENERATE_GOLDEN").value_or("") == "1";
    struct Seed {
        std::string name;
        EmpireOrders orders;
        std::uint32_t format;
    };
    std::vector<Seed> seeds;
    for (std::uint32_t format = kOldestFormat; format <= kCurrentFormat; ++format) {
        seeds.push_back(Seed{"every_command_format" + std::to_string(format),
                             EmpireOrders{EmpireId{1}, 40, test::sampleCommands()}, format});
    }
    seeds.push_back(Seed{"empty_format" + std::to_string(kCurrentFormat), EmpireOrders{EmpireId{0}, 1, {}}, kCurrentFormat});
    for (Seed const& seed : seeds) {
        SCOPED_TRACE(seed.name);
        std::filesystem::path const path = folder / (seed.name + ".bin");
        if (regenerate) {
            vastrel::test::writeFile(path, seedBytes(seed.orders, seed.format));
            continue;
        }
        EXPECT_TRUE(vastrel::test::readFile(path) == seedBytes(seed.orders, seed.format))
            << path << " is out of date; regenerate it (see the top of this test)";
    }
}

}  // namespace
}  // namespace vastrel::game
