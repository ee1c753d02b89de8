#pragma once
// Per-design sight figures kept across knowledge updates. A turn updates the
// knowledge after every movement, battle, cloak change and player turn, and
// each update looks at every design that vehicles are of: its sensors, the
// obscuration it casts and its cloak, by status, whether damage can change
// them, and what it brings as a further stack. Those depend on the design's
// hull and entries and the data set alone. While a SightTableScope is open
// on a thread, Rules::updateKnowledge there keeps them in tables made once
// per design, each made again when its design no longer matches what it was
// made from, so designs may change while the scope is open; the data set may
// not. Without an open scope every update works them out anew, with the
// same results.

#include <memory>

namespace vastrel::game {

class Rules;

namespace detail {
struct SightTables;
}

// Opens tables for the rules on this thread for the scope's lifetime; inside
// a scope already open for the same rules it uses that scope's tables.
class SightTableScope {
public:
    explicit SightTableScope(Rules const& rules);
    ~SightTableScope();
    SightTableScope(SightTableScope const&) = delete;
    SightTableScope& operator=(SightTableScope const&) = delete;

private:
    std::unique_ptr<detail::SightTables> own_;  // none when an outer scope serves
    detail::SightTables* outer_;
};

}  // namespace vastrel::game
