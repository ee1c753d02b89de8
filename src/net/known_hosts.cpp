// The trusted-hosts file: its entry names, reading, lookups and saving.
#include "net/known_hosts.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "net/hex.h"

#include <system_error>

namespace vastrel::net {

namespace {

using Saved = core::Result<std::monostate, std::string>;

// Begins with '#', so parseEntries skips it when the file is read back; saveKnownHost writes it
// afresh each time.
constexpr std::string_view kHeaderLine =
    "# Host keys Vastrel has trusted: <address>:<port> <key>, or pbem-game:<game id> <key> for the host of a "
    "play-by-e-mail game. Delete a line to trust that host anew.";

// The file is a list of short lines; anything larger is not one.
constexpr std::uint64_t kFileLimit = core::kSmallFileLimit;

// Letters outside A to Z stay as they are, whatever the locale.
void toLowerAscii(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

// Cuts the text line by line and keeps what has the form name, blank, 64 hex digits; a bad line
// costs only itself.
std::vector<KnownHost> parseEntries(std::string_view text) {
    std::vector<KnownHost> entries;
    while (!text.empty()) {
        std::size_t const end = text.find('\n');
        std::string line(text.substr(0, end));
        // The last line may lack its newline; the view then becomes empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::erase(line, '\r');
        if (line.empty() || line.front() == '#') continue;
        std::size_t const blank = line.find(' ');
        if (blank == std::string::npos) continue;
        // Everything after the first blank must be the key alone: a second blank or a trailing
        // note makes the text longer than 64 characters, and the line is skipped.
        std::optional<Bytes32> const key = parseHexKey(std::string_view(line).substr(blank + 1));
        if (!key) continue;
        KnownHost entry{line.substr(0, blank), *key};
        // hostEntryName lowers its names too, so an entry typed by hand as Example.org:7000 is
        // found as example.org:7000.
        toLowerAscii(entry.name);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The entries; none for a missing file; nothing when the file is there but
// cannot be read.
std::optional<std::vector<KnownHost>> readEntries(std::filesystem::path const& path) {
    std::error_code error;
    bool const exists = std::filesystem::exists(path, error);
    // A failed existence check is not taken for a missing file: it goes on to the read, whose
    // failure gives nothing.
    if (!error && !exists) return std::vector<KnownHost>{};
    auto const read = core::readFileBytes(path, kFileLimit);
    if (!read.ok()) return std::nullopt;
    std::vector<std::uint8_t> const& bytes = read.value();
    return parseEntries(std::string_view(reinterpret_cast<char const*>(bytes.data()), bytes.size()));
}

}  // namespace

std::string hostEntryName(std::string_view address, std::uint16_t port) {
    std::string name = core::format("{}:{}", address, port);
    toLowerAscii(name);
    return name;
}

// Id 255 gives "pbem-game:00000000000000ff"; lookups compare whole names, so the zero padding
// matters.
std::string pbemEntryName(std::uint64_t gameId) { return core::format("pbem-game:{:016x}", gameId); }

std::vector<KnownHost> readKnownHosts(std::filesystem::path const& path) {
    // Drops the difference between a missing and an unreadable file; saveKnownHost needs it and so
    // calls readEntries itself.
    return readEntries(path).value_or(std::vector<KnownHost>{});
}

std::optional<Bytes32> findKnownHost(std::filesystem::path const& path, std::string_view name) {
    for (KnownHost const& entry : readKnownHosts(path)) {
        if (entry.name == name) return entry.key;
    }
    return std::nullopt;
}

std::optional<Bytes32> knownHostKey(std::filesystem::path const& path, std::string_view address,
                                    std::uint16_t port) {
    return findKnownHost(path, hostEntryName(address, port));
}

std::optional<Bytes32> knownPbemHostKey(std::filesystem::path const& path, std::uint64_t gameId) {
    return findKnownHost(path, pbemEntryName(gameId));
}

Saved saveKnownHost(std::filesystem::path const& path, std::string_view name, Bytes32 const& key) {
    std::optional<std::vector<KnownHost>> entries = readEntries(path);
    if (!entries) return Saved::failure(core::format("{}: cannot read", core::pathToUtf8(path)));
    // Removes every entry of the name; an old one left standing earlier would still be the one
    // findKnownHost returns.
    std::erase_if(*entries, [&](KnownHost const& entry) { return entry.name == name; });
    entries->push_back(KnownHost{std::string(name), key});

    // The file is built from the parsed entries alone, so other comments and unparsed lines of the
    // old file do not carry over.
    std::string text(kHeaderLine);
    text += '\n';
    for (KnownHost const& entry : *entries) {
        text += entry.name;
        text += ' ';
        text += toHex(entry.key);
        text += '\n';
    }
    return core::writeFileAtomically(
        path, std::span<std::uint8_t const>(reinterpret_cast<std::uint8_t const*>(text.data()), text.size()));
}

Saved trustHost(std::filesystem::path const& path, std::string_view address, std::uint16_t port,
                Bytes32 const& key) {
    return saveKnownHost(path, hostEntryName(address, port), key);
}

Saved trustPbemHost(std::filesystem::path const& path, std::uint64_t gameId, Bytes32 const& key) {
    return saveKnownHost(path, pbemEntryName(gameId), key);
}

}  // namespace vastrel::net
