#pragma once
// nameKey written into a string the caller keeps, for lookups made so often
// that building a new string each time shows.

#include <string>
#include <string_view>

namespace vastrel::datafile {

// Replaces `key` with nameKey(name), reusing its storage.
void assignNameKey(std::string& key, std::string_view name);

}  // namespace vastrel::datafile
