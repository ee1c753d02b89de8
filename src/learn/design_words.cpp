/*
 * Joins two sources into one word test: the AI's design type names and "Colony".
 */
#include "learn/design_words.h"

#include "datafile/names.h"
#include "game/ai/data/ai_vocabulary.h"

namespace vastrel::learn {

bool isDesignTypeWord(std::string_view text) noexcept {
    return game::ai::isDesignTypeName(text) || datafile::sameName(text, "Colony");
}

}  // namespace vastrel::learn
