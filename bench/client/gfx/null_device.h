/*
 * Implements Device with calls that do next to no work: a frame always begins at 1920 by 1080,
 * textures are mere numbers, and draw only adds up indices. The one state it follows is the kept
 * frame, which updating or destroying a texture drops until keepFrame is called again.
 */
#pragma once
// A device that draws nothing, so that a benchmark times only what is
// handed to it.

#include "client/gfx/device.h"

#include <benchmark/benchmark.h>

#include <string>

namespace vastrel::gfx::bench {

class NullDevice final : public Device {
public:
    [[nodiscard]] Backend backend() const override { return Backend::OpenGL; }
    [[nodiscard]] std::string const& info() const override { return info_; }
    // Counting up from 1 makes the first handle 2, and destroying a texture does not free its
    // number for reuse.
    TextureHandle createTexture(TextureDesc const&, std::uint8_t const*) override { return ++lastHandle_; }
    void updateTexture(TextureHandle, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint8_t const*,
                       std::int32_t) override {
        kept_ = false;
    }
    void destroyTexture(TextureHandle) override { kept_ = false; }
    std::optional<Extent> beginFrame(std::array<float, 4> const&) override { return Extent{1920, 1080}; }
    void draw(DrawList const& list) override {
        benchmark::DoNotOptimize(list.vertices.data());
        indicesDrawn += list.indices.size();
    }
    void endFrame() override {}
    bool keepFrame() override {
        kept_ = true;
        return true;
    }
    bool restoreKeptFrame() override { return kept_; }
    void setVsync(bool) override {}
    void requestCapture() override {}
    std::optional<Capture> takeCapture() override { return std::nullopt; }
    void waitIdle() override {}

    std::size_t indicesDrawn = 0;

private:
    std::string info_ = "null";
    TextureHandle lastHandle_ = 1;
    bool kept_ = false;
};

}  // namespace vastrel::gfx::bench
