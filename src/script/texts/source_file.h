#pragma once
// One module text carried inside the program, as the generated tables hold
// them and the interpreter's module finder reads them.

#include <string_view>

namespace vastrel::script {

// A path such as "vastrel/ai.py" or "functools.py", and the UTF-8 source.
struct SourceFile {
    std::string_view path;
    std::string_view text;
};

}  // namespace vastrel::script
