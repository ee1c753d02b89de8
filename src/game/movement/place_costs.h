#pragma once
// The cost and the settled mark of each place of the galaxy graph for one
// search backwards from a goal. A plan cache keeps many such searches, each
// over every place the cache has numbered, and each reaches only the places
// of the few systems it passed: the places are kept in pages, and a page is
// made at the first write to it. Every page not yet written is the one blank
// page, so a read costs no test; a place never written holds no path and is
// not settled.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace vastrel::game::movement::routing {

namespace placecosts {

inline constexpr std::size_t kPageShift = 6;
inline constexpr std::size_t kPagePlaces = std::size_t{1} << kPageShift;

struct Page {
    std::int64_t cost[kPagePlaces];
    std::uint8_t settled[kPagePlaces];
};

[[nodiscard]] constexpr Page blankPage() {
    Page made{};
    for (std::int64_t& cost : made.cost) cost = std::numeric_limits<std::int64_t>::max();
    return made;
}

// The page of every place never written: read, never written to. Made
// before the program runs, so that its look costs no test of whether it is.
inline constinit Page blank = blankPage();

}  // namespace placecosts

class PlaceCosts {
public:
    static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();

    // Room for the places below `places`; those beyond read as never written.
    void cover(std::size_t places) {
        std::size_t const pages = (places + kPagePlaces - 1) >> kPageShift;
        if (pageOf_.size() < pages) pageOf_.resize(pages, blank());
    }
    // Every place below this has room (a whole number of pages).
    [[nodiscard]] std::size_t covered() const noexcept { return pageOf_.size() << kPageShift; }

    // Of a place below covered().
    [[nodiscard]] std::int64_t cost(std::size_t place) const noexcept {
        return pageOf_[place >> kPageShift]->cost[place & kInPage];
    }
    [[nodiscard]] bool settled(std::size_t place) const noexcept {
        return pageOf_[place >> kPageShift]->settled[place & kInPage] != 0;
    }
    void setCost(std::size_t place, std::int64_t value) { writable(place).cost[place & kInPage] = value; }
    void settle(std::size_t place) { writable(place).settled[place & kInPage] = 1; }

private:
    using Page = placecosts::Page;
    static constexpr std::size_t kPageShift = placecosts::kPageShift;
    static constexpr std::size_t kPagePlaces = placecosts::kPagePlaces;
    static constexpr std::size_t kInPage = kPagePlaces - 1;
    static constexpr std::size_t kPagesPerBlock = 32;

    [[nodiscard]] static Page* blank() noexcept { return &placecosts::blank; }

    [[nodiscard]] Page& writable(std::size_t place) {
        Page*& page = pageOf_[place >> kPageShift];
        if (page == blank()) page = newPage();
        return *page;
    }
    // Kept apart: pages are made far less often than written to. Pages are
    // taken from blocks of several, which never move.
    [[gnu::noinline]] Page* newPage() {
        if (freeInBlock_ == 0) {
            blocks_.push_back(std::make_unique_for_overwrite<Page[]>(kPagesPerBlock));
            freeInBlock_ = kPagesPerBlock;
        }
        Page* const page = blocks_.back().get() + (kPagesPerBlock - freeInBlock_);
        --freeInBlock_;
        *page = placecosts::blank;
        return page;
    }

    std::vector<Page*> pageOf_;  // by place / kPagePlaces: its page, blank() for none yet
    std::vector<std::unique_ptr<Page[]>> blocks_;
    std::size_t freeInBlock_ = 0;
};

}  // namespace vastrel::game::movement::routing
