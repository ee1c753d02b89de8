// A program the random-source tests start, to see a failing source end a
// process. Its argument picks the draw made after the source starts failing:
//   ours     vastrel::net::randomBytes
//   sodium   libsodium's own randombytes_buf
//   box-key  vastrel::net::BoxKey::generate
//   nothing  randomBytes with a source that answers with no bytes at all
// It prints "returned" if the draw ever comes back.

#include "net/box_key.h"
#include "net/random.h"

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long failingSource(void*, std::size_t, unsigned) {
    errno = EIO;
    return -1;
}

long emptySource(void*, std::size_t, unsigned) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    using namespace vastrel::net;
    if (argc != 2) return 64;
    std::string const mode = argv[1];
    Bytes32 bytes{};
    randomBytes(bytes);  // libsodium starts with the working source
    detail::replaceSystemRandomCall(mode == "nothing" ? &emptySource : &failingSource);
    if (mode == "ours" || mode == "nothing") {
        randomBytes(bytes);
    } else if (mode == "sodium") {
        randombytes_buf(bytes.data(), bytes.size());
    } else if (mode == "box-key") {
        BoxKey const key = BoxKey::generate();
        (void)key;
    } else {
        return 65;
    }
    std::puts("returned");
    std::fflush(stdout);
    std::_Exit(0);
}
