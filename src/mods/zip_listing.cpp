/*
 * Turns an open archive into a list of entries, or into a message about the first thing that rules
 * it out. listZipEntries checks each entry in turn from libzip's metadata, without unpacking any
 * data, and keeps running sums of the stated sizes. The checks that need the whole archive, its
 * packing ratio and names used both as file and folder, follow once every entry has passed. No
 * entry is skipped, so a position in the list is also libzip's index, which the unpacking code
 * relies on.
 */
#include "mods/zip_archive.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "core/utf8.h"

#include <zip.h>

#include <cstdint>
#include <set>
#include <string>

namespace vastrel::mods {

namespace {

using Listing = core::Result<std::vector<ZipEntry>, std::string>;

// The file types of a Unix mode as the zip format carries it in the high
// half of an entry's external attributes.
constexpr std::uint32_t kUnixTypeMask = 0170000;
constexpr std::uint32_t kUnixRegular = 0100000;
constexpr std::uint32_t kUnixDirectory = 0040000;
constexpr std::uint32_t kDosDirectory = 0x10;

struct EntryKind {
    bool directory = false;
    bool linkOrSpecial = false;
};

// Needs the name as stored, because a trailing '/' is one of three signs of a folder; the DOS
// attribute bit and the Unix mode are the others, and any one of them is enough.
EntryKind kindOf(zip_t* reader, zip_uint64_t index, std::string_view storedName) {
    EntryKind kind;
    kind.directory = !storedName.empty() && storedName.back() == '/';
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Without attributes the trailing '/' alone decides, and the entry counts as neither link nor
    // special file.
    if (zip_file_get_external_attributes(reader, index, 0, &system, &attributes) != 0) return kind;
    if ((attributes & kDosDirectory) != 0) kind.directory = true;
    if (system == ZIP_OPSYS_UNIX) {
        std::uint32_t const type = (attributes >> 16) & kUnixTypeMask;
        if (type == kUnixDirectory) kind.directory = true;
        // A type of 0 means that the mode states none, which is accepted. A symbolic link with
        // mode 0120777 gives type 0120000, matches neither accepted type and is flagged.
        kind.linkOrSpecial = type != 0 && type != kUnixRegular && type != kUnixDirectory;
    }
    return kind;
}

std::string shown(std::string_view name) { return core::escapeControlCharacters(name); }

// A name that is a file in one entry and a folder (itself, or above another
// entry) in another cannot be unpacked as both.
std::string const* fileAlsoFolder(std::vector<ZipEntry> const& entries) {
    // The set holds views into the names in `entries`, and the returned pointer leads there too,
    // so the vector must stay unchanged while either is in use.
    std::set<std::string_view> folders;
    for (ZipEntry const& entry : entries) {
        std::string_view const name = entry.name;
        if (entry.isDirectory) folders.insert(name);
        // Adds every folder above the entry: "a/b/c.txt" puts in "a" and "a/b". Because all
        // folders are gathered before any file is looked up, the order of entries does not matter.
        for (std::size_t slash = name.find('/'); slash != std::string_view::npos; slash = name.find('/', slash + 1)) {
            folders.insert(name.substr(0, slash));
        }
    }
    for (ZipEntry const& entry : entries) {
        if (!entry.isDirectory && folders.contains(entry.name)) return &entry.name;
    }
    return nullptr;
}

}  // namespace

Listing listZipEntries(std::string_view label, ZipArchive const& archive) {
    zip_t* const reader = archive.reader();
    zip_int64_t const count = zip_get_num_entries(reader, 0);
    // libzip answers -1 when it has no archive, as after a move. Catching that here keeps the
    // casts below from turning it into a huge count.
    if (count < 0 || static_cast<std::uint64_t>(count) > kMaxZipEntries) {
        return Listing::failure(core::format("{}: too many files in the archive ({})", label, count));
    }

    std::vector<ZipEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    std::uint64_t total = 0;
    std::uint64_t deflated = 0;  // what the deflated entries state
    std::uint64_t packed = 0;    // what they take in the archive
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        constexpr zip_uint64_t kNeeded = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD |
                                         ZIP_STAT_ENCRYPTION_METHOD;
        // ZIP_FL_ENC_RAW gives the name's bytes unconverted, so the UTF-8 check below judges what
        // the archive really holds. The fields may be read only if their bits are set in `valid`,
        // hence the demand for all five.
        if (zip_stat_index(reader, index, ZIP_FL_ENC_RAW, &stat) != 0 || (stat.valid & kNeeded) != kNeeded ||
            stat.name == nullptr) {
            return Listing::failure(core::format("{}: entry {} is damaged", label, index + 1));
        }
        std::string_view const stored = stat.name;
        if (stat.encryption_method != ZIP_EM_NONE ||
            (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)) {
            return Listing::failure(
                core::format("{}: '{}' is encrypted or packed in a way that cannot be read", label, shown(stored)));
        }
        // Folders are listed without their trailing '/', so that fileAlsoFolder can compare them
        // with file names. A name of nothing but slashes becomes empty and is refused as unsafe.
        std::string_view name = stored;
        while (!name.empty() && name.back() == '/') name.remove_suffix(1);
        if (!isSafeZipName(name)) {
            return Listing::failure(
                core::format("{}: the archive holds an unsafe file name '{}'", label, shown(stored)));
        }
        // The name becomes a path, and paths are UTF-8 throughout the engine.
        if (!core::isValidUtf8(name)) {
            return Listing::failure(core::format("{}: the file name '{}' is not UTF-8", label, shown(stored)));
        }
        // Takes `stored` and not `name`, which has already lost the '/' that marks a folder.
        EntryKind const kind = kindOf(reader, index, stored);
        if (kind.linkOrSpecial)
            return Listing::failure(core::format("{}: '{}' is a link or special file", label, shown(stored)));
        // Compared with what is left, so that no stated size can wrap the
        // total.
        if (stat.size > kMaxZipUnpackedBytes - total) {
            return Listing::failure(
                core::format("{}: the archive unpacks to more than {} MiB", label, kMaxZipUnpackedBytes >> 20));
        }
        total += stat.size;
        if (stat.comp_method == ZIP_CM_DEFLATE) {
            // The stated sizes are bounded above; a packed size is what the
            // archive claims, so its sum saturates rather than wraps.
            deflated += stat.size;
            // Saturating errs toward a large packed size, which can only loosen the ratio check,
            // while a wrapped sum could refuse an archive for a ratio it does not have.
            packed = stat.comp_size > UINT64_MAX - packed ? UINT64_MAX : packed + stat.comp_size;
        }
        entries.push_back(ZipEntry{std::string(name), stat.size, kind.directory});
    }
    // The first comparison keeps the unsigned subtraction from wrapping. Dividing, where
    // multiplying `packed` by 200 could overflow, keeps the second exact enough: 100 MiB stated
    // leaves 68 MiB after the allowance, and 71303168 / 200 is 356515, so fewer packed bytes than
    // that are refused. Stored entries stay out of both sums.
    if (deflated > kZipRatioAllowance && (deflated - kZipRatioAllowance) / kMaxZipRatio > packed) {
        return Listing::failure(core::format(
            "{}: the archive would unpack to {} MiB from {} KiB packed, more than {} times its packed size: no mod "
            "packs so tightly, so it is not unpacked",
            label, deflated >> 20, packed >> 10, kMaxZipRatio));
    }
    if (std::string const* name = fileAlsoFolder(entries)) {
        return Listing::failure(
            core::format("{}: '{}' is both a file and a folder in the archive", label, shown(*name)));
    }
    return Listing::success(std::move(entries));
}

// The listing owns copies of the names, so it remains valid after the archive is closed on return.
Listing readZipListing(std::filesystem::path const& path) {
    auto archive = openZipArchive(path);
    if (!archive) return Listing::failure(archive.error());
    return listZipEntries(core::pathToUtf8(path), archive.value());
}

}  // namespace vastrel::mods
