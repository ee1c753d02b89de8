// The orders file's bytes: the record, the sealed payload around it, the
// draft, and the files on disk.
#include "pbem/orders_file.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/byte_reader.h"
#include "game/codec/byte_writer.h"
#include "game/codec/command_codec.h"
#include "game/codec/command_layouts.h"
#include "game/codec/container.h"
#include "net/sealed_box.h"
#include "net/secrets.h"
#include "pbem/orders_file_labels.h"
#include "pbem/turn_file_name.h"

#include <chrono>
#include <utility>

namespace vastrel::net {

namespace {

using game::ByteReader;
using game::ByteWriter;
using Bytes = core::Result<std::vector<std::uint8_t>, std::string>;
using Decoded = core::Result<OrdersFile, std::string>;

// uint64 gameId, uint32 empire, uint32 turn: what the seal binds in the clear.
inline constexpr std::size_t kClearFieldsSize = 16;

// No byte is checked as it is read. The callers look at the reader's finish() once, after the last
// field, and use nothing before that.
template <std::size_t N>
void readFixed(ByteReader& in, std::array<std::uint8_t, N>& bytes) {
    for (std::uint8_t& byte : bytes) byte = in.readU8();
}

// Writes 8 + 4 + 4 = 16 bytes, which must stay equal to kClearFieldsSize: the decoder takes that
// many bytes from the front of the payload as the sealed-in clear fields.
void writeClearFields(ByteWriter& out, std::uint64_t gameId, std::uint32_t empire, std::uint32_t turn) {
    out.writeU64(gameId);
    out.writeU32(empire);
    out.writeU32(turn);
}

std::string corrupt(std::string_view kind, std::string const& problem) {
    return core::format("the {} is corrupt: {}", kind, problem);
}

// Whole milliseconds, cut and not rounded: 1999 microseconds give 1. The intake picks an empire's
// newest file by this number, so two files written within one millisecond count as the same
// revision.
std::int64_t nowInMilliseconds() {
    auto const since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(since).count() / 1000;
}

}  // namespace

// Sealing and opening must build the same bytes, or the box does not open. With the 16 clear
// fields the result is 20 bytes long. The format goes in as a value, so a container whose format
// number was altered no longer fits its seal.
std::vector<std::uint8_t> ordersSealData(std::uint32_t format, std::span<std::uint8_t const> clearFields) {
    std::vector<std::uint8_t> data;
    data.reserve(4 + clearFields.size());
    ByteWriter out(data, game::kCurrentFormat);
    out.writeU32(format);
    out.append(clearFields.data(), clearFields.size());
    return data;
}

Bytes encodeOrdersRecord(OrdersFile const& file) {
    // Exactly kMaxCommandsPerList commands still pass; one more is refused here, before any byte
    // is written, since the reader would not take the list back.
    if (file.orders.commands.size() > game::kMaxCommandsPerList) {
        return Bytes::failure(core::format("the {} cannot be written: it holds {} commands, at most {} are read back",
                                           game::kOrdersFileKind, file.orders.commands.size(),
                                           game::kMaxCommandsPerList));
    }
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes, game::kCurrentFormat);
    out.writeString(file.gameName);
    out.writeU64(file.gameId);
    out.writeU32(file.empire);
    out.writeU32(file.turn);
    game::writeEmpireOrders(out, file.orders);
    out.writeU64(file.viewDigest);
    out.writeI64(file.writtenAt);
    out.writeString(file.verifier);
    out.append(file.signature.data(), file.signature.size());
    out.writeString(file.oldPasswordHash);
    // The writer remembers that some text or list was too long, so one test after the last field
    // covers the whole record. The bytes made so far are dropped.
    if (out.limitExceeded()) {
        return Bytes::failure(core::format(
            "the {} cannot be written: a command holds a text longer than {} bytes or a list too long to count",
            game::kOrdersFileKind, game::kMaxTextBytes));
    }
    return Bytes::success(std::move(bytes));
}

// Reads the fields in the order encodeOrdersRecord writes them, so a change to one needs the same
// change in the other. It checks form only: whether the orders name the same empire and turn as
// the record is left to the intake.
Decoded decodeOrdersRecord(std::span<std::uint8_t const> bytes, std::uint32_t format) {
    OrdersFile file;
    ByteReader in(bytes, format);
    in.readString(file.gameName);
    file.gameId = in.readU64();
    file.empire = in.readU32();
    file.turn = in.readU32();
    game::readEmpireOrders(in, file.orders);
    file.viewDigest = in.readU64();
    file.writtenAt = in.readI64();
    in.readString(file.verifier);
    readFixed(in, file.signature);
    in.readString(file.oldPasswordHash);
    // Until this succeeds the fields may come from a record that was cut short, so the file is
    // handed out only afterwards.
    auto const finished = in.finish();
    if (!finished.ok()) return Decoded::failure(finished.error());
    return Decoded::success(std::move(file));
}

// The record is encoded, sealed to the host's key together with the clear fields, and put in a
// container behind those same fields. They stay readable so that a host can tell a file of another
// game without opening it.
Bytes encodeOrdersFile(OrdersFile const& file, Bytes32 const& hostBoxPublic) {
    Bytes record = encodeOrdersRecord(file);
    if (!record.ok()) return record;
    // Holds the plain record until sealToKey turns it, in place, into the bytes that are written
    // below.
    std::vector<std::uint8_t> sealed = std::move(record).value();

    std::vector<std::uint8_t> clear;
    ByteWriter clearOut(clear, game::kCurrentFormat);
    // Written once here for the seal and once more into the payload. Both must get the same
    // values, because the decoder rebuilds the seal's data from the payload.
    writeClearFields(clearOut, file.gameId, file.empire, file.turn);
    Bytes32 ephemeral{};
    FrameTag tag{};
    sealToKey(hostBoxPublic, labels::kOrdersFileBox, ordersSealData(game::kCurrentFormat, clear), sealed, ephemeral,
              tag);

    std::vector<std::uint8_t> bytes;
    // Only a capacity: a wrong sum would cost a reallocation, not a wrong file.
    bytes.reserve(game::kContainerHeaderSize + kClearFieldsSize + 52 + sealed.size());
    game::beginContainer(bytes);
    ByteWriter out(bytes, game::kCurrentFormat);
    writeClearFields(out, file.gameId, file.empire, file.turn);
    out.append(ephemeral.data(), ephemeral.size());
    out.append(tag.data(), tag.size());
    out.writeBytes(sealed);
    // Comes last, when the payload is complete.
    game::finishContainer(bytes, game::kOrdersFileMagic);
    return Bytes::success(std::move(bytes));
}

Decoded decodeOrdersFile(std::span<std::uint8_t const> bytes, BoxKey const& hostBox, OrdersFileAddress* address) {
    OrdersFileAddress ignored;
    OrdersFileAddress& told = address != nullptr ? *address : ignored;
    // Cleared first, so a caller who reuses the address never sees the answers of an earlier file.
    told = OrdersFileAddress{};
    auto const opened = game::openContainer(bytes, game::kOrdersFileMagic, game::kOrdersFileKind);
    if (!opened.ok()) return Decoded::failure(opened.error());
    std::span<std::uint8_t const> const payload = opened.value().payload;

    ByteReader in(payload, opened.value().format);
    std::uint64_t const gameId = in.readU64();
    std::uint32_t const empire = in.readU32();
    std::uint32_t const turn = in.readU32();
    Bytes32 ephemeral{};
    FrameTag tag{};
    readFixed(in, ephemeral);
    readFixed(in, tag);
    std::vector<std::uint8_t> record;
    in.readBytes(record);
    auto const finished = in.finish();
    if (!finished.ok()) return Decoded::failure(corrupt(game::kOrdersFileKind, finished.error()));
    // Set only after the whole payload has read well. From here the caller may name the game,
    // empire and turn, but these are still the claims of the clear fields, not yet matched with
    // the sealed record.
    told.read = true;
    told.gameId = gameId;
    told.empire = empire;
    told.turn = turn;

    std::uint32_t const format = opened.value().format;
    // The payload has at least these 16 bytes, since the reads above succeeded.
    std::span<std::uint8_t const> const clear = payload.first(kClearFieldsSize);
    // A failed opening leaves nothing to use, so the older form gets a copy.
    std::vector<std::uint8_t> legacy = format == kLegacyOrdersFileFormat ? record : std::vector<std::uint8_t>();
    bool opens = openSealed(hostBox, ephemeral, labels::kOrdersFileBox, ordersSealData(format, clear), record, tag);
    // Second try for files of the older seal: its own label, and the clear fields without the
    // format. It is made at format 11 only, so a container marked 12 gets one try and cannot pass
    // as an older file.
    if (!opens && format == kLegacyOrdersFileFormat) {
        record = std::move(legacy);
        opens = openSealed(hostBox, ephemeral, labels::kLegacyOrdersFileBox, clear, record, tag);
    }
    if (!opens) {
        return Decoded::failure(
            core::format("the {} is not for this host's key, or was changed on its way", game::kOrdersFileKind));
    }
    // Set before the record is decoded, so a record that opens but is malformed counts as
    // unreadable and not as sealed to another key. The intake treats those two differently.
    told.opened = true;
    Decoded decoded = decodeOrdersRecord(record, format);
    if (!decoded.ok()) return Decoded::failure(corrupt(game::kOrdersFileKind, decoded.error()));
    OrdersFile const& file = decoded.value();
    // The intake sorts files by the clear fields when a file fails, so they must agree with the
    // record that came out of the seal.
    if (file.gameId != gameId || file.empire != empire || file.turn != turn) {
        return Decoded::failure(core::format("the {} does not match what it says it is for", game::kOrdersFileKind));
    }
    return decoded;
}

Decoded readOrdersFile(std::filesystem::path const& path, BoxKey const& hostBox, OrdersFileAddress* address) {
    // decodeOrdersFile clears the address too, but it is not reached when the file cannot be read.
    if (address != nullptr) *address = OrdersFileAddress{};
    std::string const name = core::pathToUtf8(path.filename());
    auto const read = core::readFileBytes(path, core::kSmallFileLimit);
    if (!read.ok()) {
        // The reader names the whole path first; the problem follows it.
        std::string const full = core::pathToUtf8(path) + ": ";
        std::string const& text = read.error();
        // Cuts the folder from the message: for /games/a/x.plr, the error "/games/a/x.plr: not
        // found" becomes "x.plr: not found". An error that does not begin with the path is used
        // whole. The view points into the read error, which lives until the return.
        std::string_view const problem =
            text.compare(0, full.size(), full) == 0 ? std::string_view(text).substr(full.size()) : text;
        return Decoded::failure(core::format("{}: {}", name, problem));
    }
    Decoded decoded = decodeOrdersFile(read.value(), hostBox, address);
    if (!decoded.ok()) return Decoded::failure(core::format("{}: {}", name, decoded.error()));
    return decoded;
}

core::Result<std::filesystem::path, std::string> writeOrdersFile(
    std::filesystem::path const& folder, game::SavedGameHeader const& header, game::EmpireOrders const& orders,
    std::uint64_t viewDigest, std::optional<PasswordKey> const& key, Bytes32 const& hostBoxPublic,
    std::string_view oldPasswordHash) {
    using Written = core::Result<std::filesystem::path, std::string>;
    OrdersFile file;
    file.gameName = header.gameName;
    file.gameId = header.gameId;
    file.empire = static_cast<std::uint32_t>(orders.empire.value);
    file.turn = orders.turn;
    file.orders = orders;
    file.viewDigest = viewDigest;
    file.writtenAt = nowInMilliseconds();
    // Signing covers the fields set above, so nothing may change between here and the encoding; a
    // later edit would make the host refuse the signature.
    file.sign(key, oldPasswordHash);

    std::filesystem::path const path = folder / core::pathFromUtf8(ordersFileName(header, file.empire));
    // Encoded in full before the disk is touched, so a refused record leaves no file behind.
    Bytes const bytes = encodeOrdersFile(file, hostBoxPublic);
    if (!bytes.ok()) return Written::failure(bytes.error());
    auto const written = core::writeFileAtomically(path, bytes.value());
    if (!written.ok()) return Written::failure(written.error());
    return Written::success(path);
}

// The same record as in an orders file, with the same limits, but neither sealed nor given clear
// fields in front.
Bytes encodeOrderDraft(OrdersFile const& file) {
    Bytes record = encodeOrdersRecord(file);
    if (!record.ok()) return record;
    return Bytes::success(game::makeContainer(game::kDraftMagic, record.value()));
}

Decoded decodeOrderDraft(std::span<std::uint8_t const> bytes) {
    auto const opened = game::openContainer(bytes, game::kDraftMagic, kDraftKind);
    if (!opened.ok()) return Decoded::failure(opened.error());
    // The format comes from the draft's own container, so a draft is read by the rules it was
    // written under. Nothing here compares it with the current game or turn.
    Decoded decoded = decodeOrdersRecord(opened.value().payload, opened.value().format);
    if (!decoded.ok()) return Decoded::failure(corrupt(kDraftKind, decoded.error()));
    return decoded;
}

core::Result<std::monostate, std::string> saveOrderDraft(std::filesystem::path const& path, OrdersFile const& file) {
    Bytes const bytes = encodeOrderDraft(file);
    if (!bytes.ok()) return core::Result<std::monostate, std::string>::failure(bytes.error());
    // A draft that cannot be encoded has already returned, so an earlier draft at this path stays
    // as it was.
    return core::writeFileAtomically(path, bytes.value());
}

Decoded readOrderDraft(std::filesystem::path const& path) {
    auto const read = core::readFileBytes(path, core::kSmallFileLimit);
    if (!read.ok()) return Decoded::failure(read.error());
    return decodeOrderDraft(read.value());
}

}  // namespace vastrel::net
