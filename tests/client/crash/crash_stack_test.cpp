/*
 * Checks the text written for one stack frame: two spaces, the file name at the end of the
 * module's path, a plus sign and the address's offset from the module's base in hex. Without a
 * module the bare address is written. A table covers ordinary and odd paths, and two cases after
 * it cover the length limit of the name.
 */
#include "client/crash/crash_stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::client {
namespace {

TEST(FrameLine, NamesTheModuleFileAndTheOffsetOrGivesTheBareAddress) {
    struct Case {
        std::string_view path;
        std::uintptr_t base;
        std::uintptr_t address;
        bool inModule;
        std::string line;
    };
    std::string const longName(261, 'n');
    // For libc, 0x7f0000029d90 less the base 0x7f0000000000 leaves 0x29d90. Slashes of both kinds
    // end a folder. A name that is empty or holds a broken byte is left out, but the offset stays.
    for (Case const& c : {
             Case{"/usr/lib/x86_64-linux-gnu/libc.so.6", 0x7f0000000000, 0x7f0000029d90, true, "  libc.so.6+0x29d90\n"},
             Case{"/work/build/vastrel", 0x400000, 0x400000, true, "  vastrel+0x0\n"},
             Case{"vastrel", 0x555555554000, 0x555555556a2f, true, "  vastrel+0x2a2f\n"},
             Case{"linux-vdso.so.1", 0x7ffff7fc1000, 0x7ffff7fc1a00, true, "  linux-vdso.so.1+0xa00\n"},
             Case{"/opt/Vastrel\xc3\xa9/vastrel\xc3\xa9", 0x1000, 0x1010, true, "  vastrel\xc3\xa9+0x10\n"},
             Case{"/opt/bad/name\xff", 0x1000, 0x1010, true, "  +0x10\n"},
             Case{"", 0x1000, 0x1010, true, "  +0x10\n"},
             Case{"/a/folder/", 0x1000, 0x1010, true, "  +0x10\n"},
             Case{"C:\\Program Files\\Vastrel\\vastrel.exe", 0x140000000, 0x140001234, true,
                  "  vastrel.exe+0x1234\n"},
             Case{"C:\\Windows\\System32\\ntdll.dll", 0x7ff800000000, 0x7ff80009a000, true, "  ntdll.dll+0x9a000\n"},
             Case{"Z:/work/build/vastrel.exe", 0x140000000, 0x140000010, true, "  vastrel.exe+0x10\n"},
             Case{"", 0, 0x10, false, "  0x10\n"},
             Case{"", 0, 0xffffffffffffffff, false, "  0xffffffffffffffff\n"},
         }) {
        SCOPED_TRACE(c.line);
        FrameModule const module{c.path, c.base};
        EXPECT_EQ(frameLine(c.address, c.inModule ? &module : nullptr).view(), c.line);
    }
    // At 261 bytes the name is one too long and is dropped whole, not cut; 260 still fits.
    std::string const longPath = "/x/" + longName;
    FrameModule const tooLong{longPath, 0x1000};
    EXPECT_EQ(frameLine(0x1008, &tooLong).view(), "  +0x8\n");
    std::string const longest(260, 'n');
    std::string const longestPath = "/x/" + longest;
    FrameModule const fits{longestPath, 0x1000};
    EXPECT_EQ(frameLine(0x1008, &fits).view(), "  " + longest + "+0x8\n");
}

}  // namespace
}  // namespace vastrel::client
