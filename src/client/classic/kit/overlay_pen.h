#pragma once
// What the map overlay writes with: the four faces it uses at their fixed
// classic sizes, texts placed by their top-left corner in classic pixels
// and measured in whole classic pixels, filled boxes and one-pixel dots,
// all into Dear ImGui's background draw list so that they lie over the
// map's 2D layer and under every window. Each text is also recorded as a
// tag of the scripts' item registry (nothing while recording is off), so
// that scripts and tests can read what the overlay wrote and where.

#include "client/classic/kit/painter.h"

#include <imgui.h>

#include <cstdint>
#include <string_view>

namespace vastrel::client::classic {

// The overlay's colours (0xAABBGGRR).
inline constexpr ImU32 kOverlayWhite = 0xFFFFFFFF;
inline constexpr ImU32 kOverlayCyan = 0xFFFFFF00;
inline constexpr ImU32 kOverlayBlue = 0xFFFF0000;
inline constexpr ImU32 kOverlayYellow = 0xFF5ADCFF;
inline constexpr ImU32 kOverlayBlack = 0xFF000000;

enum class OverlayFace : std::uint8_t {
    Button,  // 17
    Medium,  // 13
    Small,   // 10
    Marker,  // the tiny bitmap face at 8, else the small one at 10
};

class OverlayPen {
public:
    explicit OverlayPen(Painter const& painter);

    // The text's width in classic pixels, rounded to whole pixels.
    [[nodiscard]] std::int32_t width(OverlayFace face, std::string_view text) const;
    void text(OverlayFace face, float x, float y, ImU32 colour, std::string_view text) const;
    void box(float left, float top, float right, float bottom, ImU32 colour) const;
    // One classic pixel at (x, y).
    void dot(std::int32_t x, std::int32_t y, ImU32 colour) const;

private:
    struct Face {
        ImFont* font = nullptr;
        float size = 0;  // classic pixels
    };
    [[nodiscard]] Face face(OverlayFace which) const;

    Painter painter_;
    ImDrawList* list_;
};

}  // namespace vastrel::client::classic
