#include "ruleset/settings.h"

#include "datafile/names.h"
#include "datafile/numbers.h"
#include "datafile/text_memo.h"

#include <atomic>
#include <utility>

namespace vastrel::ruleset {
namespace {

// Stamps from 1: a kept lookup of stamp 0 matches no settings.
std::atomic<std::uint64_t> gNextStamp{1};

std::uint64_t freshStamp() noexcept { return gNextStamp.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

Settings::Settings() noexcept : stamp_(freshStamp()) {}

Settings::Settings(Settings const& other) : values_(other.values_), stamp_(freshStamp()) {}

// The moved-from settings lose their values too: both take a new stamp.
Settings::Settings(Settings&& other) noexcept : values_(std::move(other.values_)), stamp_(freshStamp()) {
    other.stamp_ = freshStamp();
}

Settings& Settings::operator=(Settings const& other) {
    if (this != &other) values_ = other.values_;
    stamp_ = freshStamp();
    return *this;
}

Settings& Settings::operator=(Settings&& other) noexcept {
    if (this != &other) {
        values_ = std::move(other.values_);
        other.stamp_ = freshStamp();
    }
    stamp_ = freshStamp();
    return *this;
}

Settings::Found& Settings::find(std::string_view name) const {
    // Settings are read in the turn's inner loops, by a few names asked
    // again and again: what each name finds is kept for the thread with the
    // stamp of the settings it was found in, and serves while they stand.
    // The kept value is the one the settings of that stamp hold: any write
    // takes a new stamp, and no other settings ever have it.
    thread_local datafile::TextMemo<Found> known;
    if (Found* const kept = known.find(name); kept != nullptr && kept->stamp == stamp_) return *kept;
    auto const it = values_.find(datafile::nameKey(name));
    Found found;
    found.stamp = stamp_;
    found.value = it == values_.end() ? nullptr : &it->second;
    return known.keep(name, found);
}

std::optional<std::string> Settings::text(std::string_view name) const {
    if (std::string const* value = find(name).value) return *value;
    return std::nullopt;
}

std::int64_t Settings::integer(std::string_view name, std::int64_t fallback) const {
    Found& found = find(name);
    if (found.value == nullptr) return fallback;
    if (!found.numberRead) {
        found.number = datafile::parseInteger(*found.value);
        found.numberRead = true;
    }
    return found.number.value_or(fallback);
}

bool Settings::flag(std::string_view name, bool fallback) const {
    std::string const* value = find(name).value;
    if (value == nullptr) return fallback;
    return datafile::parseBool(*value).value_or(fallback);
}

bool Settings::has(std::string_view name) const { return find(name).value != nullptr; }

void Settings::set(std::string_view name, std::string value) {
    values_.insert_or_assign(datafile::nameKey(name), std::move(value));
    stamp_ = freshStamp();
}

void Settings::erase(std::string_view name) {
    values_.erase(datafile::nameKey(name));
    stamp_ = freshStamp();
}

}  // namespace vastrel::ruleset
