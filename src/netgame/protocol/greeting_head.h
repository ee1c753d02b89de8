#pragma once
// The head of a greeting: what a host reads before it knows whether the
// client speaks its protocol, so that a refusal can name the client's
// version.

#include "net/bytes.h"

#include <cstdint>
#include <string>

namespace vastrel::net {

struct GreetingHead {
    std::uint32_t magic = 0;
    std::uint32_t protocol = 0;
    std::string version;
};

// The magic, the protocol number and the version text at the start of the
// payload; false when they cannot be read.
[[nodiscard]] bool readGreetingHead(ByteView payload, GreetingHead& head);

}  // namespace vastrel::net
