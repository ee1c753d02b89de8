/*
 * Looks up a shader among the embedded files by its exact path and returns its bytes as a new
 * vector of 32-bit words.
 */
#include "client/gfx/vulkan_spirv.h"

#include "core/embedded_file.h"

#include <cstring>
#include <span>
#include <string_view>

namespace vastrel::embedded {
std::span<core::EmbeddedFile const> gfxSpirv() noexcept;
}  // namespace vastrel::embedded

namespace vastrel::gfx {
namespace {

std::vector<std::uint32_t> words(std::string_view path) {
    for (core::EmbeddedFile const& file : embedded::gfxSpirv()) {
        if (file.path != path) continue;
        // The division counts whole words: 1,000 bytes give 250.
        std::vector<std::uint32_t> code(file.bytes.size() / sizeof(std::uint32_t));
        std::memcpy(code.data(), file.bytes.data(), code.size() * sizeof(std::uint32_t));
        return code;
    }
    // An unknown path gives an empty vector, not an exception.
    return {};  // the build carries both files
}

}  // namespace

std::vector<std::uint32_t> vertexSpirv() { return words("shaders/spirv/draw.vert.spv"); }
std::vector<std::uint32_t> fragmentSpirv() { return words("shaders/spirv/draw.frag.spv"); }

}  // namespace vastrel::gfx
