// Orders files and drafts: the record, the digest the password key signs,
// the seal to the host and every refusal on reading.
#include "pbem/orders_file.h"

#include "game/codec/byte_writer.h"
#include "game/codec/container.h"
#include "core/text_encoding.h"
#include "net/hex.h"
#include "net/host_key.h"
#include "net/sealed_box.h"
#include "net/verifier.h"
#include "pbem/orders_file_labels.h"
#include "pbem/turn_file_name.h"
#include "support/test_files.h"
#include "turn_file_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace vastrel::net {
namespace {

using test::kGameId;
using test::kLeastWork;

// Builds two commands in a fixed order, the research order at index 0 and the queue removal at
// index 1. The digest test reaches into index 1 with std::get, which throws if another kind of
// command stands there. The default empire 1 and turn 3 repeat the header fields set in record().
game::EmpireOrders sampleOrders(std::uint32_t empire = 1, std::uint32_t turn = 3) {
    game::EmpireOrders orders;
    orders.empire = game::EmpireId{static_cast<std::int32_t>(empire)};
    orders.turn = turn;
    game::cmd::SetResearch research;
    research.evenly = false;
    orders.commands.push_back(research);
    game::cmd::QueueRemove remove;
    remove.target = game::QueueTarget{game::ObjectId{8}, game::VehicleId{21}};
    remove.index = 2;
    orders.commands.push_back(remove);
    return orders;
}

// Holds two host keys and one password key made from fixed input, so a test can tell "sealed to
// this host" from "sealed to another". The helpers build on each other: record() is unsigned,
// signedRecord() signs it, and fileBytes() seals either one to the first host.
class OrdersFileTest : public ::testing::Test {
protected:
    // The 64 hex digits give the 32 bytes of a secret. Only the digit differs between the two
    // hosts, which is enough for two unrelated key pairs.
    HostKey host = HostKey::fromSecret(*parseHexKey(std::string(64, '7')));
    HostKey otherHost = HostKey::fromSecret(*parseHexKey(std::string(64, '8')));
    std::optional<PasswordKey> password = PasswordKey::derive("swordfish", kGameId, kLeastWork);

    // Leaves the verifier, signature and old password hash at their defaults. The empire and turn
    // stand both here and inside the orders, and the two pairs agree.
    OrdersFile record() const {
        OrdersFile file;
        file.gameName = "Gold Rush!";
        file.gameId = kGameId;
        file.empire = 1;
        file.turn = 3;
        file.orders = sampleOrders();
        file.viewDigest = 0x0123'4567'89ab'cdef;
        file.writtenAt = 1'700'000'000'123;
        return file;
    }
    OrdersFile signedRecord() const {
        OrdersFile file = record();
        file.sign(password, "");
        return file;
    }
    // A failed EXPECT does not leave the function, so value() is still called after an encoding
    // error; the message printed just before it tells why.
    std::vector<std::uint8_t> fileBytes(OrdersFile const& file) const {
        auto bytes = encodeOrdersFile(file, host.pbemBox.publicKey);
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        return bytes.value();
    }
    // A file whose clear fields and sealed record are given apart.
    std::vector<std::uint8_t> fileWithClearFields(OrdersFile const& sealedRecord, std::uint64_t gameId,
                                                  std::uint32_t empire, std::uint32_t turn) const {
        // These fields take 8 + 4 + 4 = 16 bytes. The same bytes are bound into the seal and
        // written at the front of the payload, so both uses must come from this one vector.
        std::vector<std::uint8_t> clear;
        game::ByteWriter clearOut(clear, game::kCurrentFormat);
        clearOut.writeU64(gameId);
        clearOut.writeU32(empire);
        clearOut.writeU32(turn);
        // The record keeps its own game id, empire and turn, which the caller may have made
        // different from the clear ones.
        std::vector<std::uint8_t> record = encodeOrdersRecord(sealedRecord).value();
        Bytes32 ephemeral{};
        FrameTag tag{};
        // Seals the record in place and fills the ephemeral key and the tag, so it has to run
        // before any of the three is appended to the payload.
        sealToKey(host.pbemBox.publicKey, labels::kOrdersFileBox, ordersSealData(game::kCurrentFormat, clear), record,
                  ephemeral, tag);
        std::vector<std::uint8_t> payload = clear;
        // The writer appends behind the clear fields already in the payload. The layout becomes
        // clear fields at 0, ephemeral key at 16, tag at 48, a four-byte length at 64 and the
        // sealed record from 68.
        game::ByteWriter out(payload, game::kCurrentFormat);
        out.append(ephemeral.data(), ephemeral.size());
        out.append(tag.data(), tag.size());
        out.writeBytes(record);
        return game::makeContainer(game::kOrdersFileMagic, payload);
    }
    // Drops the container header, so offsets into the result are the byte places that the reader's
    // errors about the payload name.
    static std::vector<std::uint8_t> payloadOf(std::vector<std::uint8_t> const& bytes) {
        return {bytes.begin() + game::kContainerHeaderSize, bytes.end()};
    }
};

// Signs, seals, opens and compares whole records, then checks the signature against a digest
// computed anew from the decoded record. A field lost on the way would therefore show up twice.
TEST_F(OrdersFileTest, ASignedFileRoundTripsAndItsSignatureChecks) {
    OrdersFile const file = signedRecord();
    EXPECT_EQ(file.verifier, verifierText(*password));
    auto const decoded = decodeOrdersFile(fileBytes(file), host.pbemBox);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), file);
    EXPECT_TRUE(checkPasswordSignature(file.verifier, ordersDigest(decoded.value()), decoded.value().signature));
}

TEST_F(OrdersFileTest, AnEmpireWithoutPasswordIsUnsignedButStillSealed) {
    OrdersFile file = record();
    // Without a key, signing leaves the verifier empty and the signature all zero. Sealing needs
    // only the host's public key, so it works the same.
    file.sign(std::nullopt, "");
    EXPECT_EQ(file.verifier, "");
    EXPECT_EQ(file.signature, Signature{});
    std::vector<std::uint8_t> const bytes = fileBytes(file);
    // The game's name never shows in the clear.
    std::string const text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("Gold Rush!"), std::string::npos);
    auto const decoded = decodeOrdersFile(bytes, host.pbemBox);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), file);
}

// Applies one change at a time to a copy of a signed record and expects a new digest each time.
// The signature stays outside the digest too, since it is made from the digest.
TEST_F(OrdersFileTest, TheDigestCoversEverythingButTheOldPasswordHash) {
    // The base must be signed: its verifier is then not empty, and clearing it is a real change.
    OrdersFile const base = signedRecord();
    Bytes32 const digest = ordersDigest(base);
    // Flipping the lowest bit is certain to give another value, for example turn 3 becomes 2 and
    // empire 1 becomes 0. A new field of the record that the signature should protect needs a line
    // here.
    std::vector<std::pair<char const*, std::function<void(OrdersFile&)>>> const changes = {
        {"game name", [](OrdersFile& f) { f.gameName += "x"; }},
        {"game id", [](OrdersFile& f) { f.gameId ^= 1; }},
        {"empire", [](OrdersFile& f) { f.empire ^= 1; }},
        {"turn", [](OrdersFile& f) { f.turn ^= 1; }},
        {"orders' empire", [](OrdersFile& f) { f.orders.empire = game::EmpireId{0}; }},
        {"orders' turn", [](OrdersFile& f) { f.orders.turn ^= 1; }},
        {"an order", [](OrdersFile& f) { std::get<game::cmd::QueueRemove>(f.orders.commands[1]).index = 3; }},
        {"no orders", [](OrdersFile& f) { f.orders.commands.clear(); }},
        {"view digest", [](OrdersFile& f) { f.viewDigest ^= 1; }},
        {"time", [](OrdersFile& f) { f.writtenAt ^= 1; }},
        {"verifier", [](OrdersFile& f) { f.verifier.clear(); }},
    };
    for (auto const& [what, change] : changes) {
        // A fresh copy for each case keeps the changes from adding up, so a failure points at the
        // one field named.
        OrdersFile changed = base;
        change(changed);
        EXPECT_NE(ordersDigest(changed), digest) << what;
    }
    OrdersFile moving = base;
    moving.oldPasswordHash = std::string(64, 'a');
    moving.signature[0] ^= 1;
    EXPECT_EQ(ordersDigest(moving), digest);
}

// A seal that does not open gives no hint whether the key or the bytes are wrong, which is why the
// message names both causes.
TEST_F(OrdersFileTest, AnotherHostsKeyCannotOpenIt) {
    auto const decoded = decodeOrdersFile(fileBytes(signedRecord()), otherHost.pbemBox);
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error(), "the orders file (.plr) is not for this host's key, or was changed on its way");
}

TEST_F(OrdersFileTest, ChangedClearFieldsBreakTheSeal) {
    std::vector<std::uint8_t> const payload = payloadOf(fileBytes(signedRecord()));
    // The offsets hit the game id (0), the empire (8), the turn (12), the ephemeral key (20 and
    // 40) and the last byte of the sealed record.
    for (std::size_t const offset : {std::size_t{0}, std::size_t{8}, std::size_t{12}, std::size_t{20},
                                     std::size_t{40}, payload.size() - 1}) {
        std::vector<std::uint8_t> changed = payload;
        changed[offset] ^= 1;
        // Wrapping the changed payload again gives it a matching checksum; otherwise the container
        // could be refused before the seal is ever tried.
        auto const decoded = decodeOrdersFile(game::makeContainer(game::kOrdersFileMagic, changed), host.pbemBox);
        ASSERT_FALSE(decoded.ok()) << offset;
        EXPECT_EQ(decoded.error(), "the orders file (.plr) is not for this host's key, or was changed on its way")
            << offset;
    }
}

// The clear turn 3 is bound into a valid seal around a record for turn 4. The seal opens, and only
// the comparison of the clear fields with the record can refuse the file.
TEST_F(OrdersFileTest, ARecordForAnotherTurnIsRefused) {
    OrdersFile inner = signedRecord();
    // The turn changes after signing, so the signature no longer fits. Decoding does not check
    // signatures, and the second file below still opens.
    inner.turn = 4;
    auto const decoded = decodeOrdersFile(fileWithClearFields(inner, kGameId, 1, 3), host.pbemBox);
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error(), "the orders file (.plr) does not match what it says it is for");
    // Made the same way with matching fields, it opens: the helper is sound.
    EXPECT_TRUE(decodeOrdersFile(fileWithClearFields(inner, kGameId, 1, 4), host.pbemBox).ok());
}

TEST_F(OrdersFileTest, FaultsAreNamedWithTheirPlace) {
    std::vector<std::uint8_t> const payload = payloadOf(fileBytes(signedRecord()));
    std::vector<std::uint8_t> longer = payload;
    // One byte past a complete payload. The place reported is the old size, which is the index of
    // the added byte.
    longer.push_back(0);
    auto const extra = decodeOrdersFile(game::makeContainer(game::kOrdersFileMagic, longer), host.pbemBox);
    ASSERT_FALSE(extra.ok());
    EXPECT_EQ(extra.error(), "the orders file (.plr) is corrupt: unexpected data after the end (at byte " +
                                 std::to_string(payload.size()) + ")");

    // 60 bytes hold the clear fields (16), the ephemeral key (32) and 12 bytes of the 16-byte tag.
    std::vector<std::uint8_t> const shorter(payload.begin(), payload.begin() + 60);
    auto const cut = decodeOrdersFile(game::makeContainer(game::kOrdersFileMagic, shorter), host.pbemBox);
    ASSERT_FALSE(cut.ok());
    EXPECT_EQ(cut.error(), "the orders file (.plr) is corrupt: unexpected end of data (at byte 60)");

    // Ends right before the length of the sealed record. The four 0xff bytes then claim
    // 4,294,967,295 bytes with none following, and the error names byte 68, just behind the
    // length.
    std::vector<std::uint8_t> const noBlock(payload.begin(), payload.begin() + 64);
    std::vector<std::uint8_t> lying = noBlock;
    for (int i = 0; i < 4; ++i) lying.push_back(0xff);
    auto const counted = decodeOrdersFile(game::makeContainer(game::kOrdersFileMagic, lying), host.pbemBox);
    ASSERT_FALSE(counted.ok());
    EXPECT_EQ(counted.error(), "the orders file (.plr) is corrupt: length out of range (at byte 68)");
}

TEST_F(OrdersFileTest, ADamagedRecordInsideIsCorrupt) {
    OrdersFile const file = signedRecord();
    std::vector<std::uint8_t> record = encodeOrdersRecord(file).value();
    // The stray byte goes in before sealing, so the seal is valid and the fault is found only when
    // the opened record is parsed.
    record.push_back(7);
    // Sealed as a well-made file would be, but one byte longer inside.
    std::vector<std::uint8_t> clear = payloadOf(fileBytes(file));
    // Keeps just the game id, empire and turn in front of the ephemeral key.
    clear.resize(16);
    Bytes32 ephemeral{};
    FrameTag tag{};
    sealToKey(host.pbemBox.publicKey, labels::kOrdersFileBox, ordersSealData(game::kCurrentFormat, clear), record,
              ephemeral, tag);
    std::vector<std::uint8_t> payload = clear;
    game::ByteWriter out(payload, game::kCurrentFormat);
    out.append(ephemeral.data(), ephemeral.size());
    out.append(tag.data(), tag.size());
    out.writeBytes(record);
    auto const decoded = decodeOrdersFile(game::makeContainer(game::kOrdersFileMagic, payload), host.pbemBox);
    ASSERT_FALSE(decoded.ok());
    // The place counts within the opened record, not the payload. Sealing keeps the length, so
    // size() - 1 is the index of the added byte.
    EXPECT_EQ(decoded.error(), "the orders file (.plr) is corrupt: unexpected data after the end (at byte " +
                                   std::to_string(record.size() - 1) + ")");
}

// The record is read by the container's format, so a changed format must
// not open: it would be parsed by other rules than it was written with.
TEST_F(OrdersFileTest, TheSealBindsTheContainersFormat) {
    std::vector<std::uint8_t> const good = fileBytes(signedRecord());
    // Shows that the unchanged bytes open, so each refusal below comes from the format byte alone.
    ASSERT_TRUE(decodeOrdersFile(good, host.pbemBox).ok());
    std::string const refused = "the orders file (.plr) is not for this host's key, or was changed on its way";
    // The counter is wider than a byte on purpose: a std::uint8_t would wrap from 255 to 0 and the
    // loop would not end.
    for (std::uint32_t format = 0; format < 256; ++format) {
        if (format == game::kCurrentFormat) continue;
        std::vector<std::uint8_t> changed = good;
        // The format follows the eight bytes of the magic. The checksum does not cover the header,
        // so it needs no repair.
        changed[8] = static_cast<std::uint8_t>(format);
        auto const decoded = decodeOrdersFile(changed, host.pbemBox);
        ASSERT_FALSE(decoded.ok()) << format;
        // For these two formats the refusal must come from the seal. The rest only have to be
        // refused, with whatever message.
        if (format == 9 || format == 10) {
            EXPECT_EQ(decoded.error(), refused) << format;
        }
    }
}

// Files sealed before the format was bound still open at the one format
// their writer used, and at no other.
TEST_F(OrdersFileTest, AFileSealedBeforeTheFormatWasBoundStillReads) {
    OrdersFile const file = signedRecord();
    std::vector<std::uint8_t> clear = payloadOf(fileBytes(file));
    clear.resize(16);
    // The encoder is given no format, yet the file is read at the older one. The comparison below
    // therefore needs both formats to lay out this record alike.
    std::vector<std::uint8_t> record = encodeOrdersRecord(file).value();
    Bytes32 ephemeral{};
    FrameTag tag{};
    // The older seal has its own label and binds the clear fields alone, without the format.
    sealToKey(host.pbemBox.publicKey, labels::kLegacyOrdersFileBox, clear, record, ephemeral, tag);
    std::vector<std::uint8_t> payload = clear;
    game::ByteWriter out(payload, game::kCurrentFormat);
    out.append(ephemeral.data(), ephemeral.size());
    out.append(tag.data(), tag.size());
    out.writeBytes(record);
    std::vector<std::uint8_t> legacy = game::makeContainer(game::kOrdersFileMagic, payload);
    // The last writer before the bind wrote its files at format 11; the
    // checksum covers the payload only.
    legacy[8] = static_cast<std::uint8_t>(kLegacyOrdersFileFormat);
    auto const decoded = decodeOrdersFile(legacy, host.pbemBox);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), file);
    // The bytes stay the same except for the format, so a refusal shows that the older seal is
    // accepted at just the one format. int{format} prints a number where the bare byte would print
    // as a character.
    for (std::uint8_t const format : {9, 10, 12}) {
        std::vector<std::uint8_t> changed = legacy;
        changed[8] = format;
        EXPECT_FALSE(decodeOrdersFile(changed, host.pbemBox).ok()) << int{format};
    }
}

// Each reader looks at the magic first: a draft, the older form with an empty payload and a sealed
// file given to the draft reader each get a message about their kind, not about corruption.
TEST_F(OrdersFileTest, OtherContainersAreRefusedByTheirKind) {
    std::vector<std::uint8_t> const draft = encodeOrderDraft(record()).value();
    auto const asFile = decodeOrdersFile(draft, host.pbemBox);
    ASSERT_FALSE(asFile.ok());
    EXPECT_EQ(asFile.error(), "not a Vastrel orders file (.plr)");
    auto const oldForm = decodeOrdersFile(game::makeContainer("VSTLPLRF", {}), host.pbemBox);
    ASSERT_FALSE(oldForm.ok());
    EXPECT_NE(oldForm.error().find("orders file (.plr) of Vastrel 0.6"), std::string::npos) << oldForm.error();
    auto const asDraft = decodeOrderDraft(fileBytes(record()));
    ASSERT_FALSE(asDraft.ok());
    EXPECT_EQ(asDraft.error(), "this is a Vastrel orders file (.plr), not a draft of a turn");
}

TEST_F(OrdersFileTest, WritingAndReadingFromAFolder) {
    vastrel::test::TempFolder folder;
    game::SavedGameHeader header;
    header.gameName = "Gold Rush!";
    header.gameId = kGameId;
    std::string const oldHash(64, 'c');
    // The "out" folder has not been made, so writing has to create it. Empire 1 becomes 02 in the
    // name, and the space and the exclamation mark become underscores.
    auto const first = writeOrdersFile(folder.path() / "out", header, sampleOrders(), 77, password,
                                       host.pbemBox.publicKey, oldHash);
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(first.value(), folder.path() / "out" / "Gold_Rush__02.plr");
    auto const read = readOrdersFile(first.value(), host.pbemBox);
    ASSERT_TRUE(read.ok()) << read.error();
    OrdersFile const one = read.value();
    EXPECT_EQ(one.gameName, "Gold Rush!");
    EXPECT_EQ(one.empire, 1u);
    EXPECT_EQ(one.turn, 3u);
    EXPECT_EQ(one.orders, sampleOrders());
    EXPECT_EQ(one.viewDigest, 77u);
    EXPECT_EQ(one.oldPasswordHash, oldHash);
    // The bound tells milliseconds since 1970 from seconds: a count of seconds would be near
    // 1,700,000,000, far below it.
    EXPECT_GT(one.writtenAt, 1'600'000'000'000);
    EXPECT_TRUE(checkPasswordSignature(one.verifier, ordersDigest(one), one.signature));

    // The time has a resolution of one millisecond. Without a pause both files could carry the
    // same time, and the checks for a newer time, another digest and another signature would fail
    // by chance.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    auto const second = writeOrdersFile(folder.path() / "out", header, sampleOrders(), 77, password,
                                        host.pbemBox.publicKey, oldHash);
    ASSERT_TRUE(second.ok()) << second.error();
    OrdersFile const two = readOrdersFile(second.value(), host.pbemBox).value();
    EXPECT_EQ(two.orders, one.orders);
    EXPECT_GT(two.writtenAt, one.writtenAt);
    EXPECT_NE(ordersDigest(two), ordersDigest(one));
    EXPECT_NE(two.signature, one.signature);

    auto const wrongKey = readOrdersFile(second.value(), otherHost.pbemBox);
    ASSERT_FALSE(wrongKey.ok());
    // Named by the file's name alone: the host's report shows it.
    EXPECT_EQ(wrongKey.error(), "Gold_Rush__02.plr: the orders file (.plr) is not for this host's key, or was changed "
                                "on its way");
    auto const missing = readOrdersFile(folder.path() / "none.plr", host.pbemBox);
    ASSERT_FALSE(missing.ok());
    // rfind with start 0 matches only at the beginning, so this means "starts with".
    EXPECT_EQ(missing.error().rfind("none.plr: ", 0), 0u);
    EXPECT_EQ(missing.error().find(core::pathToUtf8(folder.path())), std::string::npos) << missing.error();
}

// Saves and reads a draft with values no signed file would hold, such as a negative time and a
// verifier of free text. A draft is kept as it is and its signature is not checked. The second
// pass overwrites the first draft and covers an empty list of orders.
TEST_F(OrdersFileTest, ADraftRoundTripsEveryField) {
    vastrel::test::TempFolder folder;
    for (bool const empty : {false, true}) {
        OrdersFile draft = record();
        draft.writtenAt = -5;
        draft.verifier = "any text";
        draft.signature[63] = 9;
        draft.oldPasswordHash = "old";
        if (empty) draft.orders.commands.clear();
        auto const path = folder.path() / "drafts" / "Gold_Rush__02.plr";
        auto const saved = saveOrderDraft(path, draft);
        ASSERT_TRUE(saved.ok()) << saved.error();
        auto const read = readOrderDraft(path);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value(), draft) << empty;
    }
    // A draft's payload is the bare record, without clear fields or seal.
    std::vector<std::uint8_t> payload = encodeOrdersRecord(record()).value();
    payload.pop_back();
    auto const cut = decodeOrderDraft(game::makeContainer(game::kDraftMagic, payload));
    ASSERT_FALSE(cut.ok());
    // The place is three bytes before the cut end, not the end itself: a record of 200 bytes is
    // cut to 199, and the error names byte 196.
    EXPECT_EQ(cut.error(), "the draft of a turn is corrupt: unexpected end of data (at byte " +
                               std::to_string(payload.size() - 3) + ")");
}

// Empire ids count from 0 and names from 1, so 0 gives 01 and 11 gives 12. Two digits are a
// minimum: 99 gives 100 in full. An empty game name is replaced by "game".
TEST(OrdersFileName, NamesTheEmpireFromOne) {
    game::SavedGameHeader header;
    header.gameName = "Gold Rush!";
    EXPECT_EQ(ordersFileName(header, 0), "Gold_Rush__01.plr");
    EXPECT_EQ(ordersFileName(header, 11), "Gold_Rush__12.plr");
    header.gameName = "";
    EXPECT_EQ(ordersFileName(header, 99), "game_100.plr");
}

}  // namespace
}  // namespace vastrel::net
