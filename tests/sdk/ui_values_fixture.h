#pragma once
// The interface values over a played game of the sample data set, seen by
// one of its computer empires, with small mods the tests write: their
// ui/*.py files and the cells they ask for. The runtime lock is taken by a
// thread of its own when a test needs it held elsewhere.

#include "mods/package_support.h"
#include "mods/ui_declarations.h"
#include "sample_things.h"
#include "script/interpreter.h"
#include "sdk/views/perspective.h"
#include "sdk/runtime_held_elsewhere.h"
#include "sdk/runtime/script_thread.h"
#include "sdk/views/snapshot.h"
#include "sdk/ui/ui_values.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::sdk::testing {

struct UiMod {
    std::string id;
    std::vector<mods::testing::ModFile> files;
};

class UiValuesTest : public ::testing::Test {
protected:
    UiValuesTest() : state_(playedSample()) {
        std::optional<SampleThings> const found = sampleThings(rules_, state_);
        EXPECT_TRUE(found.has_value());
        if (found) things_ = *found;
    }

    std::uint32_t viewer() const { return static_cast<std::uint32_t>(things_.empire.value); }

    // The object over the mods, written in load order.
    UiValues& make(std::vector<UiMod> const& mods, UiValues::Limits limits = {}) {
        values_.reset();
        packages_.clear();
        for (UiMod const& mod : mods)
            packages_.push_back(mods::testing::writeModFolder(temp_, mod.id, mod.id, mod.files));
        values_.emplace(rules_, state_, viewer(), packages_, limits);
        return *values_;
    }

    mods::ValueDecl const* decl(mods::ValueSource source, std::string mod, std::string name, std::string format = "") {
        decls_.push_back(mods::ValueDecl{source, std::move(name), std::move(mod), std::move(format)});
        return &decls_.back();
    }
    mods::ValueDecl const* value(std::string mod, std::string name, std::string format = "") {
        return decl(mods::ValueSource::Value, std::move(mod), std::move(name), std::move(format));
    }

    // The answers, checking each time that no interpreter outlives get().
    std::vector<UiValue> get(std::vector<UiValueRequest> const& requests) {
        std::vector<UiValue> answers = values_->get(requests);
        EXPECT_FALSE(script::Interpreter::alive());
        return answers;
    }
    UiValue getOne(UiValueRequest const& request) { return get({request}).front(); }

    // The empire's view of the things, as the tests' oracle.
    Perspective const& oracle() {
        if (!oracle_) oracle_.emplace(rules_, state_, viewer(), Perspective::Options{});
        return *oracle_;
    }

    // A vehicle of another empire that the viewer does not see.
    std::int64_t hiddenVehicle() {
        for (game::Vehicle const& vehicle : state_.vehicles) {
            if (vehicle.count < 1 || vehicle.owner.isNone() || vehicle.owner == things_.empire) continue;
            if (readObject(oracle(), "vehicle", static_cast<std::uint64_t>(vehicle.id.value)).isNull())
                return vehicle.id.value;
        }
        ADD_FAILURE() << "every vehicle is seen";
        return -1;
    }

    // A planet the viewer sees that nobody has colonised.
    std::int64_t bareSeenPlanet() {
        for (std::size_t i = 0; i < state_.colonies.size(); ++i) {
            if (state_.colonies[i]) continue;
            game::Object const* const object = state_.findObject(game::ObjectId{static_cast<std::int32_t>(i)});
            if (object == nullptr || object->kind != game::kObjectPlanet) continue;
            if (!readObject(oracle(), "object", i).isNull()) return static_cast<std::int64_t>(i);
        }
        ADD_FAILURE() << "no bare planet in sight";
        return -1;
    }

    test::TempFolder temp_;
    game::Rules const& rules_ = game::testing::sampleInstallation();
    game::GameState state_;
    SampleThings things_;
    std::vector<mods::Package> packages_;
    std::deque<mods::ValueDecl> decls_;
    std::optional<UiValues> values_;
    std::optional<Perspective> oracle_;
};

}  // namespace vastrel::sdk::testing
