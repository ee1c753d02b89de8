#pragma once
// The Settings front screen: the client's five settings pages in a classic
// window with a page column and Back. The page and what the Graphics and
// Controls pages keep between frames live as long as the screen: coming
// back to it starts again on Graphics.

#include "client/classic/front/front_screen.h"
#include "client/settings_pages/settings_pages.h"

#include <cstdint>
#include <memory>

namespace vastrel::client::classic {

inline constexpr float kSettingsWindowWidth = 780;
inline constexpr float kSettingsWindowHeight = 475;

class SettingsFrontScreen final : public FrontScreen {
public:
    void draw(MenuContext& menu) override;

    // 0 Graphics, 1 Controls, 2 Sound, 3 Modding, 4 Files.
    std::int32_t page = 0;
    SettingsPageState pageState{};
};

// The classic top-left of the window on a classic screen of that size.
[[nodiscard]] ImVec2 settingsWindowCorner(float screenWidth, float screenHeight) noexcept;

}  // namespace vastrel::client::classic
