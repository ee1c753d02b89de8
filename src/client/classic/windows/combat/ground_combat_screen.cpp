// The Ground Combat window: one ground combat at a planet, decided by the
// combat engine, shown turn by turn with an explosion over the planet's
// picture, its facts and facilities, both sides' troops with their
// strengths after the turn shown, and "Victorious!" beside the winner at
// the end. It changes nothing in the game but the empty answer that lets a
// turn stopped by the ground combat go on.
#include "client/classic/windows/combat/ground_combat_screen.h"

#include "client/audiomix/mixer.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/combat/combat_sides.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/icon_grid.h"
#include "client/classic/windows/combat/sample_battles.h"
#include "client/classic/windows/parts/level_numeral.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/combat/combat_settings.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"
#include "game/turn/battle.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using GroundCombat = game::BattleRecord::GroundCombat;

// Plays back a ground combat whose rounds are already in its record; the random numbers here only
// place explosions and choose their sounds. Each draw looks the combat up again through find, lets
// animate advance the clock, and then paints the planet, the facilities and both sides. The Begin
// button fixes the number of turns and starts the first explosion; after that animate and nextTurn
// take turns until all are shown. groundStrengths gives the counts for the turn shown, which both
// drawGroundSide and groundVictor use.
constexpr float kColumnWidth = 190;
// With kBlastFrames at 9 a turn lasts 0.9 seconds, its last tenth without an explosion.
constexpr float kFrameSeconds = 0.1f;
constexpr int kBlastFrames = 9;  // the last shows no explosion
// The planet's picture is 128 wide and high and an explosion 36, so offsets of up to 92 keep the
// explosion within the picture.
constexpr float kBlastRoom = 92;
constexpr ImU32 kVictoryColor = IM_COL32(255, 255, 0, 255);

// Raised by the window's constructor and lowered by its destructor, so it counts windows that
// exist, whether drawn or not.
std::int32_t openWindows = 0;

// What a frame shows; every pointer is into the session and lives for the
// frame only.
struct Shown {
    game::GameState const* state = nullptr;
    // Null means that there is nothing to show. Whenever find sets it, `state` is set too, so draw
    // tests this one alone.
    GroundCombat const* combat = nullptr;
    game::Location location;
};

[[nodiscard]] ImFont* mediumFont(UiContext const& ui) { return ui.fonts != nullptr ? ui.fonts->medium : nullptr; }

// The view points into the state's own name and must not outlive that state.
[[nodiscard]] std::string_view systemName(game::GameState const& state, game::SystemId system) {
    game::System const* const found = system.isNone() ? nullptr : state.findSystem(system);
    return found == nullptr ? std::string_view("?") : std::string_view(found->name);
}

[[nodiscard]] game::Empire const* empireOf(game::GameState const& state, std::int32_t empire) {
    return empire < 0 ? nullptr : state.findEmpire(game::EmpireId{empire});
}

class GroundCombatScreen final : public Screen {
public:
    // A negative combat index becomes 0, the first combat, so find need only check the upper end.
    explicit GroundCombatScreen(ScreenArgs const& args)
        : source_(args.index), combatIndex_(std::max(args.groundCombat, 0)), random_(seed()) {
        ++openWindows;
    }
    ~GroundCombatScreen() override { --openWindows; }
    // A copy would lower the count of open windows on its end without having raised it.
    GroundCombatScreen(GroundCombatScreen const&) = delete;
    GroundCombatScreen& operator=(GroundCombatScreen const&) = delete;

    bool draw(UiContext& ui) override {
        if (ui.session == nullptr) return false;
        // Looked up anew in each frame, as the pointers lead into session data that may have
        // changed since the last. When the combat is gone the window closes.
        Shown const shown = find(*ui.session);
        if (shown.combat == nullptr) return false;
        // Before the check for visibility, so the turns run on while the dialog is not visible,
        // and before the strengths are read, so that they match the turn just reached.
        animate(ui.frameSeconds);

        std::string const title = core::format("{}###{}", screenDisplayName(ScreenId::GroundCombat),
                                               screenSlug(ScreenId::GroundCombat));
        Dialog dialog(ui, title.c_str(), DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        game::Rules const& rules = *ui.session->rules;
        GroundCombat const& combat = *shown.combat;
        GroundStrengths const strengths = groundStrengths(combat, shownTurns_);
        drawHeader(ui, dialog, rules, shown);
        drawPlanet(ui, dialog, rules, shown);
        drawFacilities(ui, dialog, rules, combat);
        drawGroundSide(ui, dialog, *shown.state, "Defender", 264, combat.defender, combat.defender_troops,
                 strengths.defenders, strengths.militia);
        // Attackers have no militia; the negative number leaves its icon out. A defender's militia
        // of 0 is still drawn, as "0".
        drawGroundSide(ui, dialog, *shown.state, "Attacker", 378, combat.attacker, combat.attacker_troops,
                 strengths.attackers, -1);
        bool const done = finished(combat);
        if (done) {
            int const victor = groundVictor(combat, strengths);
            if (victor >= 0) {
                // 264 and 378 are the heights at which the two sides are drawn above, so the word
                // stands in the winner's rows.
                ui.textAt(dialog, mediumFont(ui), 13, 3, ImVec2(190, victor == 1 ? 378.0f : 264.0f), kVictoryColor,
                          "Victorious!");
            }
        }

        dialog.buttons();
        if (dialog.button("Begin", !started_)) begin(combat);
        if (dialog.bottomButton(done, "Close")) {
            // Only the window opened for the waiting question answers it, and only if that
            // question is still there; closing by key leaves it unanswered. `shown` may point into
            // the question, so nothing reads it after the answer.
            if (!dialog.closedByKey && source_ == kWaitingGroundBattle && ui.session->battleQuestion) {
                ui.session->answerBattle(game::BattleAnswer{});
            }
            return false;
        }
        return dialog.keepOpen;
    }

private:
    static std::uint32_t seed() {
        std::random_device device;
        // Leaves 0 to 2147483646, the range below the generator's modulus. 0 becomes 1, because a
        // generator that only multiplies would never leave 0.
        std::uint32_t const drawn = device() % 2147483647U;
        return drawn == 0 ? 1 : drawn;
    }

    [[nodiscard]] Shown find(ClassicSession& session) const {
        Shown shown;
        game::BattleRecord const* record = nullptr;
        if (source_ == kWaitingGroundBattle) {
            std::optional<game::BattleQuestion> const& question = session.battleQuestion;
            // The question must be of the ground kind and carry both the combat and the state
            // before it; otherwise the empty result closes the window.
            if (!question || question->kind != game::kBattleQuestionGround || !question->groundCombat ||
                !question->stateBefore)
                return shown;
            shown.state = question->stateBefore.get();
            shown.combat = &*question->groundCombat;
            shown.location = question->location;
            return shown;
        }
        if (source_ < 0) {
            TacticalBattleHandover const* const held = session.tacticalBattle.get();
            // A live held battle takes precedence, and its current step supplies the record. If
            // that step lacks the combat asked for, the search does not go on to the last turn's
            // battles.
            if (held != nullptr && held->battle && held->battle->live()) {
                shown.state = &held->battle->state();
                record = &held->battle->currentStep();
            } else {
                shown.state = &session.state;
                // Searched from the back, so the latest battle that had any ground combat is
                // found, even if later ones had none.
                auto const last = std::find_if(session.state.battles.rbegin(), session.state.battles.rend(),
                                               [](game::BattleRecord const& each) { return !each.ground_combats.empty(); });
                if (last != session.state.battles.rend()) record = &*last;
            }
        } else if (static_cast<std::size_t>(source_) < session.state.battles.size()) {
            shown.state = &session.state;
            record = &session.state.battles[static_cast<std::size_t>(source_)];
        }
        if (record == nullptr || static_cast<std::size_t>(combatIndex_) >= record->ground_combats.size()) {
            // The state may have been set already; it is cleared so that a result without a combat
            // is empty throughout.
            shown.state = nullptr;
            return shown;
        }
        shown.combat = &record->ground_combats[static_cast<std::size_t>(combatIndex_)];
        shown.location = record->location;
        return shown;
    }

    // False until Begin, and also while the last explosion runs: after 3 turns, shownTurns_ is 3
    // as soon as the third one starts, but "Victorious!" waits until animate has ended it.
    [[nodiscard]] bool finished(GroundCombat const& combat) const {
        return started_ && shownTurns_ >= std::max(combat.rounds_fought, turnsFought_) && !animating_;
    }

    // The next turn with a new explosion, while turns are left.
    void nextTurn() {
        if (shownTurns_ >= turnsFought_) return;
        // The turn counts as shown when its explosion starts, so the troops' new strengths appear
        // together with it and not after it.
        ++shownTurns_;
        animating_ = true;
        elapsed_ = 0;
        std::uniform_real_distribution<float> place(0, kBlastRoom);
        // Drawn in a statement of its own, because the order in which two arguments of one call
        // are evaluated is not fixed.
        float const x = place(random_);
        blastOffset_ = ImVec2(x, place(random_));
    }

    // As the end of an explosion, without its sound.
    void begin(GroundCombat const& combat) {
        started_ = true;
        // A combat without rounds gives 0 here; nextTurn then does nothing and the window is
        // finished at once.
        turnsFought_ = combat.rounds_fought;
        nextTurn();
    }

    // One call ends one explosion at most. Time left over is dropped, as nextTurn starts again
    // from 0, so a frame of 5 seconds still advances by a single turn.
    void animate(float seconds) {
        if (!started_ || !animating_) return;
        elapsed_ += seconds;
        if (elapsed_ < kFrameSeconds * static_cast<float>(kBlastFrames)) return;
        // Cleared first: nextTurn sets it again if turns are left, and if not it stays false,
        // which lets finished become true.
        animating_ = false;
        std::uniform_int_distribution<int> coin(0, 1);
        audiomix::mixer().playSound(coin(random_) == 1 ? "boom2" : "boom1");
        nextTurn();
    }

    // From the right: the turns end at 760 and each text before them ends
    // a little short of the next, so that wide header fonts and long
    // coordinates never run the texts together.
    void drawHeader(UiContext& ui, Dialog& dialog, game::Rules const& rules, Shown const& shown) const {
        // Text is measured in screen pixels but placed in unscaled dialog units, hence the
        // division; the lower bound keeps it from dividing by 0.
        float const u = std::max(ui.uiScale(), 0.01f);
        auto width = [u](std::string const& text) { return ImGui::CalcTextSize(text.c_str()).x / u; };
        std::string const system = core::format("System {}", systemName(*shown.state, shown.location.system));
        // The inner cast reads the coordinate as a signed byte, 255 as -1; the outer one makes it
        // print as a number and not as a character.
        std::string const place =
            core::format("Coordinates ({},{})", static_cast<int>(static_cast<std::int8_t>(shown.location.sector.x)),
                         static_cast<int>(static_cast<std::int8_t>(shown.location.sector.y)));
        std::string const label = "Ground Combat Turn";
        // The second number is the limit from the rules, not the turns this combat took: one
        // decided in its third turn of 10 ends at "3/10".
        std::string const turns =
            core::format("{}/{}", shownTurns_, game::combat::combatSettings(rules).groundCombatTurns);
        float const turnsX = 760 - width(turns);
        // With turns 30 wide, the label 140 and the place 130: the turns start at 730, the label
        // at 580, as 584 would be further right than its usual place, and the place at 438 instead
        // of 450.
        float const labelX = std::min(580.0f, turnsX - 6 - width(label));
        float const placeX = std::min(450.0f, labelX - 12 - width(place));
        header(dialog, 270, IM_COL32_WHITE, system);
        header(dialog, placeX, IM_COL32_WHITE, place);
        header(dialog, labelX, kLabelColor, label);
        header(dialog, turnsX, IM_COL32_WHITE, turns);
    }

    // A header text, also a tag for scripts and lessons.
    static void header(Dialog& dialog, float x, ImU32 colour, std::string const& text) {
        dialog.headerText(x, colour, text);
        if (!script::itemRecordingOn()) return;
        ImVec2 const at = dialog.painter.toScreen(dialog.rect.left + x, dialog.rect.top + 12);
        ImVec2 const size = ImGui::CalcTextSize(text.c_str());
        script::recordTag(text, at, ImVec2(at.x + size.x, at.y + size.y));
    }

    void drawPlanet(UiContext& ui, Dialog const& dialog, game::Rules const& rules, Shown const& shown) const {
        game::GameState const& state = *shown.state;
        GroundCombat const& combat = *shown.combat;
        game::Object const* const planet = combat.planet < 0 ? nullptr : state.findObject(game::ObjectId{combat.planet});
        ImDrawList* const list = ImGui::GetWindowDrawList();
        auto point = [&](float x, float y) { return dialog.painter.toScreen(dialog.rect.left + x, dialog.rect.top + y); };
        if (planet != nullptr && ui.textures != nullptr) {
            Picture picture;
            if (planet->sector_type >= 0 && static_cast<std::size_t>(planet->sector_type) < rules.sectTypes.size()) {
                picture = ui.textures->planetPicture(rules.sectTypes[static_cast<std::size_t>(planet->sector_type)].pictureNumber);
            }
            // Taken when the sector type is out of range or has no picture of its own.
            if (picture.empty()) picture = objectPicture(ui, *planet);
            addPicture(list, picture, point(12, 40), point(140, 168), IM_COL32_WHITE);
        }
        if (animating_ && ui.textures != nullptr) {
            // 0.35 seconds give frame 3, cut from the sheet at x 108. Frames 0 to 7 are drawn;
            // frame 8 is the empty pause before the next turn.
            auto const frame = static_cast<int>(elapsed_ / kFrameSeconds);
            if (frame >= 0 && frame < kBlastFrames - 1) {
                Picture const blast = ui.textures->region("Pictures/Game/General.bmp", 36 * frame, 64, 36, 36, true);
                ImVec2 const at = point(12 + blastOffset_.x, 40 + blastOffset_.y);
                addPicture(list, blast, at, point(12 + blastOffset_.x + 36, 40 + blastOffset_.y + 36), IM_COL32_WHITE);
            }
        }
        ui.textAt(dialog, ui.fonts != nullptr ? ui.fonts->button : nullptr, 17, 0, ImVec2(160, 40), IM_COL32_WHITE,
                  planet != nullptr ? std::string_view(planet->name) : std::string_view("Planet"));

        auto fact = [&](float y, std::string_view label, std::string_view value) {
            ui.textAt(dialog, mediumFont(ui), 13, 0, ImVec2(170, y), kLabelColor, label);
            ui.textAt(dialog, mediumFont(ui), 13, 0, ImVec2(180, y + 14), IM_COL32_WHITE, value);
        };
        if (planet != nullptr) {
            fact(60, "Type", core::format("{} {}", planet->size, planet->surface));
            fact(90, "Atmosphere", planet->atmosphere);
            fact(120, "Conditions", game::conditionsName(game::conditionsLevel(planet->conditions)));
            fact(150, "Value",
                 core::format("{}% / {}% / {}%", planet->minerals, planet->organics, planet->radioactives));
        } else {
            fact(60, "Type", "-");
            fact(90, "Atmosphere", "-");
            fact(120, "Conditions", "-");
            fact(150, "Value", "-");
        }
        game::Colony const* const colony = planet != nullptr ? state.findColony(planet->id) : nullptr;
        bool const domed = colony != nullptr && !state.breathable(*colony);
        // The number is the one in the combat's record; the colony found in the state only decides
        // whether "(Domed)" follows.
        fact(180, "Population", core::format("{}M{}", combat.population, domed ? " (Domed)" : ""));
    }

    static void drawFacilities(UiContext& ui, Dialog const& dialog, game::Rules const& rules,
                               GroundCombat const& combat) {
        ui.textAt(dialog, mediumFont(ui), 13, 0, ImVec2(350, 60), kLabelColor, "Facilities");
        std::vector<GridIcon> icons;
        for (std::int32_t const index : combat.facilities) {
            // Indices that are negative or unknown to the rules are passed over, so the grid
            // closes up without a gap.
            game::Facility const* const facility = index < 0 ? nullptr : rules.facility(static_cast<std::uint32_t>(index));
            if (facility == nullptr) continue;
            GridIcon icon;
            if (ui.textures != nullptr) icon.picture = ui.textures->facilityIcon(facility->picture);
            icon.text = levelNumeral(facility->romanNumeral);
            icon.tooltip = facility->name;
            icons.push_back(std::move(icon));
        }
        drawIconGrid(ui, dialog.painter.toScreen(dialog.rect.left + 350, dialog.rect.top + 75), ImVec2(218, 146), 6,
                     4, icons);
    }

    std::int32_t source_;
    std::int32_t combatIndex_;
    bool started_ = false;
    bool animating_ = false;
    // 0 before Begin. From then on it is the number of the turn on show, counted from 1, as
    // groundStrengths expects it.
    std::int32_t shownTurns_ = 0;
    std::int32_t turnsFought_ = 0;  // as known at "Begin"
    float elapsed_ = 0;
    // From the upper left corner of the planet's picture, in dialog units; nextTurn draws a new
    // one for each explosion.
    ImVec2 blastOffset_{0, 0};
    std::minstd_rand random_;
};

}  // namespace

std::int32_t groundCombatWindowsOpen() noexcept { return openWindows; }

// Turn n reads rounds[n - 1]. For turn 0, or one beyond the recorded rounds, the counts are those
// the troops and the militia started with.
GroundStrengths groundStrengths(GroundCombat const& combat, std::int32_t shownTurns) {
    game::BattleRecord::GroundRound const* const turn =
        shownTurns >= 1 && static_cast<std::size_t>(shownTurns) <= combat.rounds.size()
            ? &combat.rounds[static_cast<std::size_t>(shownTurns) - 1]
            : nullptr;
    GroundStrengths made;
    auto side = [](game::UnitStacks const& troops, std::vector<std::int32_t> const* counts) {
        std::vector<std::int32_t> out;
        out.reserve(troops.size());
        for (std::size_t i = 0; i < troops.size(); ++i) {
            // The result keeps one number per stack in the order of the troops, so both lists can
            // be read with the same index. A stack for which the turn has no count keeps its first
            // one.
            out.push_back(counts != nullptr && i < counts->size() ? (*counts)[i] : troops[i].count);
        }
        return out;
    };
    made.attackers = side(combat.attacker_troops, turn != nullptr ? &turn->attacker_counts : nullptr);
    made.defenders = side(combat.defender_troops, turn != nullptr ? &turn->defender_counts : nullptr);
    made.militia = turn != nullptr ? turn->militia : combat.militia;
    return made;
}

// 1 for the attacker, 0 for the defender, -1 for nobody. The defender wins only when no attacker
// is left; if some remain but the record gives them no victory, the combat ended undecided.
int groundVictor(GroundCombat const& combat, GroundStrengths const& last) {
    if (combat.attacker_won != 0) return 1;
    std::int64_t left = 0;
    for (std::int32_t const each : last.attackers) left += each;
    return left == 0 ? 0 : -1;
}

void drawGroundSide(UiContext& ui, Dialog const& dialog, game::GameState const& state, std::string_view label,
                    float y, std::int32_t empire, game::UnitStacks const& troops,
                    std::vector<std::int32_t> const& strengths, std::int32_t militia) {
    ui.textAt(dialog, mediumFont(ui), 13, 0, ImVec2(40, y), kLabelColor, label);
    ImGui::SetCursorScreenPos(dialog.painter.toScreen(dialog.rect.left + 120, dialog.rect.top + y - 5));
    empireBadge(ui, state, game::EmpireId{empire}, ImVec2(26, 18), false);
    game::Empire const* const owner = empireOf(state, empire);
    std::string const raceSet = owner != nullptr ? owner->race.style : std::string();
    game::Rules const* const rules = ui.session != nullptr ? ui.session->rules.get() : nullptr;

    std::vector<GridIcon> icons;
    for (std::size_t i = 0; i < troops.size(); ++i) {
        std::int32_t const design = troops[i].design;
        // Stacks that are no troops are skipped without an icon, but `i` still counts them, so
        // each remaining stack finds its own entry in `strengths`.
        if (rules == nullptr || design < 0 || static_cast<std::size_t>(design) >= state.designs.size() ||
            !rules->isTroopDesign(state, design))
            continue;
        game::Design const& record = state.designs[static_cast<std::size_t>(design)];
        GridIcon icon;
        game::Hull const* const hull = record.hull < 0 ? nullptr : rules->vehicleSize(static_cast<std::uint32_t>(record.hull));
        if (ui.textures != nullptr && hull != nullptr) {
            icon.picture = ui.textures->vehicleMini(raceSet, *hull, record.picture, true, 0);
        }
        icon.text = std::to_string(i < strengths.size() ? strengths[i] : troops[i].count);
        icon.tooltip = record.name;
        icons.push_back(std::move(icon));
    }
    if (militia >= 0) {
        GridIcon icon;
        if (ui.textures != nullptr) icon.picture = ui.textures->populationIcon(raceSet);
        icon.text = std::to_string(militia);
        icon.tooltip = "Militia";
        icons.push_back(std::move(icon));
    }
    drawIconGrid(ui, dialog.painter.toScreen(dialog.rect.left + 40, dialog.rect.top + y + 15), ImVec2(504, 72), 14, 2,
                 icons);
}

std::unique_ptr<Screen> makeGroundCombatScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<GroundCombatScreen>(args);
}

}  // namespace vastrel::client::classic
