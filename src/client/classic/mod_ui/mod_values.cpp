/*
 * Answers requests for mod values from one cached values object and arranges batches of answers
 * into rows. modValues builds a key from the session, replaces the object when the key differs
 * from the kept one, then passes the requests on. modValueGrid goes through modValues too, and the
 * two small queries read what the latest calls left in the cache.
 */
#include "client/classic/mod_ui/mod_values.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/session_mods_counter.h"
#include "game/rules/rules.h"
#include "mods/enable.h"

#include <memory>

namespace vastrel::client::classic {
namespace {

// What one values object was made for; any difference makes another.
struct ValuesKey {
    std::uint64_t serial = 0;
    std::uint64_t changes = 0;
    std::uint64_t modChanges = 0;
    std::int32_t empire = -1;
    game::Rules const* rules = nullptr;

    // Memberwise, so a field added to the key takes part in the check by itself. The rules are
    // compared by address, not by content.
    friend bool operator==(ValuesKey const&, ValuesKey const&) = default;
};

struct ValuesCache {
    ValuesKey key;
    std::unique_ptr<sdk::UiValues> values;
    bool pending = false;
    std::size_t made = 0;
};

ValuesCache& cache() {
    static ValuesCache kept;
    return kept;
}

}  // namespace

std::vector<sdk::UiValue> modValues(UiContext& ui, std::span<sdk::UiValueRequest const> requests) {
    ValuesCache& kept = cache();
    ClassicSession* const session = ui.session;
    if (session == nullptr || !session->rules) {
        // Cleared so that no caller goes on waiting for values when there is no session to ask.
        kept.pending = false;
        return std::vector<sdk::UiValue>(requests.size(), sdk::UiValue{{}, true, {}, {}});
    }
    ValuesKey const key{session->serial, session->changeCounter, sessionModsCounter(), session->empire.value,
                        session->rules.get()};
    if (!kept.values || !(kept.key == key)) {
        // The old object goes first: its worker may still hold the runtime.
        kept.values.reset();
        game::Rules const& rules = *session->rules;
        kept.values = std::make_unique<sdk::UiValues>(rules, session->state,
                                                      static_cast<std::uint32_t>(session->empire.value),
                                                      mods::enabledPackages(rules), kModValueLimits);
        // Set only once the object exists: if making it throws, the pointer stays null and the
        // next call tries again.
        kept.key = key;
        ++kept.made;
    }
    std::vector<sdk::UiValue> answers = kept.values->get(requests);
    kept.pending = kept.values->busy();
    return answers;
}

bool modValuesPending() noexcept { return cache().pending; }

std::size_t modValuesMade() noexcept { return cache().made; }

std::vector<std::vector<sdk::UiValue>> modValueGrid(UiContext& ui, std::span<mods::ColumnDecl const* const> columns,
                                                    std::span<ModSubject const> subjects) {
    std::vector<sdk::UiValueRequest> requests;
    requests.reserve(columns.size() * subjects.size());
    for (ModSubject const& subject : subjects) {
        for (mods::ColumnDecl const* column : columns) {
            // A null column still sends a request, with a null source, so that the answers after
            // it keep their places.
            mods::ValueDecl const* const source = column != nullptr ? &column->value : nullptr;
            requests.push_back(sdk::UiValueRequest{source, subject.kind, subject.id});
        }
    }
    std::vector<sdk::UiValue> answers = modValues(ui, requests);
    std::vector<std::vector<sdk::UiValue>> grid(subjects.size());
    std::size_t next = 0;
    for (std::vector<sdk::UiValue>& row : grid) {
        // Answers lie subject by subject: with three columns, subject 1's column 2 is answer 1 * 3
        // + 2 = 5. The check on next makes a short answer list give short rows instead of a read
        // past its end.
        for (std::size_t j = 0; j < columns.size() && next < answers.size(); ++j) {
            row.push_back(std::move(answers[next++]));
        }
    }
    return grid;
}

}  // namespace vastrel::client::classic
