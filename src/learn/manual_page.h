#pragma once
// One chapter of the in-game manual, read from a "manual/*.md" file: its
// document, its sections for the contents panel and its search sections,
// whose lower-cased texts are made once so that a search only compares.

#include "learn/document.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

struct ManualSection {
    std::string anchor;
    std::string title;
    std::int32_t level = 2;  // 2 or 3

    friend bool operator==(ManualSection const&, ManualSection const&) = default;
};

struct SearchSection {
    std::string anchor;  // empty for the part above the first section
    std::string title;
    std::string text;    // the plain text of the section's blocks
    std::string search;  // title, a line break and text, A to Z lowered

    friend bool operator==(SearchSection const&, SearchSection const&) = default;
};

struct ManualPage {
    std::string slug;
    std::string file;  // names the page in every problem about it
    std::string origin;
    Document document;
    std::vector<ManualSection> sections;
    std::vector<SearchSection> searchSections;

    friend bool operator==(ManualPage const&, ManualPage const&) = default;
};

// Never fails: whatever the text holds, a page comes out, its problems in
// its document.
[[nodiscard]] ManualPage buildManualPage(std::string slug, std::string file, std::string origin, std::string_view text);

// ASCII letters lowered, every other byte kept, so positions stay the same.
[[nodiscard]] std::string lowerAscii(std::string_view text);

}  // namespace vastrel::learn
