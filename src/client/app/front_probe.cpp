/*
 * Answers from the recorded tags and from Dear ImGui's input state; questions that need a game set
 * an error text and return an empty result.
 */
#include "client/app/front_probe.h"

#include <imgui.h>

#include <algorithm>

namespace vastrel::client {
namespace {

constexpr char const* kNoGame = "no game is running";

}  // namespace

std::vector<script::Rect> FrontProbe::tagAreas(std::string_view tag) const {
    std::vector<script::Rect> found;
    for (script::UiItem const& item : tags()) {
        // A tag recorded several times gives one area for each, in recorded order.
        if (item.text == tag) found.push_back(item.rect);
    }
    return found;
}

std::vector<std::string> FrontProbe::tagNames() const {
    std::vector<std::string> names;
    for (script::UiItem const& item : tags()) {
        // The linear search keeps the names in the order first seen, which a sorted set would not.
        if (std::find(names.begin(), names.end(), item.text) == names.end()) names.push_back(item.text);
    }
    return names;
}

std::vector<script::Rect> FrontProbe::sectorAreas(script::Target const&, std::string& error) const {
    error = kNoGame;
    return {};
}

std::vector<script::Rect> FrontProbe::systemAreas(script::Target const&, std::string& error) const {
    error = kNoGame;
    return {};
}

// The context is tested first because GetIO needs a current one.
bool FrontProbe::typing() const { return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput; }

std::optional<bool> FrontProbe::holds(learn::Condition const&, learn::Mark const&, std::string& error) const {
    error = kNoGame;
    // No value, unlike false, says that the condition could not be judged.
    return std::nullopt;
}

}  // namespace vastrel::client
