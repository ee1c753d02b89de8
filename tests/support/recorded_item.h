#pragma once
// The UI item of the last complete frame whose text is exactly the one
// given, for tests that click or measure what a screen recorded.
#include "client/script/ui_items.h"

#include <string_view>

namespace vastrel::testing {

[[nodiscard]] inline client::script::UiItem const* recordedItem(std::string_view text) {
    for (client::script::UiItem const& each : client::script::recordedItems()) {
        if (each.text == text) return &each;
    }
    return nullptr;
}

}  // namespace vastrel::testing
