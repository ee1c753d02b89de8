/*
 * Holds the logic behind the queue type dialog without any drawing: it joins three sources of
 * types into one list, resolves a chosen row to items, builds the commands that add or delete a
 * type, and fills a queue. A choice is a source plus an index within that source, so the lists
 * given to queueTypeItems must be the ones the choices were made from. Changes to the empire's
 * types are sent as the complete new list. Only fillQueue gives commands itself, through the
 * caller's sink; the other functions return values.
 */
#include "client/classic/windows/colony/queue_type_choices.h"

#include "client/classic/windows/colony/set_queue_opening.h"
#include "game/rules/rules.h"

#include "core/format.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// Bytes outside A to Z pass unchanged, so accented letters must match exactly.
char lowerAscii(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

}  // namespace

// The order empire, computer, built-in is relied on by the dialog, which starts a heading wherever
// the source changes.
std::vector<QueueTypeChoice> queueTypeChoices(std::span<game::QueueType const> empireTypes,
                                              std::span<QueueTypeSpec const> computerTypes,
                                              std::span<QueueTypeSpec const> builtIn) {
    std::vector<QueueTypeChoice> choices;
    for (std::size_t i = 0; i < empireTypes.size(); ++i)
        choices.push_back({QueueTypeSource::Empire, i, empireTypes[i].name});
    for (std::size_t i = 0; i < computerTypes.size(); ++i)
        choices.push_back({QueueTypeSource::Computer, i, computerTypes[i].name});
    for (std::size_t i = 0; i < builtIn.size(); ++i) choices.push_back({QueueTypeSource::BuiltIn, i, builtIn[i].name});
    return choices;
}

std::int32_t keptSelection(std::int32_t selected, std::size_t choices) noexcept {
    // With four choices, 3 is kept while 4 and any negative value give -1.
    return selected >= 0 && static_cast<std::size_t>(selected) < choices ? selected : -1;
}

bool deleteTypeEnabled(std::span<QueueTypeChoice const> choices, std::int32_t selected) noexcept {
    std::int32_t const kept = keptSelection(selected, choices.size());
    // The test for -1 comes first, since it guards the lookup; built-in types can be selected but
    // not deleted.
    return kept >= 0 && choices[static_cast<std::size_t>(kept)].source != QueueTypeSource::BuiltIn;
}

bool isNewName(std::span<std::string const> names, std::string_view name) noexcept {
    if (name.empty()) return false;
    // "miners" is refused when "Miners" exists.
    return std::none_of(names.begin(), names.end(),
                        [&](std::string const& each) { return equalIgnoringAsciiCase(each, name); });
}

std::vector<game::QueueItem> queueTypeItems(game::Rules const& rules, game::GameState const& state,
                                            game::EmpireId empire, QueueRef const& builder,
                                            QueueTypeChoice const& choice,
                                            std::span<QueueTypeSpec const> computerTypes,
                                            std::span<QueueTypeSpec const> builtIn) {
    switch (choice.source) {
    case QueueTypeSource::Empire: {
        game::Empire const* const owner = state.findEmpire(empire);
        // The index is checked against the state's present list, which may be shorter than when
        // the choice was made. Items are returned as a copy, so filling a queue from them is
        // unaffected by changes to the state.
        if (owner == nullptr || choice.index >= owner->queue_types.size()) return {};
        return owner->queue_types[choice.index].items;
    }
    case QueueTypeSource::Computer:
        if (choice.index >= computerTypes.size()) return {};
        // Kept and built-in types are specs, not finished items, so applyQueueType works out what
        // they mean for this empire and builder.
        return applyQueueType(rules, state, empire, builder, computerTypes[choice.index]);
    case QueueTypeSource::BuiltIn:
        if (choice.index >= builtIn.size()) return {};
        return applyQueueType(rules, state, empire, builder, builtIn[choice.index]);
    }
    return {};
}

bool addTypeEnabled(std::span<game::QueueType const> empireTypes, game::ConstructionQueue const& queue) noexcept {
    // The limits differ by one on purpose of counting: the type list must still have room for one
    // more, while the queue may be exactly full. An empty queue passes.
    return empireTypes.size() < game::cmd::kMaxQueueTypes && queue.items.size() <= game::cmd::kMaxQueueTypeItems;
}

std::optional<game::cmd::SetQueueTypes> addTypeCommand(std::span<game::QueueType const> empireTypes,
                                                       std::string_view name, std::span<game::QueueItem const> items) {
    std::vector<std::string> names;
    names.reserve(empireTypes.size());
    for (game::QueueType const& type : empireTypes) names.push_back(type.name);
    if (!isNewName(names, name)) return std::nullopt;
    // The command starts with the existing types because it carries the whole list; sending the
    // new one alone would leave the others out.
    game::cmd::SetQueueTypes command{{empireTypes.begin(), empireTypes.end()}};
    game::QueueType added{std::string(name), {items.begin(), items.end()}};
    // A type is a template, so progress paid into the queue's items is not saved with it.
    for (game::QueueItem& item : added.items) item.spent = game::Resources{};
    command.queue_types.push_back(std::move(added));
    return command;
}

game::cmd::SetQueueTypes deleteTypeCommand(std::span<game::QueueType const> empireTypes, std::size_t index) {
    game::cmd::SetQueueTypes command{{empireTypes.begin(), empireTypes.end()}};
    // An index out of range leaves the list as it was.
    if (index < command.queue_types.size())
        command.queue_types.erase(command.queue_types.begin() + static_cast<std::ptrdiff_t>(index));
    return command;
}

// Offers the items one by one and goes on after a refusal, unlike clearing or reordering. Of three
// items with one refused, added is 2 and warnings holds one sentence.
FillResult fillQueue(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                     QueueRef const& builder, std::span<game::QueueItem const> items, CommandSink const& sink) {
    FillResult result;
    bool const vehicle = builder.vehicle.isSome();
    for (game::QueueItem const& item : items) {
        // A vehicle's queue passes over other kinds silently: they are neither counted nor warned
        // about.
        if (vehicle && item.kind != game::kQueueItemVehicle) continue;
        // Checked just before sending, so that each item is judged against the state the earlier
        // additions have changed.
        std::string const refusal = rules.checkBuild(state, empire, builder, item);
        if (!refusal.empty()) {
            result.warnings.push_back(refusalSentence(refusal));
            continue;
        }
        game::CommandResult const answer = sink(game::cmd::QueueAdd{builder, item, -1});
        if (answer.ok) {
            ++result.added;
        } else {
            // The sink may still refuse what checkBuild allowed; the item is then reported the
            // same way.
            result.warnings.push_back(refusalSentence(answer.text));
        }
    }
    return result;
}

std::string addedItemsText(std::int32_t added) {
    // Only 1 takes the singular, so nothing added reads "Added 0 items".
    return core::format("Added {} item{}", added, added == 1 ? "" : "s");
}

}  // namespace vastrel::client::classic
