// The data set with its mods and the host key, as every hosting command
// prepares them, in a user folder of the test's own.

#include "net/hex.h"
#include "tools/server/data_set.h"

#include "support/test_files.h"
#include "support/this_process.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vastrel::server {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Prepares data sets, mods and host keys from command-line text, with sample data and temporary
// folders. The load helper parses the options, passes them to loadServerDataSet with the mods of a
// setup and of a saved game, and returns the result beside the captured log. The data set tests
// use it to show which source of mods counts and how a failure is worded. The key tests share the
// fixture's folders but call loadServerHostKey directly, repeatedly on one file, to show that a
// key is kept and its secret stays out of the log.
fs::path const kClassic = fs::path(VASTREL_TEST_DATA) / "classic";
fs::path const kOrdinary = fs::path(VASTREL_TEST_DATA) / "mods" / "ordinary";

// Both the user folder and the home folder point into temp_, so mods or a host key of whoever runs
// the tests are neither found nor changed.
class ServerDataSet : public ::testing::Test {
protected:
    void SetUp() override {
        test::setVariable("VASTREL_USER_DIR", temp_.folder("user").string());
        test::setVariable("HOME", temp_.folder("home").string());
    }
    void TearDown() override { test::setVariable("VASTREL_USER_DIR", std::nullopt); }

    // Knows just the options used here. --no-bundled-mods is a flag, so it takes no value, while
    // the others accept both --mod=x and --mod x.
    static Options options(std::vector<std::string> const& arguments) {
        static constexpr std::string_view kValues[] = {"data", "mod", "mods-dir", "host-key"};
        static constexpr std::string_view kFlags[] = {"no-bundled-mods"};
        ParsedOptions parsed = parseOptions(arguments, kValues, kFlags);
        EXPECT_TRUE(parsed);
        return parsed ? std::move(parsed).value() : Options{};
    }

    // The result and what it logged.
    static std::pair<RulesResult, std::string> load(std::vector<std::string> const& arguments,
                                                    std::vector<std::string> requested = {},
                                                    std::vector<mods::ModRef> const& saved = {}) {
        ::testing::internal::CaptureStdout();
        RulesResult result = loadServerDataSet(options(arguments), std::move(requested), saved);
        // Braces evaluate from left to right, and the load is already done, so the log is
        // complete. Fetching it here also ends the capture before a test can stop at an assertion.
        return {std::move(result), ::testing::internal::GetCapturedStdout()};
    }

    // A mod of nothing but its manifest, which loads on the sample.
    fs::path plainMod(fs::path const& parent) const {
        fs::path const folder = parent / "plain";
        test::writeFile(folder / "mod.toml",
                        "[mod]\nid = \"plain\"\nname = \"Plain\"\nversion = \"1.0\"\napi = 1\n");
        return folder;
    }

    TempFolder temp_;
};

TEST_F(ServerDataSet, NoDataSetNamesTheFolderAsTyped) {
    fs::path const empty = temp_.folder("nothing here");
    // The path ends in a dot folder and a separator. The error has to repeat that text as it is,
    // so a folder put into normal form before the message is made would fail the test.
    std::string const typed = (empty / "." / "").string();
    auto const [result, log] = load({"--data=" + typed});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "No data set at " + typed + ".");
    EXPECT_EQ(log, "");
}

TEST_F(ServerDataSet, PlainSampleLoadsWithoutMods) {
    // No mod is named and the bundled ones are off, so there is no mod to report and the log stays
    // empty.
    auto const [result, log] = load({"--data=" + kClassic.string(), "--no-bundled-mods"});
    ASSERT_TRUE(result) << result.error();
    EXPECT_NE(result.value(), nullptr);
    EXPECT_EQ(log, "");
}

TEST_F(ServerDataSet, ModOptionWinsOverSetupAndSavedGameMods) {
    // The setup's and the saved game's mods do not exist: never looked up.
    mods::ModRef const missing{"missing", "1.0", "00", true};
    fs::path const plain = plainMod(temp_.folder("mods"));
    auto const [result, log] = load({"--data=" + kClassic.string(), "--mod", plain.string()},
                                    {"no-such-setup-mod"}, {missing});
    // Looking up either missing mod would fail the load, as the next test shows, so success means
    // that --mod alone was used.
    ASSERT_TRUE(result) << result.error();
    EXPECT_NE(log.find("Mod plain 1.0 ("), std::string::npos) << log;
    EXPECT_NE(log.find(" from " + plain.string()), std::string::npos) << log;
}

TEST_F(ServerDataSet, SetupModsThenSavedGameMods) {
    // Without --mod the setup's mods are used; the error that names this one shows that it was
    // looked for.
    auto const [setup, setupLog] = load({"--data=" + kClassic.string()}, {"no-such-setup-mod"});
    ASSERT_FALSE(setup);
    EXPECT_TRUE(setup.error().starts_with("The mods could not be loaded:\n  ")) << setup.error();
    EXPECT_NE(setup.error().find("no-such-setup-mod"), std::string::npos) << setup.error();

    mods::ModRef const missing{"missing", "1.0", "00", true};
    // With no mod option and none from the setup, the mods recorded in the saved game are the ones
    // looked for.
    auto const [saved, savedLog] = load({"--data=" + kClassic.string()}, {}, {missing});
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().starts_with("The mods could not be loaded:\n  ")) << saved.error();
    EXPECT_NE(saved.error().find("missing"), std::string::npos) << saved.error();
}

TEST_F(ServerDataSet, ModsFolderAndBundledMods) {
    fs::path const mods = temp_.folder("my mods");
    (void)plainMod(mods);
    // Here --mod gives an id and not a path; it is found because --mods-dir names the folder above
    // the mod's own.
    auto const [found, log] = load({"--data=" + kClassic.string(), "--mods-dir=" + mods.string(), "--mod=plain"});
    ASSERT_TRUE(found) << found.error();
    // The mod still lies on disk, but without --mods-dir its id leads nowhere.
    auto const [bundledOnly, log2] = load({"--data=" + kClassic.string(), "--no-bundled-mods", "--mod=plain"});
    ASSERT_FALSE(bundledOnly);
    EXPECT_TRUE(bundledOnly.error().starts_with("The mods could not be loaded:\n  ")) << bundledOnly.error();
}

TEST_F(ServerDataSet, LoaderProblemsStopTheLoadOnlyWithAModEnabled) {
    // This mod's files leave fields out and need a data generator.
    auto const [result, log] = load({"--data=" + kClassic.string(), "--mod=" + kOrdinary.string()});
    ASSERT_FALSE(result);
    // The folder as the program names it: in the system's separators.
    std::string const shown = fs::path(kClassic).make_preferred().string();
    // The wording tells two failures apart: this mod was found, so the error speaks of loading the
    // data set and not of mods that could not be loaded.
    EXPECT_TRUE(result.error().starts_with("Could not load the data set at " + shown + "\n  "))
        << result.error();
    EXPECT_NE(result.error().find("missing field"), std::string::npos) << result.error();
}

// Adds nothing to its base; what it needs is the redirected user folder, where a key goes when no
// --host-key is given.
class ServerHostKey : public ServerDataSet {};

TEST_F(ServerHostKey, MadeOnceOwnerOnlyAndNeverShown) {
    // The keys folder does not exist yet, so loading has to create it together with the file.
    fs::path const file = temp_.path() / "keys" / "host.txt";
    Options const given = options({"--host-key=" + file.string()});
    ::testing::internal::CaptureStdout();
    // The second argument chooses the log line: false reports the handshake key with its public
    // key, true the play-by-e-mail signing key with the note about turn files.
    HostKeyResult const first = loadServerHostKey(given, false);
    std::string const firstLog = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(first) << first.error();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(vastrel::test::onlyItsOwnerMayOpen(file));
    std::string const fingerprint = net::keyFingerprint(first.value().handshake.publicKey);
    EXPECT_NE(firstLog.find("Host key " + fingerprint + " (" + file.string() + "); public key " +
                            net::toHex(first.value().handshake.publicKey)),
              std::string::npos)
        << firstLog;

    ::testing::internal::CaptureStdout();
    HostKeyResult const second = loadServerHostKey(given, true);
    std::string const secondLog = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(second);
    // An equal fingerprint shows that the second call read the key from the file and did not draw
    // a new one.
    EXPECT_EQ(net::keyFingerprint(second.value().handshake.publicKey), fingerprint);
    EXPECT_NE(secondLog.find("Play-by-e-mail host key " +
                             net::keyFingerprint(second.value().pbemSigning.publicKey) + " (" + file.string() +
                             "): players see it when they open their turn files"),
              std::string::npos)
        << secondLog;

    // The secret is the file's one 64-digit line; no log holds it.
    std::string const text = test::readFile(file);
    std::string secret;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t const end = text.find('\n', start);
        std::string const line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Lines that start with # are remarks in the key file; the last other line that is not
        // empty is kept.
        if (!line.empty() && line[0] != '#') secret = line;
        // The last line may lack its line feed: end is then npos, and start has to go to the size
        // by hand, since npos + 1 would wrap to 0.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    // An empty secret would be found at position 0 of both logs, so its length is settled before
    // the searches.
    ASSERT_EQ(secret.size(), 64U);
    EXPECT_EQ(firstLog.find(secret), std::string::npos);
    EXPECT_EQ(secondLog.find(secret), std::string::npos);
}

TEST_F(ServerHostKey, DefaultFileInTheUserFolder) {
    ::testing::internal::CaptureStdout();
    HostKeyResult const key = loadServerHostKey(options({}), false);
    std::string const log = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(key) << key.error();
    fs::path const file = temp_.path() / "user" / "host_key.txt";
    EXPECT_TRUE(fs::exists(file));
    EXPECT_NE(log.find("(" + file.string() + ")"), std::string::npos) << log;

    // A file that exists but holds no key is an error and no reason to draw a new one: the call
    // fails, names the file and logs nothing.
    test::writeFile(file, "not a key\n");
    ::testing::internal::CaptureStdout();
    HostKeyResult const bad = loadServerHostKey(options({}), false);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), file.string() + ": not a host key file (expected 64 hex digits)");
}

}  // namespace
}  // namespace vastrel::server
