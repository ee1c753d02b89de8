// One frame of the combat map over a battle of 300 pieces paused after a
// combat turn of 100 shots: the background and grid, the pieces with the
// turn's shot lines and wrecks, and the overview map, on the CPU up to
// built draw lists (goal: under 2 ms). No pictures: every piece is drawn as
// its symbol. A second case draws the frame of a beam while it plays.

#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/combat/combat_scene.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using Kind = BattleRecord::EventKind;
using PieceKind = BattleRecord::PieceKind;

constexpr int kPieces = 300;
constexpr int kShots = 100;

BattleRecord::Event made(std::uint8_t kind, int actor, int target, int amount) {
    BattleRecord::Event event;
    event.kind = kind;
    event.combat_turn = 1;
    event.piece = actor;
    event.target = target;
    event.amount = amount;
    event.value1 = 1;
    return event;
}

// Three empires spread over the whole map, a few planets among them; every
// shot answered, every tenth a kill.
std::shared_ptr<BattleRecord const> bigBattle() {
    auto record = std::make_shared<BattleRecord>();
    for (int i = 0; i < kPieces; ++i) {
        BattleRecord::Piece piece;
        piece.kind = i % 50 == 0 ? PieceKind::Planet : i % 7 == 0 ? PieceKind::UnitGroup : PieceKind::Vehicle;
        piece.owner = game::EmpireId{i % 3};
        piece.x = static_cast<std::int16_t>(i * 7 % 68);
        piece.y = static_cast<std::int16_t>(i * 13 % 59);
        piece.name = "Piece " + std::to_string(i % 40);
        piece.count = 5;
        record->pieces.push_back(std::move(piece));
    }
    for (int shot = 0; shot < kShots; ++shot) {
        int const actor = shot * 3 % kPieces;
        int const target = (actor + 1) % kPieces;
        record->events.push_back(made(Kind::Fire, actor, target, 0));
        record->events.push_back(made(shot % 2 == 0 ? Kind::Hit : Kind::Miss, actor, target, 12));
        if (shot % 10 == 0) record->events.push_back(made(Kind::Destroyed, target, actor, 0));
    }
    return record;
}

// Component 0 is a beam weapon.
std::shared_ptr<game::Rules const> beamRules() {
    ruleset::Ruleset tables;
    game::Component beam;
    beam.name = "Beam";
    beam.weapon.type = game::WeaponType::DirectFire;
    beam.weapon.displayType = "Beam";
    beam.weapon.display = "1";
    tables.components.push_back(beam);
    return std::make_shared<game::Rules const>(std::move(tables), std::filesystem::path{});
}

struct Frame {
    ImGuiContext* context = ImGui::CreateContext();
    std::shared_ptr<game::Rules const> rules = beamRules();
    game::GameState state;
    UiContext ui;

    Frame() {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1024, 768);
        io.DeltaTime = 1.0f / 60;
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
        state.empires.resize(3);
        for (int i = 0; i < 3; ++i) state.empires[static_cast<std::size_t>(i)].name = "Empire " + std::to_string(i);
    }
    ~Frame() { ImGui::DestroyContext(context); }
    Frame(Frame const&) = delete;
    Frame& operator=(Frame const&) = delete;

    // The vertices built.
    int draw(CombatPlayback const& playback) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(1024, 768));
        ImGui::Begin("map", nullptr, ImGuiWindowFlags_NoDecoration);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        CombatScene const scene(ui, rules.get(), state, playback);
        CombatView view;
        view.originX = 400;
        view.originY = 300;
        view.cell = 10;
        view.centerX = 36;
        view.centerY = 31;
        scene.drawBackground(list, ImVec2(0, 0), ImVec2(780, 600), view, IM_COL32(40, 48, 80, 255));
        benchmark::DoNotOptimize(scene.drawPieces(list, view, true, ImVec2(400, 300)));
        CombatView overview;
        overview.originX = 794;
        overview.originY = 572;
        overview.cell = 3;
        benchmark::DoNotOptimize(scene.drawOverviewPieces(list, overview, 2, false, ImVec2()));
        ImGui::End();
        ImGui::Render();
        return ImGui::GetDrawData()->TotalVtxCount;
    }
};

void BM_CombatMapPausedAfterATurnOfShots(benchmark::State& run) {
    Frame frame;
    CombatPlayback playback(bigBattle());
    playback.seek(playback.eventCount());
    int vertices = 0;
    for (auto _ : run) benchmark::DoNotOptimize(vertices = frame.draw(playback));
    run.counters["vertices"] = vertices;
}
BENCHMARK(BM_CombatMapPausedAfterATurnOfShots)->Unit(benchmark::kMillisecond);

void BM_CombatMapDuringABeam(benchmark::State& run) {
    Frame frame;
    CombatPlayback playback(bigBattle());
    playback.setOptions(makeCombatPlaybackOptions(*frame.rules, false, true));
    playback.seek(playback.eventCount() - 3);
    playback.play();
    int vertices = 0;
    for (auto _ : run) benchmark::DoNotOptimize(vertices = frame.draw(playback));
    run.counters["vertices"] = vertices;
}
BENCHMARK(BM_CombatMapDuringABeam)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vastrel::client::classic
