/*
 * Computes the digest that stands for the part of a mod that changes the game, and puts a stored
 * digest into refs and identity texts. identityDigest filters the files through counts, sorts them
 * by path, then feeds a hasher one domain text and, for each file, its path, size and content.
 * readContent supplies that content from the disk or from the reader passed in. The filter, the
 * order, the line-end folding and the path and size line all shape the result, so changing one of
 * them can give an unchanged mod another identity. modRefOf and identityText take the digest
 * already held by the Package and compute none.
 */
#include "mods/mod_identity.h"

#include "core/format.h"
#include "mods/mod_comparison.h"
#include "mods/names.h"
#include "net/plain_hasher.h"
#include "ruleset/data_set_files.h"
#include "ruleset/game_paths.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>

namespace vastrel::mods {

namespace {

// Fixed texts that set the two kinds of identity apart; every program uses
// the same.
constexpr std::string_view kModDomain = "vastrel mod identity v1";
constexpr std::string_view kClassicDomain = "vastrel classic mod identity v1";
// The hashed bytes begin with one of these texts, so editing either changes the digests of its
// kind. The assert notices only an edit that changes a length.
static_assert(kModDomain.size() == 23 && kClassicDomain.size() == 31);

// 65536 bytes; readFromDisk keeps a buffer of this size on the stack.
constexpr std::size_t kPieceBytes = std::size_t{64} << 10;

char lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The sizes are compared first because this form of std::equal takes no end for b and would read
// past a shorter one.
bool sameNoCase(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// The file's bytes from the disk, in pieces.
void readFromDisk(PackageFile const& file, std::function<void(std::string_view)> const& piece) {
    std::ifstream in(file.path, std::ios::binary);
    if (!in) return;
    std::array<char, kPieceBytes> buffer{};
    // The last read usually comes up short and sets the stream's fail state, yet gcount still
    // tells how many bytes arrived. They are handed on before the loop tests the stream again.
    while (in) {
        in.read(buffer.data(), buffer.size());
        std::size_t const got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        piece(std::string_view(buffer.data(), got));
    }
}

// Streams a file's content to `sink` in pieces, text files with their line
// ends made LF. A file that cannot be read gives nothing.
void readContent(PackageFile const& file, bool text, FileReader const& read,
                 std::function<void(std::string_view)> const& sink) {
    if (!text) {
        read(file, sink);
        return;
    }
    std::string normalized;
    // Lives outside the callback so that a CR LF split between two pieces still becomes one LF:
    // "a\r" then "\nb" gives "a" then "\nb".
    bool pendingReturn = false;
    read(file, [&](std::string_view piece) {
        normalized.clear();
        for (char const c : piece) {
            // The LF owed for an earlier CR is written now. If c is the LF of that pair it is
            // dropped, otherwise c is handled as usual, so "\r\r\n" becomes two LFs.
            if (pendingReturn) {
                pendingReturn = false;
                normalized += '\n';
                if (c == '\n') continue;
            }
            if (c == '\r') {
                pendingReturn = true;
            } else {
                normalized += c;
            }
        }
        // The view may be empty, as for a piece holding just a CR, and lasts only until the next
        // piece clears the string.
        sink(std::string_view(normalized));
    });
    // A CR that ends the file has no following byte to trigger its LF, so it is written here.
    if (pendingReturn) sink(std::string_view("\n"));
}

// mod.identity carries the digest itself, so counting it would make the digest depend on its own
// value. The whole path is compared, so a file of that name in a subfolder is not excluded by this
// test. In a mod that is not classic, files at the top level have an empty top folder and count.
bool counts(PackageFile const& file, bool classic, bool hasData) {
    if (asciiLowered(file.relPath) == "mod.identity") return false;
    if (classic) return !classicGamePath(file, hasData).empty();
    std::string const top = topFolder(file.relPath);
    return top != "ui" && top != "text" && top != "assets";
}

}  // namespace

std::string topFolder(std::string_view relPath) {
    std::size_t const slash = relPath.find('/');
    return slash == std::string_view::npos ? std::string() : asciiLowered(relPath.substr(0, slash));
}

bool isTextFile(std::string_view relPath) noexcept {
    static constexpr std::array<std::string_view, 11> kEndings{".txt", ".toml", ".py",  ".pyi",  ".md", ".json",
                                                               ".csv", ".ini",  ".cfg", ".yaml", ".yml"};
    return std::any_of(kEndings.begin(), kEndings.end(), [&](std::string_view ending) {
        // The length test must come first, since the subtraction would wrap around for a path
        // shorter than the ending.
        return relPath.size() >= ending.size() && sameNoCase(relPath.substr(relPath.size() - ending.size()), ending);
    });
}

std::string classicGamePath(PackageFile const& file, bool hasDataFolder) {
    // Without a data folder, a top-level file may be a data set file lying loose: "components.txt"
    // maps to "Data/components.txt" if the data set lists that name in any case. The result keeps
    // the file's own spelling.
    if (!hasDataFolder && file.relPath.find('/') == std::string::npos) {
        for (ruleset::DataSetFile const& dataFile : ruleset::dataSetFiles()) {
            if (sameNoCase(dataFile.name, file.relPath)) return "Data/" + file.relPath;
        }
    }
    return ruleset::isGameFilePath(file.relPath) ? file.relPath : std::string();
}

std::string identityDigest(std::span<PackageFile const> files, bool classic) {
    return identityDigest(files, classic, readFromDisk);
}

std::string identityDigest(std::span<PackageFile const> files, bool classic, FileReader const& read) {
    bool const hasData = hasDataFolder(files);
    std::vector<PackageFile const*> counted;
    for (PackageFile const& file : files) {
        if (counts(file, classic, hasData)) counted.push_back(&file);
    }
    // The paths are compared with case and as unsigned bytes, so the digest does not depend on the
    // order in which differently named files were listed.
    std::stable_sort(counted.begin(), counted.end(),
                     [](PackageFile const* a, PackageFile const* b) { return a->relPath < b->relPath; });

    net::PlainHasher hasher;
    hasher.update(classic ? kClassicDomain : kModDomain);
    for (PackageFile const* file : counted) {
        bool const text = isTextFile(file->relPath);
        // The size goes first, so the content is read twice: once to count
        // it (after line-end folding), once to hash it.
        std::uint64_t size = 0;
        // An unreadable file gives size 0 and no content, but its path still enters the digest.
        readContent(*file, text, read, [&](std::string_view piece) { size += piece.size(); });
        hasher.update(core::format("{}\n{}\n", file->relPath, size));
        std::uint64_t fed = 0;
        // fed never exceeds size, so size - fed cannot wrap. With 10 bytes counted and pieces of 7
        // and 6 now, 7 and then 3 are hashed.
        readContent(*file, text, read, [&](std::string_view piece) {
            // A file that grew meanwhile is cut at the size counted.
            std::size_t const take = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), size - fed));
            hasher.update(piece.substr(0, take));
            fed += take;
        });
        // One that shrank is made up with zero bytes, so the size stays true.
        for (; fed < size; ++fed) hasher.update(std::string_view("\0", 1));
    }
    net::Bytes16 const digest = hasher.finish16();
    std::string hex;
    // The width of two keeps leading zeros: byte 10 gives "0a", so 16 bytes make 32 digits.
    for (std::uint8_t const byte : digest) core::formatTo(hex, "{:02x}", byte);
    return hex;
}

std::string identityText(Package const& package) {
    return core::format(
        "# Written by vastrel-sdk pack: the mod's identity when it was packed.\nid = \"{}\"\nversion = \"{}\"\n"
        "identity = \"{}\"\n",
        package.manifest.id, package.manifest.version.text, package.identity);
}

// The last field tells whether a game-changing bit is set: holds 6 (data and AI) gives true, holds
// 33 (assets and text) gives false.
ModRef modRefOf(Package const& package) {
    return ModRef{package.manifest.id, package.manifest.version.text, package.identity,
                  (package.holds & kHoldsGameChanges) != 0};
}

std::vector<ModRef> modRefs(std::span<Package const> packages) {
    std::vector<ModRef> refs;
    refs.reserve(packages.size());
    for (Package const& package : packages) refs.push_back(modRefOf(package));
    return refs;
}

std::string changingPackagesHash(std::span<Package const> packages) { return changingModsHash(modRefs(packages)); }

std::string holdsText(std::uint32_t holds) {
    // The position of a name is its bit number in Holds, so both must keep one order. A mask of 9
    // gives "assets, rules"; bits beyond the sixth are ignored.
    static constexpr std::array<std::string_view, 6> kNames{"assets", "data", "AI", "rules", "interface", "text"};
    std::string text;
    for (std::size_t bit = 0; bit < kNames.size(); ++bit) {
        if ((holds & (1U << bit)) == 0) continue;
        if (!text.empty()) text += ", ";
        text += kNames[bit];
    }
    return text.empty() ? "nothing" : text;
}

}  // namespace vastrel::mods
