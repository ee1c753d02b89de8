/*
 * Finds the two shader texts among the embedded files by path, searching once per shader and
 * keeping the view for later calls.
 */
#include "client/gfx/shader_sources.h"

#include "core/embedded_file.h"

#include <span>

namespace vastrel::embedded {
std::span<core::EmbeddedFile const> gfxShaders() noexcept;
}  // namespace vastrel::embedded

namespace vastrel::gfx {
namespace {

std::string_view shader(std::string_view path) {
    for (core::EmbeddedFile const& file : embedded::gfxShaders()) {
        // The view points into the embedded bytes and copies nothing.
        if (file.path == path) return file.bytes;
    }
    return {};  // the build carries both files
}

}  // namespace

std::string_view vertexShaderSource() {
    // Initialised on the first call, which C++ makes thread-safe.
    static std::string_view const source = shader("shaders/draw.vert");
    return source;
}

std::string_view fragmentShaderSource() {
    static std::string_view const source = shader("shaders/draw.frag");
    return source;
}

}  // namespace vastrel::gfx
