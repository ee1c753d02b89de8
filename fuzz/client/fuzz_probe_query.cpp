// Any text read as a query's number list or words gives an answer or a
// refusal and never more than the text holds: a number list read whole has
// one number per comma-separated piece, and words read whole write back as
// the very text they came from.
#include "client/classic/main_window/query_words.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::client::classic;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto const pieces = static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1;
    std::vector<std::int32_t> numbers;
    bool const listed = parseNumberList(text, numbers);
    if (listed ? numbers.size() != pieces : numbers.size() >= pieces) std::abort();

    std::vector<QueryWord> words;
    bool const worded = parseQueryWords(text, words);
    auto const joins = static_cast<std::size_t>(std::count(text.begin(), text.end(), '+')) + 1;
    if (worded) {
        std::string again;
        for (QueryWord const& word : words) {
            if (word.text.empty()) std::abort();
            if (&word != &words.front()) again += '+';
            if (word.negated) again += '!';
            again += word.text;
        }
        if (words.size() != joins || again != text) std::abort();
    } else if (words.size() >= joins) {
        std::abort();
    }
    return 0;
}
