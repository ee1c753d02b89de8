// Any text read as a manual page or a lesson text gives a document whose
// problems stand at lines of the text, and whose links, anchors and plain
// text can be taken without a crash.
#include "learn/document.h"
#include "learn/links.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::learn;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto const lineCount = static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\n') + 1);
    for (bool const frontMatter : {true, false}) {
        Document const document = parseDocument(text, "page.md", frontMatter);
        for (Problem const& problem : document.problems) {
            if (problem.line < 1 || problem.line > lineCount) std::abort();
        }
        for (LinkRef const& link : linksOf(document.blocks)) {
            if (link.line < 1 || link.line > lineCount) std::abort();
            (void)parseLink(link.target);
        }
        (void)anchorsOf(document.blocks);
        std::string const plain = plainText(document.blocks);
        (void)plain;
        Document const copy = document;
        if (!(copy == document)) std::abort();
    }
    return 0;
}
