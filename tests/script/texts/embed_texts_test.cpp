// The build step that embeds the Python texts: it writes the tables in their
// orders, and refuses a text that is not strict UTF-8 or a path that is not
// one of the modules the programs carry, writing nothing then. Its folder
// form carries the files of the sub-folders it is told are binary as they
// are and leaves out the files it is told to.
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

// The exit code stays -1 when the pipe could not be opened or the tool was ended by a signal, so
// such a run can never pass for a refusal (1) or a usage error (2). The messages hold standard
// output and standard error together.
struct Outcome {
    int exitCode = -1;
    std::string messages;
};

// Builds a small valid Python tree under root_, runs the built tool on it as a child process and
// reads the generated source back. embed() uses the plain form and embedFolder() the folder form;
// both end in run(), and generated() then looks at what the tool left on disk.
class EmbedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test: ctest runs them side by side.
        root_ = fs::path(::testing::TempDir()) /
                (std::string("vastrel_embed_texts_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing the folder first lets a test call SetUp() again to get back to the valid tree.
        // It also drops a texts.cpp from an earlier run, which the checks that nothing was written
        // would otherwise find.
        fs::remove_all(root_);
        fs::create_directories(root_ / "python" / "vastrel");
        fs::create_directories(root_ / "python" / "stdlib");
        write("vastrel/ai.py", "X = 1\n");
        write("vastrel/__init__.py", "API = 1\n");
        write("stdlib/typing.py", "\"\"\"t\"\"\"\n");
        // The file's text is a backslash, a quote, a question mark and a two-byte character inside
        // a docstring, one of each kind that needs escaping. In the generated source they become
        // \\, \", \077 and \303\251; an octal escape takes at most three digits, so it cannot
        // swallow the character after it.
        write("stdlib/abc.py", "\"\"\"a \\\" ? \xC3\xA9\"\"\"\n");
        // An empty text still gets its entry in the table, which the order test relies on.
        write("stdlib/__future__.py", "");
    }

    // The path is relative to the python folder, and its parent must exist already because a
    // stream makes no folders. The temporary stream closes at the end of the statement, so the
    // text is on disk before the tool runs.
    void write(std::string const& path, std::string const& text) {
        std::ofstream(root_ / "python" / path, std::ios::binary) << text;
    }

    fs::path output() const { return root_ / "texts.cpp"; }

    fs::path root_;

    Outcome embed() const { return run(output().string() + " " + (root_ / "python").string()); }

    // The options are joined to the output path without a separator, so a non-empty string must
    // end with a space. For example, "--binary=fonts " gives "--folder --binary=fonts OUTPUT
    // FOLDER assets/x/ fixtureFiles".
    Outcome embedFolder(fs::path const& folder, std::string const& table = "fixtureFiles",
                        std::string const& options = "") const {
        return run("--folder " + options + output().string() + " " + folder.string() + " assets/x/ " + table);
    }

    Outcome run(std::string const& arguments) const {
        // popen hands over standard output alone, so the redirection is what brings the error
        // messages into the pipe.
        std::string const command =
            std::string(VASTREL_BINARY_DIR) + "/src/script/texts/vastrel_embed_texts " + arguments + " 2>&1";
        Outcome outcome;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return outcome;
        // Each read takes at most 511 characters; a longer line arrives in pieces that the
        // appending joins again.
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) outcome.messages += buffer.data();
        int const status = pclose(pipe);
        // pclose gives a wait status, not the exit code, so the code has to be taken out of it.
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

    // When the tool wrote no file this is an empty string, and searches in it find nothing.
    std::string generated() const {
        std::ifstream in(output(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(EmbedTexts, WritesBothTablesInTheirOrders) {
    Outcome const run = embed();
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    std::string const source = generated();
    // Gives the offset of the first match. A missing text gives npos, the largest offset, so an
    // entry missing on the left of a "less than" check fails it.
    auto at = [&](std::string const& needle) { return source.find(needle); };
    ASSERT_NE(at("{\"vastrel/__init__.py\""), std::string::npos);
    // The underscore (0x5F) sorts before the small letters (from 0x61), which puts __init__.py
    // ahead of ai.py. These paths keep their vastrel/ prefix, while the standard library's entries
    // below are named without their folder.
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
    // The first two cases are well-formed texts at unlisted paths. The last two stand at listed
    // paths but hold bytes strict UTF-8 forbids: C0 AF is an overlong form of the slash, and ED A0
    // 80 encodes a surrogate.
    for (Case const& c : {
             Case{"vastrel/extra.py", "", "'vastrel/extra.py' is not a module the programs carry"},
             Case{"stdlib/json.py", "", "'json.py' is not a module the programs carry"},
             Case{"vastrel/ui.py", "x = '\xC0\xAF'\n", "ui.py is not valid UTF-8 text"},
             Case{"stdlib/re.py", "x = '\xED\xA0\x80'\n", "re.py is not valid UTF-8 text"},
         }) {
        // Rebuilding the tree removes the previous case's bad file, so each run has one reason to
        // fail.
        SetUp();
        write(c.path, c.text);
        Outcome const run = embed();
        EXPECT_EQ(run.exitCode, 1) << c.path;
        EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
        EXPECT_FALSE(fs::exists(output())) << c.path;
    }
    SetUp();
    // A sub-folder inside the package is refused even when it is empty.
    fs::create_directories(root_ / "python" / "vastrel" / "sub");
    EXPECT_EQ(embed().exitCode, 1);
}

TEST_F(EmbedTexts, AFolderIsEmbeddedWholeInByteOrder) {
    fs::path const folder = root_ / "learn";
    fs::create_directories(folder / "manual" / "deeper");
    std::ofstream(folder / "manual" / "b.md", std::ios::binary) << "b\n";
    std::ofstream(folder / "manual" / "a.md", std::ios::binary) << "";
    std::ofstream(folder / "manual" / "deeper" / "c.md", std::ios::binary) << "caf\xC3\xA9 \"?\"\n";
    std::ofstream(folder / "README", std::ios::binary) << "r";
    Outcome const embedded = embedFolder(folder);
    ASSERT_EQ(embedded.exitCode, 0) << embedded.messages;
    std::string const source = generated();
    auto at = [&](std::string const& needle) { return source.find(needle); };
    ASSERT_NE(at("{\"assets/x/README\""), std::string::npos) << source;
    // Entries are ordered by the bytes of the whole path: the capital R (0x52) comes before m
    // (0x6D), and b.md comes before deeper/c.md because b is less than d. Files and sub-folders
    // are therefore not grouped apart.
    EXPECT_LT(at("{\"assets/x/README\""), at("{\"assets/x/manual/a.md\""));
    EXPECT_LT(at("{\"assets/x/manual/a.md\""), at("{\"assets/x/manual/b.md\""));
    EXPECT_LT(at("{\"assets/x/manual/b.md\""), at("{\"assets/x/manual/deeper/c.md\""));
    // The table argument becomes the name of the generated function.
    EXPECT_NE(at("std::span<core::EmbeddedFile const> fixtureFiles() noexcept"), std::string::npos);
    EXPECT_NE(at("caf\\303\\251 \\\"\\077\\\"\\n"), std::string::npos) << source;
}

TEST_F(EmbedTexts, AFolderFormRefuses) {
    fs::path const folder = root_ / "learn";
    fs::create_directories(folder / "manual");
    std::ofstream(folder / "manual" / "bad.md", std::ios::binary) << "x\xC0\xAF";
    Outcome const bad = embedFolder(folder);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.messages.find((folder / "manual" / "bad.md").string() + " is not valid UTF-8 text"), std::string::npos)
        << bad.messages;
    EXPECT_FALSE(fs::exists(output()));

    // Each cause of refusal is removed before the next is tried, or the later runs would fail for
    // the earlier reason.
    fs::remove(folder / "manual" / "bad.md");
    fs::create_directories(root_ / "outside");
    fs::create_directory_symlink(root_ / "outside", folder / "manual" / "link");
    Outcome const linked = embedFolder(folder);
    EXPECT_EQ(linked.exitCode, 1);
    EXPECT_NE(linked.messages.find("is a link"), std::string::npos) << linked.messages;

    fs::remove(folder / "manual" / "link");
    // The table name must be usable as a function name, so one with hyphens is refused.
    EXPECT_EQ(embedFolder(folder, "not-a-name").exitCode, 1);
    EXPECT_EQ(embedFolder(root_ / "missing").exitCode, 1);
    // Missing arguments end with 2, whereas input that was read and refused ends with 1.
    EXPECT_EQ(run("--folder " + output().string()).exitCode, 2);
    // Only the empty manual folder is left by now. A folder without files is accepted, and its
    // function returns an empty span.
    Outcome const empty = embedFolder(folder);
    ASSERT_EQ(empty.exitCode, 0) << empty.messages;
    EXPECT_NE(generated().find("return {};"), std::string::npos);
}

TEST_F(EmbedTexts, BinarySubFoldersAreCarriedAsTheyAre) {
    fs::path const folder = root_ / "assets";
    fs::create_directories(folder / "fonts" / "more");
    // The name begins like fonts, to show that a sub-folder is matched as a whole path component
    // and not as a text prefix.
    fs::create_directories(folder / "fontsx");
    fs::create_directories(folder / "learn");
    // The explicit length of 7 is needed because the text starts with a NUL, at which the plain
    // constructor would stop.
    std::string const font("\0\1\xFF\xC0\n\xAF?", 7);
    std::ofstream(folder / "fonts" / "a.ttf", std::ios::binary) << font;
    std::ofstream(folder / "fonts" / "more" / "b.ttf", std::ios::binary) << font;
    std::ofstream(folder / "fonts" / "LICENCE", std::ios::binary) << "free\n";
    std::ofstream(folder / "learn" / "a.md", std::ios::binary) << "# a\n";

    // Without options the same tree is refused, so the success below comes from the options alone.
    Outcome const refused = embedFolder(folder);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.messages.find("is not valid UTF-8 text"), std::string::npos) << refused.messages;
    EXPECT_FALSE(fs::exists(output()));

    Outcome const carried = embedFolder(folder, "fixtureFiles", "--binary=fonts --exclude=fonts/LICENCE ");
    ASSERT_EQ(carried.exitCode, 0) << carried.messages;
    std::string const source = generated();
    auto at = [&](std::string const& needle) { return source.find(needle); };
    // The literal is broken after the newline byte, and the rest continues in a second, indented
    // one. NUL is written as \000, so a digit following it could not change its meaning.
    EXPECT_NE(at("\"\\000\\001\\377\\300\\n\"\n    \"\\257\\077\""), std::string::npos) << source;
    EXPECT_NE(at("{\"assets/x/fonts/more/b.ttf\""), std::string::npos) << "the whole sub-folder is binary";
    EXPECT_EQ(at("LICENCE"), std::string::npos) << "left out";
    // Binary and text files share one table in one path order.
    EXPECT_LT(at("{\"assets/x/fonts/a.ttf\""), at("{\"assets/x/learn/a.md\""));
    // The length is the file's, NUL bytes and all.
    EXPECT_NE(at("sizeof kFile0 - 1}"), std::string::npos);

    // Only that sub-folder: a binary file elsewhere is still refused, a
    // sibling whose name merely begins the same way included.
    struct Case {
        fs::path file;
        std::string options;
    };
    // The third file lies directly in the folder, so naming both sub-folders does not cover it.
    for (Case const& c : {Case{folder / "learn" / "bad.md", "--binary=fonts "},
                          Case{folder / "fontsx" / "c.ttf", "--binary=fonts "},
                          Case{folder / "bad.bin", "--binary=fonts --binary=learn "}}) {
        std::ofstream(c.file, std::ios::binary) << font;
        // The successful run above left an output file; without removing it the check that the
        // refused run wrote nothing could not hold.
        fs::remove(output());
        Outcome const bad = embedFolder(folder, "fixtureFiles", c.options);
        EXPECT_EQ(bad.exitCode, 1) << c.file << " " << c.options;
        EXPECT_NE(bad.messages.find(c.file.string() + " is not valid UTF-8 text"), std::string::npos) << bad.messages;
        EXPECT_FALSE(fs::exists(output()));
        fs::remove(c.file);
    }
    // The same bytes are now accepted under learn, because one option may name several sub-folders
    // separated by commas.
    std::ofstream(folder / "learn" / "b.md", std::ios::binary) << font;
    Outcome const both = embedFolder(folder, "fixtureFiles", "--binary=fonts,learn --exclude=fonts/LICENCE ");
    EXPECT_EQ(both.exitCode, 0) << both.messages;
}

TEST_F(EmbedTexts, FolderOptionsNamePathsInsideTheFolder) {
    fs::path const folder = root_ / "assets";
    fs::create_directories(folder);
    // In turn: an empty name, an absolute path, a leading and an inner parent step, an empty item
    // in a list, a leading dot, and an unknown option. They count as usage errors, hence exit code
    // 2.
    for (std::string const options :
         {"--binary= ", "--binary=/fonts ", "--binary=../fonts ", "--binary=fonts/../x ", "--binary=a,,b ",
          "--exclude=./x ", "--verbose "}) {
        Outcome const bad = embedFolder(folder, "fixtureFiles", options);
        EXPECT_EQ(bad.exitCode, 2) << options;
        EXPECT_NE(bad.messages.find("is not an option of the folder form"), std::string::npos) << bad.messages;
        EXPECT_FALSE(fs::exists(output()));
    }
    // One trailing slash is accepted, and the named sub-folder need not exist, since the folder
    // here is empty.
    Outcome const trailing = embedFolder(folder, "fixtureFiles", "--binary=fonts/ ");
    EXPECT_EQ(trailing.exitCode, 0) << trailing.messages;
}

}  // namespace
