#pragma once
// What the arena's commands share: one player of a run, the galaxy options
// of a run, and the readers of its JSON files. A missing file, bad JSON or a
// value of the wrong kind is an error text or a default, never an exception.
// Whole texts are written with game_folder.h's writeTextFile.

#include "core/result.h"
#include "game/model/computer_player.h"
#include "script/value.h"
#include "tools/sdk/data_set.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

struct ArenaPlayer {
    std::string name;  // unique within the run
    std::string spec;  // as given, without a "NAME=" prefix
    game::ComputerPlayer computerPlayer;  // an external bot's slot is set per game
    std::string command;  // an external bot's command, trimmed; else empty
};

// The arena's galaxy options are the match commands' ones.
using SetupOptions = MatchOptions;

using JsonFileResult = core::Result<script::Value, std::string>;

// "{path}: no such file", or the path and the JSON reader's
// "line {}, column {}: {}". A folder reads as an empty text.
[[nodiscard]] JsonFileResult readJsonFile(std::filesystem::path const& path);

// The text under `key` of a map; empty for anything else.
[[nodiscard]] std::string textField(script::Value const& value, std::string_view key);
// The whole number under `key` of a map; `fallback` for anything else.
[[nodiscard]] std::int64_t intField(script::Value const& value, std::string_view key, std::int64_t fallback);
// The bool under `key` of a map; false for anything else.
[[nodiscard]] bool boolField(script::Value const& value, std::string_view key);
// The text elements of the list under `key`; the other elements are skipped.
[[nodiscard]] std::vector<std::string> textListField(script::Value const& value, std::string_view key);
// A list value of the texts, in their order.
[[nodiscard]] script::Value textListValue(std::vector<std::string> const& texts);

}  // namespace vastrel::sdktool
