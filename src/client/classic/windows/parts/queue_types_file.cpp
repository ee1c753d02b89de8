/*
 * Turns a list of queue types into tab-separated lines and back, and moves that text to and from
 * disk. Saving builds the whole text in memory and hands it to one atomic write; loading reads the
 * bytes within a size limit and parses them line by line, where an item line joins the type most
 * recently read. Writer and reader share their words and field order, so a change to one side
 * needs the same change on the other.
 */
#include "client/classic/windows/parts/queue_types_file.h"

#include "client/classic/windows/parts/status_text.h"
#include "client/settings/user_paths.h"
#include "core/files.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "datafile/numbers.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <system_error>

namespace vastrel::client::classic {
namespace {

constexpr std::string_view kHeader = "# Vastrel construction queue types";

// A name stays on its one line and in its one field.
std::string fieldText(std::string_view name) {
    std::string text(name);
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::string_view kindWord(std::uint8_t kind) noexcept {
    if (kind == game::kQueueItemVehicle) return "vehicle";
    if (kind == game::kQueueItemUpgrade) return "upgrade";
    return "facility";
}

std::uint8_t kindOfWord(std::string_view word) noexcept {
    if (word == "vehicle") return game::kQueueItemVehicle;
    if (word == "upgrade") return game::kQueueItemUpgrade;
    // Also the answer for a word the writer does not use, so such an item is kept as a facility
    // instead of being dropped.
    return game::kQueueItemFacility;
}

// Brings a count into 1 to kMaxQueueTypeItemCount: "0" and "-5" give 1, and so does text that is
// no integer. The clamp runs on 64 bits before the cast, so a huge number cannot wrap to a small
// or negative one.
std::int32_t countOf(std::string_view field) noexcept {
    std::optional<std::int64_t> const count = datafile::parseInteger(field);
    if (!count) return 1;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(*count, 1, kMaxQueueTypeItemCount));
}

// Returns at least one field, even for an empty line, so a caller may read fields[0] unchecked. A
// line that ends in a tab gives an empty last field. The views point into the caller's text.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        std::size_t const tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

}  // namespace

std::string writeQueueTypes(std::span<QueueTypeSpec const> types) {
    std::string text(kHeader);
    text += '\n';
    for (QueueTypeSpec const& type : types) {
        // The format has no field for fill kinds, so such a type could not be read back as it was.
        if (!type.fillKinds.empty()) continue;
        text += core::format("type\t{}\n", fieldText(type.name));
        for (QueueTypeItem const& item : type.items) {
            text += core::format("item\t{}\t{}\t{}\n", kindWord(item.kind), item.count, fieldText(item.name));
        }
    }
    return text;
}

std::vector<QueueTypeSpec> readQueueTypes(std::string_view text) {
    std::vector<QueueTypeSpec> types;
    while (!text.empty()) {
        std::size_t const end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its line break: end is then npos, and end + 1 would wrap to 0 and
        // leave the loop on the same line for good.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> const fields = fieldsOf(line);
        if (fields[0] == "type" && fields.size() >= 2 && !fields[1].empty()) {
            types.push_back(QueueTypeSpec{std::string(fields[1]), {}, {}});
        } else if (fields[0] == "item" && fields.size() >= 4 && !fields[3].empty() && !types.empty()) {
            types.back().items.push_back(QueueTypeItem{kindOfWord(fields[1]), std::string(fields[3]), countOf(fields[2])});
        }
    }
    return types;
}

std::filesystem::path queueTypesPath() { return userFolder() / "queue_types.txt"; }

std::vector<QueueTypeSpec> loadQueueTypes(std::filesystem::path const& path) {
    std::error_code error;
    // With an error code the check does not throw; a failed check gives false and counts as a
    // missing file, with no log line.
    if (!std::filesystem::exists(path, error)) return {};
    auto const bytes = core::readFileBytes(path, core::kSmallFileLimit);
    if (!bytes) {
        core::logWarn("{} (no kept queue types loaded)", bytes.error());
        return {};
    }
    std::vector<std::uint8_t> const& content = bytes.value();
    return readQueueTypes(std::string_view(reinterpret_cast<char const*>(content.data()), content.size()));
}

std::string saveQueueTypes(std::filesystem::path const& path, std::span<QueueTypeSpec const> types) {
    std::string const failure = "Could not save the queue types to " + core::pathToUtf8(path);
    // A file the player protected from writing stays as it is.
    if (core::replacementRefused(path)) {
        core::logWarn("{}: the file may not be replaced", core::pathToUtf8(path));
        return failure;
    }
    std::string const text = writeQueueTypes(types);
    auto const written = core::writeFileAtomically(
        path, std::span(reinterpret_cast<std::uint8_t const*>(text.data()), text.size()));
    if (!written) {
        core::logWarn("{}", written.error());
        return failure;
    }
    return {};
}

bool saveQueueTypes(std::span<QueueTypeSpec const> types, StatusText& status) {
    std::string failure = saveQueueTypes(queueTypesPath(), types);
    if (failure.empty()) return true;
    status.text = std::move(failure);
    status.error = true;
    return false;
}

}  // namespace vastrel::client::classic
