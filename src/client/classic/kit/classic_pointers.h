#pragma once
// The installed game's own mouse pointers: twelve cursor files under
// "Pictures/Game/", each made a colour cursor at the classic screen's size
// (whole multiples of the picture, 1 to 4), with the system cursor of the
// same role standing in for a file that is missing or unusable. One
// process-wide set; the frame asks for a kind, the end of the frame shows it.
// Main thread only.

#include "media/cursor_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct SDL_Cursor;

namespace vastrel::client {
class MediaFiles;
}

namespace vastrel::client::classic {

enum class PointerKind : std::uint8_t {
    Normal = 0,
    Busy = 1,
    Select = 2,
    Target = 3,
    ArrowN = 4,
    ArrowNE = 5,
    ArrowE = 6,
    ArrowSE = 7,
    ArrowS = 8,
    ArrowSW = 9,
    ArrowW = 10,
    ArrowNW = 11,
};
inline constexpr std::size_t kPointerKinds = 12;
inline constexpr std::int32_t kMaxPointerScale = 4;

// "normal.cur" and so on, without the folder.
[[nodiscard]] std::string_view pointerFileName(PointerKind kind) noexcept;

// The arrow from a piece toward a square (dx, dy: the square less the
// piece's, y down); Normal on the piece itself.
[[nodiscard]] PointerKind directionPointer(std::int32_t dx, std::int32_t dy) noexcept;

// The pointer scale of a classic screen drawn at `screenScale` framebuffer
// pixels per classic pixel in a window of `pixelDensity` (at least 0.01):
// rounded half away from zero, held within 1 and 4.
[[nodiscard]] std::int32_t pointerScale(double screenScale, double pixelDensity) noexcept;

// The picture enlarged `factor` times (at least 1) by repeating each pixel,
// its hot spot in the middle of the enlarged hot pixel; empty when the
// picture is.
[[nodiscard]] CursorImage scaledPointerPicture(CursorImage const& picture, std::int32_t factor);

// What the tactical combat window knows of the pointer each frame.
struct TacticalPointer {
    bool overMap = false;
    bool busy = false;
    bool ready = false;
    bool aiming = false;  // a ram or capture waits for its target
    bool selected = false;
    bool fixed = false;
    bool target = false;
    std::int32_t dx = 0;  // the square under the pointer less the selected piece's
    std::int32_t dy = 0;

    [[nodiscard]] PointerKind kind() const noexcept;
};

class ClassicPointers {
public:
    ClassicPointers() = default;
    ClassicPointers(ClassicPointers const&) = delete;
    ClassicPointers& operator=(ClassicPointers const&) = delete;

    // Forgets every cursor and picture, then reads the twelve files the
    // media index finds; logs each unusable file and, when any is missing or
    // unusable, how many were found. Returns that count.
    std::int32_t load(MediaFiles& media);
    // One slot's picture, as `load` fills it; its cursors are made again.
    void setPicture(PointerKind kind, CursorImage picture);
    [[nodiscard]] bool hasPicture(PointerKind kind) const noexcept;

    // The kind's cursor, made on first use: the picture's at the current
    // scale, else the system's of the same role. Null when the windowing
    // library refuses it (logged; tried again next time).
    [[nodiscard]] SDL_Cursor* cursorFor(PointerKind kind);
    // Shows a kind now, unless it is shown already.
    void show(PointerKind kind);
    // Busy now, and the pending events let through so that the pointer
    // changes before long work starts.
    void showBusy();

    // Whoever wants a pointer this frame asks; the last ask wins.
    void request(PointerKind kind) noexcept { requested_ = kind; }
    [[nodiscard]] PointerKind requested() const noexcept { return requested_; }
    // Shows the frame's request at `scale` (held within 1 and 4) and resets
    // it to Normal.
    void endFrame(std::int32_t scale);
    // Destroys every cursor made so far.
    void releaseCursors();

    [[nodiscard]] std::int32_t scale() const noexcept { return scale_; }
    [[nodiscard]] bool isShown(PointerKind kind) const noexcept { return shownValid_ && shown_ == kind; }

private:
    struct Slot {
        CursorImage picture;
        bool loaded = false;
    };
    [[nodiscard]] SDL_Cursor* makeClassicCursor(PointerKind kind) const;
    void releaseClassicCursors();

    std::array<Slot, kPointerKinds> slots_{};
    std::array<SDL_Cursor*, kPointerKinds> classic_{};
    std::array<SDL_Cursor*, kPointerKinds> system_{};
    std::int32_t scale_ = 0;  // 1 to 4 once set
    PointerKind requested_ = PointerKind::Normal;
    PointerKind shown_ = PointerKind::Normal;
    bool shownValid_ = false;
};

// The process's one set, made on first use.
[[nodiscard]] ClassicPointers& pointers();

// Busy for as long as it lives: shown at once, since no frame is drawn while
// the work runs; Normal is asked for again when it goes.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(BusyPointer const&) = delete;
    BusyPointer& operator=(BusyPointer const&) = delete;
};

}  // namespace vastrel::client::classic
