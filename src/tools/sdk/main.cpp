// vastrel-sdk: the console program for mod makers.

#include "core/environment.h"
#include "core/standard_streams.h"
#include "tools/sdk/dispatch.h"

#include <iostream>

int main(int argc, char** argv) {
    vastrel::core::prepareStandardStreams();
    int const status = vastrel::sdktool::runSdk(vastrel::core::utf8Arguments(argc, argv), std::cout);
    // Buffered output may fail only when flushed, so the stream is tested afterwards; a failed
    // write replaces the command's status with 1.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "vastrel-sdk: the output could not be written\n";
        return 1;
    }
    return status;
}
