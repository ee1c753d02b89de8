/*
 * Builds the message for a run without a game copy: a fixed introduction, a middle part chosen by
 * whether a directory was given, and a fixed pointer to the setup guide.
 */
#include "client/app/classic_options.h"

#include "core/control_characters.h"

namespace vastrel::client {

std::string noClassicCopyText(std::string_view classicDir) {
    std::string text =
        "Vastrel is an engine for Farcourt Saga Gold. It plays with your own installed copy of the game, reading "
        "its data, art and sound in place; nothing from the game ships with Vastrel.\n\n";
    // An empty directory means that none was named, so the text tells where Vastrel looked by
    // itself instead of quoting a path.
    if (!classicDir.empty()) {
        // The path is outside input; escaping keeps control characters in it from reaching the
        // terminal or box that shows the text.
        text += "No copy of the game was found at " + core::escapeControlCharacters(classicDir) +
                ".\n\n--classic-dir takes the game directory (the folder that holds Data, Pictures and Sounds), "
                "its fcs folder, or its Data folder.";
    } else {
        text +=
            "No copy of the game was found. Vastrel looks in every Steam library on this computer for "
            "steamapps/common/Farcourt Saga Gold.\n\nIf your copy is somewhere else, start Vastrel with "
            "--classic-dir=<game directory>: the folder that holds Data, Pictures and Sounds, or its Data "
            "folder.";
    }
    text += "\n\ndocs/SETUP.md explains how to get the game files, also on Linux and macOS, and how to point "
            "Vastrel at them.";
    return text;
}

}  // namespace vastrel::client
