"""vastrel._engine: the dispatcher's requests, sessions, calls and
responses, over the stand-in `_vastrel`."""

from __future__ import annotations

import _fixtures
import _vastrel
from _engine_players import Counting, Picking

from vastrel import _engine, _values, cmd, services
from vastrel.ai import Player
from vastrel.rules import Rules
from vastrel.view import View

PLAYER = {"module": "_engine_players", "class": "Counting"}


def _request(call, empire=1, **fields):
    request = {"api": 1, "call": call, "empire": empire, "turn": 7, "seed": 11, "view": None, "args": None}
    request.update(fields)
    return request


def _started(dispatcher=None, player=PLAYER, memory=None, empire=1):
    dispatcher = _engine.Dispatcher() if dispatcher is None else dispatcher
    _vastrel.reset()
    response = dispatcher.handle(_request("decloak", empire, player=player, memory=memory))
    return dispatcher, response


def _error(response):
    error = response.get("error")
    return None if error is None else (error["type"], error["message"])


# -- the module's names


def test_the_protocol_names_and_the_shared_error_record():
    assert _engine.API == 1
    assert _engine.PLANNING == ("politics", "orders", "economy")
    assert _engine.CALLS == ("politics", "orders", "economy", "colony_type", "enter_sector", "decloak",
                             "battle_round", "end_session")
    assert _engine.error_of is _values.error_of
    assert _engine.protocol_error is _values.protocol_error
    assert issubclass(_engine.ProtocolError, Exception)


# -- checking the request


def test_requests_the_protocol_does_not_allow():
    dispatcher, _ = _started()
    cases = [
        ("not a map", "a request is a map"),
        (_request("orders", api=2), "this player speaks api 1, not 2"),
        (_request("orders", api=True), "this player speaks api 1, not True"),
        (_request("orders", api="1"), "this player speaks api 1, not '1'"),
        (_request("dance"), "no call 'dance'"),
        (_request("orders", empire=4), "no session for empire 4: a session's first request carries `player`"),
        (_request("orders", player=None), "the first request of the session names no player"),
        (_request("orders", player={"module": "_engine_players"}),
         "`player` names a module and a class: {'module': '_engine_players'}"),
        (_request("orders", player={"module": "_engine_players", "class": "Missing"}),
         "the module _engine_players has no class Missing"),
        (_request("orders", player={"module": "_engine_players", "class": "NotAPlayer"}),
         "_engine_players.NotAPlayer is not a subclass of vastrel.ai.Player"),
        (_request("orders", player={"module": "_engine_players", "class": "not_a_class"}),
         "_engine_players.not_a_class is not a subclass of vastrel.ai.Player"),
    ]
    for request, message in cases:
        response = dispatcher.handle(request)
        assert _error(response) == ("ProtocolError", message), (request, response)
        assert response["commands"] == [] and response["answer"] is None and response["memory"] is None
        assert response["notes"] == [] and response["log"] == []


def test_a_missing_module_fails_its_session_until_a_new_one_starts():
    dispatcher, first = _started(player={"module": "no_such_player_module", "class": "Player"})
    # The embedded runtime has no ModuleNotFoundError of its own.
    assert first["error"]["type"] in ("ImportError", "ModuleNotFoundError"), first
    assert "no_such_player_module" in first["error"]["message"]
    for call in ("orders", "colony_type", "end_session"):
        again = dispatcher.handle(_request(call))
        assert again["error"] == first["error"] and again["memory"] is None, again
        if call != "end_session":
            assert 1 in dispatcher.sessions
    assert 1 not in dispatcher.sessions
    dispatcher.handle(_request("decloak", player={"module": "no_such_player_module", "class": "Player"}))
    replaced = dispatcher.handle(_request("decloak", player=PLAYER))
    assert "error" not in replaced and dispatcher.handle(_request("decloak"))["memory"] == {}


def test_the_made_thing_must_be_a_player():
    dispatcher = _engine.Dispatcher(factory=lambda: "a text")
    response = dispatcher.handle(_request("decloak", player=None))
    assert _error(response) == ("ProtocolError", "the player is not a vastrel.ai.Player: 'a text'")


# -- sessions and memory


def test_memory_is_given_once_and_kept_across_requests():
    for given, expected in [(None, {}), ({"kept": 1}, {"kept": 1})]:
        dispatcher, response = _started(memory=given)
        assert response["memory"] == expected
        _vastrel.reset()
        for _ in range(2):
            dispatcher.handle(_request("orders"))
        assert dispatcher.sessions[1].player.memory["orders"] == 2
    # A player that starts with its own memory keeps it when none is given.

    class Own(Player):
        memory = {"own": True}

    dispatcher = _engine.Dispatcher(factory=Own)
    assert dispatcher.handle(_request("decloak", player=None))["memory"] == {"own": True}


def test_sessions_are_per_empire():
    dispatcher, _ = _started(empire=1)
    _started(dispatcher, empire=2, memory={"two": 2})
    dispatcher.handle(_request("orders", empire=1))
    assert dispatcher.handle(_request("decloak", empire=1))["memory"] == {"orders": 1}
    assert dispatcher.handle(_request("decloak", empire=2))["memory"] == {"two": 2}
    assert dispatcher.sessions[1].player is not dispatcher.sessions[2].player


def test_end_session_answers_the_final_memory_and_drops_the_session():
    dispatcher, _ = _started(memory={"start": 0})
    ended = dispatcher.handle(_request("end_session"))
    assert "error" not in ended and ended["memory"] == {"start": 0, "ended": True}
    assert 1 not in dispatcher.sessions
    assert dispatcher.handle(_request("orders"))["error"]["message"].startswith("no session for empire 1")


def test_a_factory_imports_nothing_a_request_names():
    made = []

    def factory():
        made.append(1)
        return Counting()

    dispatcher = _engine.Dispatcher(factory=factory)
    response = dispatcher.handle(_request("decloak", player={"module": "no_such_player_module", "class": "X"}))
    assert "error" not in response and made == [1]


# -- the calls


def test_a_planning_call_sets_the_request_attributes_and_answers_in_order():
    dispatcher, _ = _started()
    _vastrel.reset()
    refused = [{"index": 0, "command": cmd.set_email(email="x@y.z"), "reason": "no"}]
    response = dispatcher.handle(_request("orders", turn=9, seed=None, args={"refused": refused}))
    assert "error" not in response, response
    assert [command["kind"] for command in response["commands"]] == ["set_email", "rename"]
    assert response["commands"][1]["name"] == "Returned"
    assert response["notes"] == [{"object": 3, "kind": "vehicle", "text": "seen on turn 9"}]
    assert response["log"] == ["orders 9 seed 0"]
    player = dispatcher.sessions[1].player
    assert (player.empire_id, player.turn, player.call, player.seed) == (1, 9, "orders", 0)
    assert player.refused == refused and player.random.randrange(1000) == type(player.random)(0).randrange(1000)
    # The next request starts with no notes, no log and no refusals.
    quiet = dispatcher.handle(_request("decloak", turn=None))
    assert quiet["notes"] == [] and quiet["log"] == [] and player.refused == [] and player.turn == 0
    assert services._current is None


def test_the_view_stays_the_latest_until_another_comes():
    dispatcher, _ = _started()
    _vastrel.answer("rules", _fixtures.load("sdk/rules_view.json"))
    data = _fixtures.load("sdk/views/empire_0.json")
    assert dispatcher.handle(_request("decloak"))["answer"] is False
    dispatcher.handle(_request("orders", view=data))
    session = dispatcher.sessions[1]
    view = session.view
    assert isinstance(view, View) and view.raw is data
    assert dispatcher.handle(_request("decloak", view=None))["answer"] is True
    assert session.view is view
    # The rules view is asked once per session, whatever asks for it.
    assert isinstance(view.rules, Rules) and session.rules() is view.rules
    dispatcher.handle(_request("orders", view=data))
    assert session.view is not view and session.view.rules is view.rules
    assert [name for name, _ in _vastrel.calls] == ["rules"]


def test_a_player_that_overrides_nothing_is_the_classic_player():
    dispatcher = _engine.Dispatcher(factory=Player)
    dispatcher.handle(_request("decloak", player=None))
    classic = [cmd.set_email(email="classic@example.org")]
    _vastrel.reset()
    _vastrel.answer("builtin", classic)
    for call in _engine.PLANNING:
        assert dispatcher.handle(_request(call))["commands"] == classic
    assert [args["call"] for _, args in _vastrel.calls] == list(_engine.PLANNING)
    for call in ("colony_type", "enter_sector", "decloak", "battle_round"):
        response = dispatcher.handle(_request(call, args={"choices": ["Farm"]}))
        assert response["answer"] is None and "error" not in response, (call, response)


def test_the_answers_of_the_questions_and_the_battle_round():
    fire = {"kind": "fire", "piece": 1, "target": 2, "weapon": -1}
    cases = [
        ("colony_type", "Farm", {"choices": ["Farm", "Mine"]}, ("answer", "Farm")),
        ("colony_type", "Farm", {}, ("answer", "Farm")),
        ("colony_type", None, {"choices": ["Mine"]}, ("answer", None)),
        ("colony_type", "Moon", {"choices": ["Farm", "Mine"]}, ("ValueError", "colony_type: 'Moon' is not one of Farm, Mine")),
        ("colony_type", 3, {}, ("TypeError", "colony_type answers a colony type's name or None, not 3")),
        ("enter_sector", False, {}, ("answer", False)),
        ("enter_sector", 1, {}, ("TypeError", "enter_sector answers True, False or None, not 1")),
        ("battle_round", None, {}, ("answer", None)),
        ("battle_round", True, {"battle": None}, ("answer", None)),
        ("battle_round", False, {}, ("answer", None)),
        ("battle_round", [fire], {}, ("answer", {"orders": [dict(fire, empire=1)]})),
    ]
    dispatcher = _engine.Dispatcher(factory=Picking)
    dispatcher.handle(_request("decloak", player=None))
    for call, given, args, expected in cases:
        Picking.answers = {call: given}
        response = dispatcher.handle(_request(call, args=args))
        if expected[0] == "answer":
            assert "error" not in response and response["answer"] == expected[1], (call, given, response)
        else:
            assert _error(response) == expected and response["answer"] is None, (call, given, response)
    Picking.answers = {"battle_round": [fire], "add": [dict(fire, target=3)]}
    answer = dispatcher.handle(_request("battle_round"))["answer"]
    assert [order["target"] for order in answer["orders"]] == [3, 2]


def test_what_the_player_raises_is_answered_and_the_session_goes_on():
    dispatcher = _engine.Dispatcher(factory=lambda: __import__("_engine_players").Raising())
    dispatcher.handle(_request("decloak", player=None, memory={"m": 1}))
    raised = dispatcher.handle(_request("orders"))
    assert raised["error"]["type"] == "KeyError" and raised["commands"] == [], raised
    assert "no such fleet" in raised["error"]["message"] and raised["memory"] == {"m": 1}
    exited = dispatcher.handle(_request("politics"))
    assert exited["error"]["type"] == "SystemExit" and exited["error"]["message"] == "3"
    assert "error" not in dispatcher.handle(_request("decloak"))
    assert services._current is None


def test_dispatch_uses_the_module_s_own_dispatcher():
    _engine._dispatcher = None
    response = _engine.dispatch(_request("decloak", empire=9, player=PLAYER))
    assert "error" not in response, response
    made = _engine._dispatcher
    assert isinstance(made, _engine.Dispatcher) and 9 in made.sessions
    assert isinstance(made.backend, services.NativeServices) and made.factory is None
    _engine.dispatch(_request("end_session", empire=9))
    assert _engine._dispatcher is made and 9 not in made.sessions
    _engine._dispatcher = None
