#include "mods/zip_unpack.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "core/last_error.h"
#include "core/new_file.h"
#include "core/text_encoding.h"
#include "mods/zip_archive.h"

#include <zip.h>

#include <array>
#include <memory>
#include <system_error>

namespace vastrel::mods {

namespace fs = std::filesystem;

namespace {

// Entries are copied in pieces of this size, so memory does not grow with
// the largest entry.
constexpr std::size_t kPieceBytes = std::size_t{64} << 10;


// Makes each folder of `relative` below `root` that is missing. Every one
// already there must be a real folder: a link in the way could lead the
// files below it out of the root.
bool makeFoldersBelow(fs::path const& root, fs::path const& relative) {
    fs::path at = root;
    for (fs::path const& part : relative) {
        at /= part;
        std::error_code error;
        fs::file_status const status = fs::symlink_status(at, error);
        if (status.type() == fs::file_type::not_found) {
            if (!fs::create_directory(at, error) && error) return false;
            // Something may have appeared meanwhile; it must be a folder too.
            if (!fs::is_directory(fs::symlink_status(at, error))) return false;
        } else if (status.type() != fs::file_type::directory) {
            return false;
        }
    }
    return true;
}

struct FileCloser {
    void operator()(zip_file_t* file) const noexcept { zip_fclose(file); }
};

std::string shownName(std::string_view name) { return core::escapeControlCharacters(name); }

ZipOutcome unpackFailure(std::string_view label, ZipEntry const& entry, std::string_view reason) {
    return ZipOutcome::failure(core::format("{}: cannot unpack '{}' ({})", label, shownName(entry.name), reason));
}

ZipOutcome streamEntry(zip_t* reader, std::string_view label, zip_uint64_t index, ZipEntry const& entry,
                       std::vector<std::uint8_t>& piece,
                       std::function<bool(std::span<std::uint8_t const>)> const& sink) {
    if (entry.size == 0) return ZipOutcome::success({});  // nothing to read
    std::unique_ptr<zip_file_t, FileCloser> const source(zip_fopen_index(reader, index, 0));
    if (!source) return unpackFailure(label, entry, zip_strerror(reader));
    std::uint64_t left = entry.size;
    while (left > 0) {
        zip_uint64_t const want = left < piece.size() ? left : piece.size();
        zip_int64_t const got = zip_fread(source.get(), piece.data(), want);
        if (got < 0) return unpackFailure(label, entry, zip_file_strerror(source.get()));
        if (got == 0)
            return unpackFailure(label, entry, core::format("its data ends before its stated {} bytes", entry.size));
        if (!sink({piece.data(), static_cast<std::size_t>(got)})) return ZipOutcome::success({});
        left -= static_cast<std::uint64_t>(got);
    }
    // The stated size is all that is handed on; data beyond it means the
    // entry lies about its size. Reading to the end also checks the CRC.
    std::array<std::uint8_t, 1> more{};
    zip_int64_t const extra = zip_fread(source.get(), more.data(), more.size());
    if (extra < 0) return unpackFailure(label, entry, zip_file_strerror(source.get()));
    if (extra > 0) return unpackFailure(label, entry, core::format("its data runs past its stated {} bytes", entry.size));
    return ZipOutcome::success({});
}

class EntryCopy {
public:
    EntryCopy(zip_t* reader, std::string_view label, std::vector<std::uint8_t>& piece)
        : reader_(reader), label_(label), piece_(piece) {}

    // Writes the entry to `target` with exactly its stated size.
    ZipOutcome run(zip_uint64_t index, ZipEntry const& entry, fs::path const& target) {
        std::string const targetName = core::pathToUtf8(target);
        // A file or link left at the place by an earlier unpacking is
        // replaced; the link itself goes, never what it points to.
        std::error_code error;
        fs::file_status const status = fs::symlink_status(target, error);
        if (status.type() == fs::file_type::regular || status.type() == fs::file_type::symlink)
            fs::remove(target, error);

        std::optional<core::NewFile> file = core::NewFile::create(target);
        if (!file) return ZipOutcome::failure(core::format("{}: cannot write the file", targetName));
        bool written = true;
        ZipOutcome const outcome =
            streamEntry(reader_, label_, index, entry, piece_, [&](std::span<std::uint8_t const> bytes) {
                written = file->write(bytes);
                return written;
            });
        bool const closed = file->close();
        if (!written || (outcome && !closed))
            return removed(target, core::format("{}: cannot write the file", targetName));
        if (!outcome) return removed(target, outcome.error());
        return outcome;
    }

private:
    static ZipOutcome removed(fs::path const& target, std::string message) {
        // A cut file is never left looking complete.
        std::error_code ignored;
        fs::remove(target, ignored);
        return ZipOutcome::failure(std::move(message));
    }

    zip_t* reader_;
    std::string_view label_;
    std::vector<std::uint8_t>& piece_;
};

ZipOutcome unpackOpened(ZipArchive const& archive, std::string_view label, fs::path const& folder,
                        ZipListingCheck const& check) {
    auto listing = listZipEntries(label, archive);
    if (!listing) return ZipOutcome::failure(listing.error());
    if (check) {
        if (std::optional<std::string> refusal = check(listing.value())) return ZipOutcome::failure(std::move(*refusal));
    }

    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return ZipOutcome::failure(
            core::format("{}: {}", core::pathToUtf8(folder), core::sentenceFragment(error.message(), error.value())));
    }

    std::vector<std::uint8_t> piece(kPieceBytes);
    EntryCopy copier(archive.reader(), label, piece);
    std::vector<ZipEntry> const& entries = listing.value();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        ZipEntry const& entry = entries[index];
        fs::path const relative = core::pathFromUtf8(entry.name);
        if (entry.isDirectory) {
            (void)makeFoldersBelow(folder, relative);  // a failure shows in the files below it
            continue;
        }
        fs::path const target = folder / relative;
        if (!makeFoldersBelow(folder, relative.parent_path())) {
            return ZipOutcome::failure(core::format("{}: cannot write the file", core::pathToUtf8(target)));
        }
        if (ZipOutcome outcome = copier.run(index, entry, target); !outcome) return outcome;
    }
    return ZipOutcome::success({});
}

}  // namespace

ZipOutcome streamZipEntry(ZipArchive const& archive, std::string_view label, std::size_t index, ZipEntry const& entry,
                          std::function<bool(std::span<std::uint8_t const>)> const& sink) {
    std::vector<std::uint8_t> piece(kPieceBytes);
    return streamEntry(archive.reader(), label, index, entry, piece, sink);
}

ZipOutcome unpackZip(fs::path const& archivePath, fs::path const& folder) {
    auto archive = openZipArchive(archivePath);
    if (!archive) return ZipOutcome::failure(archive.error());
    return unpackOpened(archive.value(), core::pathToUtf8(archivePath), folder, {});
}

ZipOutcome unpackZipBytes(std::vector<std::uint8_t> bytes, std::string_view label, fs::path const& folder,
                          ZipListingCheck const& check) {
    auto archive = openZipBytes(std::move(bytes), label);
    if (!archive) return ZipOutcome::failure(archive.error());
    return unpackOpened(archive.value(), label, folder, check);
}

}  // namespace vastrel::mods
