#include "datafile/names.h"
#include "datafile/name_key_into.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace vastrel::datafile {
namespace {

struct NamePair {
    std::string a;
    std::string b;
    bool same;
};

TEST(SameName, BlankRunsCaseAndEnds) {
    NamePair const cases[] = {
        {"Cargo Bay", "Cargo Bay", true},
        {"Cargo Bay", "  cargo   BAY\t", true},      // doubled inner blanks, case, trailing tab
        {"Cargo Bay", "Cargo\tBay", true},           // a tab matches a space
        {"Cargo  Bay", "Cargo\t \tBay", true},       // any run matches any run
        {"Cargo Bay", "CargoBay", false},            // a run never matches no blank
        {"CargoBay", "Cargo Bay", false},
        {"Cargo Bay", "Cargo Ba", false},
        {"Cargo Ba", "Cargo Bay", false},
        {"", "", true},
        {" \t\r\n", "", true},                        // two blank texts
        {"", " ", true},
        {"", "x", false},
        {"x", "", false},
        {"\r\nName\r\n", "name", true},              // CR and LF count as blanks at the ends
        {"Na\rme", "Na me", false},                   // but are ordinary characters inside
        {"Caf\xC3\xA9", "CAF\xC3\xA9", true},         // non-ASCII bytes compare unchanged
        {"Caf\xC3\xA9", "Caf\xC3\x89", false},        // and are not case-folded
        {"[Ab]", "[aB]", true},
        {"@", "`", false},                            // only A to Z fold
    };
    for (auto const& c : cases) {
        EXPECT_EQ(sameName(c.a, c.b), c.same) << "'" << c.a << "' vs '" << c.b << "'";
        EXPECT_EQ(nameKey(c.a) == nameKey(c.b), c.same) << "keys of '" << c.a << "' and '" << c.b << "'";
    }
}

// The comparison one character at a time, as the rule reads: both names
// trimmed, letters lowered, any inner run of spaces and tabs matching any
// other run.
bool sameNameByCharacter(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    auto const blank = [](char c) { return c == ' ' || c == '\t'; };
    auto const lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (blank(a[i]) && blank(b[j])) {
            while (i < a.size() && blank(a[i])) ++i;
            while (j < b.size() && blank(b[j])) ++j;
            continue;
        }
        if (lower(a[i]) != lower(b[j])) return false;
        ++i;
        ++j;
    }
    return i == a.size() && j == b.size();
}

// Seeded pairs of every length around the eight-character steps: a name and
// a copy of it with letters flipped in case, blanks added, taken or swapped
// for tabs, one character changed, or its end cut, so that many pairs agree
// far into the names or all through.
TEST(SameName, AgreesWithTheWalkByCharacterOverSeededPairs) {
    std::string const alphabet = std::string("AZaz@[`{09 -#\t\r\n ") + "\x80\xc1\xda\xff" + std::string(1, '\0');
    std::mt19937_64 random(235);
    auto const letter = [&] { return static_cast<char>((random() % 2 != 0 ? 'A' : 'a') + random() % 26); };
    std::size_t same = 0;
    std::size_t pairs = 0;
    for (int round = 0; round < 20000; ++round) {
        std::size_t const length = random() % 40;
        std::string a;
        for (std::size_t i = 0; i < length; ++i)
            a.push_back(random() % 4 != 0 ? letter() : alphabet[random() % alphabet.size()]);
        std::string b;
        for (char const c : a) {
            switch (random() % 24) {
                case 0: b.push_back(' '); b.push_back(c); break;     // a blank before
                case 1: if (c != ' ' && c != '\t') b.push_back(c); break;  // blanks taken
                case 2: b.push_back(c == ' ' ? '\t' : c); break;     // a tab for a space
                case 3: b.push_back(letter()); break;                 // changed
                default: b.push_back(c >= 'a' && c <= 'z' && random() % 3 == 0 ? static_cast<char>(c - 32) : c);
            }
        }
        if (random() % 8 == 0 && !b.empty()) b.resize(random() % b.size());
        if (random() % 8 == 0) b.insert(0, random() % 2 != 0 ? " " : "\r\n");
        bool const expected = sameNameByCharacter(a, b);
        ASSERT_EQ(sameName(a, b), expected) << "'" << a << "' vs '" << b << "'";
        ASSERT_EQ(sameName(b, a), expected) << "'" << b << "' vs '" << a << "'";
        ASSERT_EQ(nameKey(a) == nameKey(b), expected) << "keys of '" << a << "' and '" << b << "'";
        same += expected ? 1 : 0;
        ++pairs;
    }
    EXPECT_EQ(pairs, 20000U);
    EXPECT_GT(same, 2000U);
    EXPECT_LT(same, 18000U);
}

TEST(NameKey, LowerCaseWordsJoinedBySingleSpaces) {
    EXPECT_EQ(nameKey("  Long\t Range  SCANNER \t"), "long range scanner");
    EXPECT_EQ(nameKey(" \t "), "");
    EXPECT_EQ(nameKey("A"), "a");
    EXPECT_EQ(nameKey("Self-Destruct"), "self-destruct");
}

// The key one character at a time, as the rule reads: trimmed, letters
// lowered, each inner run of spaces and tabs one space.
std::string keyByCharacter(std::string_view name) {
    name = trimmed(name);
    std::string key;
    bool blank = false;
    for (char const c : name) {
        if (c == ' ' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank) key.push_back(' ');
        blank = false;
        key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return key;
}

// Seeded names of every length around the eight-character steps, drawn from
// letters of both cases, the bytes next to them, blanks, line ends and bytes
// above 127; keys written one after another into one kept string.
TEST(NameKey, KeptStringGivesTheKeyOfEveryName) {
    std::string const alphabet = std::string("AZaz@[`{09 -#\t\r\n ") + "\x80\xc1\xda\xff" + std::string(1, '\0');
    std::mt19937_64 random(126);
    std::string kept;
    std::size_t written = 0;
    std::size_t plain = 0;
    for (int round = 0; round < 6000; ++round) {
        std::size_t const length = random() % 40;
        std::string name;
        for (std::size_t i = 0; i < length; ++i) {
            // Mostly letters, so that many names hold no run of blanks.
            bool const letter = random() % 3 != 0;
            name.push_back(letter ? static_cast<char>((random() % 2 != 0 ? 'A' : 'a') + random() % 26)
                                  : alphabet[random() % alphabet.size()]);
        }
        std::string const expected = keyByCharacter(name);
        assignNameKey(kept, name);
        ASSERT_EQ(kept, expected) << "name '" << name << "'";
        ASSERT_EQ(nameKey(name), expected) << "name '" << name << "'";
        ++written;
        if (expected.size() == trimmed(name).size()) ++plain;
    }
    EXPECT_EQ(written, 6000U);
    EXPECT_GT(plain, 1000U);
}

TEST(NumberedNameKey, EachRunOfDigitsIsOneHash) {
    EXPECT_EQ(numberedNameKey("Ability 12 Val 1"), "ability # val #");
    EXPECT_EQ(numberedNameKey("Ability 2 Type"), numberedNameKey("ability  12\tTYPE"));
    EXPECT_EQ(numberedNameKey("Slot 42"), "slot #");
    EXPECT_EQ(numberedNameKey("Tag#7"), "tag#");  // a digit right after a "#" of the name is dropped
    EXPECT_EQ(numberedNameKey("Plain"), "plain");
}

TEST(NumberedFieldName, ReplacesTheHoleWithTheNumber) {
    EXPECT_EQ(numberedFieldName("Ability {} Type", 3), "Ability 3 Type");
    EXPECT_EQ(numberedFieldName("Tech Area Req {}", 120), "Tech Area Req 120");
    EXPECT_EQ(numberedFieldName("No hole", 3), "No hole");
}

TEST(Trimmed, RemovesAllFourBlanks) {
    EXPECT_EQ(trimmed(" \t\r\nab c\r\n\t "), "ab c");
    EXPECT_EQ(trimmed("\r\n"), "");
}

}  // namespace
}  // namespace vastrel::datafile
