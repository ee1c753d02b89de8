/*
 * Packs and unpacks zip archives on the real file system and checks both the returned result and
 * what is left on the disk. Well-formed archives come from writeZip, odd ones from craftZip, and
 * lying ones from restate, which patches the headers of an archive that writeZip made. Refusals
 * are compared by their error text and then by the absence of files, since an error that still
 * left something behind would be half a refusal. Each test makes its own temporary folder, so the
 * tests share no state and may run in any order.
 */
#include "mods/zip_unpack.h"

#include "core/text_encoding.h"
#include "mods/zip_archive.h"
#include "mods/zip_write.h"
#include "support/test_files.h"
#include "zip_crafting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;
using testing::CraftedEntry;
using testing::craftZip;
using testing::storedEntry;

// The range constructor turns each char into a std::uint8_t modulo 256, so bytes from 0x80 up
// survive even where char is signed: a char of -23 becomes 0xE9.
std::vector<std::uint8_t> fileBytes(fs::path const& path) {
    std::string const text = test::readFile(path);
    return {text.begin(), text.end()};
}

// The reverse of fileBytes: the string serves as a byte container, so zero bytes inside an archive
// are kept.
void putBytes(fs::path const& path, std::vector<std::uint8_t> const& bytes) {
    test::writeFile(path, std::string(bytes.begin(), bytes.end()));
}

// Little-endian, as zip headers are: the bytes 50 4b 03 04 read as 0x04034b50. The top byte is
// widened to 32 unsigned bits before its shift, because a byte of 0x80 or more shifted by 24 would
// not fit a signed int. The caller must make sure that at + 3 lies inside the vector.
std::uint32_t read32(std::vector<std::uint8_t> const& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

// The inverse of read32: 1000, which is 0x3E8, is stored as e8 03 00 00. The vector is not grown,
// so all four bytes must exist already.
void write32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Changes what the only entry of an archive states about itself, in its
// local header and in the central directory alike.
void restate(std::vector<std::uint8_t>& archive, std::optional<std::uint32_t> size, std::optional<std::uint32_t> crc) {
    // With nothing in front of the entry, the local header begins at offset 0, and the offsets 14
    // and 22 below count from there. A failed assertion leaves this function but not the test that
    // called it.
    ASSERT_EQ(read32(archive, 0), 0x04034b50U);
    // Searches backwards for the signature of a central directory header, starting at the last
    // place where four bytes fit. The first hit is the last such header, which is the right one
    // just because the archive has a single entry. The archive must hold one, as the loop has no
    // other end.
    std::size_t central = archive.size() - 4;
    while (read32(archive, central) != 0x02014b50U) --central;
    // Offset 22 of the local header and 24 of the central one hold the unpacked size. The packed
    // size next to them stays true, so a reader still finds the whole deflate stream and meets the
    // lie only while inflating.
    if (size) {
        write32(archive, 22, *size);
        write32(archive, central + 24, *size);
    }
    // The CRC-32 stands at offset 14 of the local header and at 16 of the central one. Both copies
    // change together, so the headers agree with each other and differ just from the data.
    if (crc) {
        write32(archive, 14, *crc);
        write32(archive, central + 16, *crc);
    }
}

// An archive of one deflated entry, written by writeZip.
std::vector<std::uint8_t> deflatedArchive(test::TempFolder const& folder, std::string const& name,
                                          std::vector<std::uint8_t> data) {
    // The path is the same on each call, so a second call with the same folder replaces the first
    // archive. Callers work on the returned bytes and are not affected by that.
    fs::path const path = folder.path() / "made.zip";
    std::vector<PackedFile> const files{{name, std::move(data)}};
    // An ASSERT macro returns without a value and would not compile in a function that returns a
    // vector, hence EXPECT.
    EXPECT_TRUE(writeZip(path, files));
    return fileBytes(path);
}

// The folder check comes first because fs::is_empty throws for a path that does not exist; this
// way a missing folder is simply false.
bool isEmptyFolder(fs::path const& path) { return fs::is_directory(path) && fs::is_empty(path); }

TEST(ZipUnpack, WritesWhatItListsAndWhatWasPacked) {
    test::TempFolder folder;
    std::vector<std::uint8_t> big(300000);
    // Fills the file with a fixed pattern that varies from byte to byte: index 1 gives 7919 >> 3 =
    // 989, stored as 221, and index 2 gives 1979, stored as 187. It repeats after 2048 bytes, so
    // the data still packs well.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
    std::vector<PackedFile> const files{
        {"mod.toml", testing::bytesOf("[mod]\nid = \"m\"\n")},
        {"data/patch.toml", testing::bytesOf("[facilities]\n")},
        {"data/deep/er/empty.txt", {}},
        {"text/caf\xc3\xa9.txt", testing::bytesOf("\xc3\xa9")},
        {"assets/big.bin", big},
    };
    // The folder "out" does not exist yet, so writeZip has to make it.
    fs::path const archive = folder.path() / "out" / "mod.zip";
    ASSERT_TRUE(writeZip(archive, files));
    EXPECT_FALSE(fs::exists(folder.path() / "out" / "mod.zip.tmp"));

    auto const listing = readZipListing(archive);
    ASSERT_TRUE(listing) << listing.error();
    ASSERT_EQ(listing.value().size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Comparing by index also fixes the order: the listing must give the entries in the order
        // in which they were packed.
        EXPECT_EQ(listing.value()[i], (ZipEntry{files[i].name, files[i].data.size(), false}));
    }

    fs::path const target = folder.path() / "cache" / "m";
    auto const unpacked = unpackZip(archive, target);
    ASSERT_TRUE(unpacked) << unpacked.error();
    for (PackedFile const& file : files) {
        // The names are UTF-8, while a path built from a plain string takes the platform's narrow
        // encoding, which need not be UTF-8 on Windows. Without the conversion the name with the
        // accented letter could point to another file.
        fs::path const written = target / core::pathFromUtf8(file.name);
        ASSERT_TRUE(fs::is_regular_file(written)) << file.name;
        EXPECT_EQ(fileBytes(written), file.data) << file.name;
    }

    // The same bytes already in memory unpack the same way.
    fs::path const again = folder.path() / "again";
    ASSERT_TRUE(unpackZipBytes(fileBytes(archive), "mod.zip", again));
    EXPECT_EQ(fileBytes(again / "assets" / "big.bin"), big);
}

TEST(ZipUnpack, MakesFolderEntriesAndEmptyFiles) {
    test::TempFolder folder;
    // A size-0 entry is written without reading its data, which here is no
    // valid deflate stream at all.
    CraftedEntry empty = storedEntry("data/empty.toml");
    empty.method = 8;
    empty.data = {0xff, 0xff, 0xff};
    empty.statedSize = 0;
    // The trailing slash makes "ui/" a folder entry. "data" has no entry of its own, so that
    // folder must come from the path of the file inside it.
    putBytes(folder.path() / "mod.zip", craftZip(std::vector<CraftedEntry>{storedEntry("ui/"), empty}));
    fs::path const target = folder.path() / "m";
    auto const unpacked = unpackZip(folder.path() / "mod.zip", target);
    ASSERT_TRUE(unpacked) << unpacked.error();
    EXPECT_TRUE(isEmptyFolder(target / "ui"));
    EXPECT_TRUE(fs::is_regular_file(target / "data" / "empty.toml"));
    EXPECT_EQ(fs::file_size(target / "data" / "empty.toml"), 0U);
}

TEST(ZipUnpack, WritesNothingForARefusedArchive) {
    test::TempFolder folder;
    // In the first two sets a harmless entry stands before the bad one, so an unpacker that
    // checked names while writing would leave mod.toml behind. In the third, "a" would have to be
    // a file and a folder at once, which shows only when the entries are compared with each other.
    std::vector<std::vector<CraftedEntry>> const refused{
        {storedEntry("mod.toml", "[mod]"), storedEntry("../x", "escape")},
        {storedEntry("mod.toml", "[mod]"), storedEntry("bad\xfe")},
        {storedEntry("a", "x"), storedEntry("a/b", "y")},
    };
    for (std::vector<CraftedEntry> const& entries : refused) {
        fs::path const target = folder.path() / "target";
        auto const unpacked = unpackZipBytes(craftZip(entries), "mod.zip", target);
        ASSERT_FALSE(unpacked);
        EXPECT_FALSE(fs::exists(target)) << unpacked.error();
        // This is where "../x" would land when resolved from the target folder.
        EXPECT_FALSE(fs::exists(folder.path() / "x"));
    }
}

// An archive that inflates a thousand times over is refused before a byte
// is written: the disk holds nothing of it, and the memory the work takes
// is the archive's own (it is never inflated).
TEST(ZipUnpack, RefusesAnArchiveThatWouldInflateFarBeyondItsSize) {
    test::TempFolder folder;
    std::vector<std::uint8_t> const archive =
        deflatedArchive(folder, "Data/Settings.txt", std::vector<std::uint8_t>(std::size_t{96} << 20, 0));
    // Guards the premise of the test: 96 MiB of zeros must pack to less than 1 MiB, a ratio above
    // 96 to 1.
    ASSERT_LT(archive.size(), std::size_t{1} << 20);
    fs::path const target = folder.path() / "target";
    auto const unpacked = unpackZipBytes(archive, "bomb.zip", target);
    ASSERT_FALSE(unpacked);
    // The message goes on with the archive's own size, which depends on how well the deflate
    // library packs, so just the beginning is compared.
    EXPECT_TRUE(unpacked.error().starts_with("bomb.zip: the archive would unpack to 96 MiB from ")) << unpacked.error();
    EXPECT_FALSE(fs::exists(target));
}

TEST(ZipUnpack, StopsAtTheStatedSize) {
    test::TempFolder folder;
    // A megabyte of zeros deflates to about a kilobyte; the entry claims 1000
    // bytes, as a zip bomb would claim little.
    std::vector<std::uint8_t> bomb = deflatedArchive(folder, "bomb.bin", std::vector<std::uint8_t>(1 << 20));
    // The CRC is left as it was, so the refusal below comes from the size and not from a checksum.
    restate(bomb, 1000, std::nullopt);
    auto const listing = [&] {
        auto archive = openZipBytes(bomb, "bomb.zip");
        return listZipEntries("bomb.zip", archive.value());
    }();
    ASSERT_TRUE(listing);
    // The listing repeats what the headers state, so the false 1000 shows up here; the lie is
    // found out only by inflating.
    EXPECT_EQ(listing.value()[0].size, 1000U);

    fs::path const target = folder.path() / "bomb";
    auto const unpacked = unpackZipBytes(bomb, "bomb.zip", target);
    EXPECT_EQ(unpacked.error(), "bomb.zip: cannot unpack 'bomb.bin' (its data runs past its stated 1000 bytes)");
    // Just the file is checked, not the target folder: this error arises in the middle of
    // unpacking, when the folder may already exist.
    EXPECT_FALSE(fs::exists(target / "bomb.bin")) << "a cut file is not left behind";
}

TEST(ZipUnpack, RefusesDataShorterThanStatedOrWithAWrongCrc) {
    test::TempFolder folder;
    std::vector<std::uint8_t> const data = testing::bytesOf(std::string(5000, 'a') + std::string(5000, 'b'));
    std::vector<std::uint8_t> shorter = deflatedArchive(folder, "f.txt", data);
    // The data is 10000 bytes long, so the stream ends with half of the stated 20000 still owed.
    restate(shorter, 20000, std::nullopt);
    EXPECT_EQ(unpackZipBytes(shorter, "s.zip", folder.path() / "s").error(),
              "s.zip: cannot unpack 'f.txt' (its data ends before its stated 20000 bytes)");
    EXPECT_FALSE(fs::exists(folder.path() / "s" / "f.txt"));

    std::vector<std::uint8_t> wrongCrc = deflatedArchive(folder, "f.txt", data);
    // Flipping one bit of the true CRC gives a value that is certain to be wrong. The mismatch can
    // be known only after the last byte is inflated, so the check that no f.txt remains matters
    // here too.
    restate(wrongCrc, std::nullopt, testing::crc32(data) ^ 1U);
    std::string const error = unpackZipBytes(wrongCrc, "c.zip", folder.path() / "c").error();
    EXPECT_EQ(error, "c.zip: cannot unpack 'f.txt' (CRC error)");
    EXPECT_FALSE(fs::exists(folder.path() / "c" / "f.txt"));
}

TEST(ZipUnpack, NeverWritesThroughALinkInTheTarget) {
    test::TempFolder folder;
    fs::path const outside = folder.folder("outside");
    fs::path const target = folder.folder("target");
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_directory_symlink(outside, target / "data");
    test::writeFile(outside / "victim.txt", "keep");
    // The file outside has known content, so a write that followed this link would show as "new"
    // in the last check.
    fs::create_symlink(outside / "victim.txt", target / "victim.txt");

    // A folder on the way that is a link refuses the file below it.
    auto const throughFolder =
        unpackZipBytes(craftZip(std::vector<CraftedEntry>{storedEntry("data/x.txt", "x")}), "mod.zip", target);
    EXPECT_EQ(throughFolder.error(), core::pathToUtf8(target / "data" / "x.txt") + ": cannot write the file");
    EXPECT_FALSE(fs::exists(outside / "x.txt"));

    // A link in a file's place goes; the file it pointed to stays as it was.
    auto const overLink =
        unpackZipBytes(craftZip(std::vector<CraftedEntry>{storedEntry("victim.txt", "new")}), "mod.zip", target);
    ASSERT_TRUE(overLink) << overLink.error();
    // symlink_status looks at the name itself, whereas status would follow a link and report a
    // regular file even if the link were still there.
    EXPECT_EQ(fs::symlink_status(target / "victim.txt").type(), fs::file_type::regular);
    EXPECT_EQ(test::readFile(target / "victim.txt"), "new");
    EXPECT_EQ(test::readFile(outside / "victim.txt"), "keep");
}

TEST(ZipUnpack, ReplacesFilesOfAnEarlierUnpacking) {
    test::TempFolder folder;
    fs::path const target = folder.folder("target");
    // The old text is longer than the new one on purpose: overwriting without cutting the file
    // would leave "new and longer".
    test::writeFile(target / "mod.toml", "old and longer");
    auto const unpacked =
        unpackZipBytes(craftZip(std::vector<CraftedEntry>{storedEntry("mod.toml", "new")}), "mod.zip", target);
    ASSERT_TRUE(unpacked) << unpacked.error();
    EXPECT_EQ(test::readFile(target / "mod.toml"), "new");
}

TEST(ZipWrite, RefusesUnsafeNamesBeforeWriting) {
    test::TempFolder folder;
    fs::path const target = folder.path() / "mod.zip";
    // The acceptable name comes first, so the absence of both the target and its .tmp file shows
    // that names are checked before writing starts.
    std::vector<PackedFile> const files{{"data/patch.toml", {}}, {"../x", testing::bytesOf("x")}};
    EXPECT_EQ(writeZip(target, files).error(), "'../x' cannot be a name in a zip archive");
    // The byte 0xff cannot occur in UTF-8. The message has to show it as the four characters \xFF,
    // so that the error text stays printable.
    std::vector<PackedFile> const notUtf8{{"bad\xff", {}}};
    EXPECT_EQ(writeZip(target, notUtf8).error(), "'bad\\xFF' cannot be a name in a zip archive");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(folder.path() / "mod.zip.tmp"));

    std::vector<PackedFile> const twice{{"a.txt", {}}, {"a.txt", {}}};
    std::string const duplicate = writeZip(target, twice).error();
    // rfind with position 0 can match just at the start, so this tests a prefix; the reason inside
    // the parentheses is left open.
    EXPECT_EQ(duplicate.rfind("cannot add 'a.txt' to the archive (", 0), 0U) << duplicate;
    EXPECT_FALSE(fs::exists(target));
}

TEST(ZipWrite, ReplacesATargetWithACompleteArchive) {
    test::TempFolder folder;
    fs::path const target = folder.path() / "mod.zip";
    test::writeFile(target, "an older archive");
    std::vector<PackedFile> const files{{"data/patch.toml", testing::bytesOf("[x]\n")}};
    ASSERT_TRUE(writeZip(target, files));
    // The second write replaces a real archive and must give equal bytes. Anything that varies
    // between calls, such as a time of writing stored in an entry, could break this.
    std::vector<std::uint8_t> const first = fileBytes(target);
    ASSERT_TRUE(writeZip(target, files));
    EXPECT_EQ(fileBytes(target), first) << "the same files pack to the same bytes";
    EXPECT_EQ(readZipListing(target).value(), (std::vector<ZipEntry>{{"data/patch.toml", 4, false}}));
}

TEST(ZipWrite, WritesAnArchiveOfNoFilesThatOpens) {
    test::TempFolder folder;
    fs::path const target = folder.path() / "empty.zip";
    ASSERT_TRUE(writeZip(target, {}));
    // An archive without entries is just the end of central directory record, which takes 22 bytes
    // when it has no comment.
    EXPECT_EQ(fs::file_size(target), 22U);
    auto const listing = readZipListing(target);
    ASSERT_TRUE(listing) << listing.error();
    EXPECT_TRUE(listing.value().empty());
    ASSERT_TRUE(unpackZip(target, folder.path() / "nothing"));
    EXPECT_TRUE(isEmptyFolder(folder.path() / "nothing"));
}

}  // namespace
}  // namespace vastrel::mods
