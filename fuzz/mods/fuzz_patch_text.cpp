// Any text reads as a patch document or fails with exactly one problem,
// never a crash; a document is a table whose entries stand in line order,
// and reading it into edits leaves them in line order too.
#include "mods/patch_reading.h"
#include "mods/patch_value.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void checkOrder(vastrel::mods::PatchValue const& value) {
    for (std::size_t i = 1; i < value.entries.size(); ++i) {
        if (value.entries[i - 1].second.line > value.entries[i].second.line) std::abort();
    }
    for (auto const& entry : value.entries) checkOrder(entry.second);
    for (auto const& item : value.items) checkOrder(item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::mods;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    std::vector<std::string> problems;
    std::optional<PatchValue> const document = readPatchText(text, {"fuzz", "data/patch.toml", false}, problems);
    if (document.has_value() == !problems.empty()) std::abort();
    if (!document) return 0;
    if (document->kind != PatchValueKind::Table) std::abort();
    checkOrder(*document);

    DataPatches patches;
    problems.clear();
    readPatches(*document, {"fuzz", "data/patch.toml", false}, patches, problems);
    for (std::size_t i = 1; i < patches.edits.size(); ++i) {
        if (editLine(patches.edits[i - 1]) > editLine(patches.edits[i])) std::abort();
    }
    return 0;
}
