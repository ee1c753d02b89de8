/*
 * Compares two mod lists and digests one of them. Hash and comparison both start from
 * gameChanging, so they agree on which mods count, while modListText shows the whole list. Load
 * order matters to both: the hash feeds the mods in list order, and compareGameMods looks at the
 * order once ids, versions and identities agree.
 */
#include "mods/mod_comparison.h"

#include "core/format.h"
#include "core/fnv1a.h"

#include <algorithm>
#include <cstdint>

namespace vastrel::mods {

namespace {

// The pointers lead into the caller's span, which must outlive the result. List order is kept.
std::vector<ModRef const*> gameChanging(std::span<ModRef const> mods) {
    std::vector<ModRef const*> kept;
    for (ModRef const& mod : mods) {
        if (mod.changesGame) kept.push_back(&mod);
    }
    return kept;
}

// Shifts the bytes out lowest first, so the digest is the same on every machine whatever its byte
// order: 258 is fed as 02 01 and six zero bytes.
void feedNumber(core::Fnv1a64& hash, std::uint64_t value) {
    std::uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    hash.update(bytes, sizeof bytes);
}

void feedText(core::Fnv1a64& hash, std::string_view text) {
    // The length in front keeps neighbouring texts apart. Without it, "ab" then "c" would feed the
    // same bytes as "a" then "bc".
    feedNumber(hash, text.size());
    hash.update(reinterpret_cast<std::uint8_t const*>(text.data()), text.size());
}

std::string listText(std::vector<ModRef const*> const& mods) {
    std::string text;
    for (ModRef const* mod : mods) {
        if (!text.empty()) text += ", ";
        text += core::format("{} {}", mod->id, mod->version);
    }
    return text.empty() ? std::string("none") : text;
}

// A digest shown in a sentence: its first eight characters are enough to
// tell two copies apart.
std::string_view shortDigest(std::string_view digest) { return digest.substr(0, std::min<std::size_t>(8, digest.size())); }

}  // namespace

std::string changingModsHash(std::span<ModRef const> mods) {
    std::vector<ModRef const*> const kept = gameChanging(mods);
    if (kept.empty()) return {};
    core::Fnv1a64 hash;
    // The order of feeding is part of the digest. Changing it, or adding a field, changes the hash
    // of every list with a game-changing mod.
    for (ModRef const* mod : kept) {
        feedText(hash, mod->id);
        feedText(hash, mod->version);
        feedText(hash, mod->identity);
    }
    feedNumber(hash, kept.size());
    // Padded with zeros, so a small hash value still gives 16 digits.
    return core::format("{:016x}", hash.value());
}

std::string modListText(std::span<ModRef const> mods) {
    std::vector<ModRef const*> all;
    for (ModRef const& mod : mods) all.push_back(&mod);
    return listText(all);
}

std::vector<std::string> compareGameMods(std::span<ModRef const> theirs, std::span<ModRef const> ours,
                                         std::string_view who) {
    std::vector<ModRef const*> const their = gameChanging(theirs);
    std::vector<ModRef const*> const our = gameChanging(ours);
    // Returns the first entry with that id, or null.
    auto findById = [](std::vector<ModRef const*> const& list, std::string const& id) -> ModRef const* {
        auto const found = std::find_if(list.begin(), list.end(), [&id](ModRef const* mod) { return mod->id == id; });
        return found == list.end() ? nullptr : *found;
    };

    std::vector<std::string> sentences;
    // The tests run from coarse to fine and stop at the first that applies, so each mod on their
    // side gets at most one sentence. Files are compared only when the versions are equal.
    for (ModRef const* mod : their) {
        ModRef const* mine = findById(our, mod->id);
        if (mine == nullptr) {
            sentences.push_back(
                core::format("{} uses mod {} {}, which you do not have enabled", who, mod->id, mod->version));
        } else if (mine->version != mod->version) {
            sentences.push_back(
                core::format("mod {}: {} uses version {}, you have {}", mod->id, who, mod->version, mine->version));
        } else if (mine->identity != mod->identity) {
            sentences.push_back(core::format("mod {} {}: your copy's files differ from the one {} uses ({} here, {} there)",
                                             mod->id, mod->version, who, shortDigest(mine->identity),
                                             shortDigest(mod->identity)));
        }
    }
    for (ModRef const* mod : our) {
        if (findById(their, mod->id) == nullptr) {
            sentences.push_back(core::format("mod {} {} changes the game, and {} does not use it: turn it off", mod->id,
                                             mod->version, who));
        }
    }
    // Order is looked at only when nothing else differs, since a missing mod would shift the
    // positions and give a misleading sentence. Lists A, B and B, A get here and differ at index
    // 0.
    if (sentences.empty() && !their.empty()) {
        // The lengths can still differ if an id is repeated: A, A against A raises no sentence
        // above. The smaller size keeps the index inside both lists.
        std::size_t const common = std::min(their.size(), our.size());
        for (std::size_t i = 0; i < common; ++i) {
            if (their[i]->id != our[i]->id) {
                sentences.push_back(core::format("the mods load in another order ({}: {}; yours: {})", who,
                                                 listText(their), listText(our)));
                // One sentence shows both lists in full, so the first difference is enough.
                break;
            }
        }
    }
    return sentences;
}

}  // namespace vastrel::mods
