// Turn files: the bytes round trip, the reader's faults with their places,
// the host's signature over every field, the seal to the empire's password,
// and the view's game checked before use.
#include "pbem/turn_file.h"

#include "core/format.h"
#include "game/codec/byte_writer.h"
#include "game/codec/saved_game_header.h"
#include "pbem/turn_file_name.h"
#include "support/test_files.h"
#include "turn_file_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::net {
namespace {

using test::fileOf;
using test::payloadOf;
using test::TurnFileTest;

// The text every fault of the reader starts with; the fault and its byte position follow it.
constexpr std::string_view kCorrupt = "the player turn file (.turn) is corrupt: ";

// Gives the reader's error, or a marker when the bytes decode after all, so that a comparison with
// an expected fault fails with readable text instead of asking a good result for its error.
std::string decodeError(std::vector<std::uint8_t> const& fileBytes) {
    auto const decoded = decodeTurnFile(fileBytes);
    return decoded.ok() ? std::string("(decoded)") : decoded.error();
}

TEST_F(TurnFileTest, BothFormsRoundTripAndOpen) {
    for (TurnFile const& file : {clearFile(), sealedFile()}) {
        auto const decoded = decodeTurnFile(encodeTurnFile(file));
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value(), file);
        EXPECT_EQ(decoded.value().header.format, game::kCurrentFormat);
        EXPECT_TRUE(verifyTurnFile(decoded.value()));
        // The password is handed over for both forms: the sealed file needs it, and the clear file
        // must open in spite of it.
        auto const opened = openTurnView(decoded.value(), password);
        ASSERT_TRUE(opened.ok()) << opened.error();
        EXPECT_EQ(opened.value(), view);
        // The view carries an encoded game, so opening the file is only half the way. This step
        // decodes that game and checks it against the data set, whose single system type admits
        // type 0 only.
        auto const state = decodeTurnViewState(opened.value(), test::dataSet());
        ASSERT_TRUE(state.ok()) << state.error();
        EXPECT_EQ(state.value().galaxy.systems.at(0).name, "Home");
    }
}

TEST_F(TurnFileTest, TheSealedViewIsNotInTheClear) {
    TurnFile const file = sealedFile();
    EXPECT_TRUE(file.sealed);
    EXPECT_NE(file.ephemeralKey, Bytes32{});
    // Sealing leaves the payload's length as it is, because the authentication tag has a field of
    // its own. Equal size with different bytes therefore shows encryption and not some other
    // layout.
    EXPECT_EQ(file.payload.size(), encodeTurnView(view).size());
    EXPECT_NE(file.payload, encodeTurnView(view));
    TurnFile const clear = clearFile();
    EXPECT_FALSE(clear.sealed);
    EXPECT_EQ(clear.ephemeralKey, Bytes32{});
    EXPECT_EQ(clear.tag, FrameTag{});
    EXPECT_EQ(clear.payload, encodeTurnView(view));
}

// A body is read by its container's format; one signed for another format
// than the one it is read by no longer checks, though it still reads.
TEST_F(TurnFileTest, AnOldHeaderFormatIsReadByItsRulesButMustBeSignedForIt) {
    TurnFile file = clearFile();
    file.header.mods.clear();
    // The fields as a format 8 file has them: its header lacks the mods and
    // the autosave flag; the signature was made for format 11.
    std::vector<std::uint8_t> payload;
    // The format given to the writer decides which header fields are written, so the same header
    // comes out shorter here than at the current format.
    game::ByteWriter out(payload, 8);
    game::writeSavedGameHeader(out, file.header);
    std::vector<std::uint8_t> const full = payloadOf(encodeTurnFile(file));
    // Encodes the header once more at the current format, just to learn its length. That length
    // marks where the remaining fields begin in the full payload.
    std::vector<std::uint8_t> const current = [&] {
        std::vector<std::uint8_t> bytes;
        game::ByteWriter writer(bytes, game::kCurrentFormat);
        game::writeSavedGameHeader(writer, file.header);
        return bytes;
    }();
    // Joins the format 8 header to everything that followed the current one: the turn file's own
    // fields, the view and the signature, all unchanged.
    payload.insert(payload.end(), full.begin() + static_cast<std::ptrdiff_t>(current.size()), full.end());
    std::vector<std::uint8_t> bytes = fileOf(payload);
    bytes[8] = 8;  // the format; the checksum covers the payload only
    auto const decoded = decodeTurnFile(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value().header.format, 8u);
    EXPECT_EQ(decoded.value().header.gameName, "Gold Rush!");
    // Reading and trusting are separate steps. The old layout decodes without a fault, but the
    // signed digest covers the format, so the signature no longer matches and opening is refused
    // too.
    EXPECT_FALSE(verifyTurnFile(decoded.value()));
    EXPECT_FALSE(openTurnView(decoded.value(), std::nullopt).ok());
}

TEST_F(TurnFileTest, TheSignatureBindsTheContainersFormat) {
    for (TurnFile const& file : {clearFile(), sealedFile()}) {
        std::vector<std::uint8_t> const good = encodeTurnFile(file);
        // Tries every value of the format's lowest byte except the current one. Each must end in
        // one of two ways: the file is refused while decoding, or it decodes and its signature
        // fails.
        for (std::uint32_t format = 0; format < 256; ++format) {
            if (format == game::kCurrentFormat) continue;
            std::vector<std::uint8_t> changed = good;
            changed[8] = static_cast<std::uint8_t>(format);
            auto const decoded = decodeTurnFile(changed);
            if (!decoded.ok()) continue;  // refused by the container or the reader
            EXPECT_FALSE(verifyTurnFile(decoded.value())) << format;
            EXPECT_FALSE(openTurnView(decoded.value(), password).ok()) << format;
        }
    }
}

// Files signed before the format was bound still check at the one format
// their writer used, and at no other.
TEST_F(TurnFileTest, AFileSignedBeforeTheFormatWasBoundStillChecks) {
    TurnFile legacy = clearFile();
    legacy.signature = sign(host.pbemSigning.secret, legacyTurnFileDigest(legacy));
    // Makes sure the signature does not match today's digest. Otherwise the success further down
    // could come from the normal check and would say nothing about the legacy one.
    ASSERT_FALSE(checkSignature(legacy.signature, legacy.hostSigningKey, turnFileDigest(legacy)));
    std::vector<std::uint8_t> const current = encodeTurnFile(legacy);
    // The last writer before the bind wrote its files at format 11, whose
    // header ends before the host key's fingerprint (here empty: its 4-byte
    // length alone); the checksum covers the payload only.
    std::size_t const headerSize = [&] {
        std::vector<std::uint8_t> header;
        game::ByteWriter writer(header, game::kCurrentFormat);
        game::writeSavedGameHeader(writer, legacy.header);
        return header.size();
    }();
    // The cut below removes exactly the last four bytes of the header. That is the whole
    // fingerprint field only while the fingerprint is empty; with any text in it, the cut would
    // leave a broken header.
    ASSERT_TRUE(legacy.header.hostKeyFingerprint.empty());
    std::vector<std::uint8_t> payload = payloadOf(current);
    payload.erase(payload.begin() + static_cast<std::ptrdiff_t>(headerSize - 4),
                  payload.begin() + static_cast<std::ptrdiff_t>(headerSize));
    std::vector<std::uint8_t> bytes = game::makeContainer(game::kTurnFileMagic, payload);
    bytes[8] = static_cast<std::uint8_t>(kLegacyTurnFileFormat);
    auto const decoded = decodeTurnFile(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_TRUE(verifyTurnFile(decoded.value()));
    EXPECT_TRUE(openTurnView(decoded.value(), std::nullopt).ok());
    // The record just passed the check at the legacy format. Now only the format number changes,
    // so a failure at 9, 10 or 12 shows that the legacy digest is accepted for that one format
    // alone.
    TurnFile moved = decoded.value();
    for (std::uint32_t const format : {9u, 10u, 12u}) {
        moved.header.format = format;
        EXPECT_FALSE(verifyTurnFile(moved)) << format;
    }
}

TEST_F(TurnFileTest, FaultsAreNamedWithTheirPlace) {
    TurnFile const file = clearFile();
    std::vector<std::uint8_t> const payload = payloadOf(encodeTurnFile(file));
    // The payload's header holds the host key's fingerprint (a 4-byte length
    // and its bytes), which the signed bytes of format 11 leave out.
    std::size_t const signedSize = turnFileHeaderBytes(file).size() + 4 + file.header.hostKeyFingerprint.size();
    // Counts back from the end of the signed header bytes: 64 bytes, then the verifier with its
    // 4-byte length, then the one byte of the flag itself. A field added or moved in this stretch
    // shifts the position and needs a change here.
    std::size_t const turnBasedAt = signedSize - 64 - (4 + file.verifier.size()) - 1;
    // The sealed flag directly follows the header bytes, so their size is its index in the
    // payload.
    std::size_t const sealedAt = signedSize;

    struct Case {
        char const* what;
        std::vector<std::uint8_t> payload;
        std::string expected;
    };
    std::vector<Case> cases;
    {
        auto longer = payload;
        longer.push_back(0);
        // The place named is the index of the first surplus byte. With one byte added, that is the
        // new size less one.
        cases.push_back({"one byte after the signature", longer,
                         core::format("unexpected data after the end (at byte {})", longer.size() - 1)});
    }
    for (std::size_t const at : {turnBasedAt, sealedAt}) {
        auto changed = payload;
        changed[at] = 2;
        // A boolean may be 0 or 1 only. The reader has already taken the byte when it refuses it,
        // so the place is one past the changed index.
        cases.push_back({"boolean 2", changed, core::format("invalid boolean (at byte {})", at + 1)});
    }
    {
        // Leaves 54 of the signature's 64 bytes. The fault is placed where the data ends, not
        // where the signature starts.
        std::vector<std::uint8_t> const shorter(payload.begin(), payload.end() - 10);
        cases.push_back({"ending inside the signature", shorter,
                         core::format("unexpected end of data (at byte {})", shorter.size())});
    }
    {
        auto lying = payload;
        // After the one-byte sealed flag come the 32-byte ephemeral key and the 16-byte tag, then
        // the view's 4-byte length. Lengths are stored lowest byte first, so 0x7f in the fourth
        // byte claims over two billion bytes. The reader must refuse that from the length alone,
        // and places the fault just after it.
        std::size_t const countAt = sealedAt + 1 + 32 + 16;
        lying[countAt + 3] = 0x7f;
        cases.push_back({"a view longer than the file", lying,
                         core::format("length out of range (at byte {})", countAt + 4)});
    }
    for (Case const& c : cases) {
        EXPECT_EQ(decodeError(fileOf(c.payload)), std::string(kCorrupt) + c.expected) << c.what;
    }
}

TEST_F(TurnFileTest, OtherFilesAreRefusedByTheContainer) {
    std::vector<std::uint8_t> bytes = encodeTurnFile(clearFile());
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(decodeError(cut).rfind("the player turn file (.turn) is truncated", 0), 0u) << decodeError(cut);
    // Here the payload is a good turn file's and only the magic differs, so the refusal must come
    // from the container's kind. The message names the kind that was found.
    std::vector<std::uint8_t> const saved = game::makeContainer(game::kSavedGameMagic, payloadOf(bytes));
    EXPECT_NE(decodeError(saved).find("saved game"), std::string::npos) << decodeError(saved);
    // An older magic for turn files is recognised as such, and the player is told what to do
    // instead of only hearing that the file is unknown.
    std::vector<std::uint8_t> const old = game::makeContainer("VSTLTURN", payloadOf(bytes));
    EXPECT_NE(decodeError(old).find("ask the host for a new one"), std::string::npos) << decodeError(old);
}

TEST_F(TurnFileTest, EveryChangedByteBeforeTheSignatureBreaksIt) {
    for (TurnFile const& file : {clearFile(), sealedFile()}) {
        std::vector<std::uint8_t> const payload = payloadOf(encodeTurnFile(file));
        int decodedChanges = 0;
        // Stops before the last 64 bytes, which are the signature itself. Every byte ahead of it
        // gets its lowest bit flipped, one at a time.
        for (std::size_t at = 0; at + 64 < payload.size(); ++at) {
            auto changed = payload;
            changed[at] ^= 0x01;
            // Wrapping the changed payload again renews the checksum. Without that the container
            // would refuse each change and the signature would never be tested.
            auto const decoded = decodeTurnFile(fileOf(changed));
            if (!decoded.ok()) continue;  // refused before the signature
            ++decodedChanges;
            EXPECT_FALSE(verifyTurnFile(decoded.value())) << "byte " << at << " sealed " << file.sealed;
            EXPECT_FALSE(openTurnView(decoded.value(), password).ok()) << at;
        }
        // Changes that fail to decode are skipped above, so the loop could pass without checking a
        // single signature. More than half of the payload's bytes must have reached the check.
        EXPECT_GT(decodedChanges, static_cast<int>(payload.size()) / 2);
    }
}

TEST_F(TurnFileTest, TheSealedFlagAloneIsSigned) {
    TurnFile file = sealedFile();
    // The flag is changed in the record, with key, tag, payload and signature left alone, so
    // nothing but the signature can notice it.
    file.sealed = false;
    EXPECT_FALSE(verifyTurnFile(file));
    TurnFile clear = clearFile();
    clear.sealed = true;
    EXPECT_FALSE(verifyTurnFile(clear));
}

TEST_F(TurnFileTest, AWeakSigningKeyCountsAsUnsigned) {
    TurnFile file = clearFile();
    // With the neutral point as key, the key's part of the signature equation vanishes whatever
    // the message is. One fixed signature would then pass for any file, so the key itself has to
    // be refused.
    Bytes32 identity{};
    identity[0] = 1;  // the neutral point, of small order
    file.hostSigningKey = identity;
    file.signature = {};
    file.signature[0] = 1;  // R the neutral point, S zero: the equation holds for that key
    EXPECT_FALSE(verifyTurnFile(file));
    auto const opened = openTurnView(file, std::nullopt);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), "the turn file was changed after its host made it (its signature does not match)");
}

TEST_F(TurnFileTest, ThePasswordDecidesWhoOpens) {
    std::string const refused = "the turn file does not open with this password";
    TurnFile const sealed = sealedFile();
    EXPECT_TRUE(openTurnView(sealed, password).ok());
    // A missing key and a wrong one give the same message. The wrong one differs from the right
    // password by a single space, which counts.
    for (auto const& key : {std::optional<PasswordKey>{}, otherPassword}) {
        auto const opened = openTurnView(sealed, key);
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.error(), refused);
    }
    // A view sealed with another header is not this file's view.
    TurnFile moved = sealedFile();
    // A second seal of the same view to the same password. The test relies on its ephemeral key
    // differing from the first one's; with equal keys the moved file would simply open.
    TurnFile const other = makeFile(verifierText(*password));
    moved.ephemeralKey = other.ephemeralKey;
    // Signing again makes the signature valid for the changed record, so the refusal must come
    // from the seal.
    signTurnFile(moved, host.pbemSigning);
    EXPECT_FALSE(openTurnView(moved, password).ok());
    // The record is left as it was.
    EXPECT_EQ(sealed, decodeTurnFile(encodeTurnFile(sealed)).value());
}

TEST_F(TurnFileTest, TheViewIsInTheClearOnlyWithoutAPasswordKey) {
    // A verifier of the older form holds no key to encrypt to. The view therefore stays in the
    // clear although the empire has a password.
    std::string const legacy(64, 'a');
    TurnFile const oldPassword = makeFile(legacy);
    EXPECT_FALSE(oldPassword.sealed);
    EXPECT_TRUE(openTurnView(oldPassword, std::nullopt).ok());

    TurnFile clear = unsignedFile("");
    // The verifier is swapped after the view was placed in the clear, and the file is signed only
    // then. The signature holds, as the assertion below confirms, so what gets refused is the
    // pairing of a key-bearing verifier with a clear view.
    clear.verifier = verifierText(*password);
    signTurnFile(clear, host.pbemSigning);
    ASSERT_TRUE(verifyTurnFile(clear));
    auto const opened = openTurnView(clear, password);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(),
              "the turn file holds the view in the clear, although the empire's password has a key to encrypt it to");
}

TEST_F(TurnFileTest, TheViewItselfIsChecked) {
    struct Case {
        char const* what;
        std::vector<std::uint8_t> payload;
        std::string expected;
    };
    std::vector<std::uint8_t> const good = encodeTurnView(view);
    std::vector<std::uint8_t> longer = good;
    longer.push_back(9);
    Case const cases[] = {
        {"short digest", {1, 2, 3}, "unexpected end of data (at byte 0)"},
        {"data after the end", longer, core::format("unexpected data after the end (at byte {})", good.size())},
    };
    for (Case const& c : cases) {
        TurnFile file = unsignedFile("");
        // The bad bytes are put in place of the view and signed, so they pass the signature check
        // and reach the view's own reader. The places in these faults count from the start of the
        // view, not of the file.
        file.payload = c.payload;
        signTurnFile(file, host.pbemSigning);
        auto const opened = openTurnView(file, std::nullopt);
        ASSERT_FALSE(opened.ok()) << c.what;
        EXPECT_EQ(opened.error(), std::string(kCorrupt) + c.expected) << c.what;
        EXPECT_FALSE(decodeTurnView(c.payload).ok()) << c.what;
    }
}

TEST_F(TurnFileTest, AViewGameIsCheckedBeforeUse) {
    // System type 5 lies outside a data set with one type. The digest was computed from this same
    // state and matches, so the refusal comes from the validation of the game.
    TurnView const foreign = test::viewOf(test::viewState(5));
    auto const refused = decodeTurnViewState(foreign, test::dataSet());
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("system type"), std::string::npos) << refused.error();

    TurnView wrongDigest = view;
    // One flipped bit in the digest, with the encoded game untouched, is reported as damage and
    // not as an invalid game.
    wrongDigest.digest ^= 1;
    auto const damaged = decodeTurnViewState(wrongDigest, test::dataSet());
    ASSERT_FALSE(damaged.ok());
    EXPECT_EQ(damaged.error(), "The turn file is damaged: its game does not match its checksum.");
}

TEST_F(TurnFileTest, ReadingFromAPath) {
    vastrel::test::TempFolder folder;
    std::vector<std::uint8_t> const bytes = encodeTurnFile(sealedFile());
    auto const path = folder.write("Gold_Rush__02.turn", std::string(bytes.begin(), bytes.end()));
    auto const read = readTurnFile(path);
    ASSERT_TRUE(read.ok()) << read.error();
    // Encoding what was read gives the file's bytes back, so reading from a path loses nothing.
    EXPECT_EQ(encodeTurnFile(read.value()), bytes);

    // These eight bytes are a magic and nothing more. The file is recognised as a turn file and
    // then refused as truncated, with its size in the message.
    auto const bad = folder.write("bad.turn", "VSTLTRN2");
    ASSERT_FALSE(readTurnFile(bad).ok());
    EXPECT_EQ(readTurnFile(bad).error(), bad.string() + ": the player turn file (.turn) is truncated (8 bytes)");
    auto const missing = folder.path() / "missing.turn";
    ASSERT_FALSE(readTurnFile(missing).ok());
    EXPECT_EQ(readTurnFile(missing).error().rfind(missing.string() + ": ", 0), 0u);
}

TEST(TurnFileName, NamesAndStems) {
    struct Case {
        std::string game;
        std::uint32_t empire;
        std::string name;
    };
    // The number in the name is the empire's index plus one, padded to two digits and growing past
    // them: 8 gives 09, 99 gives 100. Characters other than letters, digits, hyphens and
    // underscores turn into underscores byte by byte, so the two-byte first letter of the last
    // name yields two. "Gold Rush!" ends in one underscore for the exclamation mark and one before
    // the number.
    Case const cases[] = {
        {"Gold Rush!", 0, "Gold_Rush__01.turn"},
        {"", 0, "game_01.turn"},
        {"x", 8, "x_09.turn"},
        {"x", 9, "x_10.turn"},
        {"x", 99, "x_100.turn"},
        {"a-b.c/d\\e", 1, "a-b_c_d_e_02.turn"},
        {"\xc3\x89toile", 2, "__toile_03.turn"},
    };
    for (Case const& c : cases) {
        game::SavedGameHeader header;
        header.gameName = c.game;
        EXPECT_EQ(turnFileName(header, c.empire), c.name) << c.game;
    }
    EXPECT_EQ(fileNameStem("__"), "__");
}

}  // namespace
}  // namespace vastrel::net
