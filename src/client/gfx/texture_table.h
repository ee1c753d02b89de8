#pragma once
// The table of texture slots both devices keep behind their handles. A new
// texture takes the slot freed last (so handles stay small and a destroyed
// handle is soon reused), otherwise a new slot at the end.

#include "client/gfx/texture.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::gfx {

template <typename Slot>
class TextureTable {
public:
    TextureHandle add(Slot slot) {
        if (!free_.empty()) {
            std::uint32_t const index = free_.back();
            free_.pop_back();
            slots_[index] = std::move(slot);
            return index + 1;
        }
        slots_.push_back(std::move(slot));
        return static_cast<TextureHandle>(slots_.size());
    }

    // The slot of a live handle; nothing for 0, a handle beyond the table
    // or an emptied slot.
    [[nodiscard]] Slot const* find(TextureHandle handle) const {
        if (handle == 0 || handle > slots_.size()) return nullptr;
        auto const& slot = slots_[handle - 1];
        return slot ? &*slot : nullptr;
    }

    // Empties a live handle's slot and hands back what it held.
    std::optional<Slot> remove(TextureHandle handle) {
        if (find(handle) == nullptr) return std::nullopt;
        std::optional<Slot> slot = std::move(slots_[handle - 1]);
        slots_[handle - 1].reset();
        free_.push_back(handle - 1);
        return slot;
    }

    // Calls `visit` with every live slot, then empties the table.
    template <typename Visit>
    void clear(Visit&& visit) {
        for (auto& slot : slots_) {
            if (slot) visit(*slot);
        }
        slots_.clear();
        free_.clear();
    }

private:
    std::vector<std::optional<Slot>> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace vastrel::gfx
