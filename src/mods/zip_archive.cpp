/*
 * Opens a zip archive held wholly in memory and hands it back as one object that owns both the
 * bytes and libzip's reader over them. openZipArchive measures and reads a file, then passes its
 * bytes to openZipBytes, which checks the claimed entry count before libzip parses anything. The
 * buffer must outlive the reader, so destruction and assignment discard the reader before they let
 * go of the bytes. Failures come back as message text that begins with the path or label.
 */
#include "mods/zip_archive.h"

#include "core/files.h"
#include "core/format.h"
#include "core/last_error.h"
#include "core/text_encoding.h"
#include "mods/zip_end_records.h"

#include <zip.h>

#include <system_error>
#include <utility>

namespace vastrel::mods {

namespace {

using OpenResult = core::Result<ZipArchive, std::string>;

std::string libzipText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

ZipArchive::ZipArchive(std::vector<std::uint8_t> bytes) noexcept : bytes_(std::move(bytes)) {}

// Taking the pointer out of `other` leaves it null there, so the moved-from object's destructor
// does not discard a reader that now belongs here.
ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : bytes_(std::move(other.bytes_)), reader_(std::exchange(other.reader_, nullptr)) {}

ZipArchive& ZipArchive::operator=(ZipArchive&& other) noexcept {
    // Without this test, assigning an archive to itself would discard the very reader it is meant
    // to keep.
    if (this != &other) {
        if (reader_ != nullptr) zip_discard(reader_);
        // The reader points into the moved buffer, whose storage moves along.
        bytes_ = std::move(other.bytes_);
        reader_ = std::exchange(other.reader_, nullptr);
    }
    return *this;
}

ZipArchive::~ZipArchive() {
    // The reader goes first: it reads from bytes_.
    if (reader_ != nullptr) zip_discard(reader_);
}

OpenResult openZipBytes(std::vector<std::uint8_t> bytes, std::string_view label) {
    // libzip takes an empty buffer for an empty archive; nothing made it.
    if (bytes.empty())
        return OpenResult::failure(core::format("{}: not a zip archive ({})", label, libzipText(ZIP_ER_NOZIP)));
    // This has to come before zip_open_from_source, which builds its entry table while opening.
    // Exactly 100000 claimed entries still pass. A claim of 0 passes too and leaves the verdict to
    // libzip.
    if (std::uint64_t const claimed = detail::claimedEntryCount(bytes); claimed > kMaxZipEntries) {
        return OpenResult::failure(core::format("{}: too many files in the archive ({})", label, claimed));
    }

    ZipArchive archive(std::move(bytes));
    zip_error_t error;
    zip_error_init(&error);
    // The source is made over archive.bytes_, after the vector has reached its owner, and the 0
    // tells libzip not to free the buffer.
    zip_source_t* const source = zip_source_buffer_create(archive.bytes_.data(), archive.bytes_.size(), 0, &error);
    if (source != nullptr) {
        archive.reader_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        // A successful open takes over the source; a failed one leaves it with the caller, so it
        // is freed only here.
        if (archive.reader_ == nullptr) zip_source_free(source);
    }
    if (archive.reader_ == nullptr) {
        int const code = zip_error_code_zip(&error);
        // Copied into a string because zip_error_fini releases the text that libzip returned.
        std::string const reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        // libzip's words for it would read "File already exists".
        if (code == ZIP_ER_EXISTS) {
            return OpenResult::failure(
                core::format("{}: two entries of the archive have the same name; a mod archive holds each file once", label));
        }
        return OpenResult::failure(core::format("{}: not a zip archive ({})", label, reason));
    }
    zip_error_fini(&error);
    return OpenResult::success(std::move(archive));
}

OpenResult openZipArchive(std::filesystem::path const& path) {
    std::string const name = core::pathToUtf8(path);
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(path, error);
    if (error)
        return OpenResult::failure(
            core::format("{}: {}", name, core::sentenceFragment(error.message(), error.value())));
    // Refused on the measured size, before a byte is read into memory. A file of exactly 1 GiB
    // passes, and the message states the limit as 1024 MiB.
    if (size > kMaxZipFileBytes) {
        return OpenResult::failure(core::format("{}: the archive is larger than {} MiB", name, kMaxZipFileBytes >> 20));
    }
    auto bytes = core::readFileBytes(path, core::kLargeFileLimit);
    // A file that changed size since it was measured reads as a failure too.
    if (!bytes || bytes.value().size() != size)
        return OpenResult::failure(core::format("{}: cannot read the archive", name));
    return openZipBytes(std::move(bytes).value(), name);
}

}  // namespace vastrel::mods
