/*
 * Adds notes and details to a record, finding repeated notes by a linear search over those already
 * kept.
 */
#include "classicfile/conversion_notes.h"

#include <algorithm>

namespace vastrel::classicfile {

void addNote(ConversionNotes& notes, std::string&& text) {
    if (std::find(notes.notes.begin(), notes.notes.end(), text) != notes.notes.end()) return;
    notes.notes.push_back(std::move(text));
}

// Works on a copy, so the caller's text survives.
void addNote(ConversionNotes& notes, std::string const& text) { addNote(notes, std::string(text)); }

void addDetail(ConversionNotes& notes, std::string&& text) { notes.details.push_back(std::move(text)); }

}  // namespace vastrel::classicfile
