// The exceptions of the corpus programs as the port writes them, against
// what the reference interpreter wrote (str() of the exception, and the
// traceback with its source lines and markers taken out).
#include "port_fixture.h"
#include "support/script_modules.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vastrel::script::port::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PortTest, CorpusExceptionsAreWrittenAsTheReferenceWritesThem) {
    fs::path const data = fs::path(VASTREL_TEST_DATA) / "script";
    int checked = 0;
    for (auto const& area : fs::directory_iterator(data / "tracebacks")) {
        fs::path const corpus = data / "corpus" / area.path().filename();
        for (auto const& entry : fs::directory_iterator(area.path())) {
            if (entry.path().extension() != ".traceback") continue;
            std::string const name = entry.path().stem().string();
            SCOPED_TRACE(area.path().filename().string() + "/" + name);
            // A fresh interpreter for each program, offering the modules the
            // corpus runner's interpreter offers: the vastrel package, the
            // area's files and package folders, the standard library.
            deinit();
            host = Host{};
            ::vastrel::test::ModuleTree modules = ::vastrel::test::programModules(corpus);
            host.sources = std::move(modules.sources);
            host.packages = std::move(modules.packages);
            // The reference's limit of 1000 counts the module's frame too;
            // our depth counts function frames only.
            maxDepthOfTest = 999;
            start();
            ASSERT_EQ(run(readFile(corpus / (name + ".py")), unmetered, name + ".py"), 1);
            fs::path messageFile = entry.path();
            messageFile.replace_extension(".message");
            EXPECT_EQ(message(exception), readFile(messageFile));
            EXPECT_EQ(traceback(exception), readFile(entry.path()));
            ++checked;
        }
    }
    EXPECT_GE(checked, 20);
}

}  // namespace
}  // namespace vastrel::script::port::test
