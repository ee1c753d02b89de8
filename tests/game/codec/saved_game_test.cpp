/*
 * Checks whole saved games: a container whose payload is the header followed by the state block.
 * Sound games go through encodeSavedGame or saveGameFile, which replace the header's turn, empire
 * names and mods with the state's. Games that the encoder would not produce are built by
 * savedGameOf, which writes the header exactly as given. The expected header comes from headerFor,
 * and the failure cases compare full error texts, so a change of wording or of a reported position
 * shows up here.
 */
#include "game/codec/saved_game.h"

#include "codec_test_support.h"
#include "core/text_encoding.h"
#include "game/codec/container.h"
#include "game/codec/game_state_codec.h"
#include "state_compare.h"
#include "state_samples.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using test::Bytes;
using test::hexBytes;

SavedGameHeader sampleHeader() {
    SavedGameHeader header;
    header.gameName = "Long War";
    header.dataSet = "Farcourt/Data#0123456789abcdef";
    header.turn = 3;                   // the state's turn is written instead
    header.empireNames = {"Nobody"};   // and the state's empire names
    header.gameId = 0xFEEDFACE12345678ULL;
    header.playerNames = {"ann", "", "bob"};
    header.masterVerifier = "v1$salt$check";
    header.autosaved = true;
    return header;
}

// Returns no bytes when encoding fails, after recording the failure, so the caller's decode then
// fails as well instead of reading a missing value.
Bytes encoded(GameState const& state, SavedGameHeader const& header) {
    auto result = encodeSavedGame(state, header);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
    return result.ok() ? result.value() : Bytes{};
}

// A saved game whose payload is written by hand at `format`: the header,
// the state block, then `extra`.
Bytes savedGameOf(SavedGameHeader const& header, Bytes const& stateBlock, std::uint32_t format = kCurrentFormat,
                  Bytes const& extra = {}) {
    // Header and block are not checked against each other here. That lets Failures pair a state
    // with a header that contradicts it, which encodeSavedGame would have corrected.
    Bytes payload;
    ByteWriter writer(payload, format);
    writeSavedGameHeader(writer, header);
    writer.writeBytes(stateBlock);
    payload.insert(payload.end(), extra.begin(), extra.end());
    Bytes bytes = makeContainer(kSavedGameMagic, payload);
    // The format sits in bytes 8 to 11 of the container, lowest byte first: 13 becomes 0D 00 00
    // 00. It has to match the format given to the writer, or the decoder would look for header
    // fields that the payload does not hold.
    for (std::size_t i = 0; i < 4; ++i) bytes[8 + i] = static_cast<std::uint8_t>(format >> (8 * i));
    return bytes;
}

// The header as the encoder writes it for the golden state.
SavedGameHeader headerFor(GameState const& state, SavedGameHeader header) {
    // These are the fields the encoder takes from the state. The names are cleared first because
    // sampleHeader already holds one, "Nobody".
    header.turn = state.turn;
    header.empireNames.clear();
    for (Empire const& empire : state.empires) header.empireNames.push_back(empire.name);
    header.mods = state.mods;
    return header;
}

// An empty string means the game was decoded, so comparing with an error text also fails when a
// bad game is accepted.
std::string errorOf(Bytes const& bytes) {
    auto const result = decodeSavedGame(bytes);
    return result.ok() ? std::string() : result.error();
}

TEST(SavedGame, RoundTripTakesTurnNamesAndModsFromTheState) {
    GameState const state = test::goldenState();
    auto const decoded = decodeSavedGame(encoded(state, sampleHeader()));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    test::expectSameState(decoded.value().state, state);
    SavedGameHeader const expected = headerFor(state, sampleHeader());
    EXPECT_EQ(decoded.value().header, expected);
    // 57 is the golden state's turn; the sample header asked for 3. The literal keeps this check
    // independent of headerFor.
    EXPECT_EQ(decoded.value().header.turn, 57);
    EXPECT_EQ(decoded.value().header.format, kCurrentFormat);
}

TEST(SavedGame, FileRoundTripAndHeaderAlone) {
    vastrel::test::TempFolder folder;
    // The test does not create the "saves" folder itself, so saving has to cope with its absence.
    // The space in the file name is part of the check too.
    auto const path = folder.path() / "saves" / "Long War.gam";
    GameState state = test::goldenState();
    ASSERT_TRUE(saveGameFile(path, state, sampleHeader()).ok());
    // A finished save leaves no temporary file beside the game.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    auto const header = readSavedGameHeader(path);
    ASSERT_TRUE(header.ok()) << header.error();
    // The header read alone must equal the one from a full load, checked below, so the two ways of
    // reading a file cannot drift apart.
    EXPECT_EQ(header.value(), headerFor(state, sampleHeader()));

    auto const loaded = loadSavedGame(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    test::expectSameState(loaded.value().state, state);
    EXPECT_EQ(loaded.value().header, header.value());
}

TEST(SavedGame, LoadingTidiesFleets) {
    vastrel::test::TempFolder folder;
    auto const path = folder.path() / "tidy.gam";
    GameState state = test::goldenState();
    // This fleet gets an owner, a name and a place but no vehicles, which is what makes loading
    // drop it. The golden fleets all survive loading, as FileRoundTripAndHeaderAlone shows, so the
    // single missing fleet is this one.
    Fleet empty;
    empty.owner = EmpireId{0};
    empty.name = "Nobody Home";
    empty.location = state.fleets.at(0).location;
    // Taking the id from the counter and advancing it keeps the id unique and below next_fleet_id.
    empty.id = FleetId{state.next_fleet_id++};
    state.fleets.push_back(empty);
    ASSERT_TRUE(saveGameFile(path, state, sampleHeader()).ok());
    auto const loaded = loadSavedGame(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value().state.fleets.size(), state.fleets.size() - 1);
}

TEST(SavedGame, HeaderFieldsByFormat) {
    GameState const state = test::goldenState();
    SavedGameHeader header = headerFor(state, sampleHeader());
    header.hostKeyFingerprint = "0123 4567 89ab cdef 0123 4567 89ab cdef";
    // One block serves every case: the state block is a container with a format of its own, so
    // only the header's layout varies with the outer format.
    Bytes const block = encodeGameState(state).value();
    struct Case {
        std::uint32_t format;
        bool mods;
        bool autosaved;
        bool hostKey;
    };
    // Mods appear from format 9, the autosave byte from 10 and the host key's fingerprint from 13.
    // A field the format lacks comes back empty or false, although the header written here has it
    // set.
    for (Case const c : {Case{8, false, false, false}, Case{9, true, false, false}, Case{10, true, true, false},
                         Case{11, true, true, false}, Case{12, true, true, false}, Case{13, true, true, true}}) {
        auto const decoded = decodeSavedGame(savedGameOf(header, block, c.format));
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value().header.format, c.format);
        // At format 8 the header has no mods while the state still does. That difference alone
        // must not count as a header that contradicts its game.
        EXPECT_EQ(decoded.value().header.mods.empty(), !c.mods) << "format " << c.format;
        EXPECT_EQ(decoded.value().header.autosaved, c.autosaved) << "format " << c.format;
        EXPECT_EQ(decoded.value().header.hostKeyFingerprint, c.hostKey ? header.hostKeyFingerprint : "")
            << "format " << c.format;
    }
}

TEST(SavedGame, Failures) {
    GameState const state = test::goldenState();
    SavedGameHeader const header = headerFor(state, sampleHeader());
    Bytes const block = encodeGameState(state).value();

    SavedGameHeader oneNameShort = header;
    oneNameShort.empireNames.pop_back();
    SavedGameHeader otherTurn = header;
    otherTurn.turn += 1;
    Bytes damagedBlock = block;
    // One changed byte at the end is enough for the block's own checksum to fail. The outer
    // container is built afterwards, so the error comes from the state and not from the saved game
    // around it.
    damagedBlock.back() ^= 0xFF;
    Bytes const withExtra = savedGameOf(header, block, kCurrentFormat, hexBytes("00"));
    // Positions in errors count from the start of the payload, not of the file. Taking off the
    // container header and the one extra byte gives the offset where the block ends.
    std::size_t const blockEnd = withExtra.size() - kContainerHeaderSize - 1;
    Bytes badFlag = savedGameOf(header, block);
    // The mod list comes before the autosave byte and the host key's
    // fingerprint (a 4-byte length and its bytes); its flag byte is the one
    // just before the autosave byte.
    std::size_t const headerSize = [&] {
        // The size is measured by writing the header, so it follows the lengths of the sample's
        // texts and lists.
        Bytes bytes;
        ByteWriter writer(bytes, kCurrentFormat);
        writeSavedGameHeader(writer, header);
        return bytes.size();
    }();
    std::size_t const fingerprintSize = 4 + header.hostKeyFingerprint.size();
    // Counting back from the header's end: the fingerprint, then one autosave byte, then the last
    // mod's flag. With an empty fingerprint that is headerSize - 4 - 2. The error reports the
    // position after the flag, hence the - 1 in the expected text.
    badFlag.at(kContainerHeaderSize + headerSize - fingerprintSize - 2) = 2;
    // The container is built again around the changed payload, so that its header describes the
    // new bytes and the decoder gets as far as the flag.
    badFlag = makeContainer(kSavedGameMagic, Bytes(badFlag.begin() + kContainerHeaderSize, badFlag.end()));

    struct Case {
        char const* what;
        Bytes bytes;
        std::string error;
    };
    Case const cases[] = {
        {"one empire name short", savedGameOf(oneNameShort, block),
         "the saved game is corrupt: its header does not match the game"},
        {"another turn", savedGameOf(otherTurn, block), "the saved game is corrupt: its header does not match the game"},
        {"a byte after the block", withExtra,
         "the saved game is corrupt: unexpected data after the end (at byte " + std::to_string(blockEnd) + ")"},
        {"a damaged state", savedGameOf(header, damagedBlock),
         "the saved game is corrupt: the game state is corrupt (checksum mismatch)"},
        {"a mod flag of 2", badFlag, "the saved game is corrupt: invalid boolean (at byte " +
                                         std::to_string(headerSize - fingerprintSize - 1) + ")"},
        {"an order list", makeContainer(kOrdersMagic, hexBytes("00")), "this is a Vastrel order list, not a saved game"},
        {"a cut header", makeContainer(kSavedGameMagic, hexBytes("05 00 00 00 41")),
         "the saved game is corrupt: length out of range (at byte 4)"},
    };
    // `what` names the failing case, as all of them share this line.
    for (Case const& c : cases) EXPECT_EQ(errorOf(c.bytes), c.error) << c.what;
}

TEST(SavedGame, TruncatedPayloadsFailCleanly) {
    Bytes const whole = encoded(test::goldenState(), sampleHeader());
    Bytes const payload(whole.begin() + kContainerHeaderSize, whole.end());
    // Each cut payload gets a fresh container, so the decoder itself must notice the missing end.
    // The cuts run from an empty payload in steps of 7 and stay below the full size, falling in
    // the header as well as in the block.
    for (std::size_t size = 0; size < payload.size(); size += 7) {
        Bytes const cut(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(size));
        std::string const error = errorOf(makeContainer(kSavedGameMagic, cut));
        EXPECT_TRUE(error.starts_with("the saved game is corrupt: ")) << "cut at " << size << ": " << error;
    }
}

TEST(SavedGame, FileFailuresNameThePath) {
    vastrel::test::TempFolder folder;
    auto const missing = folder.path() / "missing.gam";
    std::string const name = core::pathToUtf8(missing);
    auto const loaded = loadSavedGame(missing);
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error().starts_with(name + ": ")) << loaded.error();
    auto const header = readSavedGameHeader(missing);
    ASSERT_FALSE(header.ok());
    // Both ways of opening a file report a missing one with the same text.
    EXPECT_EQ(header.error(), loaded.error());

    auto const notASave = folder.write("notes.gam", "hello, this is not a saved game at all");
    auto const wrong = readSavedGameHeader(notASave);
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error(), core::pathToUtf8(notASave) + ": not a Vastrel saved game");

    // The text claims 5 bytes and only one follows.
    Bytes cut = makeContainer(kSavedGameMagic, hexBytes("05 00 00 00 41"));
    auto const cutFile = folder.write("cut.gam", std::string(cut.begin(), cut.end()));
    auto const cutHeader = readSavedGameHeader(cutFile);
    ASSERT_FALSE(cutHeader.ok());
    // Reading the header alone leaves out the byte position that loading the same file gives
    // below.
    EXPECT_EQ(cutHeader.error(), core::pathToUtf8(cutFile) + ": the saved game is corrupt: length out of range");
    auto const cutLoad = loadSavedGame(cutFile);
    ASSERT_FALSE(cutLoad.ok());
    EXPECT_EQ(cutLoad.error(),
              core::pathToUtf8(cutFile) + ": the saved game is corrupt: length out of range (at byte 4)");
}

TEST(SavedGame, UnreadableGamesAreNotWritten) {
    vastrel::test::TempFolder folder;
    auto const path = folder.write("kept.gam", "old");
    GameState state = test::goldenState();
    SavedGameHeader header = sampleHeader();
    // One byte over the limit for a text. The game must be refused before the file is touched, so
    // the old save survives.
    header.gameName.assign(kMaxTextBytes + 1, 'n');
    auto const result = saveGameFile(path, state, header);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), core::pathToUtf8(path) +
                                  ": the saved game cannot be written: it holds a text longer than 16777216 bytes "
                                  "or a list too long to count");
    EXPECT_EQ(vastrel::test::readFile(path), "old");

    // The header is made valid again, so the second refusal can only come from the vehicle's name
    // in the state.
    header = sampleHeader();
    state.vehicles.at(0).name.assign(kMaxTextBytes + 1, 'v');
    EXPECT_FALSE(encodeSavedGame(state, header).ok());
}

TEST(SavedGame, DecodingAgainstADataSet) {
    GameState const state = test::goldenState();
    Bytes const bytes = encoded(state, sampleHeader());
    // Default sizes are too small for what the golden state refers to. The same bytes decode when
    // no sizes are passed, so the refusal comes from checking the state against the data set.
    DataSetSizes tiny;
    auto const refused = decodeSavedGame(bytes, tiny);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().starts_with("the saved game is corrupt: the game state is inconsistent: "))
        << refused.error();
}

}  // namespace
}  // namespace vastrel::game
