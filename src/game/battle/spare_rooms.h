#pragma once
// Lists' room given back on a thread to be taken again: the battle makes a
// list of the same kind for every plan of every piece, and only a few of
// them are alive at once.

#include <cstddef>
#include <utility>
#include <vector>

namespace vastrel::game::combat::detail {

// At most Kept lists of T per thread. A list that outlives the thread's own
// spares (one held by a thread_local destroyed after them) frees its room
// itself: `gone` is a plain flag, which outlives everything.
template <class T, std::size_t Kept>
class SpareRooms {
public:
    static void giveBack(std::vector<T>&& list) {
        if (list.capacity() == 0 || gone) return;
        std::vector<std::vector<T>>& spares = lists();
        if (spares.size() < Kept) spares.push_back(std::move(list));
    }

    // A list with the room of one given back, or none.
    [[nodiscard]] static std::vector<T> take() {
        if (gone) return {};
        std::vector<std::vector<T>>& spares = lists();
        if (spares.empty()) return {};
        std::vector<T> list = std::move(spares.back());
        spares.pop_back();
        return list;
    }

private:
    struct Lists {
        std::vector<std::vector<T>> lists;
        ~Lists() { gone = true; }
    };

    static std::vector<std::vector<T>>& lists() {
        thread_local Lists spares;
        return spares.lists;
    }

    static inline thread_local bool gone = false;
};

}  // namespace vastrel::game::combat::detail
