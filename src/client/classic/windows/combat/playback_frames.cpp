// The playback's animation: the timed frames of the event being played, the
// per-frame ticks that pass them, and the options that shape them.

#include "client/classic/windows/combat/combat_playback.h"
#include "client/classic/windows/combat/piece_facing.h"

#include "game/rules/rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using Kind = BattleRecord::EventKind;
using Frame = CombatPlayback::Frame;
using FrameKind = CombatPlayback::FrameKind;

constexpr float kTickSeconds = 0.016F;
// Seven ticks of 16 ms.
constexpr float kBlastSeconds = 0.112F;
constexpr std::uint8_t kExplosionFlag = 1;
constexpr std::uint8_t kLargeExplosionFlag = 2;

// Run lengths come from cells of 16 bits; their products stay far below
// the range of int.
int cellSpan(int dx, int dy) noexcept { return std::max(std::abs(dx), std::abs(dy)); }

// A component outside the list counts as not flagged, so a weapon with an unknown number plays as
// a projectile.
bool flagOf(std::vector<bool> const& flags, std::int32_t component) noexcept {
    return component >= 0 && static_cast<std::size_t>(component) < flags.size() &&
           flags[static_cast<std::size_t>(component)];
}

// Whole display ticks of 16 ms; nothing in fast mode.
float runSeconds(double seconds, bool fast) noexcept {
    // Rounds up to whole ticks: 0.001 s becomes 0.016 s, and 0.3 s becomes 19 ticks, 0.304 s. The
    // 0.0001 taken off keeps floating-point error from adding a tick to a time that is already
    // whole.
    if (seconds <= 0 || fast) return 0;
    return static_cast<float>(std::ceil(seconds / kTickSeconds - 0.0001) * kTickSeconds);
}

void addRun(std::vector<Frame>& out, FrameKind kind, int count, float seconds) {
    for (int i = 0; i < count; ++i) out.push_back(Frame{kind, i, count, seconds});
}

}  // namespace

// Lays out the frames of one event without applying it. Distances and turns are measured from
// current_, so this must run before the event is applied. An empty result means there is nothing
// to show, and prepareFrames then applies the event at once.
void CombatPlayback::buildFrames(BattleRecord::Event const& event, std::vector<Frame>& out) const {
    out.clear();
    if (!validPiece(event.piece)) return;
    PieceState const& actor = current_[static_cast<std::size_t>(event.piece)];
    PieceState const* target = validPiece(event.target) ? &current_[static_cast<std::size_t>(event.target)] : nullptr;
    bool const fast = options_.fast;
    switch (event.kind) {
    case Kind::Move:
    case Kind::CloseOn: {
        // A seeker not yet shown appears at its cell; a gone piece stays gone.
        if (event.kind == Kind::CloseOn && (actor.gone || !actor.visible)) return;
        int const dx = event.x - actor.x;
        int const dy = event.y - actor.y;
        if (dx == 0 && dy == 0) return;
        if (!options_.animateMovement) {
            addRun(out, FrameKind::Jump, 1, fast ? 0 : kBlastSeconds);
            return;
        }
        std::function<bool(int, int)> const& visible = options_.cellVisible;
        // Both ends of the move must be visible; if either is hidden, the move gets no frames.
        // With no callback set, every move is shown.
        if (visible && (!visible(actor.x, actor.y) || !visible(event.x, event.y))) return;
        if (event.kind == Kind::Move) {
            double const turn = turnBetween(actor.facing, facingTowards(dx, dy));
            // Nine frames for each eighth of a circle: a quarter turn is 2 steps, 18 frames. A
            // turn of less than half a step rounds to none.
            auto const steps = static_cast<int>(std::round(std::abs(turn) / (kPi / 4)));
            addRun(out, FrameKind::Turn, 9 * steps, runSeconds(0.01, fast));
        }
        // 36 frames a cell along the longer axis: a move by (3, -2) takes 108.
        addRun(out, FrameKind::Move, 36 * cellSpan(dx, dy), runSeconds(0.001, fast));
        return;
    }
    case Kind::Fire: {
        if (target == nullptr || flagOf(options_.seekerWeapon, event.component)) return;
        // At least 1, so that a shot within one cell still has frames.
        int const g = std::max(cellSpan(target->x - actor.x, target->y - actor.y), 1);
        if (flagOf(options_.beamWeapon, event.component)) {
            // Both times round up to one tick, so a beam over 3 cells takes 18 frames out and 18
            // back, 0.576 s in all; in fast mode the frames remain but have no length.
            addRun(out, FrameKind::BeamOut, 6 * g, runSeconds(0.00001, fast));
            addRun(out, FrameKind::BeamIn, 6 * g, runSeconds(0.00005, fast));
        } else {
            addRun(out, FrameKind::Projectile, (fast ? 6 : 9) * g, runSeconds(0.001, fast));
        }
        return;
    }
    case Kind::Hit: {
        if (target == nullptr) return;
        if ((event.value1 & kExplosionFlag) == 0) {
            if (!fast) addRun(out, FrameKind::Shield, 1, 0);
            return;
        }
        addRun(out, FrameKind::Explosion, 8, fast ? 0 : kBlastSeconds);
        addRun(out, FrameKind::AfterBlast, 1, fast ? 0 : kBlastSeconds);
        bool const seeker = record_->pieces[static_cast<std::size_t>(event.piece)].kind ==
                            BattleRecord::PieceKind::Seeker;
        // The pause follows a seeker's explosion only when the large flag is not set.
        if (options_.seekerPause && seeker && (event.value1 & kLargeExplosionFlag) == 0)
            addRun(out, FrameKind::SeekerPause, 1, runSeconds(0.3, fast));
        return;
    }
    default:
        return;
    }
}

// Applies events without frames one after another until one has something to show or the order
// runs out, which stops the playback. If playing_ is still true on return, frames_ is not empty
// and belongs to the event at position_, which is not yet applied.
void CombatPlayback::prepareFrames() {
    frames_.clear();
    frameIndex_ = 0;
    elapsed_ = 0;
    firstTick_ = true;
    while (playing_) {
        if (position_ >= order_.size()) {
            playing_ = false;
            break;
        }
        BattleRecord::Event const& event = *eventAt(position_);
        buildFrames(event, frames_);
        if (!frames_.empty()) break;
        apply(event);
        ++position_;
    }
}

void CombatPlayback::play() {
    // Playing from the end starts over. An empty order leaves playing_ false, and prepareFrames
    // then only clears the frames.
    if (position_ >= order_.size()) seek(0);
    playing_ = !order_.empty();
    prepareFrames();
}

// Passes at most one frame a call, however large `seconds` is, and drops the surplus, so a slow
// display lengthens the playback instead of skipping frames. A frame of 0 seconds lasts one call.
void CombatPlayback::tick(float seconds) {
    if (!playing_) return;
    if (frames_.empty()) {
        prepareFrames();
        firstTick_ = false;
        return;
    }
    // The first tick after play() or setOptions() is not counted, since its time may reach back
    // before the frames were built.
    if (firstTick_) {
        firstTick_ = false;
        return;
    }
    elapsed_ += std::max(seconds, 0.0F);
    if (elapsed_ < frames_[frameIndex_].seconds) return;
    elapsed_ = 0;
    if (++frameIndex_ < frames_.size()) return;
    // The event takes effect only after its last frame; position_ moves on after that, so
    // prepareFrames builds the next event from the updated state.
    apply(*eventAt(position_));
    ++position_;
    prepareFrames();
    firstTick_ = false;  // the next event's frames count from the next tick
}

void CombatPlayback::setOptions(CombatPlaybackOptions&& options) {
    options_ = std::move(options);
    if (!playing_ || position_ >= order_.size() || frames_.empty()) return;
    buildFrames(*eventAt(position_), frames_);
    // The new options may leave the current event nothing to show; prepareFrames then applies it
    // and goes on to the next.
    if (frames_.empty()) {
        prepareFrames();
        return;
    }
    // The rebuilt run can be shorter: a projectile over 5 cells has 45 frames, but 30 in fast
    // mode, so index 40 becomes 29.
    frameIndex_ = std::min(frameIndex_, frames_.size() - 1);
    firstTick_ = true;
}

// Measured from the pieces' present state and options, so the length of a later event can change
// before it is reached. An event that does not exist takes 0 seconds.
float CombatPlayback::eventSeconds(std::size_t n) const {
    BattleRecord::Event const* event = eventAt(n);
    if (event == nullptr) return 0;
    std::vector<Frame> frames;
    buildFrames(*event, frames);
    float sum = 0;
    for (Frame const& frame : frames) sum += frame.seconds;
    return sum;
}

CombatPlaybackOptions makeCombatPlaybackOptions(game::Rules const& rules, bool fast, bool animateMovement) {
    CombatPlaybackOptions options;
    options.fast = fast;
    options.animateMovement = animateMovement;
    options.beamWeapon.reserve(rules.components.size());
    options.seekerWeapon.reserve(rules.components.size());
    // One flag for each component in the rules' order, because buildFrames looks them up by the
    // event's component number. Options not set here keep their defaults.
    for (game::Component const& component : rules.components) {
        options.beamWeapon.push_back(component.weapon.displayType == "Beam");
        options.seekerWeapon.push_back(component.weapon.type == game::WeaponType::Seeking);
    }
    return options;
}

}  // namespace vastrel::client::classic
