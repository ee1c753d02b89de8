#pragma once
// The native module "_vastrel_rules": a rules script's one way to the game.
// Each of its seven functions takes one map and hands it to the rules
// engine's callNative, which answers only while the engine runs one of the
// mods' functions.

#include "script/value.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::sdk::detail {

class RulesEngine;

inline constexpr std::string_view kRulesNativeModule = "_vastrel_rules";
// In the order they are added to the interpreter.
inline constexpr std::array<std::string_view, 7> kRulesNativeNames{"read",   "effect", "random", "ability",
                                                                    "option", "query",  "rules"};

// The function object behind one native: no argument reads as an empty map,
// two or more are refused before the engine is asked anything.
class RulesNative {
public:
    RulesNative(RulesEngine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

    script::Value operator()(std::span<script::Value const> arguments) const;

private:
    RulesEngine* engine_;  // not owned; the engine outlives its interpreter
    std::string name_;
};

}  // namespace vastrel::sdk::detail
