/*
 * Brings the classic designs and the empires' queue templates into the game state. Both functions
 * index state_.empires, so importEmpires has to run before them. Each design record takes one
 * place in the list, owned or not, so that a design's id stays equal to its position. A bad
 * reference in an owned design ends the import of designs, while one in a free slot only empties
 * that slot. Queue templates go through convertQueue and keep just its items.
 */
#include "classicfile/classic_numbers.h"
#include "classicfile/save_importer.h"

#include "core/format.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::classicfile {

void SaveImporter::importDesigns() {
    std::size_t const empires = state_.empires.size();
    for (std::size_t d = 0; d < save_.designs.size() && firstError_.empty(); ++d) {
        ClassicDesign const& classic = save_.designs[d];
        std::string const label = core::format("design {} ({})", d + 1, classic.name);
        game::Design design;
        // The id is the position in the list, so the loop may not skip a record. The label counts
        // from 1, as the file's references do: design 1 has id 0.
        design.id = static_cast<std::int32_t>(d);
        design.name = classic.name;
        design.design_type = classic.design_type;
        design.template_name = classic.template_name;
        design.created_turn = turnOfDate(classic.date_created);
        design.obsolete = classic.obsolete ? 1 : 0;
        design.ever_built = classic.built ? 1 : 0;
        // A design marked as built with a built count of 0 is taken as a retrofitted one.
        design.retrofitted = classic.built && classic.built_count == 0 ? 1 : 0;
        design.built = classic.built_count;
        design.lost = classic.lost;
        design.scrapped = classic.scrapped;
        design.enemy_tonnage_destroyed = classic.tonnage_destroyed;

        bool const owned = classic.owner >= 1 && classic.owner <= empires;
        if (owned) {
            auto const owner = static_cast<std::size_t>(classic.owner - 1);
            design.owner = game::EmpireId{static_cast<std::int32_t>(owner)};
            auto const hull = checkRecordReference(classic.hull, rules_.vehicleSizes.size(), "VehicleSize.txt", label);
            // Leaves before the design is appended, so the list never holds an owned design
            // without a checked hull. The same goes for the components and mounts below.
            if (!hull) return;
            design.hull = static_cast<std::int32_t>(*hull);
            for (ClassicDesignPart const& part : classic.parts) {
                auto const component = checkRecordReference(part.component, rules_.components.size(), "Components.txt", label);
                if (!component) return;
                std::int32_t mount = -1;
                // Mount 0 means no mount and is kept as -1. It must not reach the reference check,
                // which is for numbers counted from 1.
                if (part.mount != 0) {
                    auto const checked = checkRecordReference(part.mount, rules_.mounts.size(), "CompEnhancement.txt", label);
                    if (!checked) return;
                    mount = static_cast<std::int32_t>(*checked);
                }
                design.entries.push_back({static_cast<std::int32_t>(*component), mount});
            }
            if (!classic.abilities.empty()) countNote("designs with extra abilities");
            for (std::size_t e = 0; e < empires && e < classic.last_seen.size(); ++e) {
                std::int32_t const seen = classic.last_seen[e];
                // Dates below 1 mean that this empire has not seen the design. The loop is bounded
                // by both the empires and the stored dates.
                if (seen < 1) continue;
                state_.empires[e].knowledge.markDesignSeen(design.id, turnOfDate(seen));
            }
            state_.empires[owner].designs.push_back(design.id);
        } else {
            if (classic.owner != 0) countNote("designs owned by no player of the game (kept as free slots)");
            // A free slot keeps its numbering only: no check can fail here.
            design.owner = game::EmpireId{0};
            design.obsolete = 1;
            // The hull and all parts are tested before any is stored, so a free slot gets either
            // its full list of parts or none, with hull 0. Mount 0 passes the test, as it means no
            // mount.
            bool const valid = classic.hull >= 1 && classic.hull <= rules_.vehicleSizes.size() &&
                               std::all_of(classic.parts.begin(), classic.parts.end(), [&](ClassicDesignPart const& part) {
                                   return part.component >= 1 && part.component <= rules_.components.size() &&
                                          part.mount <= rules_.mounts.size();
                               });
            if (valid) {
                design.hull = classic.hull - 1;
                // Subtracting 1 turns component 1 into index 0 and mount 0 into -1, the value for
                // no mount.
                for (ClassicDesignPart const& part : classic.parts) design.entries.push_back({part.component - 1, part.mount - 1});
            } else {
                design.hull = 0;
            }
        }
        // A free slot keeps its strategy as an owned design does, so that a
        // second trip writes the record as the first read it; it is the first
        // empire's, and its index is read against that empire's list.
        std::size_t const strategies = state_.empires[static_cast<std::size_t>(design.owner.value)].strategies.size();
        // Strategy 3 becomes index 2 if the empire has at least three; with only two it falls back
        // to 0, as strategy 0 does. Index 0 is valid because importEmpire gives each empire at
        // least one strategy.
        design.strategy = classic.strategy == 0 || classic.strategy > strategies ? 0 : classic.strategy - 1;
        state_.designs.edit().push_back(std::move(design));
    }
}

void SaveImporter::importQueueTypes() {
    for (std::size_t e = 0; e < state_.empires.size() && firstError_.empty(); ++e) {
        for (ClassicQueueTemplate const& classic : save_.empires[e].queue_templates) {
            game::QueueType type;
            type.name = classic.name;
            // Only the items are taken; the hold, repeat and emergency settings of the converted
            // queue are dropped.
            type.items = convertQueue(classic.queue, core::format("empire {} queue type {}", e + 1, classic.name)).items;
            for (game::QueueItem& item : type.items) {
                // convertQueue puts the queue's spent amount on its first item. A template has
                // nothing under way, so it is cleared, and a count below 1 is raised to 1.
                item.spent = game::Resources{};
                item.count = std::max(item.count, 1);
            }
            state_.empires[e].queue_types.push_back(std::move(type));
        }
    }
}

}  // namespace vastrel::classicfile
