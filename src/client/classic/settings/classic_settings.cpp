/*
 * Ties the names of the classic options to their ClassicSettings members in one table, and holds
 * the rules for when music may play.
 */
#include "client/classic/settings/classic_settings.h"

#include "ruleset/settings.h"

#include <array>

namespace vastrel::client::classic {
namespace {

using S = ClassicSettings;

// The size is part of the type here and in the returned span, so a new option means changing the
// number in each place. A row too many does not compile.
constexpr std::array<ClassicOptionKey, 21> kOptionKeys{{
    {"animate_system_movement", &S::animate_system_movement},
    {"animate_combat_movement", &S::animate_combat_movement},
    {"sound_on", &S::sound_on},
    {"classic_sound_effects", &S::classic_sound_effects},
    {"music_on", &S::music_on},
    {"fast_tactical_combat", &S::fast_tactical_combat},
    {"show_movement_lines", &S::show_movement_lines},
    {"show_group_identifiers", &S::show_group_identifiers},
    {"show_viewing_rectangle", &S::show_viewing_rectangle},
    {"center_on_current_ship", &S::center_on_current_ship},
    {"show_to_hit_chances", &S::show_to_hit_chances},
    {"tactical_grid", &S::tactical_grid},
    {"replay_events", &S::replay_events},
    {"animate_other_moves", &S::animate_other_moves},
    {"tactical_shot_notes", &S::tactical_shot_notes},
    {"explain_failed_orders", &S::explain_failed_orders},
    {"report_extras", &S::report_extras},
    {"setup_saves_designs", &S::setup_saves_designs},
    {"clear_tags_elsewhere", &S::clear_tags_elsewhere},
    {"enemy_design_details", &S::enemy_design_details},
    {"act_once_on_held_keys", &S::act_once_on_held_keys},
}};

}  // namespace

// The span views a constant table that lasts as long as the program.
std::span<ClassicOptionKey const, 21> classicOptionKeys() noexcept { return kOptionKeys; }

// Returns true only if this call switched the music off. Music that is on but not allowed gives
// true, music already off gives false, and permission alone never switches it on.
bool ClassicSettings::musicOffUnlessAllowed(bool allowed) noexcept {
    if (allowed && music_on) return false;
    bool const wasOn = music_on;
    music_on = false;
    return wasOn;
}

bool allowCdMusic(ruleset::Settings const& settings) { return settings.flag("Allow CD Music", true); }

}  // namespace vastrel::client::classic
