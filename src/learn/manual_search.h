#pragma once
// The manual's search and the check of every link, window id, manual
// reference and suggested lesson of the loaded content.

#include "learn/library.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

struct SearchHit {
    ManualPage const* page = nullptr;  // into the library's pages
    std::string anchor;                // empty for the top of the page
    std::string title;
    std::string snippet;  // around the query's first word, never inside a character
};

// The sections holding every word of the query (A to Z in any case, words in
// any order, inside longer words too), in page and section order, at most
// `limit`.
[[nodiscard]] std::vector<SearchHit> searchManual(Library const& library, std::string_view query, std::size_t limit);

// What is wrong with a link, or nothing. `currentPage` is the slug of the
// page that holds the link (empty in a lesson), for links that name only an
// anchor.
[[nodiscard]] std::optional<std::string> checkLink(Library const& library, std::string_view link,
                                                   std::string_view currentPage);

// Every link, front-matter window, step manual reference and suggested
// lesson of the library; the problems are also appended to its own list.
std::vector<Problem> checkLinks(Library& library);

}  // namespace vastrel::learn
