/*
 * Turns typed values into the text lines of a list: each typed method builds its value text and
 * hands it to add, which puts the current path prefix before the name and numbers repeats. Pushes
 * and pops must pair up, or later lines carry the wrong groups.
 */
#include "classicfile/field_list.h"

#include "classicfile/classic_version.h"

#include "core/format.h"

namespace vastrel::classicfile {

void FieldList::add(std::string_view name, std::string value) {
    std::string full;
    full.reserve(prefix_.size() + name.size() + 4);
    full += prefix_;
    full += name;
    Line& line = lines_.emplace_back(Line{std::move(full), std::move(value)});
    // One lookup: a new full name is keyed by the view of its own line.
    auto const [use, inserted] = uses_.try_emplace(std::string_view(line.name), 1U);
    if (inserted) return;
    // The map's key is a view of the first line with this name, which stays unnumbered, so only
    // later lines are changed here: the third use becomes "name #3".
    line.name += " #";
    line.name += std::to_string(++use->second);
}

void FieldList::addText(std::string_view text, std::string_view name) {
    std::string value;
    value.reserve(text.size() + 2);
    value += '"';
    value += text;
    value += '"';
    add(name, std::move(value));
}

void FieldList::addBoolean(bool value, std::string_view name) { add(name, value ? "true" : "false"); }

void FieldList::addNumber(std::int64_t value, std::string_view name) { add(name, std::to_string(value)); }

void FieldList::addReal(ClassicReal const& real, std::string_view name) {
    std::string value = core::format("{} (x87 ", real.toTenths());
    for (std::size_t i = real.bytes.size(); i-- > 0;) core::formatTo(value, "{:02x}", real.bytes[i]);
    value += ')';
    add(name, std::move(value));
}

void FieldList::addPassword(std::string_view password, std::string_view name) {
    add(name, password.empty() ? "no password" : "a password");
}

void FieldList::addCountOf(std::size_t count, std::string_view name) {
    std::string countName(name);
    countName += " count";
    add(countName, std::to_string(count));
}

void FieldList::pushPath(std::string name) {
    // The old length is the cut mark for popPath: "A > " stores 4, grows to "A > B > " and shrinks
    // back to 4.
    prefixLengths_.push_back(prefix_.size());
    prefix_ += name;
    prefix_ += " > ";
    path_.push_back(std::move(name));
}

void FieldList::popPath() {
    if (path_.empty()) return;
    path_.pop_back();
    prefix_.resize(prefixLengths_.back());
    prefixLengths_.pop_back();
}

// The qualified name picks the free function; unqualified, the member would hide it.
bool FieldList::versionAtLeast(std::string_view gate) const noexcept { return classicfile::versionAtLeast(version_, gate); }

}  // namespace vastrel::classicfile
