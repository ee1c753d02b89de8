// Any set of learning files loads into a library whose links can be checked
// and whose manual can be searched without a crash; every snippet is UTF-8
// when its page is. The input is split into files at lines "@@ <name>"; its
// first line is also the search query.
#include "core/utf8.h"
#include "learn/library.h"
#include "learn/manual_search.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel;
    std::string_view text(reinterpret_cast<char const*>(data), size);
    std::string_view const query = text.substr(0, text.find('\n'));

    learn::MemorySource source("m/");
    std::map<std::string, std::string, std::less<>> texts;
    std::string name = "manual/page.md";
    std::string body;
    auto const flush = [&] {
        texts["m/" + name] = body;
        source.add(name, body);
        body.clear();
    };
    while (!text.empty()) {
        std::size_t const end = text.find('\n');
        std::string_view const line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        if (line.starts_with("@@ ")) {
            flush();
            name = std::string(line.substr(3));
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            continue;
        }
        body += line;
    }
    flush();

    learn::Library library = learn::loadLibrary(source);
    (void)learn::checkLinks(library);
    for (learn::SearchHit const& hit : learn::searchManual(library, query, 50)) {
        auto const page = texts.find(hit.page->file);
        if (page != texts.end() && core::isValidUtf8(page->second) && !core::isValidUtf8(hit.snippet)) std::abort();
    }
    return 0;
}
