/*
 * Checks which zip archives can be listed as mods and the message each refusal gives. Most
 * archives are crafted in memory, so that their fields can contradict their data; listBytes()
 * opens and then lists them, and errorOf() turns the outcome into one string. Files on disk are
 * used where readZipListing is tested, which takes a path. One bad entry refuses the whole
 * archive, so many cases place it beside good ones.
 */
#include "mods/zip_archive.h"

#include "core/text_encoding.h"
#include "support/test_files.h"
#include "zip_crafting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

using testing::CraftedEntry;
using testing::craftZip;
using testing::storedEntry;

namespace fs = std::filesystem;

// Stands at the front of the messages, where an archive read from disk has its path.
constexpr char const* kLabel = "mod.zip";

// The listing of an archive in memory, or its error.
core::Result<std::vector<ZipEntry>, std::string> listBytes(std::vector<std::uint8_t> bytes) {
    // Opening and listing can each refuse an archive. Both errors leave through the same result
    // type, so a case need not know which step found the fault.
    auto archive = openZipBytes(std::move(bytes), kLabel);
    if (!archive) return core::Result<std::vector<ZipEntry>, std::string>::failure(archive.error());
    return listZipEntries(kLabel, archive.value());
}

// "(listed)" stands for success and equals no refusal, so a case can expect either outcome with
// one comparison.
std::string errorOf(std::vector<CraftedEntry> const& entries, testing::CraftedTail tail = {}) {
    auto const listing = listBytes(craftZip(entries, tail));
    return listing ? std::string("(listed)") : listing.error();
}

// `count` empty stored entries named f000000, f000001, ...
std::vector<CraftedEntry> emptyEntries(std::size_t count) {
    std::vector<CraftedEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = std::to_string(i);
        // Zeros pad the number to six digits: 42 gives f000042. A seventh digit would wrap the
        // subtraction, so count may be at most 1000000. The names must differ, because an archive
        // with duplicates is refused.
        entries[i].name = "f" + std::string(6 - name.size(), '0') + name;
    }
    return entries;
}

// A deflate entry stating `size` bytes over an empty stream: the listing
// never inflates, so only the stated size matters.
CraftedEntry statedEntry(std::string name, std::uint64_t size) {
    CraftedEntry entry;
    entry.name = std::move(name);
    entry.method = 8;
    // Two packed bytes, the number the ratio tests below count with.
    entry.data = {0x03, 0x00};
    entry.statedSize = size;
    return entry;
}

TEST(ZipName, FollowsTheNameRule) {
    struct Case {
        std::string name;
        bool safe;
    };
    // A name may hold 400 bytes and end in one slash, which marks a folder; "a//" has an empty
    // part. Only whole parts "." and ".." are refused, so "..." and ".hidden" pass. The name with
    // a zero byte needs its length given, or the string would end after "a" and be a good name.
    Case const cases[] = {
        {"mod.toml", true},
        {"data/patch.toml", true},
        {"a/", true},
        {"data/\xc3\xa9t\xc3\xa9.toml", true},
        {std::string(400, 'x'), true},
        {std::string(401, 'x'), false},
        {"", false},
        {"/", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"C:x", false},
        {"x:y", false},
        {"a\tb", false},
        {std::string("a\0b", 3), false},
        {"./a", false},
        {"a/./b", false},
        {"..", false},
        {"a/../b", false},
        {"a//b", false},
        {"a//", false},
        {"...", true},
        {".hidden", true},
    };
    for (Case const& c : cases) EXPECT_EQ(isSafeZipName(c.name), c.safe) << c.name;
}

TEST(ZipListing, RefusesWhatIsNoArchive) {
    EXPECT_EQ(listBytes({}).error(), "mod.zip: not a zip archive (Not a zip archive)");
    EXPECT_EQ(listBytes(testing::bytesOf("name = \"not a zip\"\n")).error(),
              "mod.zip: not a zip archive (Not a zip archive)");

    test::TempFolder folder;
    fs::path const empty = folder.write("empty.zip", "");
    EXPECT_EQ(readZipListing(empty).error(), core::pathToUtf8(empty) + ": not a zip archive (Not a zip archive)");
    fs::path const text = folder.write("text.zip", "hello\n");
    EXPECT_EQ(readZipListing(text).error(), core::pathToUtf8(text) + ": not a zip archive (Not a zip archive)");
    fs::path const missing = folder.path() / "missing.zip";
    // Only the start is fixed, which leaves the reason after the path open. Searching backwards
    // from position 0 can match nowhere but at the front.
    EXPECT_EQ(readZipListing(missing).error().rfind(core::pathToUtf8(missing) + ": ", 0), 0U);

    // Measured before a byte is read: a sparse file costs nothing.
    fs::path const huge = folder.write("huge.zip", "");
    // One byte over the limit, so the size itself is still allowed.
    fs::resize_file(huge, kMaxZipFileBytes + 1);
    EXPECT_EQ(readZipListing(huge).error(), core::pathToUtf8(huge) + ": the archive is larger than 1024 MiB");
}

TEST(ZipListing, ListsEntriesInArchiveOrder) {
    std::vector<CraftedEntry> const entries{storedEntry("mod.toml", "[mod]\n"), storedEntry("data/"),
                                            storedEntry("data/patch.toml", "x = 1\n"), storedEntry("empty.txt")};
    auto const listing = listBytes(craftZip(entries));
    ASSERT_TRUE(listing) << listing.error();
    // A folder loses its trailing slash and is told by the flag instead. Sizes are in bytes:
    // "[mod]" with its line end is 6.
    std::vector<ZipEntry> const expected{
        {"mod.toml", 6, false}, {"data", 0, true}, {"data/patch.toml", 6, false}, {"empty.txt", 0, false}};
    EXPECT_EQ(listing.value(), expected);
    // An archive without entries is valid and lists as empty.
    EXPECT_TRUE(listBytes(craftZip(std::vector<CraftedEntry>{})).value().empty());
}

TEST(ZipListing, CountsEntriesUpToTheLimit) {
    // The limit itself is allowed and one entry more is refused. Both counts are above 65535, so
    // craftZip adds the zip64 records by itself.
    auto const full = listBytes(craftZip(emptyEntries(kMaxZipEntries)));
    ASSERT_TRUE(full) << full.error();
    EXPECT_EQ(full.value().size(), kMaxZipEntries);
    EXPECT_EQ(errorOf(emptyEntries(kMaxZipEntries + 1)), "mod.zip: too many files in the archive (100001)");
}

TEST(ZipListing, RefusesAClaimOfTooManyEntriesBeforeOpening) {
    // The end records claim more than the directory holds; libzip would only
    // find the archive inconsistent, after reserving room for the claim.
    std::vector<CraftedEntry> const one{storedEntry("a.txt", "a")};
    // zip64 is needed for the claim to survive: the plain end record has 16 bits for the count.
    EXPECT_EQ(errorOf(one, {.zip64 = true, .claimedEntries = 200000}),
              "mod.zip: too many files in the archive (200000)");
    EXPECT_EQ(errorOf(one, {.zip64 = true, .claimedEntries = 100000000}),
              "mod.zip: too many files in the archive (100000000)");
    // A claim within the limit is left for libzip to judge.
    EXPECT_EQ(errorOf(one, {.zip64 = true, .claimedEntries = 5}).rfind("mod.zip: not a zip archive (", 0), 0U);
}

TEST(ZipListing, BoundsTheStatedSizes) {
    // The bound applies to the sum of all stated sizes and includes the limit itself. A sum that
    // keeps to it still meets the ratio check, which tells the two refusals apart.
    constexpr std::uint64_t kLimit = kMaxZipUnpackedBytes;
    // Within the bound, four packed bytes stating 2 GiB are far beyond any
    // packing: the ratio refuses them after the whole listing.
    std::string const tooTight =
        "mod.zip: the archive would unpack to 2048 MiB from 0 KiB packed, more than 200 times its packed size: no mod "
        "packs so tightly, so it is not unpacked";
    EXPECT_EQ(errorOf({statedEntry("a", kLimit - 1), statedEntry("b", 1)}), tooTight);
    // The first 48 characters reach just past "2048 MiB", enough to tell this message from the one
    // for the total.
    EXPECT_EQ(errorOf({statedEntry("a", kLimit)}).substr(0, 48), tooTight.substr(0, 48));
    // Neither entry is over the limit alone; their sum is, by one byte.
    EXPECT_EQ(errorOf({statedEntry("a", kLimit - 1), statedEntry("b", 2)}),
              "mod.zip: the archive unpacks to more than 2048 MiB");
    EXPECT_EQ(errorOf({statedEntry("a", kLimit + 1)}), "mod.zip: the archive unpacks to more than 2048 MiB");
}

TEST(ZipListing, BoundsWhatTheDeflatedEntriesUnpackToByWhatTheyTakePacked) {
    // Each stated entry takes two packed bytes: four here.
    constexpr std::uint64_t kAllowed = kZipRatioAllowance + kMaxZipRatio * 4;
    EXPECT_EQ(errorOf({statedEntry("a", kZipRatioAllowance), statedEntry("b", 0)}), "(listed)");
    EXPECT_EQ(errorOf({statedEntry("a", kAllowed), statedEntry("b", 0)}), "(listed)");
    // One packed byte's worth too much. The message gives whole units, so the four packed bytes
    // show as 0 KiB.
    EXPECT_EQ(errorOf({statedEntry("a", kAllowed + kMaxZipRatio), statedEntry("b", 0)}),
              "mod.zip: the archive would unpack to 32 MiB from 0 KiB packed, more than 200 times its packed size: no "
              "mod packs so tightly, so it is not unpacked");
    // Stored entries take what they hold: the ratio leaves them alone.
    EXPECT_EQ(errorOf({storedEntry("a.txt", std::string(1000, 'a'))}), "(listed)");
}

TEST(ZipListing, RefusesUnsafeNamesAsStored) {
    // The name appears in the message as it is stored, and the tab too comes out unescaped, unlike
    // the escape character further down.
    char const* const names[] = {"/", "/etc/passwd", "a\\b", "C:x", "x:y", "a\tb", "./a", "a/../b", "..", "a//b"};
    for (char const* name : names) {
        EXPECT_EQ(errorOf({storedEntry("ok.txt", "ok"), storedEntry(name)}),
                  std::string("mod.zip: the archive holds an unsafe file name '") + name + "'")
            << name;
    }
    // An overlong name is quoted in full, not shortened.
    EXPECT_EQ(errorOf({storedEntry(std::string(401, 'x'))}),
              "mod.zip: the archive holds an unsafe file name '" + std::string(401, 'x') + "'");
    EXPECT_EQ(errorOf({storedEntry(std::string(400, 'x'))}), "(listed)");
    // A control character shows escaped in the message.
    EXPECT_EQ(errorOf({storedEntry("a\x1b[2Jb")}), "mod.zip: the archive holds an unsafe file name 'a\\x1B[2Jb'");
}

TEST(ZipListing, RefusesNamesThatAreNotUtf8) {
    // The byte 0xFF occurs in no UTF-8 text. It is shown escaped, so the message itself stays
    // readable.
    EXPECT_EQ(errorOf({storedEntry("ok.txt"), storedEntry("bad\xff.txt")}),
              "mod.zip: the file name 'bad\\xFF.txt' is not UTF-8");
    // Letters beyond ASCII pass as long as their bytes are valid UTF-8.
    EXPECT_EQ(errorOf({storedEntry("caf\xc3\xa9.txt")}), "(listed)");
}

TEST(ZipListing, RefusesEntriesItCannotRead) {
    CraftedEntry encrypted = storedEntry("secret.txt", "xxxxxxxxxxxxxxxx");
    // Bit 0 of the flags marks an entry as encrypted in the zip format. The data need not be,
    // since the flag alone decides.
    encrypted.flags = 1;
    CraftedEntry bzip2 = storedEntry("packed.txt", "BZh9");
    // The method number is what gets the entry refused; the data is no complete bzip2 stream and
    // need not be.
    bzip2.method = 12;
    CraftedEntry imploded = storedEntry("old.txt", "??");
    imploded.method = 6;
    for (CraftedEntry const& bad : {encrypted, bzip2, imploded}) {
        EXPECT_EQ(errorOf({storedEntry("fine.txt", "fine"), bad, storedEntry("also.txt")}),
                  "mod.zip: '" + bad.name + "' is encrypted or packed in a way that cannot be read");
    }
}

TEST(ZipListing, RefusesLinksAndSpecialFiles) {
    CraftedEntry link = storedEntry("data/escape", "../../../etc");
    // The kind is told from the attributes. The link's target is merely the entry's data and plays
    // no part in the refusal.
    link.attributes = testing::kSymbolicLink;
    EXPECT_EQ(errorOf({storedEntry("mod.toml"), link}), "mod.zip: 'data/escape' is a link or special file");
    CraftedEntry fifo = storedEntry("pipe");
    // The upper 16 bits hold the Unix mode: 0010000 is the type of a named pipe, 0644 its
    // permissions.
    fifo.attributes = 0010644U << 16;
    EXPECT_EQ(errorOf({fifo}), "mod.zip: 'pipe' is a link or special file");
    // Attributes of another system carry no Unix type.
    CraftedEntry dos = storedEntry("dos.txt", "x");
    dos.system = 0;
    // With a Unix system these bits would say symbolic link. That the entry is listed shows that
    // the system is looked at before the mode.
    dos.attributes = 0120777U << 16;
    EXPECT_EQ(errorOf({dos}), "(listed)");
}

TEST(ZipListing, RefusesANameThatIsBothFileAndFolder) {
    // "a/b" makes "a" a folder even without an entry of its own. The next check has the file come
    // last, so the order of entries must not matter.
    EXPECT_EQ(errorOf({storedEntry("a", "x"), storedEntry("a/b", "y")}),
              "mod.zip: 'a' is both a file and a folder in the archive");
    EXPECT_EQ(errorOf({storedEntry("a/b/c", "y"), storedEntry("a/b", "x")}),
              "mod.zip: 'a/b' is both a file and a folder in the archive");
    // "a/" and "a" differ as stored, so this is no duplicate name; they clash once the slash is
    // dropped.
    EXPECT_EQ(errorOf({storedEntry("a/"), storedEntry("a", "x")}),
              "mod.zip: 'a' is both a file and a folder in the archive");
    // "ab" begins with "a" but does not lie in it, so names have to be compared by whole parts.
    EXPECT_EQ(errorOf({storedEntry("a/"), storedEntry("a/b", "x"), storedEntry("ab", "x")}), "(listed)");
}

TEST(ZipListing, RefusesADuplicateNameAtOpening) {
    // The two hold different data, so keeping either one would be a silent choice; the archive is
    // refused instead.
    EXPECT_EQ(errorOf({storedEntry("a.txt", "1"), storedEntry("a.txt", "2")}),
              "mod.zip: two entries of the archive have the same name; a mod archive holds each file once");
}

}  // namespace
}  // namespace vastrel::mods
