// The Strategic Combat window: one space battle at strategic level, with
// the forces of every side and a small map of the field played back as the
// battle goes. For a battle that stopped the turn it makes the battle once
// per question, lets the player choose strategic or tactical combat (or
// only begin), hands the battle to the session and fights it here in short
// slices of each frame; for the simulator's battle and for last turn's
// battles it plays the record. The window decides nothing the battle
// engine decides: it only steps the battle and shows the record.
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/battle_notice.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/windows/combat/combat_forces.h"
#include "client/classic/windows/combat/combat_playback.h"
#include "client/classic/windows/combat/combat_scene.h"
#include "client/classic/windows/combat/combat_sides.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/ground_combat_screen.h"
#include "client/classic/windows/combat/sample_battles.h"
#include "client/classic/windows/combat/strategic_slice.h"
#include "client/classic/windows/combat/troop_landing_note.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/battle/tactical_battle.h"
#include "game/rules/rules.h"
#include "game/turn/battle.h"
#include "game/turn/players.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::TacticalBattle;

constexpr float kColumnWidth = 190;
// The header strip's right end, inside the standard dialog's 780 units.
constexpr float kHeaderRight = 770;
// Stands for the battle the session holds. Other values are an index into the session's battles or
// kWaitingSpaceBattle, which settle tests before it tests for a negative source.
constexpr std::int32_t kHeldBattle = -1;
constexpr ImU32 kLostColor = IM_COL32(255, 115, 102, 255);
constexpr ImU32 kNoteColor = IM_COL32(255, 184, 115, 255);

[[nodiscard]] ImFont* mediumFont(UiContext const& ui) { return ui.fonts != nullptr ? ui.fonts->medium : nullptr; }

// The players that answer for a battle's computer sides, held with it.
class BattlePlayers final : public TacticalContext {
public:
    std::unique_ptr<game::Players> players;
};

// A battle of the question, on its own copy of the state; none when the
// question has no state or the battle does not take place.
struct MadeBattle {
    // Declared before the battle so that it is destroyed after it: the battle's set-up holds a
    // plain pointer to these players.
    std::unique_ptr<BattlePlayers> players;
    std::unique_ptr<TacticalBattle> battle;
};

// Makes the battle either to be watched or with the human sides under player control. An empty
// result means there is no battle to fight, and both callers then answer the question with an
// empty answer.
MadeBattle makeBattle(game::Rules const& rules, game::BattleQuestion const& question, bool strategic) {
    MadeBattle made;
    if (!question.stateBefore) return made;
    game::combat::TacticalBattleSetup setup;
    setup.location = question.location;
    setup.minefieldVehicles = question.vehicles;
    setup.battleVehicles = question.check;
    if (strategic) {
        setup.watch = true;
    } else {
        setup.windowSides = question.humanSides;
    }
    // The question's own state stays untouched, so the same question can be made first as a
    // strategic battle and later again as a tactical one.
    game::GameState copy = *question.stateBefore;
    made.players = std::make_unique<BattlePlayers>();
    // The players are made from the copy before it is moved into the battle.
    made.players->players = game::makePlayers(rules, copy);
    setup.players = made.players->players.get();
    made.battle = std::make_unique<TacticalBattle>(rules, std::move(copy), std::move(setup));
    // Returning a new empty result drops the players together with the battle that is not live.
    if (!made.battle->live()) return MadeBattle{};
    return made;
}

// False for no empire (-1) and for an unknown one, so openGroundCombat treats such a side like a
// human one and shows the combat.
[[nodiscard]] bool computerEmpire(game::GameState const& state, std::int32_t empire) {
    game::Empire const* const found = empire < 0 ? nullptr : state.findEmpire(game::EmpireId{empire});
    return found != nullptr && !found->isHuman();
}

constexpr char const* kNoTacticalInNetworkGames =
    "Tactical battles are not fought in network games: this battle is fought strategically.";

// The keys of the strategic or tactical choice; none while a text field has
// the keyboard.
struct ChoiceKeys {
    bool strategic = false;
    bool tactical = false;
};

[[nodiscard]] ChoiceKeys combatChoiceKeys() {
    if (ImGui::GetIO().WantTextInput) return {};
    // Key repeat is off, so holding a key down counts as one press.
    return ChoiceKeys{ImGui::IsKeyPressed(ImGuiKey_S, false), ImGui::IsKeyPressed(ImGuiKey_T, false)};
}

class StrategicCombatScreen final : public Screen {
public:
    // The text "begin" opens the window already started, without a press of Begin.
    explicit StrategicCombatScreen(ScreenArgs const& args)
        : source_(args.index), started_(args.text == "begin"), playback_(nullptr) {}

    bool draw(UiContext& ui) override {
        if (ui.session == nullptr) return false;
        ClassicSession& session = *ui.session;
        game::Rules const& rules = *session.rules;
        Frame frame;
        // Must come first: it fills in the state and the record that every later step
        // dereferences.
        if (!settle(session, rules, frame)) return false;

        syncPlayback(*frame.record);
        setUpForces(rules, frame);
        // Fighting pauses while a ground combat window is open. The call stands before the dialog
        // is made, so the battle goes on even while the dialog is not visible, and it may change
        // the frame's state and record for the drawing below.
        bool const groundOpened = started_ && groundCombatWindowsOpen() == 0 && advance(ui, rules, frame);
        (void)groundOpened;

        // ImGui takes the window's identity from the part after "###", so the displayed name can
        // change without making a new window.
        std::string const title = core::format("{}###{}", screenDisplayName(ScreenId::StrategicCombat),
                                               screenSlug(ScreenId::StrategicCombat));
        Dialog dialog(ui, title.c_str(), DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        drawHeader(ui, dialog, *frame.state, *frame.record);
        drawForces(ui, dialog, *frame.state);
        drawOverview(ui, dialog, rules, *frame.state);
        drawTroopsNote(ui, dialog, frame);
        // A tactical battle would hold every other player of the game while
        // one fights it: a network game fights its battles strategically.
        bool const tacticalOffered = session.mode != SessionMode::Network;
        if (frame.choice && !tacticalOffered) {
            ImGui::PushStyleColor(ImGuiCol_Text, kGreyTextColor);
            ImGui::PushTextWrapPos(0);
            ImGui::TextUnformatted(kNoTacticalInNetworkGames);
            ImGui::PopTextWrapPos();
            ImGui::PopStyleColor();
            script::recordTag(kNoTacticalInNetworkGames, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        }

        dialog.buttons();
        bool handedOver = false;
        if (frame.choice) {
            bool const strategic = dialog.button("Strategic");
            bool const tactical = dialog.button("Tactical", tacticalOffered) && tacticalOffered;
            ChoiceKeys keys = combatChoiceKeys();
            // Clearing the key here keeps T from starting a tactical battle in a network game,
            // where the button is disabled too.
            if (!tacticalOffered) keys.tactical = false;
            // If S and T are pressed in the same frame, tactical wins.
            if (strategic || (keys.strategic && !keys.tactical)) {
                fightStrategically(session);
                handedOver = true;
            } else if (tactical || keys.tactical) {
                // Closes this window whether the tactical battle opened or the question got an
                // empty answer.
                fightTactically(ui, rules);
                return false;
            }
        } else {
            bool const begin = dialog.button("Begin", !started_);
            ui.tagArea("strategic-combat:begin", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            if (begin) {
                // A waiting battle has to be handed to the session before it is fought; any other
                // source is already in place and just starts to run.
                if (source_ == kWaitingSpaceBattle) {
                    fightStrategically(session);
                    handedOver = true;
                } else {
                    started_ = true;
                }
            }
        }
        // A battle handed over in this frame is fought from the next.
        if (dialog.bottomButton(!handedOver && closeEnabled(frame), "Close")) {
            // Only a battle held by the session is finished here; a record of last turn has
            // nothing to hand back.
            if (frame.fromHeld) session.finishTacticalBattle();
            return false;
        }
        return dialog.keepOpen;
    }

private:
    // What the frame shows; every pointer lives for the frame only.
    struct Frame {
        // Points into the same battle or session as the record. Both are set by settle and again
        // by advance after a slice is fought.
        game::GameState const* state = nullptr;
        game::BattleRecord const* record = nullptr;
        TacticalBattleHandover const* held = nullptr;  // the session's, when shown
        TacticalBattle* live = nullptr;                 // fought here frame by frame
        bool fromHeld = false;
        bool choice = false;
    };

    // False when the window closes.
    bool settle(ClassicSession& session, game::Rules const& rules, Frame& frame) {
        // Finds what the window shows in this frame, from one of three sources: the waiting
        // question, the session's held battle or a recorded battle. A waiting source can turn into
        // the held one here and then falls through to the next test.
        if (source_ == kWaitingSpaceBattle) {
            TacticalBattleHandover const* const held = session.tacticalBattle.get();
            // Empty choices mark a battle handed over for strategic fighting; fightTactically
            // fills them with the question's human sides.
            if (held != nullptr && held->kind == kHandoverOfTheCall && held->choices.empty() && held->battle) {
                source_ = kHeldBattle;
            } else {
                return settleQuestion(session, rules, frame);
            }
        }
        if (source_ < 0) {
            TacticalBattleHandover* const held = session.tacticalBattle.get();
            // The window closes by itself once the session no longer holds a live battle.
            if (held == nullptr || !held->battle || !held->battle->live()) return false;
            TacticalBattle& battle = *held->battle;
            frame.held = held;
            frame.fromHeld = true;
            frame.state = &battle.state();
            frame.record = &battle.currentStep();
            // Live only while a watched battle is unfinished. Any other held battle is played from
            // its record, like one of last turn.
            if (battle.setup().watch && !battle.finished()) frame.live = &battle;
            // A battle that is already over has nothing to begin, so its playback starts at once.
            if (!started_ && frame.live == nullptr && battle.over()) started_ = true;
            return true;
        }
        // The source cannot be negative at this point, so the cast is exact. An index past the end
        // closes the window.
        if (static_cast<std::size_t>(source_) >= session.state.battles.size()) return false;
        frame.state = &session.state;
        frame.record = &session.state.battles[static_cast<std::size_t>(source_)];
        return true;
    }

    // Makes the question's battle on the first frame and keeps it for the later ones, so that
    // drawing does not build a new battle every time.
    bool settleQuestion(ClassicSession& session, game::Rules const& rules, Frame& frame) {
        std::optional<game::BattleQuestion> const& question = session.battleQuestion;
        if (!question || (question->kind != game::kBattleQuestionTactical &&
                          question->kind != game::kBattleQuestionStrategic))
            return false;
        // Known by the notice's identity: a question's place and its place
        // among the call's answers, so no two questions share a battle.
        BattleKey const key = battleKey(*question);
        if (!battle_ || questionKey_ != key) {
            questionKey_ = key;
            started_ = false;
            // A null here makes syncPlayback treat the next record as a first one: it starts at
            // event 0 and forgets which ground combats were shown.
            shownRecord_ = nullptr;
            forces_.clear();
            // The old battle goes before its players are replaced below, as its set-up still
            // points to them.
            battle_.reset();
            MadeBattle made = makeBattle(rules, *question, true);
            players_ = std::move(made.players);
            battle_ = std::move(made.battle);
            if (!battle_) {
                players_.reset();
                questionKey_.reset();
                // A battle that cannot be made is answered with an empty answer, and the window
                // closes.
                session.answerBattle(game::BattleAnswer{});
                return false;
            }
        }
        frame.state = &battle_->state();
        frame.record = &battle_->currentStep();
        // A strategic question offers no choice, so the window shows Begin instead of the two
        // buttons.
        frame.choice = question->kind == game::kBattleQuestionTactical;
        return true;
    }

    // Rebuilding copies the whole record, so it is skipped while both its address and its number
    // of events are unchanged.
    void syncPlayback(game::BattleRecord const& record) {
        if (&record == shownRecord_ && record.events.size() == shownEvents_) return;
        bool const first = shownRecord_ == nullptr;
        std::size_t const position = first ? 0 : playback_.position();
        playback_ = CombatPlayback(std::make_shared<game::BattleRecord const>(record));
        // Keeps the place in a growing record: after 40 of 40 events, a record of 55 starts again
        // at 40 and the new 15 are still to be played. The minimum guards against a shorter
        // record.
        playback_.seek(std::min(playback_.eventCount(), position));
        shownRecord_ = &record;
        shownEvents_ = record.events.size();
        if (first) groundShown_.clear();
        // Flags already set stay; combats added since the last call start as not shown.
        groundShown_.resize(record.ground_combats.size(), false);
    }

    // Runs until the forces are set up, then does nothing until settleQuestion clears them.
    void setUpForces(game::Rules const& rules, Frame const& frame) {
        if (forces_.setUp()) return;
        TacticalBattle const* const battle = frame.held != nullptr ? frame.held->battle.get() : battle_.get();
        if (battle != nullptr && (!battle->over() || battle->setup().watch)) {
            forces_.resetFromPieces(rules, *frame.state, battle->views());
            return;
        }
        // A battle that was fought out before it came here, or a recorded one, takes its starting
        // forces from the record's initial states, since its pieces would show the end.
        CombatPlayback const before(std::make_shared<game::BattleRecord const>(*frame.record));
        forces_.resetFromPlayback(rules, *frame.state, *frame.record, before.initialStates());
    }

    // One frame's fighting or playing on; true when it opened a ground
    // combat window.
    bool advance(UiContext& ui, game::Rules const& rules, Frame& frame) {
        // The event up to which this frame may play; a ground combat on the way can stop it
        // earlier.
        std::size_t target = 0;
        if (frame.live == nullptr) {
            // Before the first turn the current turn may be negative and counts as 0. At turn 3 of
            // 10 the target is turnStart(5); at turn 10 it is the end of the events.
            int const turn = std::max(playback_.currentTurn(), 0);
            target = turn < playback_.turnCount() ? playback_.turnStart(turn + 2) : playback_.eventCount();
        } else {
            TacticalBattle& battle = *frame.live;
            // No new slice is fought until everything recorded has been played. A ground combat
            // that stopped the playback is thus passed before the battle moves on.
            if (playback_.position() >= playback_.eventCount() && !battle.over()) {
                StrategicSlice const slice = fightSlice(battle, kStrategicSliceNanoseconds);
                if (slice.newTurn) {
                    // Only marks the forces: the update further down can fall in a later frame
                    // when a ground combat opens first.
                    forcesDirty_ = true;
                    shownTurn_ = battle.round();
                }
                // Read again after the slice, because the battle has moved on since settle took
                // these pointers. The sync then brings the new events into the target.
                frame.record = &battle.currentStep();
                frame.state = &battle.state();
                syncPlayback(*frame.record);
            }
            target = playback_.eventCount();
        }
        // Has to come before the seek below, which would otherwise run past the ground combat.
        if (openGroundCombat(ui, *frame.state, frame, target)) return true;
        if (playback_.position() < target) playback_.seek(target);
        if (frame.live == nullptr) {
            shownTurn_ = std::max(playback_.currentTurn(), 1);
            // A replay recounts the forces on every frame, while a live battle does so once after
            // a new turn.
            forces_.updateFromPlayback(rules, *frame.state, *frame.record, playback_.states());
        } else if (forcesDirty_) {
            forces_.updateFromPieces(rules, *frame.state, frame.live->views());
            forcesDirty_ = false;
        }
        return false;
    }

    // Takes the combats in list order and stops at the first one not yet reached. With value3 at
    // 12 in a record of 40 events the combat ends at 13: a target of 10 waits, a target of 20
    // seeks to 13 and opens the window.
    bool openGroundCombat(UiContext& ui, game::GameState const& state, Frame const& frame, std::size_t target) {
        std::vector<game::BattleRecord::GroundCombat> const& combats = frame.record->ground_combats;
        bool const simulated = frame.held != nullptr && frame.held->kind == kHandoverSimulator;
        for (std::size_t i = 0; i < combats.size() && i < groundShown_.size(); ++i) {
            if (groundShown_[i]) continue;
            std::size_t const step = static_cast<std::size_t>(std::max(combats[i].value3, 0));
            // The cap lets a combat noted at or past the last event still be reached.
            std::size_t const end = std::min(playback_.eventCount(), step + 1);
            if (target < end) return false;
            // Set even for a combat that nobody watches, since closeEnabled waits until all flags
            // are set.
            groundShown_[i] = true;
            // Never goes back, even if the playback is already past this combat.
            playback_.seek(std::max(end, playback_.position()));
            // Combats between two computer empires are passed over, except in the simulator, where
            // each one is shown.
            bool const watched = simulated || !computerEmpire(state, combats[i].attacker) ||
                                 !computerEmpire(state, combats[i].defender);
            if (watched) {
                ScreenArgs args;
                args.index = source_ < 0 ? kHeldBattle : source_;
                args.groundCombat = static_cast<std::int32_t>(i);
                ui.openScreen(ScreenId::GroundCombat, std::move(args));
                return true;
            }
        }
        return false;
    }

    // A replay can be closed once it has been played to its end. A live battle must also be over,
    // with every ground combat dealt with; without ground combats that test holds at once.
    [[nodiscard]] bool closeEnabled(Frame const& frame) const {
        if (!started_) return false;
        bool const played = playback_.position() >= playback_.eventCount();
        if (frame.live == nullptr) return played;
        bool const grounds = std::all_of(groundShown_.begin(), groundShown_.end(), [](bool shown) { return shown; });
        return frame.live->over() && grounds && played;
    }

    // Hands over the battle already on show instead of making a new one. Moving the pointer leaves
    // the battle at its address, so the playback and the forces simply go on.
    void fightStrategically(ClassicSession& session) {
        if (!battle_) return;
        TacticalBattleHandover handover;
        handover.kind = kHandoverOfTheCall;
        handover.context = std::move(players_);
        handover.battle = std::move(battle_);
        handover.title = screenDisplayName(ScreenId::StrategicCombat);
        session.beginTacticalBattle(std::move(handover));
        // From the next frame settle reads the session's battle; the question's own one is empty
        // after the move.
        source_ = kHeldBattle;
        started_ = true;
    }

    static void fightTactically(UiContext& ui, game::Rules const& rules) {
        ClassicSession& session = *ui.session;
        if (!session.battleQuestion) return;
        // Copied, so that the steps below do not depend on the session's question staying as it
        // is.
        game::BattleQuestion const question = *session.battleQuestion;
        // Made anew, because the battle on show was set up to be watched and gives the human sides
        // no control.
        MadeBattle made = makeBattle(rules, question, false);
        if (!made.battle) {
            session.answerBattle(game::BattleAnswer{});
            return;
        }
        TacticalBattleHandover handover;
        handover.kind = kHandoverOfTheCall;
        handover.context = std::move(made.players);
        handover.battle = std::move(made.battle);
        // These sides also tell settle that the held battle is not one for the strategic window.
        handover.choices = question.humanSides;
        handover.title = screenDisplayName(ScreenId::TacticalCombat);
        session.beginTacticalBattle(std::move(handover));
        ui.openScreen(ScreenId::TacticalCombat, ScreenArgs{});
    }

    // Takes dialog units from the dialog's top left corner and gives screen pixels.
    [[nodiscard]] static ImVec2 at(Dialog const& dialog, float x, float y) {
        return dialog.painter.toScreen(dialog.rect.left + x, dialog.rect.top + y);
    }

    void drawHeader(UiContext& ui, Dialog& dialog, game::GameState const& state,
                    game::BattleRecord const& record) const {
        // Text is measured in pixels and divided by the scale to get dialog units; the floor keeps
        // the divisor above zero.
        float const u = std::max(ui.uiScale(), 0.01f);
        // A value ends a space before the next label (a long system name
        // with an ellipsis), so that the strip never reads as one line.
        float const gap = ImGui::CalcTextSize(" ").x / u;
        // Draws a label and fits its value into the rest of the space. A label 40 units wide at
        // 270 with a right end of 460 and a gap of 4 puts the value at 315 and leaves it 141
        // units.
        auto pair = [&](float x, std::string_view label, std::string const& whole, float right) {
            dialog.headerText(x, kLabelColor, label);
            float const width = ImGui::CalcTextSize(label.data(), label.data() + label.size()).x / u;
            std::string const value =
                ellipsize(u, ImGui::GetFont(), ImGui::GetFontSize(), whole, right - gap - (x + width + 5));
            dialog.headerText(x + width + 5, IM_COL32_WHITE, value);
            if (value != whole) {
                ImVec2 const from = at(dialog, x + width + 5, 12);
                tooltipIfShortened(nullptr, from, at(dialog, right, 12 + ImGui::GetTextLineHeight() / u), value, whole);
            }
            // The rest only measures the texts for the script's record of what is on screen.
            if (!script::itemRecordingOn()) return;
            float const line = ImGui::GetTextLineHeight();
            ImVec2 const start = at(dialog, x, 12);
            script::recordTag(label, start, ImVec2(start.x + width * u, start.y + line));
            ImVec2 const min = at(dialog, x + width + 5, 12);
            float const valueWidth = ImGui::CalcTextSize(value.c_str()).x;
            script::recordTag(value, min, ImVec2(min.x + valueWidth, min.y + line));
        };
        game::System const* const system =
            record.location.system.isNone() ? nullptr : state.findSystem(record.location.system);
        pair(270, "System", system == nullptr ? std::string("?") : system->name, 460);
        // The narrow cast makes the coordinate signed, so 255 reads as -1; the outer cast has it
        // printed as a number. The value may run to the strip's end until the turn takes its place
        // at 630.
        pair(460, "Coordinates",
             core::format("({},{})", static_cast<int>(static_cast<std::int8_t>(record.location.sector.x)),
                          static_cast<int>(static_cast<std::int8_t>(record.location.sector.y))),
             started_ ? 630 : kHeaderRight);
        if (started_) pair(630, "Combat Turn", std::to_string(std::max(shownTurn_, 1)), kHeaderRight);
    }

    void drawForces(UiContext& ui, Dialog const& dialog, game::GameState const& state) const {
        ui.textAt(dialog, mediumFont(ui), 13, 0, ImVec2(15, 38), kLabelColor, "Combat Forces");
        // Each head ends a space short of the next, whatever the font's width.
        float const space = mediumFont(ui) != nullptr
                                ? mediumFont(ui)->CalcTextSizeA(13 * ui.uiScale(), FLT_MAX, 0, " ").x / ui.uiScale()
                                : 4;
        // With a space 4 units wide the head ends at 280, with 7 at 277, always short of "Lost" at
        // 285.
        ui.textAtRight(dialog, mediumFont(ui), 13, 0, ImVec2(std::min(280.0f, 284 - space), 38), kLabelColor,
                       "Current");
        ui.textAt(dialog, mediumFont(ui), 13, 0, ImVec2(285, 38), kLabelColor, "Lost");
        float const s = ui.uiScale();
        Painter const painter = ui.painter();
        ImGui::SetCursorScreenPos(at(dialog, 15, 55));
        beginRows(painter, "##forces", ImVec2(329 * s, 400 * s), 18, ImGuiChildFlags_AlwaysUseWindowPadding, true);
        pushClassicFont(painter, mediumFont(ui), 13);
        float const lineHeight = ImGui::GetTextLineHeight();
        for (std::size_t r = 0; r < forces_.rows().size(); ++r) {
            CombatForces::Row const& row = forces_.rows()[r];
            ImGui::PushID(static_cast<int>(r));
            game::Empire const* const owner = row.owner < 0 ? nullptr : state.findEmpire(game::EmpireId{row.owner});
            if (owner == nullptr) {
                greyText("Nobody");
            } else {
                // The gap to the name is added only if a badge was drawn.
                if (empireBadge(ui, state, owner->id, ImVec2(20, 14), true)) ImGui::SameLine(0, 5 * s);
                ImGui::PushStyleColor(ImGuiCol_Text, empireColor(state, owner->id));
                ImGui::TextUnformatted(owner->name.c_str());
                ImGui::PopStyleColor();
            }
            for (std::size_t l = 0; l < row.lines.size(); ++l) {
                CombatForces::Line const& line = row.lines[l];
                ImVec2 const min = ImGui::GetCursorScreenPos();
                ImGui::PushID(static_cast<int>(l));
                // Reserves the line's place in the scrolling list; the texts are then drawn
                // straight into the draw list at fixed columns, which does not move the cursor.
                ImGui::Dummy(ImVec2(300 * s, 18 * s));
                ImGui::PopID();
                ImDrawList* const list = ImGui::GetWindowDrawList();
                // Centres the text in its 18-unit line: at scale 2 with text 26 pixels high, (36 -
                // 26) / 2 = 5 pixels from the top.
                float const y = min.y + (18 * s - lineHeight) / 2;
                list->AddText(ImVec2(min.x + 16 * s, y), IM_COL32_WHITE, line.name.c_str());
                std::string const current = std::to_string(line.current);
                std::string const lost = std::to_string(line.lost);
                list->AddText(ImVec2(min.x + 218 * s, y), IM_COL32_WHITE, current.c_str());
                list->AddText(ImVec2(min.x + 268 * s, y), line.lost >= 1 ? kLostColor : IM_COL32_WHITE, lost.c_str());
                script::recordItem(core::format("{}: {} {}", line.name, line.current, line.lost), min,
                                   ImVec2(min.x + 300 * s, min.y + 18 * s));
            }
            ImGui::PopID();
        }
        // Popped inside the list, where it was pushed, before endRows closes it.
        ImGui::PopFont();
        endRows(painter);
        ui.tagArea("strategic-combat:forces", at(dialog, 15, 38), at(dialog, 344, 455));
    }

    // Draws the small map from the playback's present position, so it shows the same moment as the
    // events played so far. The piece under the mouse gets a tooltip.
    void drawOverview(UiContext& ui, Dialog const& dialog, game::Rules const& rules,
                      game::GameState const& state) const {
        float const s = ui.uiScale();
        ImVec2 const min = at(dialog, 354, 55);
        ImVec2 const max = at(dialog, 572, 246);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        CombatScene const scene(ui, &rules, state, playback_);
        ImVec2 const mouse = ImGui::GetIO().MousePos;
        bool const inside = ImGui::IsMouseHoveringRect(min, max) && ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows);
        list->PushClipRect(min, max, true);
        list->AddRectFilled(min, max, IM_COL32(0, 0, 0, 255));
        CombatView view;
        view.originX = min.x;
        view.originY = min.y;
        // The map is 218 by 191 units, which holds 72 by 63 whole cells of 3 units.
        view.cell = 3 * s;
        std::optional<int> const hovered = scene.drawOverviewPieces(list, view, 3 * s, inside, mouse);
        // The clip has to end first, as the frame lies one pixel outside the map and would be cut
        // away.
        list->PopClipRect();
        list->AddRect(ImVec2(min.x - 1, min.y - 1), ImVec2(max.x + 1, max.y + 1), kFrameInnerColor);
        if (!hovered || *hovered < 0 || static_cast<std::size_t>(*hovered) >= playback_.states().size()) return;
        auto const index = static_cast<std::size_t>(*hovered);
        CombatPlayback::PieceState const& piece = playback_.states()[index];
        ImGui::BeginTooltip();
        std::string const label = combatantLabel(scene, *hovered);
        ImGui::TextUnformatted(label.c_str());
        ui.labelValue("Owner", piece.unowned ? std::string("None") : combatEmpireName(scene, piece.owner), 70);
        game::BattleRecord const& record = playback_.record();
        // The playback gives the units left and the record the number at the start, as in "3 of 5
        // left". The index is checked against the record's pieces separately from the states.
        if (index < record.pieces.size() && record.pieces[index].kind == game::BattleRecord::PieceKind::UnitGroup) {
            ui.labelValue("Units", core::format("{} of {} left", piece.count, record.pieces[index].count), 70);
        }
        ImGui::EndTooltip();
    }

    // Under the map: the player's troop ships that will not land of
    // themselves, and why.
    void drawTroopsNote(UiContext& ui, Dialog const& dialog, Frame const& frame) const {
        // Looks for the live battle, then the held one, then the question's own; a battle of last
        // turn has none of them and gets no note.
        TacticalBattle const* battle = frame.live;
        if (battle == nullptr && frame.held != nullptr) battle = frame.held->battle.get();
        if (battle == nullptr) battle = battle_.get();
        if (battle == nullptr) return;
        std::string const note = troopsKeptAboardNote(*battle);
        if (note.empty()) return;
        ImVec2 const min = at(dialog, 354, 256);
        ImVec2 const wrap = at(dialog, 572, 256);
        ImGui::SetCursorScreenPos(min);
        pushClassicFont(ui.painter(), mediumFont(ui), 13);
        ImGui::PushStyleColor(ImGuiCol_Text, kNoteColor);
        // ImGui expects the wrap position relative to the window's content, so the screen position
        // is moved back by the window's corner and the scroll.
        ImGui::PushTextWrapPos(wrap.x - ImGui::GetWindowPos().x + ImGui::GetScrollX());
        ImGui::TextUnformatted(note.c_str());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
        ImGui::PopFont();
        script::recordTag(note, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    }

    // Changes from kWaitingSpaceBattle to kHeldBattle when the battle passes to the session.
    std::int32_t source_;
    bool started_;
    // Kept above the battle so that it is destroyed after it.
    std::unique_ptr<BattlePlayers> players_;
    std::unique_ptr<TacticalBattle> battle_;
    // Names the question that the battle was made for; another key throws the battle away.
    std::optional<BattleKey> questionKey_;
    // Used only to compare addresses, never to read the record. The playback owns a copy of its
    // own.
    game::BattleRecord const* shownRecord_ = nullptr;
    std::size_t shownEvents_ = 0;
    CombatPlayback playback_;
    CombatForces forces_;
    // Set when a slice enters a new turn and cleared once the live forces have been counted again.
    bool forcesDirty_ = false;
    std::int32_t shownTurn_ = 1;
    // One flag for each ground combat of the record on show, in the record's order.
    std::vector<bool> groundShown_;
};

}  // namespace

std::unique_ptr<Screen> makeStrategicCombatScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<StrategicCombatScreen>(args);
}

}  // namespace vastrel::client::classic
