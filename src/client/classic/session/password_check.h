#pragma once
// The checks of what a person types when taking a seat, over an empire's
// stored password or the game master's verifier. They forgive surrounding
// blanks and, where asked, capitals; blanks alone never match. A password
// key that cannot be worked out is no wrong password: the check gives the
// work's own text for the caller to show.
//
// Nothing here keeps a typed text: the candidates are wiped with their
// list, and no text but a verifier leaves a check.

#include "client/app/wiped_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {

// The outcome of a password check.
struct PasswordCheck {
    enum class Outcome : std::uint8_t { No, Yes, Failed };
    Outcome outcome = Outcome::No;
    std::string error;  // Failed: the text of the password work's failure

    [[nodiscard]] static PasswordCheck yes() { return PasswordCheck{Outcome::Yes, {}}; }
    [[nodiscard]] static PasswordCheck no() { return PasswordCheck{Outcome::No, {}}; }
    [[nodiscard]] static PasswordCheck failed(std::string text) { return PasswordCheck{Outcome::Failed, std::move(text)}; }
    [[nodiscard]] bool matched() const noexcept { return outcome == Outcome::Yes; }

    friend bool operator==(PasswordCheck const&, PasswordCheck const&) = default;
};

// The texts tried for a typed password, wiped when the list goes. They
// stand in place, never moved, so that no copy is left behind.
class CandidateList {
public:
    static constexpr std::size_t kMost = 3;

    // The candidates of a typed text, as passwordCandidates lists them.
    CandidateList(std::string_view typed, bool tryLowerCase);
    CandidateList(CandidateList const&) = delete;
    CandidateList& operator=(CandidateList const&) = delete;
    ~CandidateList();

    [[nodiscard]] std::span<std::string const> texts() const noexcept { return {texts_.data(), count_}; }
private:
    // Appends a copy, with A-Z as a-z when asked, unless the same text is
    // there already or the list is full.
    void add(std::string_view text, bool lowerCase = false);

    std::array<std::string, kMost> texts_;
    std::size_t count_ = 0;
};

// A copy without the leading and trailing bytes of value 32 or less.
[[nodiscard]] std::string trimBlanks(std::string_view text);

// In this order, each once: the trimmed text with A-Z as a-z (only with
// `tryLowerCase`), the trimmed text, the text as typed.
[[nodiscard]] CandidateList passwordCandidates(std::string_view typed, bool tryLowerCase);

// No for an entry of blanks alone. Otherwise tries the non-empty candidates
// in order against the stored text: a pk2 verifier bound to `gameId`, or an
// older check (the "fnv1a64:" check or a 0.6 hash), each compared by the
// password code's own constant-time check. Without verifier mode an empty
// stored text matches nothing; in verifier mode it takes every other entry,
// as an empty verifier does.
[[nodiscard]] PasswordCheck matchesStoredPassword(std::string_view stored, std::string_view typed, bool tryLowerCase,
                                                  bool verifierMode, std::uint64_t gameId);

// The same, also handing back the candidate that matched, for a caller that
// replaces an older check by a verifier of it and then wipes it.
[[nodiscard]] PasswordCheck matchesStoredPassword(std::string_view stored, std::string_view typed, bool tryLowerCase,
                                                  bool verifierMode, std::uint64_t gameId, std::string& matched);

// A stored form that only this computer can check: the "fnv1a64:" check or a
// 0.6 hash. Whoever shows one elsewhere may have copied it.
[[nodiscard]] bool isOldPasswordForm(std::string_view stored) noexcept;

// The word a local game's empire may carry as its password and still count
// as unprotected: six ASCII letters.
inline constexpr std::string_view kDefaultPasswordWord = "nopass";

// The "fnv1a64:" checks of the 64 letter-case forms of the default word, in
// the order of the forms' numbers (bit i: letter i upper case); made once.
[[nodiscard]] std::array<std::string, 64> const& defaultWordChecks();

// Whether the stored text is one of them.
[[nodiscard]] bool isDefaultWordCheck(std::string_view stored);

}  // namespace vastrel::client::classic
