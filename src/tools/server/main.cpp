// vastrel-server: hosts network and play-by-e-mail games.

#include "core/environment.h"
#include "core/standard_streams.h"
#include "tools/server/server.h"

int main(int argc, char** argv) {
    vastrel::core::prepareStandardStreams();
    std::vector<std::string> arguments = vastrel::core::utf8Arguments(argc, argv);
    // Drops the program's name. The test is needed because erasing the first element of an empty
    // vector is undefined.
    if (!arguments.empty()) arguments.erase(arguments.begin());
    return vastrel::server::serverMain(arguments);
}
