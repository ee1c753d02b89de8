#pragma once
// "queue_types.txt" in the user folder: the queue types kept on this
// computer for every game. Plain text, one line a record, fields separated
// by one tab:
//
//   # Vastrel construction queue types
//   type<TAB>NAME
//   item<TAB>vehicle|facility|upgrade<TAB>COUNT<TAB>NAME
//
// The file is read under the small-file limit and replaced whole through a
// temporary file, so a failed save leaves the old types as they were.

#include "client/classic/windows/parts/queue_types.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

struct StatusText;

// The file's text: the header line, then every type without fill kinds with
// its items. A tab or line break in a name is written as a space, so that no
// name can end its line or forge another.
[[nodiscard]] std::string writeQueueTypes(std::span<QueueTypeSpec const> types);
// Never fails: lines it cannot take are skipped one by one.
[[nodiscard]] std::vector<QueueTypeSpec> readQueueTypes(std::string_view text);

// "queue_types.txt" in the client's user folder.
[[nodiscard]] std::filesystem::path queueTypesPath();

// The types kept in the file; none for a missing file, and none, with the
// reader's message logged, for one that cannot be read or is too large.
[[nodiscard]] std::vector<QueueTypeSpec> loadQueueTypes(std::filesystem::path const& path);
// Writes the list as the file's whole content: empty on success, else
// "Could not save the queue types to {path}" (the reason is logged).
[[nodiscard]] std::string saveQueueTypes(std::filesystem::path const& path, std::span<QueueTypeSpec const> types);
// The Set Construction Queue window's save of its computer list to
// queueTypesPath: a failure becomes the window's status text, as an error.
bool saveQueueTypes(std::span<QueueTypeSpec const> types, StatusText& status);

}  // namespace vastrel::client::classic
