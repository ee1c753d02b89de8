// Archives made to fill a disk or the memory, unpacked into a mod cache in a
// child process: what the cache holds afterwards and the child's peak
// resident size (against a child that does nothing) show both bounds.

#include "core/text_encoding.h"
#include "mods/package_unpack.h"
#include "support/test_files.h"
#include "mods/zip_crafting.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;
using testing::CraftedEntry;
using testing::craftZip;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
// The unpack folder's marker and the cache's lock file.
constexpr std::uint64_t kMarkerRoom = 4096;

// `mebibytes` of zeros as one raw deflate stream, and their CRC-32. Each
// mebibyte is deflated after a full flush, which leaves no history behind,
// so its packed bytes are the same every time and are written once.
struct Deflated {
    std::vector<std::uint8_t> bytes;
    std::uint32_t crc = 0;
};

Deflated deflatedZeros(std::uint64_t mebibytes) {
    std::vector<std::uint8_t> zeros(kMiB, 0);
    std::vector<std::uint8_t> out(kMiB);
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    stream.next_in = zeros.data();
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FULL_FLUSH), Z_OK);
    std::vector<std::uint8_t> const piece(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(stream.total_out));
    std::size_t const before = stream.total_out;
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    std::vector<std::uint8_t> const end(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(stream.total_out - before));
    deflateEnd(&stream);

    Deflated deflated;
    uLong const pieceCrc = crc32(0, zeros.data(), static_cast<uInt>(zeros.size()));
    uLong crc = 0;
    for (std::uint64_t i = 0; i < mebibytes; ++i) {
        deflated.bytes.insert(deflated.bytes.end(), piece.begin(), piece.end());
        crc = i == 0 ? pieceCrc : crc32_combine(crc, pieceCrc, static_cast<z_off_t>(kMiB));
    }
    deflated.bytes.insert(deflated.bytes.end(), end.begin(), end.end());
    deflated.crc = static_cast<std::uint32_t>(crc);
    return deflated;
}

// An archive of one deflated entry of zeros that states `statedMiB` (its
// true size unless given).
fs::path zeroArchive(fs::path const& path, std::string name, std::uint64_t mebibytes,
                     std::optional<std::uint64_t> statedMiB = std::nullopt) {
    Deflated deflated = deflatedZeros(mebibytes);
    CraftedEntry entry;
    entry.name = std::move(name);
    entry.method = 8;
    entry.statedSize = statedMiB.value_or(mebibytes) * kMiB;
    entry.crc = statedMiB ? static_cast<std::uint32_t>(deflatedZeros(*statedMiB).crc) : deflated.crc;
    entry.data = std::move(deflated.bytes);
    std::vector<CraftedEntry> const entries{std::move(entry)};
    std::vector<std::uint8_t> const bytes = craftZip(entries);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

// A file of `bytes` that takes no room on the disk: the cache's count goes by
// the sizes it finds.
void holdInCache(fs::path const& folder, std::uint64_t bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / "held.bin", std::ios::binary).flush();
    fs::resize_file(folder / "held.bin", bytes);
}

// The peak resident bytes of a child process that runs `work`.
std::uint64_t childPeak(std::function<void()> const& work) {
    pid_t const child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    EXPECT_EQ(wait4(child, &status, 0, &usage), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

struct BombCase {
    std::string label;
    std::function<fs::path(fs::path const& folder)> archive;
    std::function<void(fs::path const& cache)> cacheBefore;
    detail::CacheLimits limits;
    std::string outcome;          // how the error begins after the archive's path; empty: unpacked
    std::uint64_t cacheAfter = 0;  // what the cache holds afterwards, at most
};

TEST(ZipBomb, UnpackingIsRefusedPastEveryBoundWithTheDiskAndTheMemoryBounded) {
    detail::CacheLimits const small{16 * kMiB, 40 * kMiB, 0};
    std::vector<BombCase> const cases{
        {"a 1 MiB archive whose entry inflates to 1 GiB",
         [](fs::path const& folder) { return zeroArchive(folder / "bomb.zip", "data/bomb.txt", 1024); },
         {}, {}, ": the archive would unpack to 1024 MiB from ", 0},
        {"the same entry stating a mebibyte",
         [](fs::path const& folder) { return zeroArchive(folder / "liar.zip", "data/bomb.txt", 1024, 1); },
         {}, {}, ": cannot unpack 'data/bomb.txt' (its data runs past its stated 1048576 bytes)", 0},
        {"more than one mod may unpack to",
         [](fs::path const& folder) { return zeroArchive(folder / "big.zip", "assets/big.bin", 24); },
         {}, small, ": the mod would unpack to 24 MiB, more than the 16 MiB one mod may take in the mod cache", 0},
        {"more than the cache may hold besides what it holds",
         [](fs::path const& folder) { return zeroArchive(folder / "fleet.zip", "assets/big.bin", 12); },
         [](fs::path const& cache) { holdInCache(cache / "other-0123456789abcdef", 30 * kMiB); }, small,
         ": the mod would unpack to 12 MiB, but the mod cache ", 30 * kMiB},
        {"more than the disk keeps spare",
         [](fs::path const& folder) { return zeroArchive(folder / "fleet.zip", "assets/big.bin", 1); },
         {}, detail::CacheLimits{16 * kMiB, 40 * kMiB, std::numeric_limits<std::uint64_t>::max() / 2},
         ": the mod would unpack to 1 MiB, but the disk of the mod cache ", 0},
        {"room made by removing another version of the same archive",
         [](fs::path const& folder) { return zeroArchive(folder / "fleet.zip", "assets/big.bin", 30); },
         [](fs::path const& cache) { holdInCache(cache / "fleet-0123456789abcdef", 30 * kMiB); },
         detail::CacheLimits{32 * kMiB, 40 * kMiB, 0}, "", 30 * kMiB + kMarkerRoom},
    };
    for (BombCase const& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempFolder temp;
        fs::path const archive = c.archive(temp.path());
        fs::path const cache = temp.path() / "cache";
        fs::create_directories(cache);
        if (c.cacheBefore) c.cacheBefore(cache);
        fs::path const outcomeFile = temp.path() / "outcome.txt";

        std::uint64_t const idle = childPeak([] {});
        std::uint64_t const peak = childPeak([&] {
            auto const unpacked = detail::unpackPackage(archive, cache, c.limits);
            std::ofstream(outcomeFile, std::ios::binary) << (unpacked ? std::string() : unpacked.error());
        });
        std::string const outcome = test::readFile(outcomeFile);
        if (c.outcome.empty()) {
            EXPECT_EQ(outcome, "");
        } else {
            EXPECT_TRUE(outcome.starts_with(core::pathToUtf8(archive) + c.outcome)) << outcome;
        }
        EXPECT_LE(detail::bytesBelow(cache), c.cacheAfter);
        // The archive itself is read whole (a mebibyte or so); what it
        // unpacks to never is.
        EXPECT_LT(peak - std::min(peak, idle), 16 * kMiB) << "peak " << peak << ", idle " << idle;
    }
}

// The unpacked entry is there whole, checked against its CRC as it was
// written, and the other version it replaced is gone.
TEST(ZipBomb, AnArchiveWithinTheBoundsIsUnpackedWhole) {
    test::TempFolder temp;
    fs::path const archive = zeroArchive(temp.path() / "fleet.zip", "assets/big.bin", 30);
    fs::path const cache = temp.path() / "cache";
    holdInCache(cache / "fleet-0123456789abcdef", 30 * kMiB);
    auto const unpacked = detail::unpackPackage(archive, cache, detail::CacheLimits{32 * kMiB, 40 * kMiB, 0});
    ASSERT_TRUE(unpacked) << unpacked.error();
    EXPECT_EQ(fs::file_size(unpacked.value().folder / "assets" / "big.bin"), 30 * kMiB);
    EXPECT_FALSE(fs::exists(cache / "fleet-0123456789abcdef"));
}

}  // namespace
}  // namespace vastrel::mods
