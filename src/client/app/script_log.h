#pragma once
// How the App logs the lines the input-script runner gives for a frame.

#include <string_view>

namespace vastrel::client {

// A line that begins with "FAILED" goes to the log unchanged at error
// level; any other at info level after "script: ", except that a line
// indented by two blanks follows "script" after one of them.
void logScriptLine(std::string_view line);

}  // namespace vastrel::client
