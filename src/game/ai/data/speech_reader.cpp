// The Speech section: several texts per speech key, numbered under their
// key and counted by a "Number of {key}" line anywhere in the file.
#include "game/ai/data/section_readers.h"

#include "datafile/names.h"
#include "datafile/numbered_fields.h"
#include "datafile/numbers.h"
#include "game/ai/data/field_reads.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace vastrel::game::ai {
namespace {

constexpr std::string_view kCountPrefix = "number of ";

struct SpeechCount {
    std::string key;
    std::int64_t count = 0;
};

}  // namespace

SpeechTexts readSpeech(std::vector<datafile::Record> const& records) {
    // Every field of the file by its key, the first of a key winning, and
    // the count lines in file order.
    std::unordered_map<std::string, std::string_view> table;
    std::vector<SpeechCount> counts;
    for (auto const& record : records) {
        for (auto const& field : record.fields) {
            markFieldRead(&field);
            auto key = datafile::nameKey(field.name());
            if (key.size() > kCountPrefix.size() && key.starts_with(kCountPrefix)) {
                counts.push_back({key.substr(kCountPrefix.size()), datafile::parseInteger(field.value()).value_or(0)});
            }
            table.try_emplace(std::move(key), field.value());
        }
    }

    // A count may be as large as 2^63 - 1, so the numbers visited are
    // bounded by the fields the file holds, all records taken as one.
    std::optional<datafile::Record> whole;
    auto const bound = [&](std::string const& key, std::string const& shortKey, std::int64_t count) {
        if (count > 1 && !whole) {
            whole.emplace();
            for (auto const& record : records)
                whole->fields.insert(whole->fields.end(), record.fields.begin(), record.fields.end());
        }
        return datafile::boundedEntryCount(whole ? *whole : datafile::Record{}, count,
                                           {key + " {}", shortKey + " {}"});
    };

    SpeechTexts speech;
    for (auto const& [key, count] : counts) {
        // Texts of a plural key may be numbered under its singular.
        std::string const shortKey = key.ends_with('s') ? key.substr(0, key.size() - 1) : key;
        std::vector<std::string> texts;
        std::int64_t const last = bound(key, shortKey, count);
        for (std::int64_t i = 1; i <= last; ++i) {
            auto const number = std::to_string(i);
            auto found = table.find(key + ' ' + number);
            if (found == table.end()) found = table.find(shortKey + ' ' + number);
            if (found != table.end() && !found->second.empty()) texts.emplace_back(found->second);
        }
        if (!texts.empty()) speech[key] = std::move(texts);
    }
    return speech;
}

}  // namespace vastrel::game::ai
