// Any bytes, taken as a mod archive, are listed and unpacked into a fresh
// folder without a crash; whatever is listed obeys the name rule and the
// limits, and what is unpacked stays inside the folder as plain files and
// folders.
#include "core/utf8.h"
#include "mods/zip_archive.h"
#include "mods/zip_unpack.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path const& scratchFolder() {
    static fs::path const folder = fs::temp_directory_path() / ("vastrel-fuzz-mod-zip-" + std::to_string(::getpid()));
    return folder;
}

void checkListing(std::vector<vastrel::mods::ZipEntry> const& entries) {
    std::uint64_t total = 0;
    if (entries.size() > vastrel::mods::kMaxZipEntries) std::abort();
    for (auto const& entry : entries) {
        if (!vastrel::mods::isSafeZipName(entry.name) || !vastrel::core::isValidUtf8(entry.name)) std::abort();
        if (!entry.name.empty() && entry.name.back() == '/') std::abort();
        total += entry.size;
        if (total > vastrel::mods::kMaxZipUnpackedBytes) std::abort();
    }
}

void checkUnpacked(fs::path const& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) return;
    for (auto const& item : fs::recursive_directory_iterator(folder, error)) {
        fs::file_status const status = fs::symlink_status(item.path(), error);
        if (status.type() != fs::file_type::regular && status.type() != fs::file_type::directory) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::mods;
    std::vector<std::uint8_t> bytes(data, data + size);

    if (auto archive = openZipBytes(bytes, "fuzz.zip")) {
        auto const listing = listZipEntries("fuzz.zip", archive.value());
        if (listing) checkListing(listing.value());
    }

    fs::path const folder = scratchFolder() / "unpacked";
    std::error_code error;
    fs::remove_all(scratchFolder(), error);
    (void)unpackZipBytes(std::move(bytes), "fuzz.zip", folder);
    checkUnpacked(folder);
    fs::remove_all(scratchFolder(), error);
    return 0;
}
