// The build step that embeds the Python texts: it writes the tables in their
// orders, and refuses a text that is not strict UTF-8 or a path that is not
// one of the modules the programs carry, writing nothing then.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string messages;
};

class EmbedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test: ctest runs them side by side.
        root_ = fs::path(::testing::TempDir()) /
                (std::string("vastrel_embed_texts_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "python" / "vastrel");
        fs::create_directories(root_ / "python" / "stdlib");
        write("vastrel/ai.py", "X = 1\n");
        write("vastrel/__init__.py", "API = 1\n");
        write("stdlib/typing.py", "\"\"\"t\"\"\"\n");
        write("stdlib/abc.py", "\"\"\"a \\\" ? \xC3\xA9\"\"\"\n");
        write("stdlib/__future__.py", "");
    }

    void write(std::string const& path, std::string const& text) {
        std::ofstream(root_ / "python" / path, std::ios::binary) << text;
    }

    fs::path output() const { return root_ / "texts.cpp"; }

    fs::path root_;

    Outcome embed() const {
        std::string const command = std::string(VASTREL_BINARY_DIR) + "/src/script/texts/vastrel_embed_texts " +
                                    output().string() + " " + (root_ / "python").string() + " 2>&1";
        Outcome run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return run;
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.messages += buffer.data();
        int const status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    std::string generated() const {
        std::ifstream in(output(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(EmbedTexts, WritesBothTablesInTheirOrders) {
    Outcome const run = embed();
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    std::string const source = generated();
    auto at = [&](std::string const& needle) { return source.find(needle); };
    ASSERT_NE(at("{\"vastrel/__init__.py\""), std::string::npos);
    EXPECT_LT(at("{\"vastrel/__init__.py\""), at("{\"vastrel/ai.py\""));
    EXPECT_LT(at("{\"__future__.py\""), at("{\"abc.py\""));
    EXPECT_LT(at("{\"abc.py\""), at("{\"typing.py\""));
    // Quotes, question marks and bytes beyond ASCII are escaped.
    EXPECT_NE(at("a \\\\\\\" \\077 \\303\\251"), std::string::npos) << source;
}

TEST_F(EmbedTexts, RefusesUnknownPathsAndBadText) {
    struct Case {
        std::string path;
        std::string text;
        std::string message;
    };
    for (Case const& c : {
             Case{"vastrel/extra.py", "", "'vastrel/extra.py' is not a module the programs carry"},
             Case{"stdlib/json.py", "", "'json.py' is not a module the programs carry"},
             Case{"vastrel/ui.py", "x = '\xC0\xAF'\n", "ui.py is not valid UTF-8 text"},
             Case{"stdlib/re.py", "x = '\xED\xA0\x80'\n", "re.py is not valid UTF-8 text"},
         }) {
        SetUp();
        write(c.path, c.text);
        Outcome const run = embed();
        EXPECT_EQ(run.exitCode, 1) << c.path;
        EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
        EXPECT_FALSE(fs::exists(output())) << c.path;
    }
    SetUp();
    fs::create_directories(root_ / "python" / "vastrel" / "sub");
    EXPECT_EQ(embed().exitCode, 1);
}

}  // namespace
