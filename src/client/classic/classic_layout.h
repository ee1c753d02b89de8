#pragma once
// The two classic screens the interface is laid out on, 1024 by 768 and 800
// by 600, and the one process-wide flag that picks the screen in use. Only
// the folder of the system backgrounds is described so far; the record grows
// with the screens that read it.
//
// Read and set on the main thread only.

#include <string>

namespace vastrel::client::classic {

struct ClassicLayout {
    // The system background pictures, ending in a slash: the texture cache
    // is given it for systemPicture.
    std::string systemsFolder;
};

// True while the 800 by 600 screen is in use; false (1024 by 768) until the
// classic mode first chooses.
[[nodiscard]] bool smallScreenLayout() noexcept;
void setSmallScreenLayout(bool small) noexcept;

// The 800 by 600 layout for true, the 1024 by 768 one for false; each is
// built on its first use and lives until the process ends.
[[nodiscard]] ClassicLayout const& classicLayout(bool small);

}  // namespace vastrel::client::classic
