// The program the launch tests start in place of the client, of CPython and
// of a child vastrel-sdk, where the system starts no scripts: it writes down
// how it was started into the folder VASTREL_TEST_RECORD names (its
// arguments one a line, its own name first; the bot token and PYTHONPATH it
// was given, "(unset)" when missing) and ends with VASTREL_TEST_EXIT. Without
// VASTREL_TEST_RECORD it writes nothing.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool writeFile(std::string const& path, std::string const& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool const written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

std::string variable(char const* name) {
    char const* value = std::getenv(name);
    return value == nullptr ? std::string("(unset)") : std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
    if (char const* record = std::getenv("VASTREL_TEST_RECORD"); record != nullptr && *record != '\0') {
        std::string arguments;
        for (int i = 0; i < argc; ++i) arguments += std::string(argv[i]) + "\n";
        std::string const folder = std::string(record) + "/";
        if (!writeFile(folder + "arguments", arguments) || !writeFile(folder + "token", variable("VASTREL_BOT_TOKEN")) ||
            !writeFile(folder + "pythonpath", variable("PYTHONPATH"))) {
            return 120;
        }
    }
    char const* status = std::getenv("VASTREL_TEST_EXIT");
    return status == nullptr || *status == '\0' ? 0 : std::atoi(status);
}
