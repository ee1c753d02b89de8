/*
 * Finds speech texts by the key's nameKey form and returns a pointer into the record's own map,
 * not a copy.
 */
#include "game/ai/race_ai_data.h"

#include "datafile/names.h"

namespace vastrel::game::ai {

std::vector<std::string> const* RaceAiData::speech(std::string_view key) const {
    auto const found = speechTexts.find(datafile::nameKey(key));
    if (found == speechTexts.end() || found->second.empty()) return nullptr;
    return &found->second;
}

}  // namespace vastrel::game::ai
