// The digest a player's password key signs over an orders file, and the
// signing.
#include "pbem/orders_file.h"

#include "game/codec/byte_writer.h"
#include "game/codec/command_codec.h"
#include "game/codec/container.h"
#include "net/hasher.h"
#include "net/verifier.h"
#include "pbem/orders_file_labels.h"

namespace vastrel::net {

namespace {

// The order list container as encodeOrders makes it, without its refusal of
// lists that cannot be read back: such a record is never encoded, but its
// digest is still defined.
std::vector<std::uint8_t> orderListBytes(game::EmpireOrders const& orders) {
    std::vector<std::uint8_t> bytes;
    game::beginContainer(bytes);
    game::ByteWriter out(bytes, game::kCurrentFormat);
    game::writeEmpireOrders(out, orders);
    game::finishContainer(bytes, game::kOrdersMagic);
    return bytes;
}

}  // namespace

Bytes32 ordersDigest(OrdersFile const& file) {
    return Hasher(32)
        .add(labels::kOrdersSignature)
        .add(file.gameName)
        .addU64(file.gameId)
        .addU64(file.empire)
        .addU64(file.turn)
        .add(orderListBytes(file.orders))
        .addU64(file.viewDigest)
        .addU64(static_cast<std::uint64_t>(file.writtenAt))
        .add(file.verifier)
        .finish32();
}

void OrdersFile::sign(std::optional<PasswordKey> const& key, std::string_view oldHash) {
    verifier = key ? verifierText(*key) : std::string();
    Bytes32 const digest = ordersDigest(*this);
    signature = signWithPasswordKey(key, digest);
    oldPasswordHash = oldHash;
}

}  // namespace vastrel::net
