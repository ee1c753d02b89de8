/*
 * Encodes a game state with its header into a saved-game container, decodes it again, and does
 * both through files. The overloads with and without a data set share decode() and load(), where a
 * null pointer means no data set; both saving functions share saveAs(). Encoding takes the
 * header's turn, empire names and mods from the state, and decoding tests turn and empire count
 * again. Failures travel back as message values, and the functions that take a path put it before
 * encoding and decoding messages.
 */
#include "game/codec/saved_game.h"

#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/byte_reader.h"
#include "game/codec/byte_writer.h"
#include "game/codec/container.h"
#include "game/codec/game_state_codec.h"

#include <utility>

namespace vastrel::game {

namespace {

using Encoded = core::Result<std::vector<std::uint8_t>, std::string>;
using Decoded = core::Result<SavedGame, std::string>;

// Room kept beyond the state container for the header and the block count,
// so that ordinary headers are written without a reallocation.
constexpr std::size_t kHeaderRoom = 1056;

std::string tooLarge() {
    return core::format("the {} cannot be written: it holds a text longer than {} bytes or a list too long to count",
                        kSavedGameKind, kMaxTextBytes);
}

// A null dataSet selects the state decoder that makes no table-size check. The steps run from the
// outside in: container, header, state block, then the agreement of the two.
Decoded decode(std::span<std::uint8_t const> bytes, DataSetSizes const* dataSet) {
    auto const opened = openContainer(bytes, kSavedGameMagic, kSavedGameKind);
    if (!opened.ok()) return Decoded::failure(opened.error());
    std::uint32_t const format = opened.value().format;

    SavedGame saved;
    // The reader gets the container's format so that since() skips fields the file never held: a
    // format 9 file yields mods but no autosaved flag.
    ByteReader reader(opened.value().payload, format);
    readSavedGameHeader(reader, saved.header);
    // Must follow the header read, which sets format to 0.
    saved.header.format = format;
    std::vector<std::uint8_t> block;
    reader.readBytes(block);
    // The reads above are not tested one by one; their errors surface here, before the block is
    // handed to the state decoder.
    auto const finished = reader.finish();
    if (!finished.ok()) {
        return Decoded::failure(core::format("the {} is corrupt: {}", kSavedGameKind, finished.error()));
    }

    auto state = dataSet != nullptr ? decodeGameState(block, *dataSet) : decodeGameState(block);
    if (!state.ok()) return Decoded::failure(core::format("the {} is corrupt: {}", kSavedGameKind, state.error()));
    saved.state = std::move(state).value();
    // Only the number of names is compared, not the names: three names beside four empires are
    // refused, while a differently spelled name passes.
    if (saved.state.turn != saved.header.turn || saved.state.empires.size() != saved.header.empireNames.size()) {
        return Decoded::failure(core::format("the {} is corrupt: its header does not match the game", kSavedGameKind));
    }
    return Decoded::success(std::move(saved));
}

Decoded load(std::filesystem::path const& path, DataSetSizes const* dataSet) {
    auto const bytes = readFileBytes(path, core::kLargeFileLimit);
    if (!bytes.ok()) return Decoded::failure(bytes.error());
    Decoded decoded = decode(bytes.value(), dataSet);
    if (!decoded.ok()) return Decoded::failure(core::format("{}: {}", core::pathToUtf8(path), decoded.error()));
    SavedGame& saved = decoded.value();
    // Done only for files: decodeSavedGame() returns the state without this clearing and tidying.
    // The edits go through a reference into decoded, so the returned value has them.
    saved.state.clearTurnLists();
    saved.state.tidyFleets(false);
    return decoded;
}

}  // namespace

Encoded encodeSavedGame(GameState const& state, SavedGameHeader const& header) {
    SavedGameHeader written = header;
    written.turn = state.turn;
    // The caller's header may come from a loaded game and already hold names. Without the clear, a
    // three-empire game would be written with six, and decode() would refuse it.
    written.empireNames.clear();
    written.empireNames.reserve(state.empires.size());
    for (Empire const& empire : state.empires) written.empireNames.push_back(empire.name);
    written.mods = state.mods;

    auto const encodedState = encodeGameState(state);
    if (!encodedState.ok()) return Encoded::failure(tooLarge());
    std::vector<std::uint8_t> const& stateBytes = encodedState.value();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(stateBytes.size() + kHeaderRoom);
    beginContainer(bytes);
    // The caller's header.format plays no part: a header loaded from a format 9 file is still
    // written with the current format's fields.
    ByteWriter writer(bytes, kCurrentFormat);
    writeSavedGameHeader(writer, written);
    writer.writeBytes(stateBytes);
    // One test after the last write covers both the header and the state block.
    if (writer.limitExceeded()) return Encoded::failure(tooLarge());
    finishContainer(bytes, kSavedGameMagic);
    return Encoded::success(std::move(bytes));
}

Decoded decodeSavedGame(std::span<std::uint8_t const> bytes) { return decode(bytes, nullptr); }

Decoded decodeSavedGame(std::span<std::uint8_t const> bytes, DataSetSizes const& dataSet) {
    return decode(bytes, &dataSet);
}

namespace {

core::Result<std::monostate, std::string> saveAs(std::filesystem::path const& path, GameState const& state,
                                                 SavedGameHeader const& header, bool ownerOnly) {
    // Encoding is complete before the file is touched, so a state that is too large leaves an
    // existing file alone.
    auto const encoded = encodeSavedGame(state, header);
    if (!encoded.ok()) {
        return core::Result<std::monostate, std::string>::failure(
            core::format("{}: {}", core::pathToUtf8(path), encoded.error()));
    }
    return ownerOnly ? core::writePrivateFileAtomically(path, encoded.value())
                     : core::writeFileAtomically(path, encoded.value());
}

}  // namespace

core::Result<std::monostate, std::string> saveGameFile(std::filesystem::path const& path, GameState const& state,
                                                       SavedGameHeader const& header) {
    return saveAs(path, state, header, false);
}

core::Result<std::monostate, std::string> savePrivateGameFile(std::filesystem::path const& path,
                                                              GameState const& state, SavedGameHeader const& header) {
    return saveAs(path, state, header, true);
}

Decoded loadSavedGame(std::filesystem::path const& path) { return load(path, nullptr); }

Decoded loadSavedGame(std::filesystem::path const& path, DataSetSizes const& dataSet) {
    return load(path, &dataSet);
}

core::Result<SavedGameHeader, std::string> readSavedGameHeader(std::filesystem::path const& path) {
    using HeaderResult = core::Result<SavedGameHeader, std::string>;
    auto const bytes = readFileBytes(path, core::kLargeFileLimit);
    if (!bytes.ok()) return HeaderResult::failure(bytes.error());
    auto const opened = openContainer(bytes.value(), kSavedGameMagic, kSavedGameKind);
    if (!opened.ok()) return HeaderResult::failure(core::format("{}: {}", core::pathToUtf8(path), opened.error()));
    SavedGameHeader header;
    ByteReader reader(opened.value().payload, opened.value().format);
    // The arguments pick the overload that reads from a ByteReader, not this function again.
    readSavedGameHeader(reader, header);
    // Asks ok() and not finish(), because the state block still lies unread behind the header.
    if (!reader.ok()) {
        return HeaderResult::failure(
            core::format("{}: the {} is corrupt: {}", core::pathToUtf8(path), kSavedGameKind, reader.error()));
    }
    header.format = opened.value().format;
    return HeaderResult::success(std::move(header));
}

}  // namespace vastrel::game
