/*
 * Names indexes into ClassicEmpireOptions::values, which are also the rows of the table behind
 * empireOptionFields. The enumeration is unscoped over std::size_t, so a name works as an array
 * index without a cast. Where one name stands for a run of positions it marks the first, and the
 * constants after the enumeration give the lengths.
 */
#pragma once
// The positions in the empire options block (empire_options.cpp) that the
// conversions read and write by meaning.

#include <cstddef>

namespace vastrel::classicfile::option {

enum Position : std::size_t {
    kFirstUnused = 0,
    kSecondUnused = 1,
    kShowLog = 2,
    kPause = 3,
    kConfirmEndTurn = 4,
    kUnusedAfterConfirmEndTurn = 5,
    kConfirmScrap = 6,
    kConfirmStellar = 7,
    kConfirmDeleteResearch = 8,
    kConfirmDeleteIntelligence = 9,
    kConfirmDeleteQueueItem = 10,
    kNoteSimilarAbilities = 11,
    kSkipUnderConstruction = 12,
    kAvoidTaggedMineFields = 13,
    kAvoidRestrictedSystems = 14,
    kSkipDamaged = 15,
    kStopOncePerLocation = 16,
    kSkipInFleets = 17,
    kClearOnEnemy = 18,
    kClearOnAny = 19,
    kUnusedBeforeWarpPointNames = 20,
    kWarpPointNames = 21,
    kPlanetNames = 22,
    kFacilityMarker1 = 23,
    kColonizableMarkers = 24,
    kCoordinateLocation = 25,
    // 26 to 36: the eleven further facility markers (empire_options.h).
    kGridLines = 37,
    // The index is 38 in memory for any version. A file before "1.78" leaves out the eleven
    // markers, so there this is the 28th field instead of the 39th.
    kWarpLines = 38,
    kLatestConstruction = 39,
    kLatestComponents = 40,
    kDesignsStatisticsView = 41,
    kDesignsHideObsolete = 42,
    kChooseColonyType = 43,
    kTurnEndSystem = 44,
    kTurnEndSector = 45,
    kAutoClaim = 46,
    kColoniesTab = 47,
    kPlanetsTab = 48,
    kShipsTab = 49,
    kQueuesTab = 50,
    kSetQueueTab = 51,
    kDesignsTab = 52,
    kPoliticsTab = 53,
    kLogFilter = 54,
    kCargoTransferTab = 55,
    kUnitsTransferTab = 56,
    // Covers 57, 58 and 59, so the next name starts at 57 + 3 = 60.
    kShipsShown = 57,  // three bytes
    kQueuesShown = 60,  // four bytes
    kDesignerCondensed = 64,
    kDesignerToHit = 65,
    kGalaxyNames = 66,
    kGalaxyDistances = 67,
    kPlanetsHideAvoided = 68,
    kSimulatorNoObsolete = 69,
    kSystemGrid = 70,
    kReplayFast = 71,
    kReplayAnimate = 72,
    kReplayGrid = 73,
    kReplayViewingRectangle = 74,
    // The run ends at 75 + 20 - 1 = 94, the last of the 95 positions.
    kFirstSortKey = 75,  // twenty bytes
};

inline constexpr std::size_t kShipsShownBytes = 3;
inline constexpr std::size_t kQueuesShownBytes = 4;
inline constexpr std::size_t kSortKeys = 20;

}  // namespace vastrel::classicfile::option
