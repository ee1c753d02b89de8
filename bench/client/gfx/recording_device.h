#pragma once
// A device that draws nothing and counts what it is handed: the lists, the
// commands, the vertices and triangles, and the framebuffer pixels each
// command's triangles cover inside its clip rectangle (what a software
// renderer fills). With it a benchmark times the client's own work apart
// from the driver's, and tells the overdraw: the pixels filled over the
// frame's.

#include "client/gfx/device.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace vastrel::gfx::bench {

class RecordingDevice final : public Device {
public:
    explicit RecordingDevice(Extent extent) noexcept : extent_(extent) {}

    // Of the frames since the last reset.
    struct Counts {
        std::uint64_t frames = 0;
        std::uint64_t lists = 0;
        std::uint64_t commands = 0;
        std::uint64_t vertices = 0;
        std::uint64_t triangles = 0;
        double pixels = 0;
        std::uint64_t keeps = 0;     // copies of a frame kept
        std::uint64_t restores = 0;  // kept copies put back, each a whole frame's pixels
    };

    [[nodiscard]] Backend backend() const override { return Backend::OpenGL; }
    [[nodiscard]] std::string const& info() const override { return info_; }
    TextureHandle createTexture(TextureDesc const&, std::uint8_t const*) override { return ++lastHandle_; }
    void updateTexture(TextureHandle, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint8_t const*,
                       std::int32_t) override {
        kept_ = false;
    }
    void destroyTexture(TextureHandle) override { kept_ = false; }
    std::optional<Extent> beginFrame(std::array<float, 4> const&) override { return extent_; }
    void draw(DrawList const& list) override {
        benchmark::DoNotOptimize(list.vertices.data());
        ++counts.lists;
        counts.commands += list.commands.size();
        counts.vertices += list.vertices.size();
        if (measuresPixels) counts.pixels += coveredPixels(list);
        counts.triangles += list.indices.size() / 3;
    }
    void endFrame() override { ++counts.frames; }
    bool keepFrame() override {
        ++counts.keeps;
        kept_ = true;
        return true;
    }
    bool restoreKeptFrame() override {
        if (!kept_) return false;
        ++counts.restores;
        counts.pixels += static_cast<double>(extent_.width) * static_cast<double>(extent_.height);
        return true;
    }
    void setVsync(bool) override {}
    void requestCapture() override {}
    std::optional<Capture> takeCapture() override { return std::nullopt; }
    void waitIdle() override {}

    [[nodiscard]] Extent extent() const noexcept { return extent_; }
    // The pixels filled per frame over the frame's pixels.
    [[nodiscard]] double overdraw() const noexcept {
        double const frame = static_cast<double>(extent_.width) * static_cast<double>(extent_.height);
        return counts.frames > 0 && frame > 0 ? counts.pixels / static_cast<double>(counts.frames) / frame : 0;
    }

    Counts counts;
    // The coverage costs time of its own: off while the client is timed.
    bool measuresPixels = true;

private:
    struct Point {
        double x = 0;
        double y = 0;
    };

    // The framebuffer point of a vertex through the list's transform.
    [[nodiscard]] Point toPixels(std::array<float, 16> const& m, Vertex const& vertex) const noexcept {
        double const x = m[0] * vertex.x + m[4] * vertex.y + m[12];
        double const y = m[1] * vertex.x + m[5] * vertex.y + m[13];
        double const w = m[3] * vertex.x + m[7] * vertex.y + m[15];
        double const scale = w != 0 ? 1 / w : 1;
        return {(x * scale + 1) / 2 * extent_.width, (y * scale + 1) / 2 * extent_.height};
    }

    // The area of a triangle inside a rectangle: the triangle clipped to
    // each edge in turn.
    static double clippedArea(std::array<Point, 3> const& triangle, double left, double top, double right,
                              double bottom) {
        std::array<Point, 9> polygon{};
        std::array<Point, 9> next{};
        std::size_t count = 3;
        std::copy(triangle.begin(), triangle.end(), polygon.begin());
        auto clip = [&](auto inside, auto cross) {
            std::size_t made = 0;
            for (std::size_t at = 0; at < count; ++at) {
                Point const a = polygon[at];
                Point const b = polygon[(at + 1) % count];
                bool const aIn = inside(a);
                bool const bIn = inside(b);
                if (aIn) next[made++] = a;
                if (aIn != bIn) next[made++] = cross(a, b);
            }
            count = made;
            polygon = next;
        };
        auto atX = [](Point a, Point b, double x) {
            double const t = (x - a.x) / (b.x - a.x);
            return Point{x, a.y + t * (b.y - a.y)};
        };
        auto atY = [](Point a, Point b, double y) {
            double const t = (y - a.y) / (b.y - a.y);
            return Point{a.x + t * (b.x - a.x), y};
        };
        clip([&](Point p) { return p.x >= left; }, [&](Point a, Point b) { return atX(a, b, left); });
        clip([&](Point p) { return p.x <= right; }, [&](Point a, Point b) { return atX(a, b, right); });
        clip([&](Point p) { return p.y >= top; }, [&](Point a, Point b) { return atY(a, b, top); });
        clip([&](Point p) { return p.y <= bottom; }, [&](Point a, Point b) { return atY(a, b, bottom); });
        double twice = 0;
        for (std::size_t at = 0; at < count; ++at) {
            Point const a = polygon[at];
            Point const b = polygon[(at + 1) % count];
            twice += a.x * b.y - b.x * a.y;
        }
        return std::abs(twice) / 2;
    }

    [[nodiscard]] double coveredPixels(DrawList const& list) const {
        double pixels = 0;
        for (DrawCommand const& command : list.commands) {
            double const left = std::max(0, command.clipX);
            double const top = std::max(0, command.clipY);
            double const right = std::min<double>(extent_.width, command.clipX + static_cast<double>(command.clipWidth));
            double const bottom =
                std::min<double>(extent_.height, command.clipY + static_cast<double>(command.clipHeight));
            if (right <= left || bottom <= top) continue;
            for (std::uint32_t at = 0; at + 2 < command.indexCount; at += 3) {
                std::array<Point, 3> triangle;
                for (std::uint32_t corner = 0; corner < 3; ++corner) {
                    std::uint32_t const index = list.indices[command.firstIndex + at + corner];
                    std::size_t const vertex = static_cast<std::size_t>(command.vertexOffset + static_cast<std::int64_t>(index));
                    if (vertex >= list.vertices.size()) return pixels;
                    triangle[corner] = toPixels(list.transform, list.vertices[vertex]);
                }
                pixels += clippedArea(triangle, left, top, right, bottom);
            }
        }
        return pixels;
    }

    Extent extent_;
    std::string info_ = "recording";
    TextureHandle lastHandle_ = 1;
    bool kept_ = false;
};

}  // namespace vastrel::gfx::bench
