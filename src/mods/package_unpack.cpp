/*
 * Unpacks a mod archive into a cache folder named after the archive and a digest of its bytes, and
 * uses that folder again when the same bytes come back. The unpacking goes into a fresh folder
 * beside the target, which gets a marker file and is then renamed into place under a lock, so
 * readers running side by side do not meet a half-filled target. Where the cache is not private,
 * or the lock or the rename fails, the caller gets the fresh folder instead. Before that, the
 * listing is measured against limits for one mod, the cache and the free disk space.
 */
#include "mods/package_unpack.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/new_file.h"
#include "core/private_folder.h"
#include "core/text_encoding.h"
#include "mods/zip_archive.h"
#include "mods/zip_unpack.h"
#include "net/plain_hasher.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>

namespace vastrel::mods::detail {

namespace fs = std::filesystem;

namespace {

using UnpackResult = core::Result<Unpacked, std::string>;

// package_reader.cpp spells this name out where it skips the marker; change it there too.
constexpr std::string_view kMarker = ".unpacked";
constexpr std::string_view kLockName = ".lock";
// With the dash and 16 digits a folder name has at most 57 bytes.
constexpr std::size_t kMaxStemBytes = 40;

// Failures are passed over: a folder left behind takes room but does not stop the reading.
void removeQuietly(fs::path const& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// A finished unpack folder that may be used as it stands.
bool isTrustedUnpack(fs::path const& folder) {
    std::error_code error;
    // The marker is written only after a whole unpack, so a folder without one may be incomplete.
    return core::isPrivateFolder(folder) && fs::exists(fs::symlink_status(folder / kMarker, error));
}

// The stem part of an unpack folder's name: all before "-" and 16 digits.
std::string_view stemOf(std::string_view folderName) {
    constexpr std::size_t kDigits = 16;
    if (folderName.size() < kDigits + 1 || folderName[folderName.size() - kDigits - 1] != '-') return {};
    // "mymod-0123456789abcdef" gives "mymod". Just the length and the place of the dash are
    // tested, not the digits; a name that does not fit gives an empty stem.
    return folderName.substr(0, folderName.size() - kDigits - 1);
}

// Other versions of the archive are what a cache gathers as a mod is
// updated; they are the first to go when room is wanted.
void removeOtherVersions(fs::path const& cache, std::string_view targetName) {
    std::string_view const stem = stemOf(targetName);
    // Names of another form have an empty stem too, and without this return they would all match
    // and be removed.
    if (stem.empty()) return;
    std::vector<fs::path> stale;
    std::error_code error;
    for (fs::directory_iterator it(cache, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string const name = core::pathToUtf8(it->path().filename());
        // Names with a leading dot stay, among them the lock and folders other readers may be
        // unpacking into. The paths are gathered first, so that nothing is removed while the
        // directory is being walked.
        if (name != targetName && stemOf(name) == stem && !name.starts_with('.')) stale.push_back(it->path());
    }
    for (fs::path const& folder : stale) removeQuietly(folder);
}

// Rounds up: 1048576 bytes give 1, 1048577 give 2. The shift comes before the addition, so large
// values cannot overflow.
std::uint64_t mebibytesUp(std::uint64_t bytes) { return (bytes >> 20) + ((bytes & ((1U << 20) - 1)) != 0 ? 1 : 0); }

// Whether the listed archive fits what one mod, the cache and the disk allow.
std::optional<std::string> roomFor(std::vector<ZipEntry> const& entries, std::string const& name, fs::path const& cache,
                                   fs::path const& target, CacheLimits const& limits) {
    std::uint64_t total = 0;
    for (ZipEntry const& entry : entries) total += entry.size;  // bounded by the listing
    if (total > limits.modBytes) {
        return core::format("{}: the mod would unpack to {}, more than the {} one mod may take in the mod cache", name,
                            sizeText(total), sizeText(limits.modBytes));
    }
    std::string const cacheName = core::escapeControlCharacters(core::pathToUtf8(cache));
    // The target's own folder, when there is an old one, is replaced.
    auto const held = [&] {
        std::uint64_t const all = bytesBelow(cache);
        // The two sums come from separate walks and the folders may change in between; the min
        // keeps the difference from wrapping below zero.
        return all - std::min(bytesBelow(target), all);
    };
    std::uint64_t used = held();
    // total is tested alone first so that the subtraction cannot wrap. With a limit of 100, a
    // total of 60 and 50 in use, 50 > 40 means no room.
    if (total > limits.cacheBytes || used > limits.cacheBytes - total) {
        removeOtherVersions(cache, core::pathToUtf8(target.filename()));
        // Measured again, because a removal may have failed or found nothing to remove.
        used = held();
    }
    if (total > limits.cacheBytes || used > limits.cacheBytes - total) {
        return core::format(
            "{}: the mod would unpack to {}, but the mod cache {} already holds {} of the {} it may: delete the "
            "folders in it of mods no longer used",
            name, sizeText(total), cacheName, sizeText(used), sizeText(limits.cacheBytes));
    }
    std::error_code error;
    fs::space_info const space = fs::space(cache, error);
    // If the disk cannot be asked, the unpacking is not refused for that. The first test keeps the
    // subtraction after it from wrapping.
    if (!error && (space.available < limits.spareDiskBytes || space.available - limits.spareDiskBytes < total)) {
        return core::format("{}: the mod would unpack to {}, but the disk of the mod cache {} has {} free and {} of "
                            "it is kept spare",
                            name, sizeText(total), cacheName, sizeText(space.available),
                            sizeText(limits.spareDiskBytes));
    }
    return std::nullopt;
}

// Call only when the folder is completely unpacked. A marker that cannot be written is no error
// here; the folder is then not taken for a finished one later.
void writeMarker(fs::path const& folder, fs::path const& source) {
    // Only the marker's presence is ever tested.
    if (std::optional<core::NewFile> marker = core::NewFile::create(folder / kMarker)) {
        std::string const name = core::pathToUtf8(source.filename()) + "\n";
        (void)marker->write({reinterpret_cast<std::uint8_t const*>(name.data()), name.size()});
        (void)marker->close();
    }
}

}  // namespace

// Asks for the same conditions under which unpackPackage uses a folder again; the two must stay
// alike.
bool isFinishedUnpack(fs::path const& cache, fs::path const& target) {
    return core::isPrivateFolder(cache) && isTrustedUnpack(target);
}

// Rounds up in both units, so a size is never shown smaller than it is: 1536 bytes give "2 KiB".
std::string sizeText(std::uint64_t bytes) {
    if (bytes >= (std::uint64_t{1} << 20)) return core::format("{} MiB", mebibytesUp(bytes));
    return core::format("{} KiB", (bytes >> 10) + ((bytes & 1023U) != 0 ? 1 : 0));
}

// Links are neither followed nor counted. A folder that does not exist gives 0, which roomFor
// relies on for a target not yet made.
std::uint64_t bytesBelow(fs::path const& folder) {
    std::uint64_t total = 0;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        std::error_code statusError;
        if (walk->symlink_status(statusError).type() != fs::file_type::regular) continue;
        std::uintmax_t const size = walk->file_size(statusError);
        if (!statusError) total += static_cast<std::uint64_t>(size);
    }
    return total;
}

std::string unpackFolderName(fs::path const& source, std::vector<std::uint8_t> const& bytes) {
    net::PlainHasher hasher;
    hasher.update(bytes);
    net::Bytes16 const digest = hasher.finish16();
    std::string hex;
    // Eight bytes of two digits each make the 16 digits stemOf counts on.
    for (std::size_t i = 0; i < 8; ++i) core::formatTo(hex, "{:02x}", digest[i]);

    std::string stem = core::pathToUtf8(source.stem());
    for (char& c : stem) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (stem.size() > kMaxStemBytes) {
        // stem[cut] is the first byte to go. If it continues a UTF-8 character, the cut moves back
        // to that character's first byte: one lying on bytes 39 and 40 leaves 39 bytes.
        std::size_t cut = kMaxStemBytes;
        // A character the cut would split goes whole.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return stem + "-" + hex;
}

// Returns a folder with the archive's content, either the shared target or one made for this call,
// so callers must use the folder returned and not work out its name themselves.
UnpackResult unpackPackage(fs::path const& source, fs::path const& cache, CacheLimits const& limits) {
    std::string const name = core::pathToUtf8(source);
    std::error_code error;
    std::uintmax_t const size = fs::file_size(source, error);
    if (!error && size > kMaxZipFileBytes)
        return UnpackResult::failure(core::format("{}: the archive is too large", name));
    auto read = core::readFileBytes(source, core::kLargeFileLimit);
    if (!read) return UnpackResult::failure(read.error());
    // The name and the content come from this one read, so a file changed on the disk meanwhile
    // cannot end up under the wrong digest.
    std::vector<std::uint8_t> bytes = std::move(read).value();

    Unpacked unpacked;
    fs::path const target = cache / unpackFolderName(source, bytes);
    if (!core::makePrivateFolder(cache)) {
        return UnpackResult::failure(core::format("{}: cannot make the mod cache folder", core::pathToUtf8(cache)));
    }
    bool const privateCache = core::isPrivateFolder(cache);
    if (privateCache && isTrustedUnpack(target)) {
        unpacked.folder = target;
        return UnpackResult::success(std::move(unpacked));
    }

    // Made inside the cache, beside the target, so that the later step is a rename within one
    // folder and not a copy.
    std::optional<fs::path> const fresh = core::makeFreshFolder(cache, ".unpacking-");
    if (!fresh) {
        return UnpackResult::failure(core::format("{}: cannot make a folder to unpack into", core::pathToUtf8(cache)));
    }
    ZipListingCheck const check = [&](std::vector<ZipEntry> const& entries) {
        return roomFor(entries, name, cache, target, limits);
    };
    if (auto const done = unpackZipBytes(std::move(bytes), name, *fresh, check); !done) {
        removeQuietly(*fresh);
        return UnpackResult::failure(done.error());
    }
    // Written before the rename, so the target already has its marker when it appears.
    writeMarker(*fresh, source);

    if (!privateCache) {
        // Others could change a shared folder there, so this reading keeps a
        // folder of its own.
        unpacked.notes.push_back(
            core::format("{}: the mod cache {} is not this user's own (or is a link): the archive was unpacked afresh",
                         name, core::escapeControlCharacters(core::pathToUtf8(cache))));
        unpacked.folder = *fresh;
        return UnpackResult::success(std::move(unpacked));
    }
    // Without the lock a reader that found no trusted folder could remove the
    // one another reader has just put in place and is reading.
    std::optional<core::FolderLock> const lock = core::FolderLock::acquire(cache, kLockName);
    // Without the lock the target must not be touched; the folder just unpacked serves this
    // reading.
    if (!lock) {
        unpacked.folder = *fresh;
        return UnpackResult::success(std::move(unpacked));
    }
    // Looked at again under the lock, as the first look was before the unpacking.
    if (isTrustedUnpack(target)) {
        // Another reader finished the same archive first.
        removeQuietly(*fresh);
        unpacked.folder = target;
        return UnpackResult::success(std::move(unpacked));
    }
    // An old or planted folder without a trusted marker goes first.
    removeQuietly(target);
    fs::rename(*fresh, target, error);
    // When the rename fails, the fresh folder is still complete and is used where it lies.
    unpacked.folder = error ? *fresh : target;
    return UnpackResult::success(std::move(unpacked));
}

}  // namespace vastrel::mods::detail
