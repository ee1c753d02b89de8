// Any text reads as a mod.toml or fails with problems, never a crash; a
// manifest that reads is written and read again to the same fields.
#include "mods/manifest.h"
#include "mods/manifest_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using vastrel::mods::Manifest;

// Order counts: the same requirements listed in another order compare as different. The size check
// comes first because the loop indexes b by a's length.
bool sameRequirements(Manifest const& a, Manifest const& b) {
    if (a.requirements.size() != b.requirements.size()) return false;
    for (std::size_t i = 0; i < a.requirements.size(); ++i) {
        if (a.requirements[i].modId != b.requirements[i].modId) return false;
        // Both the range's text and its parsed constraints must match, so an equivalent range
        // spelled differently still fails.
        if (a.requirements[i].range.text != b.requirements[i].range.text) return false;
        if (a.requirements[i].range.constraints != b.requirements[i].range.constraints) return false;
    }
    return true;
}

bool samePlayers(Manifest const& a, Manifest const& b) {
    if (a.players.size() != b.players.size()) return false;
    for (std::size_t i = 0; i < a.players.size(); ++i) {
        auto pa = a.players[i];
        pa.line = b.players[i].line;
        if (!(pa == b.players[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::mods;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    ManifestResult const read = readManifest(text, "fuzz/mod.toml");
    if (!read) {
        if (read.error().empty()) std::abort();
        return 0;
    }
    Manifest const& first = read.value();
    std::string const written = writeManifest(first);
    ManifestResult const again = readManifest(written, "fuzz/mod.toml");
    // Whatever the reader accepted, the writer must turn into text that the reader accepts too.
    if (!again) std::abort();
    Manifest const& second = again.value();
    // Rules are not compared with the first read: the reread manifest must have none, even if the
    // input declared some.
    if (first.id != second.id || first.name != second.name || !(first.version == second.version) ||
        first.api != second.api || first.authors != second.authors || first.description != second.description ||
        first.after != second.after || !sameRequirements(first, second) || !samePlayers(first, second) ||
        !second.rules.isEmpty()) {
        std::abort();
    }
    return 0;
}
