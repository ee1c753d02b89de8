#pragma once
// Readers that several table steps share beyond those of loader.h: numbered
// message lists, the record-name files and the name lists, and the checks
// that settle references between files once the whole data set is read.

#include "datafile/data_file.h"
#include "datafile/record_reader.h"
#include "ruleset/detail/loader.h"
#include "ruleset/tables/event_message.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::ruleset::detail {

// A numbered list of messages: the count in `countField` (optional, 0 when
// absent), then for each number a title (`titlePattern`, none when not given)
// and a text (`textPattern`), both optional; an entry is kept even when both
// are absent. A negative count is an error and gives no messages. The count
// is bounded by what the record holds (boundedCount).
[[nodiscard]] std::vector<game::EventMessage> readMessages(datafile::RecordReader& reader, std::string_view countField,
                                                          std::optional<std::string_view> titlePattern,
                                                          std::string_view textPattern);

// The required "Name" of every record of an opened record file, appended to
// `names` in file order (an empty text for a record without one); every
// other field is left unread.
void readRecordNames(Loader& loader, datafile::DataFile const& file, std::vector<std::string>& names);

// Every field value of every record of an opened name-list file, whatever
// the fields are called; or, for a file without a data section, every
// non-blank trimmed line.
void readNameList(Loader& loader, datafile::DataFile const& file, std::vector<std::string>& names);

// A stellar ability type named by the system type `systemType`: empty,
// "None" or the name of a stellar ability type in any case and spacing;
// anything else is an error naming the system type. Changes nothing.
void checkStellarAbilityType(Loader& loader, std::string_view systemType, std::string_view name);

// Keeps the names of `names` that some racial trait bears exactly (case and
// blanks count, as the game compares them), in order; each other name is
// dropped with a warning under `prefix`. `kind` is "required" or
// "restricted".
void keepExactTraitNames(Loader& loader, std::string_view prefix, std::vector<std::string>& names,
                         std::string_view kind);

}  // namespace vastrel::ruleset::detail
