#pragma once
// The probe of input scripts and recordings while no game runs: the tags
// and items the interface recorded, in window points; everything that needs
// a game, a lesson or the main view answers that no game is running.

#include "client/script/probe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client {

class FrontProbe final : public script::Probe {
public:
    std::vector<script::Rect> tagAreas(std::string_view tag) const override;
    std::vector<std::string> tagNames() const override;
    script::Point toWindow(float x, float y) const override { return {x, y}; }
    float windowScale() const override { return 1; }
    std::vector<script::Rect> sectorAreas(script::Target const&, std::string& error) const override;
    std::vector<script::Rect> systemAreas(script::Target const&, std::string& error) const override;
    std::string placeAt(script::Point) const override { return {}; }
    std::string screen() const override { return "front"; }
    std::vector<std::string> openWindows() const override { return {}; }
    std::optional<script::LessonState> lesson() const override { return std::nullopt; }
    std::optional<std::int32_t> turn() const override { return std::nullopt; }
    std::vector<std::string> logEntries() const override { return {}; }
    bool typing() const override;
    std::string pointerText() const override { return {}; }
    std::vector<std::string> lessonAudit() const override { return {}; }
    std::optional<bool> holds(learn::Condition const&, learn::Mark const&, std::string& error) const override;
    learn::Mark snapshot(bool) const override { return {}; }
    std::optional<std::int64_t> quantity(learn::ConditionKey, learn::Mark const&) const override {
        return std::nullopt;
    }
};

}  // namespace vastrel::client
