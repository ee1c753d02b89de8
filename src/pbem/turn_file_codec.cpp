// The turn file's bytes: writing and reading the payload fields, the view
// inside them, and the signed header.
#include "pbem/turn_file.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/byte_reader.h"
#include "game/codec/byte_writer.h"
#include "game/codec/container.h"

namespace vastrel::net {

namespace {

using game::ByteReader;
using game::ByteWriter;

// No length goes before the bytes: N, fixed by the field's type, is the layout, so another size
// for a key, tag or signature would shift every field after it.
template <std::size_t N>
void writeFixed(ByteWriter& out, std::array<std::uint8_t, N> const& bytes) {
    out.append(bytes.data(), bytes.size());
}

template <std::size_t N>
void readFixed(ByteReader& in, std::array<std::uint8_t, N>& bytes) {
    for (std::uint8_t& byte : bytes) byte = in.readU8();
}

// Both encodeTurnFile and turnFileHeaderBytes write through here, so a field added enters the file
// and the signed bytes together, and decodeTurnFile must read it at the same place. The writer's
// own format decides how the saved-game header is laid out.
void writeSignedFields(ByteWriter& out, TurnFile const& file) {
    game::writeSavedGameHeader(out, file.header);
    out.writeU32(file.empire);
    out.writeBool(file.turnBased);
    out.writeString(file.verifier);
    writeFixed(out, file.hostBoxKey);
    writeFixed(out, file.hostSigningKey);
}

std::string corrupt(std::string const& problem) {
    return core::format("the {} is corrupt: {}", game::kTurnFileKind, problem);
}

}  // namespace

// The container goes out at the current format whatever header.format says. As turnFileDigest
// covers the format, a file decoded at an older one needs signTurnFile again before it is written
// here.
std::vector<std::uint8_t> encodeTurnFile(TurnFile const& file) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(game::kContainerHeaderSize + 512 + file.payload.size());
    game::beginContainer(bytes);
    ByteWriter out(bytes, game::kCurrentFormat);
    writeSignedFields(out, file);
    out.writeBool(file.sealed);
    writeFixed(out, file.ephemeralKey);
    writeFixed(out, file.tag);
    out.writeBytes(file.payload);
    writeFixed(out, file.signature);
    game::finishContainer(bytes, game::kTurnFileMagic);
    return bytes;
}

core::Result<TurnFile, std::string> decodeTurnFile(std::span<std::uint8_t const> bytes) {
    using Outcome = core::Result<TurnFile, std::string>;
    auto const opened = game::openContainer(bytes, game::kTurnFileMagic, game::kTurnFileKind);
    if (!opened.ok()) return Outcome::failure(opened.error());
    std::uint32_t const format = opened.value().format;

    TurnFile file;
    ByteReader in(opened.value().payload, format);
    game::readSavedGameHeader(in, file.header);
    // Set after the header is read, so that the container's format stands; verifyTurnFile hashes
    // it and decides by it whether the older digest counts.
    file.header.format = format;
    file.empire = in.readU32();
    file.turnBased = in.readBool();
    in.readString(file.verifier);
    readFixed(in, file.hostBoxKey);
    readFixed(in, file.hostSigningKey);
    file.sealed = in.readBool();
    readFixed(in, file.ephemeralKey);
    readFixed(in, file.tag);
    in.readBytes(file.payload);
    readFixed(in, file.signature);
    // The reads above are not checked one by one: finish() answers for them all, so no field may
    // be used before it passes.
    auto const finished = in.finish();
    if (!finished.ok()) return Outcome::failure(corrupt(finished.error()));
    return Outcome::success(std::move(file));
}

core::Result<TurnFile, std::string> readTurnFile(std::filesystem::path const& path) {
    using Outcome = core::Result<TurnFile, std::string>;
    auto const read = core::readFileBytes(path, core::kLargeFileLimit);
    if (!read.ok()) return Outcome::failure(read.error());
    auto decoded = decodeTurnFile(read.value());
    if (!decoded.ok()) return Outcome::failure(core::format("{}: {}", core::pathToUtf8(path), decoded.error()));
    return decoded;
}

std::vector<std::uint8_t> encodeTurnView(TurnView const& view) {
    std::vector<std::uint8_t> bytes;
    // 12 is 8 bytes of digest and 4 of the block's count: a state of 100 bytes gives a payload of
    // 112.
    bytes.reserve(12 + view.state.size());
    ByteWriter out(bytes, game::kCurrentFormat);
    out.writeU64(view.digest);
    out.writeBytes(view.state);
    return bytes;
}

core::Result<TurnView, std::string> decodeTurnView(std::span<std::uint8_t const> bytes) {
    using Outcome = core::Result<TurnView, std::string>;
    TurnView view;
    // The view names no format of its own and is read this way even from a file of an older
    // format, so these two fields must keep their layout.
    ByteReader in(bytes, game::kCurrentFormat);
    view.digest = in.readU64();
    in.readBytes(view.state);
    auto const finished = in.finish();
    if (!finished.ok()) return Outcome::failure(corrupt(finished.error()));
    return Outcome::success(std::move(view));
}

// Stays fixed when the current format moves on: these bytes enter both the signature and the seal,
// and other rules here could make files already sent fail both checks.
constexpr std::uint32_t kSignedHeaderFormat = 11;

std::vector<std::uint8_t> turnFileHeaderBytes(TurnFile const& file) {
    // Always by the rules of format 11, whatever format the file was read
    // with or is written at: the fields later formats added to the header
    // are not signed, and files of every writer check the same way.
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes, kSignedHeaderFormat);
    writeSignedFields(out, file);
    return bytes;
}

}  // namespace vastrel::net
