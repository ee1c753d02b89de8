#pragma once
// A picture as the classic screens draw it: a texture of the device with the
// rectangle of it to show and the size the classic game shows it at.

#include "client/gfx/texture.h"

namespace vastrel::client {

struct Picture {
    gfx::TextureHandle texture = 0;  // 0: nothing to show
    // Texture coordinates of the picture's rectangle.
    float left = 0;
    float top = 0;
    float right = 1;
    float bottom = 1;
    // Logical size in classic pixels, whatever the texture's own size.
    float width = 0;
    float height = 0;

    [[nodiscard]] bool empty() const noexcept { return texture == 0; }
};

}  // namespace vastrel::client
