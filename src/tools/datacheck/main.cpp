// vastrel-datacheck: loads a classic data set as the game does and reports
// what it holds and every problem in it.

#include "core/environment.h"
#include "core/standard_streams.h"
#include "tools/datacheck/check.h"

#include <iostream>

int main(int argc, char** argv) {
    vastrel::core::prepareStandardStreams();
    std::vector<std::string> arguments = vastrel::core::utf8Arguments(argc, argv);
    if (!arguments.empty()) arguments.erase(arguments.begin());
    int const status = vastrel::datacheck::runDataCheck(arguments, std::cout, std::cerr,
                                                        vastrel::ruleset::InstallSearchSystem::current());
    std::cout.flush();
    // Results that never reached their file (a full disk, a closed pipe) are
    // no success.
    if (!std::cout) {
        std::cerr << "The output could not be written.\n";
        return 1;
    }
    return status;
}
