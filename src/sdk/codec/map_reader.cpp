/*
 * Looks fields up in a map while noting which keys were asked for and which entries were found.
 * Finishing compares the two records to refuse an entry that nobody read.
 */
#include "sdk/codec/map_reader.h"

#include <algorithm>
#include <utility>

namespace vastrel::sdk {

MapReader::MapReader(Value::Map const& entries, DecodeContext& context)
    : entries_(entries), context_(context), found_(entries.size(), false) {
    asked_.reserve(16);
}

void MapReader::ask(std::string_view key) { asked_.push_back(key); }

Value const* MapReader::lookUp(std::string_view key) {
    asked_.push_back(key);
    if (!ok_ || foundCount_ == entries_.size()) return nullptr;
    std::size_t const count = entries_.size();
    for (std::size_t step = 0; step < count; ++step) {
        // Wraps around without a division: with 5 entries and the cursor at 3, the steps visit 3,
        // 4, 0, 1 and 2.
        std::size_t const at = cursor_ + step < count ? cursor_ + step : cursor_ + step - count;
        if (entries_[at].key == key) {
            // Reading a key twice counts once, so foundCount_ equals the entry count only when
            // every entry was found.
            if (!found_[at]) {
                found_[at] = true;
                ++foundCount_;
            }
            cursor_ = at + 1 < count ? at + 1 : 0;
            return &entries_[at].value;
        }
    }
    return nullptr;
}

bool MapReader::failAt(std::string_view key, std::string message) {
    auto guard = context_.enterKey(key);
    ok_ = false;
    return context_.fail(std::move(message));
}

bool MapReader::wasAsked(std::string_view key) const noexcept {
    return std::find(asked_.begin(), asked_.end(), key) != asked_.end();
}

bool MapReader::finish() {
    if (!ok_) return false;
    if (foundCount_ == entries_.size()) return true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // An entry noted through ask is not marked found, so its key must be searched among the
        // asked ones.
        if (found_[i] || wasAsked(entries_[i].key)) continue;
        auto guard = context_.enterKey(entries_[i].key);
        ok_ = false;
        return context_.fail("unknown field");
    }
    return true;
}

}  // namespace vastrel::sdk
