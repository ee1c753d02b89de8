/*
 * Compares typed passwords with a stored check by trying up to three readings of the text, and
 * recognises older stored forms and the default word. A typed text becomes a candidate list, whose
 * entries are tried in turn until one matches or the password work fails. The copies made on the
 * way are overwritten before they are released.
 */
#include "client/classic/session/password_check.h"

#include "game/commands/checks/old_password.h"
#include "net/legacy_password.h"
#include "net/old_password_check.h"
#include "net/password_work.h"
#include "net/secrets.h"
#include "net/verifier.h"

#include <algorithm>
#include <span>

namespace vastrel::client::classic {
namespace {

void wipeText(std::string& text) noexcept {
    // The overwrite must precede clear(), which sets the length to zero and would leave the span
    // with nothing to cover.
    net::wipe(std::span<char>(text));
    text.clear();
}

// Without the cast, bytes from 128 up would be negative where char is signed and count as blanks,
// cutting into UTF-8 text.
bool isBlank(char c) noexcept { return static_cast<unsigned char>(c) <= 32; }

std::string_view trimmedView(std::string_view text) noexcept {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

CandidateList::~CandidateList() {
    // Goes over the whole array, not just the counted entries.
    for (std::string& text : texts_) wipeText(text);
}

void CandidateList::add(std::string_view text, bool lowerCase) {
    if (count_ == kMost) return;
    // The copy is built in the next free slot and counted only once it proves new; a duplicate is
    // wiped there and the slot is used again. With lower case tried, " Abc " gives "abc", "Abc"
    // and " Abc ", while "abc" gives one entry.
    std::string& added = texts_[count_];
    added.assign(text);
    if (lowerCase) {
        for (char& c : added) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (std::size_t i = 0; i < count_; ++i) {
        if (texts_[i] == added) {
            wipeText(added);
            return;
        }
    }
    ++count_;
}

std::string trimBlanks(std::string_view text) { return std::string(trimmedView(text)); }

CandidateList::CandidateList(std::string_view typed, bool tryLowerCase) {
    std::string_view const trimmed = trimmedView(typed);
    if (tryLowerCase) add(trimmed, true);
    add(trimmed);
    add(typed);
}

CandidateList passwordCandidates(std::string_view typed, bool tryLowerCase) {
    // Returned as a temporary, which is built directly in the caller's object; a named local would
    // need the deleted copy constructor.
    return CandidateList(typed, tryLowerCase);
}

PasswordCheck matchesStoredPassword(std::string_view stored, std::string_view typed, bool tryLowerCase,
                                    bool verifierMode, std::uint64_t gameId, std::string& matched) {
    if (stored.empty() && !verifierMode) return PasswordCheck::no();
    // The text as typed is a candidate too: blanks alone would otherwise
    // match a password of blanks, or pass an empty verifier.
    if (trimmedView(typed).empty()) return PasswordCheck::no();
    CandidateList const candidates(typed, tryLowerCase);
    try {
        for (std::string const& candidate : candidates.texts()) {
            if (candidate.empty()) continue;
            if (net::passwordMatches(stored, candidate, gameId)) {
                // The old content is overwritten first, as assignment may free or only partly
                // cover its buffer.
                wipeText(matched);
                matched = candidate;
                return PasswordCheck::yes();
            }
        }
    } catch (net::PasswordWorkError const& error) {
        // A failure ends the check at once, leaving later candidates untried, so it is never
        // reported as No.
        return PasswordCheck::failed(error.what());
    }
    return PasswordCheck::no();
}

PasswordCheck matchesStoredPassword(std::string_view stored, std::string_view typed, bool tryLowerCase,
                                    bool verifierMode, std::uint64_t gameId) {
    std::string matched;
    // The caller did not ask for the matched text, so this copy is wiped on return.
    WipedText const wiped(matched);
    return matchesStoredPassword(stored, typed, tryLowerCase, verifierMode, gameId, matched);
}

bool isOldPasswordForm(std::string_view stored) noexcept {
    return net::isOldPasswordCheck(stored) || net::isLegacyPasswordHash(stored);
}

std::array<std::string, 64> const& defaultWordChecks() {
    static std::array<std::string, 64> const checks = [] {
        static_assert(kDefaultPasswordWord.size() == 6);
        std::array<std::string, 64> made;
        for (std::size_t form = 0; form < made.size(); ++form) {
            std::string word(kDefaultPasswordWord);
            for (std::size_t i = 0; i < word.size(); ++i) {
                // Form 5 is binary 101, so letters 0 and 2 become capitals and the word is
                // "NoPass". Six letters give 2 to the power of 6, or 64 forms, which is why the
                // length is asserted above.
                if ((form >> i) & 1u) word[i] = static_cast<char>(word[i] - 'a' + 'A');
            }
            made[form] = game::passwordHash(word);
        }
        return made;
    }();
    return checks;
}

bool isDefaultWordCheck(std::string_view stored) {
    std::array<std::string, 64> const& checks = defaultWordChecks();
    return std::find(checks.begin(), checks.end(), stored) != checks.end();
}

}  // namespace vastrel::client::classic
