#pragma once
// What the diplomacy planner's tests share: the computer-player fixture with
// everybody in contact, two tech areas, the built-in race data as an editable
// copy, scores the test sets, received messages, and the messages and
// answers a run submitted.

#include "ai_fixture.h"

#include "game/ai/planning/ai_entries.h"
#include "game/ai/data/builtin_race_ai.h"
#include "game/ai/data/builtin_speech.h"
#include "game/ai/diplomacy/diplomacy_planner.h"
#include "game/commands/records/command.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::game::testing {

class PoliticsFixture : public AiFixture {
protected:
    PoliticsFixture() {
        useRules([](ruleset::Ruleset& ruleset) {
            ruleset.techAreas = {techArea("Physics", 1000), techArea("Biology", 400)};
            for (TechArea& area : ruleset.techAreas) area.maximumLevel = 10;
        });
        for (Empire& empire : state.empires) {
            for (Relation& relation : empire.relations) relation.contact = 1;
        }
        setTreaty(kNeighbour, kUs, Treaty::NonAggression);
        char const* const names[] = {"Us", "Rivals", "Neighbours"};
        for (std::size_t i = 0; i < 3; ++i) state.empires[i].name = names[i];
        state.turn = 60;
        data = ai::builtInRaceAiData();
    }

    Relation& relation(EmpireId from, EmpireId toward) {
        return state.empires[static_cast<std::size_t>(from.value)].relations[static_cast<std::size_t>(toward.value)];
    }

    // Both sides' records.
    void setTreaties(EmpireId a, EmpireId b, Treaty treaty) {
        setTreaty(a, b, treaty);
        setTreaty(b, a, treaty);
    }

    // A message from `from` to us, delivered and dated for this turn's
    // answers.
    Message& receive(EmpireId from, std::uint8_t type) {
        Message message;
        message.id = state.next_message_id++;
        message.from_empire = from;
        message.to_empire = kUs;
        message.sent_turn = state.turn;
        message.type = type;
        message.delivered = 1;
        message.dated = state.options.simultaneous ? state.turn - 1 : state.turn;
        state.messages.push_back(message);
        return state.messages.back();
    }

    // The planning context for us over the current state, with our race data
    // and the test's scores.
    ai::AiContext context(bool forMinisters = false) {
        ai::AiContext made = contextFor(kUs, forMinisters, ai::kSaltPolitics);
        made.aiData = &data;
        if (!scores.empty()) made.scores = scores;
        return made;
    }

    void speech(std::string const& key, std::vector<std::string> texts) {
        ai::setSpeech(data.speechTexts, key, std::move(texts));
    }
    void silence(std::string const& key) { ai::setSpeech(data.speechTexts, key, {}); }

    template <typename Command>
    static std::vector<Command> submitted(ai::AiContext const& c) {
        std::vector<Command> found;
        for (cmd::Command const& command : c.commands) {
            if (auto const* one = std::get_if<Command>(&command)) found.push_back(*one);
        }
        return found;
    }
    static std::vector<Message> sent(ai::AiContext const& c) {
        std::vector<Message> messages;
        for (cmd::SendMessage const& send : submitted<cmd::SendMessage>(c)) messages.push_back(send.message);
        return messages;
    }

    static MessageItem resources(std::int64_t minerals, std::int64_t organics = 0, std::int64_t radioactives = 0) {
        MessageItem item;
        item.kind = kItemResources;
        item.amount = Resources{minerals, organics, radioactives};
        return item;
    }
    static MessageItem itemOf(std::uint8_t kind) {
        MessageItem item;
        item.kind = kind;
        return item;
    }

    ai::RaceAiData data;
    std::vector<std::int64_t> scores{100, 100, 100};
};

}  // namespace vastrel::game::testing
