// What a socket owner does the same on every system: moving and releasing the
// handle. Closing it is the system's (platform/*_tcp.cpp).

#include "net/socket.h"

namespace vastrel::net {

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = other.release();
    }
    return *this;
}

Socket::~Socket() { close(); }

SocketHandle Socket::release() noexcept {
    SocketHandle const handle = handle_;
    handle_ = kNoSocket;
    return handle;
}

}  // namespace vastrel::net
