// vastrel: the game client. The windowing library's application runner
// calls SDL_main, which is the client's main function.

#define SDL_MAIN_HANDLED
#include <SDL3/SDL_main.h>

#include "client/app/classic_command_line.h"
#include "client/program/client_main.h"
#include "core/environment.h"

#include <string>
#include <vector>

int SDL_main(int argc, char* argv[]) {
    return vastrel::client::clientMain(vastrel::core::utf8Arguments(argc, argv));
}

int main(int argc, char** argv) {
#ifdef _WIN32
    // The runner reads the command line as UTF-16 itself.
    (void)argc;
    (void)argv;
    return SDL_RunApp(0, nullptr, SDL_main, nullptr);
#else
    std::vector<std::string> arguments = vastrel::client::takeProgramArguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return SDL_RunApp(static_cast<int>(arguments.size()), pointers.data(), SDL_main, nullptr);
#endif
}
