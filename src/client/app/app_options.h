#pragma once
// What the client's command line and settings decide before the App starts:
// one plain record the entry fills and App::run reads, and the settings of
// the host for external bots, which the entry alone uses. An empty text
// always means that the option was not given; its users apply their own
// defaults then.

#include "client/script/input_script.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client {

struct AppOptions {
    std::int32_t renderer = 0;  // 0 automatic, 1 Vulkan, 2 OpenGL
    bool validation = false;
    bool vsync = true;
    bool noAudio = false;
    bool forceAudio = false;
    bool fullscreen = false;
    std::int32_t windowWidth = 1600;
    std::int32_t windowHeight = 900;
    bool windowSizeGiven = false;  // by "--size": kept even beyond the display
    std::string assetsDir;
    std::string classicDir;
    std::vector<std::string> mods;
    bool modsGiven = false;
    std::string modsDir;
    bool noBundledMods = false;
    // The classic-style arguments, the no-dialog switch among them.
    std::vector<std::string> positional;
    bool noDialogs = false;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::int32_t systems = 0;
    std::int32_t empires = 0;
    std::string quadrant;
    bool quickStart = false;
    std::string quickStartRace;
    std::string openWindow;
    bool turnBased = true;
    std::string ai;
    std::string loadGame;
    std::string pbemGame;
    std::int32_t pbemEmpire = 0;
    std::string pbemPassword;
    std::string pbemOrdersDir;
    bool pbemEndTurn = false;
    std::string tutorial;
    std::string training;
    std::optional<std::string> manual;
    std::string learnDir;
    bool lessonCheck = false;
    bool lessonAudit = false;
    std::optional<script::InputScript> inputScript;
    std::string scriptOutputDir;
    std::string recordInput;
    // What a recording repeats in its options line: never a password, a
    // token or a positional argument.
    std::vector<std::string> recordedOptions;
    std::string screenshot;
    std::int32_t captureFrame = 10;
    std::int32_t aiTurns = 0;
    std::string select;
};

inline constexpr std::int32_t kDefaultBotPort = 6722;

// The host for external bots as the command line asks for it.
struct BotSettings {
    std::int32_t port = kDefaultBotPort;
    bool portGiven = false;
    std::string token;  // "--bot-token"; empty: VASTREL_BOT_TOKEN, else drawn
    std::string bindAddress = "127.0.0.1";
    bool bindGiven = false;
    std::int32_t answerSeconds = 60;
};

}  // namespace vastrel::client
