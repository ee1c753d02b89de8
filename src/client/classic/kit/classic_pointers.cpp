/*
 * Chooses a mouse pointer for the frame and caches SDL cursors, one slot per kind. load fills the
 * slots from files; cursorFor builds a cursor on first use, from the slot's picture at the current
 * scale or else from the row's system cursor. During a frame callers set requested_; endFrame
 * takes it, drops cursors of an old scale and passes the kind to show, which calls SDL_SetCursor
 * unless that kind is up already. shown_ counts for nothing while shownValid_ is false, so code
 * that destroys a cursor in use has to clear that flag.
 */
#include "client/classic/kit/classic_pointers.h"

#include "core/control_characters.h"
#include "core/log.h"
#include "media/media_index.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

namespace {

struct PointerRow {
    std::string_view file;
    SDL_SystemCursor stand_in;
};

constexpr std::array<PointerRow, kPointerKinds> kPointerRows{{
    {"normal.cur", SDL_SYSTEM_CURSOR_DEFAULT},
    {"hourglass.cur", SDL_SYSTEM_CURSOR_WAIT},
    {"select.cur", SDL_SYSTEM_CURSOR_POINTER},
    {"target.cur", SDL_SYSTEM_CURSOR_CROSSHAIR},
    {"arrown.cur", SDL_SYSTEM_CURSOR_MOVE},
    {"arrowne.cur", SDL_SYSTEM_CURSOR_MOVE},
    {"arrowe.cur", SDL_SYSTEM_CURSOR_MOVE},
    {"arrowse.cur", SDL_SYSTEM_CURSOR_MOVE},
    {"arrows.cur", SDL_SYSTEM_CURSOR_MOVE},
    {"arrowsw.cur", SDL_SYSTEM_CURSOR_MOVE},
    {"arroww.cur", SDL_SYSTEM_CURSOR_MOVE},
    {"arrownw.cur", SDL_SYSTEM_CURSOR_MOVE},
}};

// A value past the last kind lands on slot 11, so the result is a valid index into the arrays
// here.
[[nodiscard]] std::size_t slotOf(PointerKind kind) noexcept {
    return std::min(static_cast<std::size_t>(kind), kPointerKinds - 1);
}

}  // namespace

std::string_view pointerFileName(PointerKind kind) noexcept {
    return kPointerRows[slotOf(kind)].file;
}

// The signs alone decide, not the angle: (5, -1) gives ArrowNE just as (1, -1) does. A negative dy
// is north, since y runs down.
PointerKind directionPointer(std::int32_t dx, std::int32_t dy) noexcept {
    if (dx > 0) return dy < 0 ? PointerKind::ArrowNE : dy == 0 ? PointerKind::ArrowE : PointerKind::ArrowSE;
    if (dx < 0) return dy < 0 ? PointerKind::ArrowNW : dy == 0 ? PointerKind::ArrowW : PointerKind::ArrowSW;
    return dy < 0 ? PointerKind::ArrowN : dy > 0 ? PointerKind::ArrowS : PointerKind::Normal;
}

std::int32_t pointerScale(double screenScale, double pixelDensity) noexcept {
    // The lower bound on the density keeps a zero out of the division.
    double const ratio = screenScale / std::max(pixelDensity, 0.01);
    // Held before rounding, so that no ratio overflows the conversion.
    double const held = std::clamp(ratio, 0.0, static_cast<double>(kMaxPointerScale));
    // A ratio of 1.5 gives floor(2.0) = 2; 0.4 gives floor(0.9) = 0, which the lower bound lifts
    // to 1.
    return std::clamp(static_cast<std::int32_t>(std::floor(held + 0.5)), 1, kMaxPointerScale);
}

// The order of the tests is the priority. Aiming comes before selected, so it needs no selection;
// target comes before fixed, so a fixed piece still gets Target, though no arrow.
PointerKind TacticalPointer::kind() const noexcept {
    if (!overMap || !ready || busy) return PointerKind::Normal;
    if (aiming) return PointerKind::Select;
    if (!selected) return PointerKind::Normal;
    if (target) return PointerKind::Target;
    if (fixed) return PointerKind::Normal;
    return directionPointer(dx, dy);
}

std::int32_t ClassicPointers::load(MediaFiles& media) {
    // Cursors go first: cursorFor would otherwise keep returning one built from an old picture
    // after the slots change.
    releaseCursors();
    for (Slot& slot : slots_) slot = Slot{};
    std::int32_t found = 0;
    for (std::size_t i = 0; i < kPointerKinds; ++i) {
        std::string const name = std::string("Pictures/Game/") + std::string(kPointerRows[i].file);
        std::optional<std::filesystem::path> const path = media.find(name);
        if (!path) {
            media.noteMissing(name);
            continue;
        }
        std::string error;
        std::optional<CursorImage> picture = loadCursorFile(*path, &error);
        // The slot stays unloaded, so cursorFor turns to the system cursor for this kind.
        if (!picture) {
            core::logWarn("Pointer {}: {}", core::escapeControlCharacters(path->string()),
                          core::escapeControlCharacters(error));
            continue;
        }
        slots_[i] = Slot{std::move(*picture), true};
        ++found;
    }
    if (found < static_cast<std::int32_t>(kPointerKinds)) {
        core::logInfo("Classic pointers: {} of {} found; the system's pointer stands in for the others", found,
                      static_cast<std::int32_t>(kPointerKinds));
    }
    return found;
}

// Drops the cached cursor so that the next cursorFor builds one from the new picture. If this kind
// is on screen, clearing shownValid_ makes the next show set it again instead of returning early.
void ClassicPointers::setPicture(PointerKind kind, CursorImage picture) {
    std::size_t const i = slotOf(kind);
    if (classic_[i] != nullptr) SDL_DestroyCursor(classic_[i]);
    classic_[i] = nullptr;
    if (shown_ == kind) shownValid_ = false;
    slots_[i] = Slot{std::move(picture), true};
}

bool ClassicPointers::hasPicture(PointerKind kind) const noexcept {
    return slots_[slotOf(kind)].loaded;
}

CursorImage scaledPointerPicture(CursorImage const& picture, std::int32_t factor) {
    std::int32_t const e = std::max(factor, 1);
    // The copy below reads four bytes per pixel at computed offsets, so a buffer of any other
    // length is turned away here.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        return {};
    }
    CursorImage scaled;
    scaled.width = picture.width * e;
    scaled.height = picture.height * e;
    // Hot pixel 5 at factor 3 covers 15 to 17, and 15 + 3 / 2 = 16 is its middle; at factor 2 it
    // covers 10 and 11 and gives 11.
    scaled.hotspotX = e * picture.hotspotX + e / 2;
    scaled.hotspotY = e * picture.hotspotY + e / 2;
    scaled.pixels.resize(static_cast<std::size_t>(scaled.width) * scaled.height * 4);
    for (std::int32_t y = 0; y < scaled.height; ++y) {
        for (std::int32_t x = 0; x < scaled.width; ++x) {
            // Integer division repeats the source pixel: at factor 3, x = 6, 7 and 8 read source
            // column 2.
            std::size_t const from = (static_cast<std::size_t>(y / e) * picture.width + x / e) * 4;
            std::size_t const to = (static_cast<std::size_t>(y) * scaled.width + x) * 4;
            std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        scaled.pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return scaled;
}

SDL_Cursor* ClassicPointers::makeClassicCursor(PointerKind kind) const {
    // scale_ is 0 until the first endFrame; a cursor asked for before that is made at factor 1.
    CursorImage scaled = scaledPointerPicture(slots_[slotOf(kind)].picture, scale_ < 2 ? 1 : scale_);
    if (scaled.width <= 0) return nullptr;
    // Bytes red, green, blue, alpha in memory.
    SDL_Surface* const surface = SDL_CreateSurfaceFrom(scaled.width, scaled.height, SDL_PIXELFORMAT_ABGR8888,
                                                       scaled.pixels.data(), 4 * scaled.width);
    if (surface == nullptr) return nullptr;
    SDL_Cursor* const cursor = SDL_CreateColorCursor(surface, scaled.hotspotX, scaled.hotspotY);
    if (cursor == nullptr) {
        core::logWarn("Pointer {}: {}", pointerFileName(kind), std::string_view(SDL_GetError()));
    }
    // The surface borrows its pixels from scaled, which therefore has to outlive it. The cursor
    // doesn't need the surface once made, so it goes on success and failure alike.
    SDL_DestroySurface(surface);
    return cursor;
}

SDL_Cursor* ClassicPointers::cursorFor(PointerKind kind) {
    std::size_t const i = slotOf(kind);
    // A loaded slot doesn't fall back to the system cursor: if creation fails this returns null,
    // and the next call tries again.
    if (slots_[i].loaded) {
        if (classic_[i] == nullptr) classic_[i] = makeClassicCursor(kind);
        return classic_[i];
    }
    if (system_[i] == nullptr) system_[i] = SDL_CreateSystemCursor(kPointerRows[i].stand_in);
    return system_[i];
}

void ClassicPointers::show(PointerKind kind) {
    if (isShown(kind)) return;
    SDL_Cursor* const cursor = cursorFor(kind);
    // shown_ keeps its old value, so the next request for this kind tries once more.
    if (cursor == nullptr) return;
    SDL_SetCursor(cursor);
    shown_ = kind;
    shownValid_ = true;
}

// Leaves requested_ alone, so the next endFrame replaces the busy pointer unless Busy has been
// requested as well.
void ClassicPointers::showBusy() {
    show(PointerKind::Busy);
    SDL_PumpEvents();
}

void ClassicPointers::endFrame(std::int32_t scale) {
    std::int32_t const held = std::clamp(scale, 1, kMaxPointerScale);
    PointerKind const kind = std::exchange(requested_, PointerKind::Normal);
    if (held == scale_ && isShown(kind)) return;
    // The first call comes here too, since scale_ starts at 0 and held is at least 1. System
    // cursors are kept, as they aren't built from scale_. Clearing shownValid_ makes show set the
    // cursor anew even for the same kind.
    if (held != scale_) {
        releaseClassicCursors();
        scale_ = held;
        shownValid_ = false;
    }
    show(kind);
}

// Doesn't clear shownValid_; endFrame and releaseCursors do that themselves after calling it.
void ClassicPointers::releaseClassicCursors() {
    for (SDL_Cursor*& cursor : classic_) {
        if (cursor != nullptr) SDL_DestroyCursor(cursor);
        cursor = nullptr;
    }
}

void ClassicPointers::releaseCursors() {
    releaseClassicCursors();
    for (SDL_Cursor*& cursor : system_) {
        if (cursor != nullptr) SDL_DestroyCursor(cursor);
        cursor = nullptr;
    }
    shownValid_ = false;
}

ClassicPointers& pointers() {
    // Its destruction at exit calls no windowing library, which may have
    // quit and freed the cursors already.
    static ClassicPointers instance;
    return instance;
}

BusyPointer::BusyPointer() {
    pointers().showBusy();
}

// Nothing changes on screen here: the pointer goes back at the next endFrame, and a request made
// after this one in the same frame wins.
BusyPointer::~BusyPointer() {
    pointers().request(PointerKind::Normal);
}

}  // namespace vastrel::client::classic
