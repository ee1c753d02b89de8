/*
 * Exercises the choice of the user folder, from the full decision down to the pieces it rests on.
 * The first tests hand chooseUserFolder its variable, program folder and system folder directly,
 * so the order variable, marker, system folder shows without touching the process environment. The
 * next ones check how a system folder follows from a platform and a variable reader. Then
 * resolveUserFolder and userFolder run the same decision on this process's real variables and
 * program. The last tests cover the program folder and executable names that the marker check and
 * the platform rules build on.
 */
#include "core/executable.h"
#include "core/build_platform.h"
#include "core/program_folder.h"
#include "core/user_folder.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <map>

namespace vastrel::core {
namespace {

namespace fs = std::filesystem;
using test::ScopedVariable;
using test::TempFolder;
using test::writeFile;

// The lambda holds its own copy of the path, so the provider stays valid after the argument is
// gone.
SystemFolderProvider providerOf(fs::path folder) {
    return [folder] { return folder; };
}

// GoogleTest builds a new fixture for each test, so a marker made in one test is not seen by the
// next.
class ChooseUserFolder : public ::testing::Test {
protected:
    // Must stay declared before the two paths below, whose initializers call temp.path(); members
    // are initialized in order of declaration.
    TempFolder temp;
    fs::path const program = temp.path() / "program";
    // SetUp creates the program folder but not this one, so the tests that expect it also show
    // that the choice does not need it to exist.
    fs::path const system = temp.path() / "system" / "Vastrel";

    void SetUp() override { fs::create_directories(program); }
    void makePortable() { writeFile(program / "portable.txt", "portable\n"); }
};

TEST_F(ChooseUserFolder, SystemFolderWhenNothingElseIsSet) {
    EXPECT_EQ(chooseUserFolder(std::nullopt, program, providerOf(system)),
              (ResolvedUserFolder{system, UserFolderKind::System}));
}

// The result is the "userdata" folder beside the marker, not the program folder itself.
TEST_F(ChooseUserFolder, PortableMarkerBeatsTheSystemFolder) {
    makePortable();
    EXPECT_EQ(chooseUserFolder(std::nullopt, program, providerOf(system)),
              (ResolvedUserFolder{program / "userdata", UserFolderKind::Portable}));
}

// The path stays relative: it is neither joined to the program folder nor made absolute.
TEST_F(ChooseUserFolder, VariableBeatsTheMarkerAndIsUsedAsGiven) {
    makePortable();
    EXPECT_EQ(chooseUserFolder(std::string("relative/saves"), program, providerOf(system)),
              (ResolvedUserFolder{"relative/saves", UserFolderKind::EnvironmentVariable}));
}

// A variable set to nothing counts as unset. The first check has no marker and ends at the system
// folder; the marker made after it stays, so the second check ends at the portable folder.
TEST_F(ChooseUserFolder, EmptyVariableIsIgnored) {
    EXPECT_EQ(chooseUserFolder(std::string(), program, providerOf(system)).kind, UserFolderKind::System);
    makePortable();
    EXPECT_EQ(chooseUserFolder(std::string(), program, providerOf(system)).kind, UserFolderKind::Portable);
}

TEST_F(ChooseUserFolder, FolderNamedLikeTheMarkerIsNotPortable) {
    fs::create_directories(program / "portable.txt");
    EXPECT_EQ(chooseUserFolder(std::nullopt, program, providerOf(system)).kind, UserFolderKind::System);
}

TEST_F(ChooseUserFolder, UnknownProgramFolderSkipsThePortableCheck) {
    // The current folder may hold a marker of its own; an unknown program
    // folder must not be read as the current one.
    fs::path const here = fs::current_path();
    fs::current_path(program);
    // The marker now lies in the current folder too. Joined to an empty program path,
    // "portable.txt" would be a relative name that finds it, and the result would wrongly be
    // portable.
    makePortable();
    ResolvedUserFolder const chosen = chooseUserFolder(std::nullopt, fs::path(), providerOf(system));
    // The current folder belongs to the whole process, so it goes back before the test ends; the
    // next test builds its expected path from it.
    fs::current_path(here);
    EXPECT_EQ(chosen, (ResolvedUserFolder{system, UserFolderKind::System}));
}

TEST_F(ChooseUserFolder, NoSystemFolderFallsBackToTheCurrentFolder) {
    // The kind remains System although the path comes from the current folder, so the kind alone
    // does not tell that the fallback was taken.
    ResolvedUserFolder const expected{fs::current_path() / "userdata", UserFolderKind::System};
    EXPECT_EQ(chooseUserFolder(std::nullopt, program, providerOf(fs::path())), expected);
    // A default-constructed provider must give the same result as one that returns an empty path.
    EXPECT_EQ(chooseUserFolder(std::nullopt, program, SystemFolderProvider()), expected);
}

TEST(SystemUserFolderFor, FollowsEachPlatformsConvention) {
    struct Case {
        Platform platform;
        std::map<std::string, std::string> variables;
        fs::path expected;
    };
    // An empty expected path means that no folder could be named. Windows does not fall back to
    // HOME, macOS ignores XDG_DATA_HOME, and Linux goes on to HOME when XDG_DATA_HOME is missing
    // or empty. The value 7 matches no platform and gives an empty path even with variables set.
    // The first expected path is joined with "/" so that it has the separator of the host running
    // the test.
    Case const cases[] = {
        {Platform::Windows, {{"APPDATA", "C:\\Users\\u\\AppData\\Roaming"}, {"HOME", "/home/u"}},
         fs::path("C:\\Users\\u\\AppData\\Roaming") / "Vastrel"},
        {Platform::Windows, {{"HOME", "/home/u"}}, fs::path()},
        {Platform::MacOS, {{"HOME", "/Users/u"}, {"XDG_DATA_HOME", "/x"}}, "/Users/u/Library/Application Support/Vastrel"},
        {Platform::MacOS, {{"HOME", ""}}, fs::path()},
        {Platform::Linux, {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}, "/data/Vastrel"},
        {Platform::Linux, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/Vastrel"},
        {Platform::Linux, {{"HOME", "/home/u"}}, "/home/u/.local/share/Vastrel"},
        {Platform::Linux, {{"XDG_DATA_HOME", ""}, {"HOME", ""}}, fs::path()},
        {Platform::Linux, {}, fs::path()},
        {static_cast<Platform>(7), {{"HOME", "/home/u"}, {"APPDATA", "/a"}}, fs::path()},
    };
    for (Case const& c : cases) {
        // Keeps a missing variable (nullopt) apart from one set to an empty string, since the
        // table holds both forms.
        EnvironmentReader const reader = [&](std::string_view name) -> std::optional<std::string> {
            auto const found = c.variables.find(std::string(name));
            if (found == c.variables.end()) return std::nullopt;
            return found->second;
        };
        EXPECT_EQ(systemUserFolderFor(c.platform, reader), c.expected)
            << "platform " << static_cast<int>(c.platform) << ", " << c.variables.size() << " variables";
    }
    EXPECT_EQ(systemUserFolderFor(Platform::Linux, EnvironmentReader()), fs::path());
}

TEST(SystemUserFolder, ReadsThisProcessesVariables) {
    // Empty, so that on Linux the lookup moves on to HOME and "/home/u" becomes
    // "/home/u/.local/share/Vastrel".
    ScopedVariable const dataHome("XDG_DATA_HOME", "");
    ScopedVariable const home("HOME", "/home/u");
    ScopedVariable const appData("APPDATA", "C:/Users/u/AppData/Roaming");
    EXPECT_EQ(systemUserFolder(), kBuildPlatform == Platform::Windows ? "C:/Users/u/AppData/Roaming/Vastrel"
                                                                      : "/home/u/.local/share/Vastrel");
}

TEST(ResolveUserFolder, VariableOfThisProcessNamesTheFolder) {
    ScopedVariable const userDir("VASTREL_USER_DIR", "/srv/vastrel-user");
    EXPECT_EQ(resolveUserFolder(providerOf("/unused")),
              (ResolvedUserFolder{"/srv/vastrel-user", UserFolderKind::EnvironmentVariable}));
    EXPECT_EQ(userFolder(), "/srv/vastrel-user");
}

TEST(ResolveUserFolder, ConsoleProgramsUseTheSystemFolder) {
    // A value inherited from the surrounding shell would win over the system folder, so it has to
    // be out of the way first.
    ScopedVariable const userDir("VASTREL_USER_DIR", std::nullopt);
    ScopedVariable const dataHome("XDG_DATA_HOME", "/data");
    ScopedVariable const appData("APPDATA", "C:/data");
    // The test program's folder holds no "portable.txt".
    EXPECT_EQ(userFolder(), kBuildPlatform == Platform::Windows ? "C:/data/Vastrel" : "/data/Vastrel");
    // The provider passed in takes the place of the process's own system folder: "/data" is still
    // set but not used.
    EXPECT_EQ(resolveUserFolder(providerOf("/elsewhere")), (ResolvedUserFolder{"/elsewhere", UserFolderKind::System}));
}

TEST(UserFolderKindName, NamesEveryKind) {
    EXPECT_EQ(userFolderKindName(UserFolderKind::EnvironmentVariable), "VASTREL_USER_DIR");
    EXPECT_EQ(userFolderKindName(UserFolderKind::Portable), "portable");
    EXPECT_EQ(userFolderKindName(UserFolderKind::System), "system");
    // The named kinds end at 2 here, so 3 stands for a value outside the enumeration; it gets a
    // placeholder text.
    EXPECT_EQ(userFolderKindName(static_cast<UserFolderKind>(3)), "?");
}

TEST(ProgramFolderOf, BundlesAreSeenOnlyWhereTheyExist) {
    struct Case {
        bool bundles;
        fs::path program;
        fs::path expected;
    };
    // A bundle is left by going up to the folder that holds it, which takes a folder ending in
    // ".app", then "Contents", then "MacOS", in exactly that case. If one of these differs, or
    // bundles are off, the result is the program's parent folder. A bare file name has no parent
    // and gives an empty path.
    Case const cases[] = {
        {true, "/Applications/Vastrel.app/Contents/MacOS/vastrel", "/Applications"},
        {false, "/Applications/Vastrel.app/Contents/MacOS/vastrel", "/Applications/Vastrel.app/Contents/MacOS"},
        {true, "/opt/vastrel/bin/vastrel", "/opt/vastrel/bin"},
        {true, "/opt/Vastrel/Contents/MacOS/vastrel", "/opt/Vastrel/Contents/MacOS"},
        {true, "/opt/Vastrel.app/contents/MacOS/vastrel", "/opt/Vastrel.app/contents/MacOS"},
        {true, "/opt/Vastrel.app/Contents/macos/vastrel", "/opt/Vastrel.app/Contents/macos"},
        {false, "vastrel", ""},
        {true, "", ""},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(programFolderOf(c.bundles, c.program), c.expected) << c.program << (c.bundles ? " (bundles)" : "");
    }
}

TEST(RunningProgram, IsThisTestProgram) {
    fs::path const program = runningProgramPath();
    // Stops here on failure, since the checks below mean nothing for an empty path.
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(program.is_absolute());
    EXPECT_TRUE(fs::is_regular_file(program));
    EXPECT_EQ(program.filename(), executableName("vastrel_core_tests"));
    EXPECT_EQ(programFolder(), program.parent_path());
    // Yields the folder of the program, not the path of its file.
    EXPECT_EQ(executablePath(), program.parent_path());
}

TEST(ExecutableName, GetsTheExtensionOnWindowsOnly) {
    EXPECT_EQ(executableNameFor(Platform::Windows, "vastrel"), "vastrel.exe");
    EXPECT_EQ(executableNameFor(Platform::MacOS, "vastrel"), "vastrel");
    EXPECT_EQ(executableNameFor(Platform::Linux, "vastrel-sdk"), "vastrel-sdk");
    EXPECT_EQ(executableName("vastrel"), executableNameFor(kBuildPlatform, "vastrel"));
}

}  // namespace
}  // namespace vastrel::core
