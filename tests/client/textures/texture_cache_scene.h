#pragma once
// Window tests of the texture cache: pictures placed at their logical sizes
// in one list on the OpenGL device of the test window.

#include "client/gfx/window_fixture.h"
#include "client/textures/picture.h"

#include <gtest/gtest.h>

namespace vastrel::test {

class TextureCacheScene : public gfx::test::DeviceTest {
protected:
    // Draws the picture at its logical size with its top left at (x, y).
    void place(client::Picture const& picture, float x, float y) {
        ASSERT_FALSE(picture.empty()) << "at " << x << ", " << y;
        gfx::test::Rect const uv{picture.left, picture.top, picture.right - picture.left,
                                 picture.bottom - picture.top};
        list.quad({x, y, picture.width, picture.height}, {255, 255, 255, 255}, gfx::VertexMode::Textured, 0, uv)
            .command(picture.texture);
    }

    gfx::test::ListBuilder list;
};

}  // namespace vastrel::test
