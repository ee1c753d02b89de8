#pragma once
// What the pictures on screen ask of the frame loop between inputs. The
// loop draws a frame after every event; between events it rests in the
// windowing library's wait unless something moves or a still picture is
// due to change. Whatever draws a moving or timed picture says so in every
// frame it draws it (immediate-mode style): the record holds the requests
// of one frame and the App takes it after the mode's frame. Times are UI
// times, the FrameState's `time`. Main thread only.

#include <limits>

namespace vastrel::client {

struct FrameDemand {
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // Every frame is wanted until this UI time: something moves.
    double animateUntil = -kNever;
    // One frame is wanted at this UI time (or as soon after it as the loop
    // can): a still picture changes then.
    double redrawAt = kNever;

    // What a mode that says nothing of its pictures gets: every frame.
    [[nodiscard]] static FrameDemand always() noexcept { return FrameDemand{kNever, kNever}; }
    void add(FrameDemand const& other) noexcept;
};

// Something moves until UI time `until` (FrameDemand::kNever: as long as it
// is asked for again each frame).
void animateUntil(double until) noexcept;
inline void keepAnimating() noexcept { animateUntil(FrameDemand::kNever); }
// A still picture changes at UI time `at`.
void redrawAt(double at) noexcept;

// The requests since the last take; the record starts empty again.
[[nodiscard]] FrameDemand takeFrameDemand() noexcept;

// This frame's picture, but for what Dear ImGui's foreground list holds, is
// the last frame's wherever Dear ImGui's other lists draw what they drew:
// the mode's 2D pass with it. The App may then put back a copy it kept on
// the device instead of drawing that part again, so a screen whose only
// moving part is drawn in front costs little while it moves. Said in every
// frame it holds.
void stillBehindForeground() noexcept;
// Whether this frame said so; the record is cleared.
[[nodiscard]] bool takeStillBehindForeground() noexcept;

}  // namespace vastrel::client
