#pragma once
// The table of players that closes an arena run on the console, the line
// that says how many games ended and where the reports went, and the first
// failure when games failed.

#include "tools/sdk/arena_reports.h"

#include <cstdio>
#include <filesystem>

namespace vastrel::sdktool {

void printArenaSummary(ArenaReport const& report, std::filesystem::path const& folder, double seconds,
                       std::FILE* out = stdout);

}  // namespace vastrel::sdktool
