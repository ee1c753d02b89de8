#pragma once
// The words of the sector and system queries that input scripts, recordings
// and lessons name places of the main window with: "3,4" or "star+!ship".
// Plain text work with nothing of the game, SDL or Dear ImGui, so that the
// fuzz target links this file alone.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// One word of a query as written (matched exactly, case and all).
struct QueryWord {
    std::string text;
    bool negated = false;

    friend bool operator==(QueryWord const&, QueryWord const&) = default;
};

// Comma-separated whole decimal numbers of the signed 32-bit range, each an
// optional minus and digits with nothing around them. False at the first
// piece that is empty or not wholly such a number; those before it stay in
// `numbers`.
[[nodiscard]] bool parseNumberList(std::string_view text, std::vector<std::int32_t>& numbers);

// Words joined with "+", each negated by one leading "!". False for an empty
// word or a bare "!" anywhere, and for no words at all; a second "!" stays
// in the word.
[[nodiscard]] bool parseQueryWords(std::string_view text, std::vector<QueryWord>& words);

}  // namespace vastrel::client::classic
