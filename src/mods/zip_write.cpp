#include "mods/zip_write.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/utf8.h"
#include "mods/zip_archive.h"

#include <zip.h>

#include <array>

namespace vastrel::mods {

namespace {

// The end record of an archive without entries; libzip writes nothing at
// all for one, and nothing would not open as an archive.
constexpr std::array<std::uint8_t, 22> kEmptyArchive{0x50, 0x4b, 0x05, 0x06};

// Every entry gets the same time stamp (1980-01-01 00:00, the format's
// first day), so that packing the same files gives the same archive.
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

struct Built {
    std::vector<std::uint8_t> bytes;
    std::string error;
};

Built failed(std::string error) { return Built{{}, std::move(error)}; }

// The bytes that a closed archive left in its in-memory source.
Built readSource(zip_source_t* source) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        // A source that an archive of no entries emptied has no content.
        return Built{};
    }
    Built built;
    built.bytes.resize(static_cast<std::size_t>(stat.size));
    if (stat.size == 0) return built;
    if (zip_source_open(source) != 0) return failed("cannot finish the archive");
    zip_int64_t const got = zip_source_read(source, built.bytes.data(), stat.size);
    zip_source_close(source);
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) return failed("cannot finish the archive");
    return built;
}

Built buildArchive(std::span<PackedFile const> files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* const target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (target == nullptr) return failed("cannot start the archive");
    // Kept past zip_close, which writes the archive into it.
    zip_source_keep(target);
    zip_error_init(&error);
    zip_t* const writer = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (writer == nullptr) {
        zip_source_free(target);
        zip_source_free(target);
        return failed("cannot start the archive");
    }
    auto const abandon = [&](std::string message) {
        zip_discard(writer);
        zip_source_free(target);
        return failed(std::move(message));
    };

    for (PackedFile const& file : files) {
        if (!isSafeZipName(file.name) || !core::isValidUtf8(file.name)) {
            return abandon(
                core::format("'{}' cannot be a name in a zip archive", core::escapeControlCharacters(file.name)));
        }
        zip_source_t* const data = zip_source_buffer(writer, file.data.data(), file.data.size(), 0);
        zip_int64_t const index =
            data == nullptr ? -1 : zip_file_add(writer, file.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            return abandon(core::format("cannot add '{}' to the archive ({})", core::escapeControlCharacters(file.name),
                                        zip_strerror(writer)));
        }
        auto const entry = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(writer, entry, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_dostime(writer, entry, kDosTime, kDosDate, 0) != 0) {
            return abandon(core::format("cannot add '{}' to the archive ({})", core::escapeControlCharacters(file.name),
                                        zip_strerror(writer)));
        }
    }
    if (zip_close(writer) != 0) return abandon("cannot finish the archive");
    Built built = readSource(target);
    zip_source_free(target);
    if (built.error.empty() && built.bytes.empty()) built.bytes.assign(kEmptyArchive.begin(), kEmptyArchive.end());
    return built;
}

}  // namespace

ZipOutcome writeZip(std::filesystem::path const& target, std::span<PackedFile const> files) {
    Built built = buildArchive(files);
    if (!built.error.empty()) return ZipOutcome::failure(std::move(built.error));
    return core::writeFileAtomically(target, built.bytes);
}

}  // namespace vastrel::mods
