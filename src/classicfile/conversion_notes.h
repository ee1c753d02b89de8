#pragma once
// What a conversion between the engine and the classic files tells its
// caller beside its result: notes, sentences each kept once, and details,
// lines kept every time and in order. The caller owns the record; a
// conversion adds to it and leaves it filled when it fails.

#include <string>
#include <vector>

namespace vastrel::classicfile {

struct ConversionNotes {
    std::vector<std::string> notes;
    std::vector<std::string> details;
};

// Appends the text unless a note with the same bytes is there already, in
// which case the text is left as it was.
void addNote(ConversionNotes& notes, std::string&& text);
void addNote(ConversionNotes& notes, std::string const& text);

// Appends the text, always.
void addDetail(ConversionNotes& notes, std::string&& text);

}  // namespace vastrel::classicfile
