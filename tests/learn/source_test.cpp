// Learning sources: a folder on disk, texts in memory, layers of sources,
// and the files the program carries.
#include "learn/builtin_source.h"
#include "learn/source.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vastrel::embedded {
// Puts the calls list, read, origin and filePath to a folder, to texts in memory and to a stack of
// layers, and then holds the embedded fixture files against a folder listing of the same files.
// The folder tests write into a root of their own and point the source at its "learn" subfolder,
// so what lies beside that subfolder is outside the source. The embedded files come as pairs of
// path and bytes, which builtInSource turns into a memory source.
std::span<core::EmbeddedFile const> learnFixtureFiles() noexcept;
}  // namespace vastrel::embedded

namespace vastrel::learn {
namespace {

namespace fs = std::filesystem;

class FolderSource : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so two tests under the same temporary
        // folder do not see each other's files.
        root = fs::path(::testing::TempDir()) /
               (std::string("vastrel_learn_source_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short leaves its folder behind, and its old files would show up in
        // list().
        fs::remove_all(root);
        fs::create_directories(root / "learn");
    }
    // remove_all deletes a symbolic link itself and does not follow it, so linked folders are no
    // trouble here.
    void TearDown() override { fs::remove_all(root); }

    void write(std::string const& name, std::string const& text) {
        fs::path const file = root / "learn" / name;
        // The name may hold slashes, and an ofstream does not create missing folders.
        fs::create_directories(file.parent_path());
        // Binary mode keeps "\r\n" and exact sizes as given on each platform. The unnamed stream
        // closes at the end of the statement, so the bytes are on disk before a source reads them.
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path root;
};

// Byte order, not number order: '1' comes before '2', so "10-ten.md" precedes "2-two.md", and 'Z'
// comes before the 's' of "sub".
TEST_F(FolderSource, ListsRegularFilesByBytes) {
    write("README.md", "read me");
    write("manual/10-ten.md", "10");
    write("manual/2-two.md", "2");
    write("manual/Zed.md", "Z");
    write("manual/sub/deep.md", "deep");
    write("tutorials/01-a.toml", "a\r\nb");
    fs::create_directories(root / "outside");
    std::ofstream(root / "outside" / "secret.md") << "no";
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    // The link leads to a folder with a file in it, yet neither shows up in the expected list: a
    // linked folder is not walked into.
    fs::create_directory_symlink(root / "outside", root / "learn" / "linked");
    DirectorySource const source(root / "learn");
    EXPECT_EQ(source.list(), (std::vector<std::string>{"README.md", "manual/10-ten.md", "manual/2-two.md", "manual/Zed.md",
                                                      "manual/sub/deep.md", "tutorials/01-a.toml"}));
    EXPECT_EQ(source.read("tutorials/01-a.toml"), std::optional<std::string>("a\r\nb"));
    EXPECT_EQ(source.read("manual/none.md"), std::nullopt);
    // The origin is the folder whatever the name is; "anything" is no file there.
    EXPECT_EQ(source.origin("anything"), (root / "learn").string());
    EXPECT_EQ(source.filePath("manual/sub/deep.md"), (root / "learn" / "manual/sub/deep.md").string());
}

TEST_F(FolderSource, LinkedFilesAreNamedByTheirOwnPlace) {
    write("manual/b.md", "# B");
    fs::create_directories(root / "outside");
    std::ofstream(root / "outside" / "o.md") << "# O";
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_symlink("b.md", root / "learn" / "manual" / "same.md");
    // A relative target counts from the folder holding the link, so from learn/manual this reaches
    // outside/o.md under the root.
    fs::create_symlink("../../outside/o.md", root / "learn" / "manual" / "link.md");
    std::vector<std::string> const expected{"manual/b.md", "manual/link.md", "manual/same.md"};
    // Never a name outside the folder, and never one file's name twice.
    EXPECT_EQ(DirectorySource(root / "learn").list(), expected);
    // A trailing separator and a ".." spell the same folder differently; the names must still come
    // out relative to it.
    EXPECT_EQ(DirectorySource(root / "learn" / "").list(), expected);
    EXPECT_EQ(DirectorySource(root / "learn" / "manual" / "..").list(), expected);
    EXPECT_EQ(DirectorySource(root / "learn").read("manual/same.md"), std::optional<std::string>("# B"));
}

TEST_F(FolderSource, MissingRootsAndFilesAsRootsListNothing) {
    EXPECT_TRUE(DirectorySource(root / "missing").list().empty());
    write("file.md", "x");
    EXPECT_TRUE(DirectorySource(root / "learn" / "file.md").list().empty());
}

// The limit itself is still allowed. One byte more gives no text at all, not a shortened one.
TEST_F(FolderSource, AFileAboveTheLimitReadsAsNothing) {
    write("manual/exact.md", std::string(kMaxLearningFileBytes, 'a'));
    write("manual/over.md", std::string(kMaxLearningFileBytes + 1, 'a'));
    DirectorySource const source(root / "learn");
    EXPECT_EQ(source.read("manual/exact.md").value_or("").size(), kMaxLearningFileBytes);
    EXPECT_EQ(source.read("manual/over.md"), std::nullopt);
}

TEST(MemorySources, AddReadAndName) {
    MemorySource source("assets/learn/");
    source.add("manual/b.md", "b");
    source.add("manual/a.md", "a");
    // Adding a name again replaces its text, and the list holds the name once.
    source.add("manual/b.md", "second");
    EXPECT_EQ(source.list(), (std::vector<std::string>{"manual/a.md", "manual/b.md"}));
    EXPECT_EQ(source.read("manual/b.md"), std::optional<std::string>("second"));
    EXPECT_EQ(source.read("manual/c.md"), std::nullopt);
    EXPECT_EQ(source.origin("manual/a.md"), "built in");
    // The path is the prefix joined to the name without a look at what was added, so the prefix
    // has to bring its own slash.
    EXPECT_EQ(source.filePath("never/added.md"), "assets/learn/never/added.md");
}

TEST(LayeredSources, TheFirstLayerAnswers) {
    auto top = std::make_unique<MemorySource>("top/");
    top->add("manual/a.md", "top a");
    auto bottom = std::make_unique<MemorySource>("bottom/");
    bottom->add("manual/a.md", "bottom a");
    bottom->add("manual/b.md", "bottom b");
    std::vector<std::unique_ptr<Source>> layers;
    layers.push_back(std::move(top));
    layers.push_back(std::move(bottom));
    LayeredSource const source(std::move(layers));
    EXPECT_EQ(source.list(), (std::vector<std::string>{"manual/a.md", "manual/b.md"}));
    EXPECT_EQ(source.read("manual/a.md"), std::optional<std::string>("top a"));
    EXPECT_EQ(source.filePath("manual/a.md"), "top/manual/a.md");
    EXPECT_EQ(source.filePath("manual/b.md"), "bottom/manual/b.md");
    EXPECT_EQ(source.origin("manual/b.md"), "built in");
    EXPECT_EQ(source.read("manual/c.md"), std::nullopt);
    // With no layer holding the name, the origin is empty and the path is the bare name, without a
    // layer's prefix.
    EXPECT_EQ(source.origin("manual/c.md"), "");
    EXPECT_EQ(source.filePath("manual/c.md"), "manual/c.md");

    LayeredSource const none({});
    EXPECT_TRUE(none.list().empty());
    EXPECT_EQ(none.read("x"), std::nullopt);
    EXPECT_EQ(none.origin("x"), "");
    EXPECT_EQ(none.filePath("x"), "x");
}

TEST(LayeredSources, NamesAreTakenOnceWhenMade) {
    auto layer = std::make_unique<MemorySource>("m/");
    // Moving the unique_ptr leaves the object where it is, so this pointer can still add to the
    // layer while the layered source owns it.
    MemorySource* kept = layer.get();
    std::vector<std::unique_ptr<Source>> layers;
    layers.push_back(std::move(layer));
    LayeredSource const source(std::move(layers));
    kept->add("manual/late.md", "late");
    EXPECT_TRUE(source.list().empty());
    EXPECT_EQ(source.read("manual/late.md"), std::nullopt);
}

std::string fileText(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BuiltInFiles, TheFixtureFolderIsCarriedWhole) {
    auto const files = embedded::learnFixtureFiles();
    fs::path const folder = fs::path(VASTREL_TEST_DATA) / "learn";
    std::vector<std::string> names = DirectorySource(folder).list();
    // The loop indexes both lists by the same i, so a difference in size has to end the test here.
    ASSERT_EQ(files.size(), names.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].path, "assets/learn/" + names[i]);
        EXPECT_EQ(files[i].bytes, fileText(folder / names[i])) << names[i];
        // Strictly smaller also rules out the same path twice.
        if (i > 0) {
            EXPECT_LT(files[i - 1].path, files[i].path);
        }
    }
    std::unique_ptr<MemorySource> const source = builtInSource(files);
    EXPECT_EQ(source->list(), names);
    EXPECT_EQ(source->filePath(names.front()), "assets/learn/" + names.front());
    EXPECT_EQ(source->origin(names.front()), "built in");

    // Of these three, the first lies outside "assets/learn/" and the second has nothing left after
    // that prefix, so just "manual/a.md" remains.
    core::EmbeddedFile const others[] = {{"assets/other/x.md", "x"}, {"assets/learn/", "empty name"},
                                         {"assets/learn/manual/a.md", "a"}};
    EXPECT_EQ(builtInSource(others)->list(), std::vector<std::string>{"manual/a.md"});
}

}  // namespace
}  // namespace vastrel::learn
