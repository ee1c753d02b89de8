#pragma once
// One recorded battle made showable: the state of every piece after any
// number of events, the events cut into combat turns, and the event being
// played cut into timed animation frames. It draws nothing; the windows that
// show a battle hold one each and drive it with seeks and per-frame ticks.
//
// The playback shares ownership of a copy of the record: the game state's
// battle list is replaced every turn and a live battle's record grows as
// orders are carried out, so the copy is taken once and never changes.
// When the source moves on, the owner makes a new playback from a new copy
// (record_source.h); the old copy lives as long as something holds it.

#include "game/model/battle_record.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

struct CombatPlaybackOptions {
    bool fast = false;             // frames last no time; shorter shots, no shield flash
    bool animateMovement = true;   // else a move is one Jump frame
    bool seekerPause = false;      // hold a moment after a seeker's hit
    std::vector<bool> beamWeapon;  // by component index: shots drawn as beams
    std::vector<bool> seekerWeapon;  // by component index: Fire events not animated
    // When set, a move is animated only when both its cells are visible.
    std::function<bool(int x, int y)> cellVisible;
};

// From the rules' components: "Beam" display types draw beams, seeking
// weapons get no shot animation; no seeker pause, every cell visible.
[[nodiscard]] CombatPlaybackOptions makeCombatPlaybackOptions(game::Rules const& rules, bool fast,
                                                              bool animateMovement);

class CombatPlayback {
public:
    struct PieceState {
        bool visible = false;
        bool gone = false;  // destroyed: it never comes back
        bool captured = false;
        bool unowned = false;  // shown without an owner
        int size = 1;          // cells per side
        int owner = -1;
        int x = 0;
        int y = 0;
        int prevX = 0;  // the cell before the last move
        int prevY = 0;
        float facing = 0;  // radians; 0 up the map (smaller y), clockwise
        int damage = 0;
        int count = 1;
        int shots = 0;

        friend bool operator==(PieceState const&, PieceState const&) = default;
    };

    enum class FrameKind : std::uint8_t {
        Turn,
        Move,
        Jump,
        BeamOut,
        BeamIn,
        Projectile,
        Explosion,
        AfterBlast,
        SeekerPause,
        Shield,
    };

    struct Frame {
        FrameKind kind = FrameKind::Turn;
        int index = 0;  // within its run
        int count = 0;  // frames in the run
        float seconds = 0;

        friend bool operator==(Frame const&, Frame const&) = default;
    };

    // An empty record when given none.
    explicit CombatPlayback(std::shared_ptr<game::BattleRecord const> record);
    CombatPlayback(CombatPlayback&&) noexcept = default;
    CombatPlayback& operator=(CombatPlayback&&) noexcept = default;
    CombatPlayback(CombatPlayback const&) = delete;
    CombatPlayback& operator=(CombatPlayback const&) = delete;
    ~CombatPlayback() = default;

    // --- The timeline. ---
    // The play position at which combat turn k starts, k clamped to
    // 0 ... turnCount + 1.
    [[nodiscard]] std::size_t turnStart(int k) const noexcept;
    // The combat turn (from 1) of the last applied event; 0 before the battle.
    [[nodiscard]] int currentTurn() const noexcept;
    void seek(std::size_t n);
    // To the end of combat turn k (k clamped to turnCount); to 0 for k < 1.
    void seekTurnEnd(int k);
    void nextTurn();
    void previousTurn();
    void stepEvent() { seek(position_ + 1); }
    // Back to the initial states; playing or not stays as it is.
    void rewind();

    // --- Playing. ---
    void play();
    // Clearing it stops playing; the owner may seek afterwards.
    void stop() noexcept { playing_ = false; }
    // The display frame's elapsed seconds; at most one frame passes per tick.
    void tick(float seconds);
    void setOptions(CombatPlaybackOptions&& options);

    // --- Questions about events by play position. ---
    // For a Fire, the Hit or Miss of the same turn that answers it.
    [[nodiscard]] std::optional<std::size_t> shotOutcome(std::size_t n) const;
    // For a Hit or Miss, whether its Fire comes before it in the same turn.
    [[nodiscard]] bool shotHasFire(std::size_t n) const;
    // The frame seconds the event would take from the current states.
    [[nodiscard]] float eventSeconds(std::size_t n) const;

    // --- Read access for the drawing. ---
    [[nodiscard]] game::BattleRecord const& record() const noexcept { return *record_; }
    [[nodiscard]] std::shared_ptr<game::BattleRecord const> const& sharedRecord() const noexcept { return record_; }
    [[nodiscard]] std::vector<std::size_t> const& playOrder() const noexcept { return order_; }
    [[nodiscard]] std::vector<std::size_t> const& turnTable() const noexcept { return turnTable_; }
    [[nodiscard]] std::vector<PieceState> const& initialStates() const noexcept { return initial_; }
    [[nodiscard]] std::vector<PieceState> const& states() const noexcept { return current_; }
    [[nodiscard]] std::size_t position() const noexcept { return position_; }
    [[nodiscard]] std::size_t eventCount() const noexcept { return order_.size(); }
    [[nodiscard]] bool playing() const noexcept { return playing_; }
    [[nodiscard]] int turnCount() const noexcept { return turnCount_; }
    [[nodiscard]] int minX() const noexcept { return minX_; }
    [[nodiscard]] int minY() const noexcept { return minY_; }
    [[nodiscard]] int maxX() const noexcept { return maxX_; }
    [[nodiscard]] int maxY() const noexcept { return maxY_; }
    [[nodiscard]] CombatPlaybackOptions const& options() const noexcept { return options_; }
    [[nodiscard]] std::vector<Frame> const& frames() const noexcept { return frames_; }
    [[nodiscard]] std::size_t frameIndex() const noexcept { return frameIndex_; }
    // The event at a play position; none beyond the end.
    [[nodiscard]] game::BattleRecord::Event const* eventAt(std::size_t n) const noexcept;

private:
    [[nodiscard]] bool validPiece(std::int32_t index) const noexcept;
    void apply(game::BattleRecord::Event const& event);
    void prepareFrames();
    void buildFrames(game::BattleRecord::Event const& event, std::vector<Frame>& out) const;

    std::shared_ptr<game::BattleRecord const> record_;
    std::vector<std::size_t> order_;      // event indices in play order
    std::vector<std::size_t> turnTable_;  // turnCount + 2 play positions
    int turnCount_ = 0;
    std::vector<PieceState> initial_;
    std::vector<PieceState> current_;
    int minX_ = 0;
    int minY_ = 0;
    int maxX_ = 0;
    int maxY_ = 0;
    std::size_t position_ = 0;
    bool playing_ = false;
    CombatPlaybackOptions options_;
    std::vector<Frame> frames_;
    std::size_t frameIndex_ = 0;
    float elapsed_ = 0;
    bool firstTick_ = false;
};

}  // namespace vastrel::client::classic
