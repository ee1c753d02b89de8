/*
 * Pins down the identity of a mod package, a digest over the paths, sizes and contents of the
 * files that count for the game, along with the helpers that sort and name those files. Whole
 * folders go through readPackage, while one test hands identityDigest a hand-made list and
 * rebuilds the hashed bytes itself, so a change to the byte format shows there. The references
 * made from packages are then tied to the hash that the comparison code computes.
 */
#include "mods/mod_identity.h"

#include "mods/mod_comparison.h"
#include "net/plain_hasher.h"
#include "package_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;
using testing::copyOf;
using testing::sampleMod;

// A failed read is recorded as a test failure and yields an empty string, so the caller's later
// comparisons still run.
std::string identityOf(fs::path const& folder) {
    auto const read = readPackage(folder, {});
    EXPECT_TRUE(read) << (read ? "" : read.error());
    return read ? read.value().identity : std::string();
}

// Writes the high half of each byte first, so 0x3a becomes "3a" and 16 bytes become 32 characters,
// in lower case to match the identity text.
std::string hex(net::Bytes16 const& digest) {
    std::string text;
    char const* digits = "0123456789abcdef";
    for (std::uint8_t const byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

TEST(ModIdentity, FollowsTheFilesThatChangeTheGame) {
    test::TempFolder temp;
    fs::path const lf = copyOf(sampleMod("ordinary"), temp.path() / "lf");
    std::string const identity = identityOf(lf);

    fs::path const crlf = copyOf(sampleMod("ordinary"), temp.path() / "crlf");
    test::writeFile(crlf / "data" / "patch.toml", "[components]\r\n");
    // Expects text whose lines end in a bare \n. With "\r" as the end, "a\nb" becomes "a\rb"; text
    // that already held \r\n would get a doubled \r.
    auto const relined = [](std::string text, std::string const& end) {
        std::string out;
        for (char const c : text) out += c == '\n' ? end : std::string(1, c);
        return out;
    };
    test::writeFile(crlf / "mod.toml", relined(test::readFile(crlf / "mod.toml"), "\r\n"));
    // A lone \r is the third line end tried, after \r\n in the two toml files.
    test::writeFile(crlf / "data" / "Components.txt", relined(test::readFile(crlf / "data" / "Components.txt"), "\r"));
    EXPECT_EQ(identityOf(crlf), identity) << "line ends of text files do not count";

    // These edits stay in the folder, but as they leave the identity alone, the Components.txt
    // edit further down is the sole cause of the change seen there.
    test::writeFile(lf / "assets" / "pictures" / "ship.bmp", "BM other picture");
    test::writeFile(lf / "ui" / "panel.toml", "[panel2]\n");
    test::writeFile(lf / "text" / "de.toml", "hello = \"Hallo\"\n");
    EXPECT_EQ(identityOf(lf), identity) << "pictures, interface and translations do not count";

    test::writeFile(lf / "data" / "Components.txt", "*BEGIN*\nName := Test Parts\n*END*\n");
    EXPECT_NE(identityOf(lf), identity);
    // Starts from a fresh copy because lf has changed data by now; the README is then the one
    // difference from the first identity.
    fs::path const notes = copyOf(sampleMod("ordinary"), temp.path() / "notes");
    test::writeFile(notes / "README.txt", "Read me too.\n");
    EXPECT_NE(identityOf(notes), identity) << "top-level files count";
}

TEST(ModIdentity, HashesPathsSizesAndContentsInByteOrder) {
    test::TempFolder temp;
    fs::path const folder = temp.folder("cases");
    test::writeFile(folder / "data" / "a.txt", "small\r\n");
    // B before a in byte order, after it without regard to case; names that
    // differ in case alone would be one file where names are not case-sensitive.
    test::writeFile(folder / "data" / "B.txt", "CAPITAL");
    // The length is given because the literal holds a zero byte, where a plain C string would end.
    test::writeFile(folder / "data" / "b.bin", std::string("\r\n\0", 3));
    // The list is deliberately out of byte order, and two of its sizes are not the ones hashed:
    // a.txt is listed with 7 bytes but counts 6 once \r\n has become \n, and the missing file is
    // listed with 9 but counts 0.
    std::vector<PackageFile> const files{{"data/a.txt", folder / "data" / "a.txt", 7},
                                         {"data/b.bin", folder / "data" / "b.bin", 3},
                                         {"data/B.txt", folder / "data" / "B.txt", 7},
                                         {"data/missing.txt", folder / "data" / "missing.txt", 9}};
    net::PlainHasher expected;
    expected.update("vastrel mod identity v1");
    expected.update("data/B.txt\n7\nCAPITAL");
    expected.update("data/a.txt\n6\nsmall\n");
    // The .bin file is not text, so its \r\n stays and its size remains 3. The 16 bytes are 13 for
    // the path, size and their line ends, plus 3 of content; without the length the view would
    // stop before the final zero.
    expected.update(std::string_view("data/b.bin\n3\n\r\n\0", 16));
    expected.update("data/missing.txt\n0\n");
    EXPECT_EQ(identityDigest(files, false), hex(expected.finish16()));
}

TEST(ModIdentity, APackageWhereNothingCounts) {
    test::TempFolder temp;
    fs::path const folder = temp.folder("pictures");
    test::writeFile(folder / "Pictures" / "ship.bmp", "BM");
    test::writeFile(folder / "mod.identity", "identity = \"x\"\n");
    net::PlainHasher domain;
    // With no file that counts, the digest covers the domain text alone and is still not empty.
    // The folder has no mod.toml, which selects the classic domain text, and a top-level
    // mod.identity is left out although other top-level files count.
    domain.update("vastrel classic mod identity v1");
    EXPECT_EQ(identityOf(folder), hex(domain.finish16()));
}

TEST(ModIdentity, ModRefsAndWhatTheyHold) {
    EXPECT_EQ(holdsText(0), "nothing");
    // The number is a set of bits: 10 is 2 + 8 and gives two names, while 63 sets six bits and
    // gives all six, in the same fixed order.
    EXPECT_EQ(holdsText(10), "data, rules");
    EXPECT_EQ(holdsText(kHoldsAssets | kHoldsText), "assets, text");
    EXPECT_EQ(holdsText(63), "assets, data, AI, rules, interface, text");

    Package looks;
    looks.manifest.id = "looks";
    looks.manifest.version = *parseVersion("1.0.0");
    looks.identity = std::string(32, 'a');
    looks.holds = kHoldsAssets | kHoldsText | kHoldsInterface;
    EXPECT_EQ(modRefOf(looks), (ModRef{"looks", "1.0.0", std::string(32, 'a'), false}));
    Package rules = looks;
    rules.manifest.id = "rules";
    rules.holds = kHoldsRules;
    std::vector<Package> const both{looks, rules};
    // The looks-only package stays in the list, flagged false; leaving it out is the work of the
    // hash, not of modRefs.
    EXPECT_EQ(modRefs(both), (std::vector<ModRef>{modRefOf(looks), {"rules", "1.0.0", std::string(32, 'a'), true}}));
    EXPECT_EQ(changingPackagesHash(both), changingModsHash(modRefs(both)));
    EXPECT_TRUE(modRefs({}).empty());
    EXPECT_EQ(changingPackagesHash({}), "");

    EXPECT_EQ(identityText(rules),
              "# Written by vastrel-sdk pack: the mod's identity when it was packed.\nid = \"rules\"\n"
              "version = \"1.0.0\"\nidentity = \"" +
                  std::string(32, 'a') + "\"\n");
}

TEST(ModIdentity, PathHelpers) {
    EXPECT_EQ(topFolder("Data/x.txt"), "data");
    EXPECT_EQ(topFolder("mod.toml"), "");
    EXPECT_EQ(topFolder("a/b/c"), "a");
    for (char const* text : {"a.TXT", "b.toml", "c.py", "d.pyi", "e.md", "f.json", "g.csv", "h.ini", "i.cfg", "j.yaml",
                             "k.YML", "data/x.txt"}) {
        EXPECT_TRUE(isTextFile(text)) << text;
    }
    // The last extension alone decides, so b.txt.bak is not text, and a name without a dot has no
    // extension even if it reads "toml".
    for (char const* text : {"a.bmp", "b.txt.bak", "toml", "c.pyc"}) EXPECT_FALSE(isTextFile(text)) << text;

    // The disk path is empty and the size 0, so the answer rests on the relative path and the
    // flag. A top-level components file is mapped into Data, keeping its own spelling, just when
    // the flag is false.
    auto const at = [](char const* relPath, bool hasData) { return classicGamePath({relPath, {}, 0}, hasData); };
    EXPECT_EQ(at("components.TXT", false), "Data/components.TXT");
    EXPECT_EQ(at("Components.txt", true), "");
    EXPECT_EQ(at("readme.txt", false), "");
    EXPECT_EQ(at("Data/Components.txt", true), "Data/Components.txt");
    EXPECT_EQ(at("AI/Foo_AI_1.txt", false), "AI/Foo_AI_1.txt");
    EXPECT_EQ(at("Pictures/Races/Foo/Foo.txt", false), "Pictures/Races/Foo/Foo.txt");
    EXPECT_EQ(at("Pictures/ship.bmp", false), "");
}

}  // namespace
}  // namespace vastrel::mods
