#pragma once
// What a lesson step's text talks about, for the step audit to look for on
// screen: the names set in bold, the runs of capitalised words that read
// like the names of buttons and windows, and the fixed phrases lessons use
// for parts of the screen ("report panel", "status bar"), with the UI tags
// each such phrase means. Pure text work on parsed blocks (tokens already
// expanded); nothing here reads a game or draws.

#include "learn/markdown_blocks.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

// In the order first added; no two equal ignoring ASCII case.
using TextReferences = std::vector<std::string>;

// A phrase of the area vocabulary (lower case) and the tags it means; a tag
// beginning with '*' names a kind of area ("*tabs"), which the audit
// resolves against the tags on screen.
struct AreaWord {
    std::string_view phrase;
    std::vector<std::string_view> tags;
};

// The references of one step text: bold names and capitalised runs in text
// order, then the area phrases found, in the vocabulary's order. Headings,
// paragraphs and list items are read; tables and tip boxes are not.
[[nodiscard]] TextReferences textReferences(std::vector<MarkdownBlock> const& blocks);

// The 23 phrases, built on first use.
[[nodiscard]] std::span<AreaWord const> areaWords();

// The runs of ASCII letters and digits, lower-cased, in text order.
[[nodiscard]] std::vector<std::string> textWords(std::string_view text);

// One of the words too common to name anything, compared ignoring ASCII
// case.
[[nodiscard]] bool isStopWord(std::string_view word);

// Trimmed of blanks and punctuation; dropped when under two characters or
// already listed in another case.
void addReference(TextReferences& list, std::string_view text);

}  // namespace vastrel::learn
