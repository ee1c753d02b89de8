"""vastrel.testing: prepared services, requests, the harness and the skips
of a test that needs a game, alike on both runtimes."""

from __future__ import annotations

import sys

import _vastrel_testing

from vastrel import ai, cmd
from vastrel.services import ServiceError
from vastrel.testing import FakeServices, Harness, Skip, game_rules, game_view, request

NO_GAME = "game_view() and game_rules() need vastrel-sdk test, which makes a game of the mod's data set"
NO_DATA = "game_view() needs a data set: run vastrel-sdk test with --data, or the installed game"
_ABSENT = object()


def _refusal(function):
    try:
        function()
    except ServiceError as e:
        return e.type, str(e)
    raise AssertionError("no ServiceError")


class _FakeSkipped(BaseException):
    pass


class _FakePytest:
    """What the skips use of pytest: its skip, which raises."""

    def __init__(self):
        self.reasons = []

    def skip(self, reason):
        self.reasons.append(reason)
        raise _FakeSkipped(reason)


def _pytest_as(module, function):
    # The function's outcome while `import pytest` finds `module`; None makes
    # the import fail on CPython, where a real pytest may be installed.
    saved = sys.modules.get("pytest", _ABSENT)
    sys.modules["pytest"] = module
    try:
        return function()
    finally:
        if saved is _ABSENT:
            del sys.modules["pytest"]
        else:
            sys.modules["pytest"] = saved


def _without_pytest(function):
    try:
        import pytest  # noqa: F401
    except ImportError:
        # The embedded runtime, or CPython without it: nothing to hide.
        return function()
    return _pytest_as(None, function)


def _skip_reason(function):
    try:
        function()
    except Skip as e:
        return e.reason
    raise AssertionError("no Skip")


def test_prepared_answers_may_be_functions_of_the_arguments():
    seen = []

    def remember(result):
        def answer(*args):
            seen.append(args)
            return result
        return answer

    services = FakeServices(rules=remember({"speed": 2}), queries={"path": remember({"found": True}), "abilities": 4},
                            builtin={"economy": remember([{"kind": "set_research"}])},
                            answers={"decloak": remember(True)}, apply=remember({"ok": False, "reason": "no"}))
    assert services.rules() == {"speed": 2}
    assert services.query("path", {"origin": 1}) == {"found": True}
    assert services.query("abilities", {"vehicle": 3}) == 4
    assert services.builtin("economy", ["research"], ["design"]) == [{"kind": "set_research"}]
    assert services.builtin_answer("decloak", {"reason": "order"}) is True
    assert services.apply({"kind": "scrap"}) == {"ok": False, "reason": "no"}
    assert seen == [(), ({"origin": 1},), (["research"], ["design"]), ({"reason": "order"},), ({"kind": "scrap"},)]


def test_what_was_not_prepared():
    services = FakeServices(queries={"path": None})
    assert _refusal(services.rules) == ("RuntimeError", "no rules view prepared")
    assert services.query("path", {}) is None
    assert _refusal(lambda: services.query("movement", {"vehicle": 2})) == (
        "ValueError", "no answer prepared for the query 'movement'")
    assert services.builtin("orders") == []
    assert services.builtin_answer("colony_type", {}) is None
    assert _refusal(lambda: services.call("rule", {})) == ("ValueError", "no service 'rule'")
    assert _refusal(lambda: services.call(None, {})) == ("ValueError", "no service None")
    # Refused services are asked all the same, and recorded.
    assert [service for service, _ in services.calls] == ["rules", "query", "query", "builtin", "builtin_answer",
                                                          "rule", None]


def test_the_classic_commands_come_as_a_new_list_each_time():
    prepared = [{"kind": "scrap", "vehicle": 1}]
    services = FakeServices(builtin={"orders": prepared})
    first = services.builtin("orders")
    first.append({"kind": "scrap", "vehicle": 2})
    assert services.builtin("orders") == [{"kind": "scrap", "vehicle": 1}]
    assert prepared == [{"kind": "scrap", "vehicle": 1}]


def test_apply_records_the_command_and_succeeds_by_default():
    services = FakeServices()
    assert services.apply({"kind": "scrap", "vehicle": 3}) == {"ok": True, "reason": ""}
    assert services.applied == [{"kind": "scrap", "vehicle": 3}]
    assert services.calls == [("apply", {"command": {"kind": "scrap", "vehicle": 3}})]


def test_a_request_of_the_protocol():
    assert request("orders") == {"api": 1, "call": "orders", "empire": 0, "turn": 1, "seed": 0, "view": None,
                                 "args": {}}
    first = request("decloak", view={"turn": 3}, empire=1, turn=3, seed=99, args={"reason": "attack"}, start=True,
                    memory={"seen": 1}, player={"module": "m", "class": "P"})
    assert first == {"api": 1, "call": "decloak", "empire": 1, "turn": 3, "seed": 99, "view": {"turn": 3},
                     "args": {"reason": "attack"}, "player": {"module": "m", "class": "P"}, "memory": {"seen": 1}}
    assert "player" in request("orders", start=True) and request("orders", start=True)["player"] is None


def test_a_player_that_overrides_nothing_plays_the_classic_orders():
    services = FakeServices(builtin={"orders": []})
    harness = Harness(ai.Player, services)
    assert harness.player is None
    response = harness.call("orders")
    assert response == {"commands": [], "answer": None, "memory": {}, "notes": [], "log": []}
    assert services.calls == [("builtin", {"call": "orders", "ministers": None, "skip": []})]
    assert type(harness.player) is ai.Player and harness.player.empire_id == 0


class _Applying(ai.Player):
    def economy(self, view, orders):
        self.memory["answer"] = self.apply(cmd.scrap(vehicle=5)).ok
        self.memory["path"] = self.query("path", origin=2, destination=7)
        orders.add(cmd.scrap(vehicle=6))


def test_the_players_services_reach_the_fake_ones():
    services = FakeServices(queries={"path": lambda args: [args["origin"], args["destination"]]})
    harness = Harness(_Applying, services, empire=1)
    response = harness.call("economy", turn=4, seed=11)
    assert "error" not in response, response.get("error")
    assert [command["vehicle"] for command in services.applied] == [5]
    assert [command["vehicle"] for command in response["commands"]] == [6]
    assert response["memory"] == {"answer": True, "path": [2, 7]}
    player = harness.player
    assert (player.empire_id, player.turn, player.seed, player.call) == (1, 4, 11, "economy")


def test_a_refused_service_is_the_players_error():
    response = Harness(_Applying, FakeServices()).call("economy")
    assert response["commands"] == []
    assert (response["error"]["type"], response["error"]["message"]) == (
        "ServiceError", "no answer prepared for the query 'path'")


class _Counting(ai.Player):
    made = 0

    def __init__(self):
        _Counting.made += 1

    def orders(self, view, orders):
        self.memory["orders"] = self.memory.get("orders", 0) + 1

    def end_session(self):
        self.memory["ended"] = self.memory.get("ended", 0) + 1


def test_each_session_makes_its_player_and_carries_the_memory_the_last_one_gave():
    _Counting.made = 0
    harness = Harness(lambda: _Counting(), memory={"from": "before"})
    harness.call("orders")
    harness.call("orders")
    first = harness.player
    assert harness.call("end_session")["memory"] == {"from": "before", "orders": 2, "ended": 1}
    assert harness.player is first
    response = harness.call("orders")
    assert harness.player is not first and _Counting.made == 2
    assert response["memory"] == {"from": "before", "orders": 3, "ended": 1}
    # A session that begins with its end still makes its player.
    harness.call("end_session")
    assert harness.call("end_session")["memory"]["ended"] == 3 and _Counting.made == 3


class _Failing(ai.Player):
    def orders(self, view, orders):
        self.memory["tried"] = True
        raise ValueError("out of fuel")


def test_the_memory_of_a_response_with_an_error_is_not_kept():
    harness = Harness(_Failing, memory={"turns": 1})
    response = harness.call("orders")
    assert response["error"]["message"] == "out of fuel" and response["memory"] == {"turns": 1, "tried": True}
    assert harness.memory == {"turns": 1}
    harness.call("end_session")
    assert harness.memory == {"turns": 1, "tried": True}


def test_a_player_that_cannot_be_made_answers_its_error_every_time():
    def broken():
        raise KeyError("no such fleet")

    harness = Harness(broken, memory={"kept": True})
    for call in ("orders", "economy"):
        response = harness.call(call)
        assert (response["error"]["type"], response["error"]["message"]) == ("KeyError", "'no such fleet'")
        assert response["memory"] is None
    assert harness.player is None
    assert harness.memory == {"kept": True}
    made = Harness(lambda: "not a player").call("orders")["error"]
    assert made["message"] == "the player is not a vastrel.ai.Player: 'not a player'"


def test_a_refused_request_starts_no_session():
    harness = Harness(ai.Player, FakeServices(builtin={"orders": []}))
    assert harness.call("plan")["error"]["message"] == "no call 'plan'"
    assert "error" not in harness.call("orders")


def test_the_test_games_view_and_rules_come_from_the_native():
    _vastrel_testing.reset()
    _vastrel_testing.answer("view", lambda args: {"empire": args["empire"], "turn": 1})
    _vastrel_testing.answer("rules", {"speed": 3})
    assert game_view() == {"empire": 0, "turn": 1}
    assert game_view(1) == {"empire": 1, "turn": 1}
    assert game_rules() == {"speed": 3}
    assert _vastrel_testing.calls == [("view", {"empire": 0}), ("view", {"empire": 1}), ("rules", {})]


def test_a_game_the_native_cannot_make_skips_with_its_reason():
    _vastrel_testing.reset()
    _vastrel_testing.fail("view", "RuntimeError", NO_DATA)
    _vastrel_testing.fail("rules", "RuntimeError", NO_DATA)
    assert _without_pytest(lambda: _skip_reason(game_view)) == NO_DATA
    assert _without_pytest(lambda: _skip_reason(game_rules)) == NO_DATA
    fake = _FakePytest()

    def through_pytest():
        try:
            game_view(1)
        except _FakeSkipped as e:
            return str(e)
        raise AssertionError("no skip of pytest's")

    assert _pytest_as(fake, through_pytest) == NO_DATA
    assert fake.reasons == [NO_DATA]


def test_another_empire_is_the_tests_error():
    _vastrel_testing.reset()
    _vastrel_testing.fail("view", "ValueError", "no such empire in the test game")
    try:
        _without_pytest(lambda: game_view(2))
    except ValueError as e:
        assert str(e) == "no such empire in the test game"
    else:
        raise AssertionError("no ValueError")
    assert _vastrel_testing.calls == [("view", {"empire": 2})]


def test_a_skip_is_an_exception_with_its_reason():
    skip = Skip(NO_GAME)
    assert isinstance(skip, Exception) and skip.reason == NO_GAME and str(skip) == NO_GAME
