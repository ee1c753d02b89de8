/*
 * Builds a manual page from its text: parses the document, then walks its blocks once, opening a
 * section at each heading below the top level and adding other blocks' text to the latest one.
 */
#include "learn/manual_page.h"

namespace vastrel::learn {

std::string lowerAscii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

ManualPage buildManualPage(std::string slug, std::string file, std::string origin, std::string_view text) {
    ManualPage page;
    page.slug = std::move(slug);
    page.file = std::move(file);
    page.origin = std::move(origin);
    page.document = parseDocument(text, page.file, true);

    // Added before the loop so that back() has an element for blocks above the first section.
    page.searchSections.push_back(SearchSection{"", page.document.title, "", ""});
    std::vector<MarkdownBlock> one(1);
    for (MarkdownBlock const& block : page.document.blocks) {
        if (block.kind == BlockKind::Heading) {
            if (block.level < 2) continue;
            std::string title = spansText(block.spans);
            page.sections.push_back(ManualSection{block.anchor, title, block.level});
            page.searchSections.push_back(SearchSection{block.anchor, std::move(title), "", ""});
            continue;
        }
        one[0] = block;
        page.searchSections.back().text += plainText(one);
    }
    // snippetOf joins title and text the same way; its offsets rely on that.
    for (SearchSection& section : page.searchSections) section.search = lowerAscii(section.title + "\n" + section.text);
    return page;
}

}  // namespace vastrel::learn
