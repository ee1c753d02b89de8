#pragma once
// Digests of a game state: FNV-1a 64 over exactly the bytes that the
// format-11 state encoder writes, folded in as they are produced, so that no
// payload is built. Hosts, clients and turn files compare them instead of
// whole states; the 14 section digests name where two copies differ.
//
// The whole-state digest equals the checksum in the header of the state's
// "VSTLSTAT" container. The sections cover the payload except its tail (the
// mods in use and what later formats append for mods and scenarios), so two
// states that differ only there have different digests and equal sections.

#include "core/fnv1a_blocks.h"
#include "game/codec/byte_writer.h"
#include "game/codec/fnv1a.h"
#include "game/codec/formats.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/record_io.h"
#include "game/model/game_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

// The sink of the state encoder that hashes instead of storing. The bytes
// are gathered a few chunks at a time and hashed in blocks side by side
// (core/fnv1a_blocks.h): a field's bytes are then one store, where hashing
// them as they come is a chain of multiplications a few cycles each.
class StateHasher final : public ByteOutput<StateHasher> {
public:
    explicit StateHasher(std::uint32_t version = kCurrentFormat) noexcept : ByteOutput(version) {}

    [[gnu::always_inline]] void append(std::uint8_t const* data, std::size_t size) noexcept {
        if (size == 0) return;  // an empty block may have no bytes at all
        if (size > kRoom - used_) [[unlikely]] {
            appendOverflowing(data, size);
            return;
        }
        std::memcpy(buffer_.data() + used_, data, size);
        used_ += size;
    }

    // Room for a run of `Bytes` bytes that the caller fills at once, or null
    // when the buffer lacks it (then the run goes through append).
    template <std::size_t Bytes>
    [[gnu::always_inline]] [[nodiscard]] std::uint8_t* runRoom() noexcept {
        if (Bytes > kRoom - used_) [[unlikely]] return nullptr;
        std::uint8_t* const room = buffer_.data() + used_;
        used_ += Bytes;
        return room;
    }

    [[nodiscard]] std::uint64_t value() const noexcept { return core::fnv1a64Blocks(hash_, buffer_.data(), used_); }

private:
    // Whole chunks, so that only the last bytes of all take the plain loop.
    static constexpr std::size_t kRoom = 8 * core::kFnv1a64BlockChunk;

    [[gnu::noinline, gnu::cold]] void appendOverflowing(std::uint8_t const* data, std::size_t size) noexcept {
        while (size > kRoom - used_) {
            std::size_t const part = kRoom - used_;
            std::memcpy(buffer_.data() + used_, data, part);
            hash_ = core::fnv1a64Blocks(hash_, buffer_.data(), kRoom);
            used_ = 0;
            data += part;
            size -= part;
        }
        std::memcpy(buffer_.data() + used_, data, size);
        used_ += size;
    }

    std::uint64_t hash_ = kFnv1a64OffsetBasis;
    std::size_t used_ = 0;
    std::array<std::uint8_t, kRoom> buffer_;
};

inline constexpr std::size_t kDigestSectionCount = 14;

// The sections in their fixed order, "date and options" to "map".
[[nodiscard]] std::span<std::string_view const> digestSectionNames() noexcept;
[[nodiscard]] inline std::span<std::string_view const> stateSectionNames() noexcept { return digestSectionNames(); }

// The members of one section, in the section's order. The counters keep an
// order of their own: the payload puts the last-turn flag at its very end
// and the build serial after the map.
template <class Io>
void describeSection(Io& io, GameState& s, std::size_t section) {
    switch (section) {
        case 0:
            io.i32(s.turn);
            io.u64(s.seed);
            io.record(s.options);
            break;
        case 1: io.record(s.galaxy); break;
        case 2: colonySlots(io, s.colonies, s.galaxy.objects.size()); break;
        case 3: empireList(io, s.empires); break;
        case 4: io.list(s.designs); break;
        case 5: io.list(s.vehicles); break;
        case 6: io.list(s.fleets); break;
        case 7: io.list(s.messages); break;
        case 8: io.list(s.events); break;
        case 9: battleEntries(io, s.battles); break;
        case 10:
            io.u32(s.next_vehicle_id);
            io.u32(s.next_fleet_id);
            io.u32(s.next_message_id);
            io.u32(s.peaceful_turns);
            io.boolean(s.game_over);
            io.boolean(s.last_turn);
            io.u32(s.winner);
            io.u64(s.arrival_serial);
            break;
        case 11: io.record(s.random_state); break;
        case 12: io.record(s.player_turn); break;
        case 13: mapRecords(io, s); break;
        default: break;
    }
}

// The digest of the whole state; equal to fnv1a64 of its format-11 payload.
[[nodiscard]] std::uint64_t stateDigest(GameState const& state);

// The 14 section digests, in section order.
[[nodiscard]] std::vector<std::uint64_t> sectionDigests(GameState const& state);

// The names of the sections whose digests differ, in section order; the one
// name "everything" when either list does not hold exactly 14 digests.
[[nodiscard]] std::vector<std::string> differingSections(std::span<std::uint64_t const> first,
                                                         std::span<std::uint64_t const> second);

}  // namespace vastrel::game
