// A data generator's result, given as JSON text, reads into edits like a
// patch file, never a crash: the path of generated patches.
#include "mods/patch_reading.h"
#include "mods/patch_value.h"
#include "script/json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto const value = script::parseJson(text);
    if (!value) return 0;
    mods::PatchValue const document = mods::fromScriptValue(value.value());
    mods::DataPatches patches;
    std::vector<std::string> problems;
    mods::PatchSource const source{"fuzz", "data/gen.py", true};
    readPatches(document, source, patches, problems);
    for (mods::PatchEdit const& edit : patches.edits) {
        if (mods::editLine(edit) != 0) std::abort();  // generated values have no lines
    }
    for (std::string const& problem : problems) {
        if (problem.rfind("mod fuzz, data/gen.py (generated): ", 0) != 0) std::abort();
    }
    return 0;
}
