// Any bytes from a peer, cut into reads of any sizes, give messages within
// the limit, a clear error or nothing; never more unread bytes than a frame
// and its header. The first byte chooses the sealing and the read sizes.
#include "net/connection.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::net;
    if (size == 0) return 0;
    constexpr std::uint64_t kLimit = 256;
    Connection connection(Socket(), kLimit);
    bool const sealed = (data[0] & 1) != 0;
    if (sealed) {
        Bytes32 key{};
        for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i);
        connection.setKeys(key, key);
    }
    std::size_t const chunk = 1 + (data[0] >> 1);
    std::size_t offset = 1;
    while (offset < size) {
        std::size_t const take = std::min(chunk, size - offset);
        connection.acceptBytes(ByteView(data + offset, take));
        offset += take;
        while (std::optional<Message> message = connection.nextMessage()) {
            if (message->payload.size() > kLimit) std::abort();
            if (message->sealed && !sealed) std::abort();
        }
        if (!connection.error().empty() || connection.keysRejected()) break;
        // What waits unread is at most one frame that is still incomplete.
        if (connection.unreadBytes() > kLimit + 22 + chunk) std::abort();
    }
    return 0;
}
