#pragma once
// Commands on colonies, cargo transfers and designs.

#include "game/commands/records/fields.h"
#include "game/model/design.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vastrel::game::cmd {

// An empire's design list holds at most kMaxDesigns designs, and at most
// kMaxDesignsInATurn new design records are made for it in one turn: a
// deleted design keeps its record, so the list alone would not bound them.
inline constexpr std::size_t kMaxDesigns = 255;
inline constexpr std::size_t kMaxDesignsInATurn = 255;

struct SetColonyType {
    ObjectId planet;
    std::string colony_type;

    friend bool operator==(SetColonyType const&, SetColonyType const&) = default;
};

// Gives the colony an Abandon Planet order.
struct AbandonPlanet {
    ObjectId planet;
    bool scrap_facilities = false;

    friend bool operator==(AbandonPlanet const&, AbandonPlanet const&) = default;
};

// Moves units, or millions of people of one race, between two holders in one
// sector: a vehicle when its id is set, else the colony on the planet.
struct TransferCargo {
    VehicleId from_vehicle;
    ObjectId from_planet;
    VehicleId to_vehicle;
    ObjectId to_planet;
    std::uint32_t unit_design = kNoIndex;  // none: population
    EmpireId population_race;             // the empire whose race moves
    std::int64_t amount = 0;

    friend bool operator==(TransferCargo const&, TransferCargo const&) = default;
};

// The engine overwrites what it owns (index, owner, dates, counts).
struct CreateDesign {
    Design design;

    friend bool operator==(CreateDesign const&, CreateDesign const&) = default;
};

struct SetDesignObsolete {
    std::uint32_t design = kNoIndex;
    bool obsolete = true;

    friend bool operator==(SetDesignObsolete const&, SetDesignObsolete const&) = default;
};

// Only a design never built may go.
struct DeleteDesign {
    std::uint32_t design = kNoIndex;

    friend bool operator==(DeleteDesign const&, DeleteDesign const&) = default;
};

// Changes a design in place.
struct EditDesign {
    std::uint32_t design = kNoIndex;
    Design new_design;

    friend bool operator==(EditDesign const&, EditDesign const&) = default;
};

struct CloakColony {
    ObjectId planet;
    bool cloak = true;

    friend bool operator==(CloakColony const&, CloakColony const&) = default;
};

}  // namespace vastrel::game::cmd
