#pragma once
// The converter's operations, each given the parsed command line and the
// loaded data set, each returning the exit status.

#include "classicfile/conversion_notes.h"
#include "tools/convert/usage.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::convert {

struct Run {
    Options const& options;
    game::Rules const& rules;
    std::ostream& out;
    std::ostream& err;

    [[nodiscard]] std::string const& input() const { return options.files[0]; }
    [[nodiscard]] std::string const& second() const { return options.files[1]; }
    // One error line on standard error, its texts shown safely.
    int fail(std::string_view message, int status) const;
    // The seed of a written classic file: the given one, else a fresh 32-bit
    // random value.
    [[nodiscard]] std::uint64_t seed() const;
};

// The extension of a file name, from its last '.', lowered in ASCII; empty
// without one.
[[nodiscard]] std::string lowerExtension(std::string const& file);

// Writes a text of several lines line by line, each escaped.
void printEscapedLines(std::ostream& out, std::string_view text);
// The notes, then the details (with -v) or their count.
void printNotes(Run const& run, classicfile::ConversionNotes const& notes);

int describeFile(Run const& run);
int compareFiles(Run const& run);
int convertMap(Run const& run);
int convertSave(Run const& run);

}  // namespace vastrel::convert
