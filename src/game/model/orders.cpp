/*
 * Keeps a stored order list, its repeat flag and its turn position in step. The order being
 * carried out stays at the front, so finishing one either erases it or turns the list by one. The
 * other functions use the position to recover the order in which the player gave the list, or to
 * place additions in it.
 */
#include "game/model/orders.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace vastrel::game {
namespace {

constexpr std::array<std::string_view, kOrderKindCount> kOrderKindNames = {
    "Move To",
    "Warp Through",
    "Attack",
    "Resupply",
    "Repair",
    "Explore",
    "Colonize",
    "Sentry",
    "Load Cargo",
    "Drop Cargo",
    "Launch Units",
    "Recover Units",
    "Cloak",
    "Decloak",
    "Sweep Mines",
    "Use Component",
    "Stellar Manipulation",
    "Move To Waypoint",
    "Self-Destruct",
    "Use Facility",
    "Convert Resources",
    "Scrap / Analyze / Mothball",
    "Deconstruct & Analyze",
    "Mothball",
    "Unmothball",
    "Retrofit",
    "Fire On And Destroy",
    "Seek",
    "Join Fleet",
    "Abandon Planet",
};

// How many orders the stored list has turned, as a count below its length.
std::size_t turnedBy(std::size_t length, std::uint8_t repeat, std::uint16_t position) noexcept {
    if (repeat == 0 || length == 0) {
        return 0;
    }
    // The remainder keeps the count below the length, so the iterator arithmetic built on it stays
    // inside the list.
    return position % length;
}

// The last `count` orders moved to the front.
void rotateBack(OrderList& list, std::size_t count) {
    if (count == 0 || list.empty()) {
        return;
    }
    // Undoes the turning: stored B C A with count 1 becomes A B C.
    std::rotate(list.begin(), list.end() - static_cast<std::ptrdiff_t>(count), list.end());
}

}  // namespace

std::string_view orderKindName(std::uint8_t kind) noexcept {
    return kind < kOrderKindNames.size() ? kOrderKindNames[kind] : std::string_view{"?"};
}

std::size_t currentOrderIndex(OrderList const& list, std::uint8_t repeat, std::uint16_t position) noexcept {
    return turnedBy(list.size(), repeat, position);
}

void finishOrder(OrderList& list, std::uint8_t repeat, std::uint16_t& position) {
    if (list.empty()) {
        return;
    }
    if (repeat != 0) {
        std::size_t const turned = position % list.size();
        std::rotate(list.begin(), list.begin() + 1, list.end());
        // With three orders the position runs 0, 1, 2 and back to 0, when the list again stands as
        // given.
        position = static_cast<std::uint16_t>((turned + 1) % list.size());
        return;
    }
    list.erase(list.begin());
    position = 0;
}

void dropFirstOrder(OrderList& list, std::uint8_t repeat, std::uint16_t& position) {
    if (list.empty()) {
        return;
    }
    std::size_t const oldLength = list.size();
    list.erase(list.begin());
    if (repeat != 0 && !list.empty()) {
        // Reduced by the old length first, then the new. Given A B C D at position 3, stored D A B
        // C: dropping D leaves A B C, and 3 % 4 % 3 = 0 matches.
        position = static_cast<std::uint16_t>(position % oldLength % list.size());
        return;
    }
    position = 0;
}

OrderList ordersInTurn(OrderList const& list, std::uint8_t repeat, std::uint16_t position) {
    OrderList given = list;
    rotateBack(given, turnedBy(given.size(), repeat, position));
    return given;
}

void replaceOrders(OrderList& list, std::uint8_t& repeat, std::uint16_t& position, OrderList newList,
                   std::optional<std::size_t> knownCount, std::uint8_t newRepeat) {
    std::size_t const known = list.size();
    // Only the counts are compared, not the orders themselves; on a match the stored ones are kept
    // and the first `known` of the new list are ignored.
    bool const extends = knownCount.has_value() && *knownCount == known && newList.size() >= known;
    if (!extends) {
        list = std::move(newList);
        repeat = newRepeat;
        position = 0;
        return;
    }
    auto const additionsBegin = std::make_move_iterator(newList.begin() + static_cast<std::ptrdiff_t>(known));
    auto const additionsEnd = std::make_move_iterator(newList.end());
    std::size_t const turned = turnedBy(known, repeat, position);
    if ((repeat != 0) == (newRepeat != 0)) {
        // The additions follow the player's last order, which sits just
        // before the orders that have turned round to the end.
        list.insert(list.end() - static_cast<std::ptrdiff_t>(turned), additionsBegin, additionsEnd);
        position = static_cast<std::uint16_t>(turned);
        return;
    }
    // A changed repeat flag starts again from the player's first order, so the turning must be
    // undone before the additions go on the end.
    rotateBack(list, turned);
    list.insert(list.end(), additionsBegin, additionsEnd);
    repeat = newRepeat;
    position = 0;
}

}  // namespace vastrel::game
