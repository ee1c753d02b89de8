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
#include <system_error>

namespace vastrel::mods::detail {

namespace fs = std::filesystem;

namespace {

using UnpackResult = core::Result<Unpacked, std::string>;

constexpr std::string_view kMarker = ".unpacked";
constexpr std::string_view kLockName = ".lock";
constexpr std::size_t kMaxStemBytes = 40;

void removeQuietly(fs::path const& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// A finished unpack folder that may be used as it stands.
bool isTrustedUnpack(fs::path const& folder) {
    std::error_code error;
    return core::isPrivateFolder(folder) && fs::exists(fs::symlink_status(folder / kMarker, error));
}

void writeMarker(fs::path const& folder, fs::path const& source) {
    // Only the marker's presence is ever tested.
    if (std::optional<core::NewFile> marker = core::NewFile::create(folder / kMarker)) {
        std::string const name = core::pathToUtf8(source.filename()) + "\n";
        (void)marker->write({reinterpret_cast<std::uint8_t const*>(name.data()), name.size()});
        (void)marker->close();
    }
}

}  // namespace

std::string unpackFolderName(fs::path const& source, std::vector<std::uint8_t> const& bytes) {
    net::PlainHasher hasher;
    hasher.update(bytes);
    net::Bytes16 const digest = hasher.finish16();
    std::string hex;
    for (std::size_t i = 0; i < 8; ++i) core::formatTo(hex, "{:02x}", digest[i]);

    std::string stem = core::pathToUtf8(source.stem());
    for (char& c : stem) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (stem.size() > kMaxStemBytes) {
        std::size_t cut = kMaxStemBytes;
        // A character the cut would split goes whole.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return stem + "-" + hex;
}

UnpackResult unpackPackage(fs::path const& source, fs::path const& cache) {
    std::string const name = core::pathToUtf8(source);
    std::error_code error;
    std::uintmax_t const size = fs::file_size(source, error);
    if (!error && size > kMaxZipFileBytes)
        return UnpackResult::failure(core::format("{}: the archive is too large", name));
    auto read = core::readFileBytes(source, core::kLargeFileLimit);
    if (!read) return UnpackResult::failure(read.error());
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

    std::optional<fs::path> const fresh = core::makeFreshFolder(cache, ".unpacking-");
    if (!fresh) {
        return UnpackResult::failure(core::format("{}: cannot make a folder to unpack into", core::pathToUtf8(cache)));
    }
    if (auto const done = unpackZipBytes(std::move(bytes), name, *fresh); !done) {
        removeQuietly(*fresh);
        return UnpackResult::failure(done.error());
    }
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
    if (!lock) {
        unpacked.folder = *fresh;
        return UnpackResult::success(std::move(unpacked));
    }
    if (isTrustedUnpack(target)) {
        // Another reader finished the same archive first.
        removeQuietly(*fresh);
        unpacked.folder = target;
        return UnpackResult::success(std::move(unpacked));
    }
    // An old or planted folder without a trusted marker goes first.
    removeQuietly(target);
    fs::rename(*fresh, target, error);
    unpacked.folder = error ? *fresh : target;
    return UnpackResult::success(std::move(unpacked));
}

}  // namespace vastrel::mods::detail
