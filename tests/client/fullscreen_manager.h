#pragma once
// The one thing of a window manager that the virtual screen lacks and the
// fullscreen tests need: on a window's request to enter fullscreen it
// covers the screen with the window and says so in the window's state, and
// on the request to leave it gives the window its size back. It also maps
// and configures windows as they ask, as any manager would. It runs on a
// thread of its own with a connection of its own to the screen, for as
// long as the object lives.

#include <atomic>
#include <string>
#include <thread>

namespace vastrel::test {

class FullscreenManager {
public:
    FullscreenManager();
    ~FullscreenManager();
    FullscreenManager(FullscreenManager const&) = delete;
    FullscreenManager& operator=(FullscreenManager const&) = delete;

    // Empty when it manages the screen; else why not.
    [[nodiscard]] std::string const& error() const noexcept { return error_; }

private:
    void serve();

    std::string error_;
    void* display_ = nullptr;  // the X connection
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace vastrel::test
