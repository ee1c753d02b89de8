// The memo of empire production open on this thread.

#include "game/economy/production_memo.h"

namespace vastrel::game {
namespace detail {
namespace {

thread_local ProductionMemo* open = nullptr;

}  // namespace

ProductionMemo* openProductionMemo() noexcept { return open; }

}  // namespace detail

ProductionMemoScope::ProductionMemoScope() : memo_(std::make_unique<detail::ProductionMemo>()), outer_(detail::open) {
    detail::open = memo_.get();
}

ProductionMemoScope::~ProductionMemoScope() { detail::open = outer_; }

}  // namespace vastrel::game
