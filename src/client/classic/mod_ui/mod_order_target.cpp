/*
 * Works out what a mod's order would be given to, from its applies-to text and the subject at
 * hand. An order for an empire goes through subjectOwner first, the other kinds are matched by
 * name; an empty result means the order does not fit the subject.
 */
#include "client/classic/mod_ui/mod_order_target.h"

#include "game/model/game_state.h"

#include <cstdint>
#include <limits>

namespace vastrel::client::classic {
namespace {

// The empire owning the subject; -1 when it has none or is unknown.
std::int64_t subjectOwner(game::GameState const& state, ModSubject const& subject) {
    if (subject.kind == "empire") return subject.id;
    // The model's ids have 32 bits: uncut, 4294967301 would turn into 5 and name some other thing.
    if (subject.id < 0 || subject.id > std::numeric_limits<std::int32_t>::max()) return -1;
    auto const id = static_cast<std::int32_t>(subject.id);
    if (subject.kind == "vehicle") {
        game::Vehicle const* const vehicle = state.findVehicle(game::VehicleId{id});
        return vehicle != nullptr ? vehicle->owner.value : -1;
    }
    if (subject.kind == "colony" || subject.kind == "object") {
        // An object that exists but carries no colony has no owner either.
        if (state.findObject(game::ObjectId{id}) == nullptr) return -1;
        game::Colony const* const colony = state.findColony(game::ObjectId{id});
        return colony != nullptr ? colony->owner.value : -1;
    }
    return -1;
}

}  // namespace

std::optional<ModOrderTarget> modOrderTarget(game::GameState const& state, game::EmpireId current,
                                             std::string_view appliesTo, ModSubject const& subject) {
    if (appliesTo == "self") return ModOrderTarget{"self", -1};
    if (appliesTo == "fleet" || appliesTo == "vehicle") {
        if (subject.kind != appliesTo) return std::nullopt;
        return ModOrderTarget{std::string(appliesTo), subject.id};
    }
    if (appliesTo == "colony") {
        if (subject.kind != "colony" && subject.kind != "object") return std::nullopt;
        // An "object" subject is renamed here, as a colony goes by its planet's object id.
        return ModOrderTarget{"colony", subject.id};
    }
    if (appliesTo == "empire") {
        std::int64_t const owner = subjectOwner(state, subject);
        // For empire 2, its own ship gives nothing and a ship of empire 3 gives empire 3.
        if (owner == -1 || owner == current.value) return std::nullopt;
        return ModOrderTarget{"empire", owner};
    }
    return std::nullopt;
}

ModOrderChoice const* findModOrderChoice(std::span<ModOrderChoice const> choices, std::string_view modId,
                                         std::string_view order) {
    for (ModOrderChoice const& choice : choices) {
        // The pointer leads into the caller's choices and lasts only as long as they do.
        if (choice.modId == modId && choice.order.name == order) return &choice;
    }
    return nullptr;
}

}  // namespace vastrel::client::classic
