"""vastrel.rules, second half, and the rules dispatcher, over the stand-in
`_vastrel_rules` answering from the whole-game view of the sample data set."""

from __future__ import annotations

import _fixtures
import _vastrel_rules

from vastrel import _rules_engine, rules
from vastrel._values import error_of, protocol_error
from vastrel.view import Colony, Empire, Vehicle

WHOLE = _fixtures.load("sdk/views/whole.json")
_KEYS = {"empire": "id", "system": "id", "object": "id", "colony": "planet", "vehicle": "id", "fleet": "id",
         "design": "id", "message": "id"}
_LIST_OF = {"empire": "empires", "system": "systems", "object": "objects", "colony": "colonies",
            "vehicle": "vehicles", "fleet": "fleets", "design": "designs", "message": "messages"}


def _read(request, mod_data=None):
    what = request["what"]
    if what == "mod_data":
        return (mod_data or {}).get((request["kind"], request["id"]))
    if "id" in request:
        key = _KEYS[what]
        for data in WHOLE[_LIST_OF[what]]:
            if data[key] == request["id"]:
                return data
        return None
    return WHOLE[what]


def _fresh(mod_data=None):
    _vastrel_rules.reset()
    rules.clear()
    _vastrel_rules.answer("read", lambda request: _read(request, mod_data))


def _reads():
    return [argument for name, argument in _vastrel_rules.calls if name == "read"]


def _as_mod(mod, decorator, function):
    rules._loading = mod
    try:
        decorator(function)
    finally:
        rules._loading = ""
    return function


def _hook(mod, name, args=None):
    return _rules_engine.dispatch({"api": 1, "call": "hook", "mod": mod, "name": name, "args": args or {}})


def _call(mod, call, name, args=None):
    return _rules_engine.dispatch({"api": 1, "call": call, "mod": mod, "name": name, "args": args or {}})


def _raised(function, *args, **keywords):
    try:
        function(*args, **keywords)
    except Exception as e:
        return type(e).__name__, str(e)
    raise AssertionError("no exception")


def test_load_registers_per_mod_skips_a_taken_name_and_stops_at_an_error():
    _fresh()
    answer = _rules_engine.dispatch({"api": 1, "call": "load", "mods": [
        {"id": "alpha", "modules": ["_rules_mod_alpha", "_rules_mod_broken", "_rules_mod_never"]},
        {"id": "beta", "modules": ["_rules_mod_alpha", "_rules_mod_beta"]},
    ]})
    alpha, beta = answer["mods"]
    assert alpha["id"] == "alpha" and beta["id"] == "beta"
    assert alpha["registered"] == [
        {"kind": "hook", "name": "turn_start", "step": "", "when": ""},
        {"kind": "hook", "name": "turn_start", "step": "", "when": ""},
        {"kind": "hook", "name": "empire_end_of_turn", "step": "research", "when": "before"},
        {"kind": "victory", "name": "last", "step": "", "when": ""},
    ]
    assert alpha["error"]["type"] == "RuntimeError" and alpha["error"]["message"] == "the module breaks here"
    assert beta["registered"] == [{"kind": "order_check", "name": "hail", "step": "", "when": ""}]
    assert beta["error"] is None
    assert rules._loading == ""
    # A registration outside a load belongs to no mod and answers no mod's call.
    outside = []
    rules.on("turn_start")(lambda game, fx: outside.append(1))
    assert rules.registrations()[-1].mod == ""
    assert "error" not in _hook("", "turn_start") and outside == []
    assert len(rules.handlers("turn_start")) == 3 and len(rules.handlers("turn_start", "alpha")) == 2


def test_two_turn_start_functions_run_in_order_and_steps_narrow():
    _fresh()
    ran = []
    _as_mod("m", rules.on("turn_start"), lambda game, fx: ran.append("first"))
    _as_mod("m", rules.on("turn_start"), lambda game, fx: ran.append("second"))
    _as_mod("other", rules.on("turn_start"), lambda game, fx: ran.append("other mod"))
    answer = _hook("m", "turn_start")
    assert ran == ["first", "second"] and answer == {"result": None, "mod_data": [], "log": []}

    del ran[:]
    _as_mod("m", rules.on("empire_end_of_turn", step="research", when="before"),
            lambda game, empire, step, when, fx: ran.append(("narrowed", step, when)))
    _as_mod("m", rules.on("empire_end_of_turn"),
            lambda game, empire, step, when, fx: ran.append(("every", empire.name, step, when)))
    cases = [
        ("research", "before", [("narrowed", "research", "before"), ("every", "Korvane Dominion", "research",
                                                                      "before")]),
        ("research", "after", [("every", "Korvane Dominion", "research", "after")]),
        ("income", "before", [("every", "Korvane Dominion", "income", "before")]),
        ("?", "before", [("every", "Korvane Dominion", "?", "before")]),
    ]
    for step, when, expected in cases:
        del ran[:]
        answer = _hook("m", "empire_end_of_turn", {"empire": 0, "step": step, "when": when})
        assert "error" not in answer, answer
        assert ran == expected, (step, when, ran)


def test_hook_arguments_are_the_records_the_table_names():
    _fresh()
    seen = {}

    def keep(name):
        def function(game, *args):
            seen[name] = args[:-1]
            assert isinstance(args[-1], rules.NativeEffects)
        _as_mod("m", rules.on(name), function)

    for name in rules.HOOKS:
        keep(name)
    vehicle = WHOLE["vehicles"][0]
    planet = WHOLE["colonies"][0]["planet"]
    where = vehicle["location"]
    calls = [
        ("turn_start", {}),
        ("new_game", {"setup": {"seed": 7, "empires": []}}),
        ("orders_applied", {"empire": 1}),
        ("movement_day", {"day": 3}),
        ("vehicle_entered_sector", {"vehicle": vehicle["id"], "location": where}),
        ("before_battle", {"location": where, "empires": [0, 1]}),
        ("after_battle", {"battle": None}),
        ("vehicle_destroyed", {"vehicle": vehicle, "cause": "Damaged."}),
        ("colony_founded", {"colony": planet}),
        ("vehicle_built", {"vehicle": vehicle["id"], "design": vehicle["design"], "colony": None, "empire": 0,
                           "location": where, "count": 1}),
        ("tech_researched", {"empire": 0, "area": 0, "level": 2}),
        ("treaty_changed", {"empire": 0, "other": 1, "treaty": "war", "old_treaty": "none"}),
        ("event_fired", {"name": "Plague", "mod": None, "label": "", "empire": 0, "colony": planet,
                         "vehicle": None, "location": None}),
    ]
    _vastrel_rules.answer("rules", _fixtures.load("sdk/rules_view.json"))
    for name, args in calls:
        answer = _hook("m", name, args)
        assert "error" not in answer, (name, answer)
    assert seen["turn_start"] == ()
    assert seen["new_game"][0].seed == 7 and type(seen["new_game"][0]).__name__ == "Setup"
    assert isinstance(seen["orders_applied"][0], Empire) and seen["orders_applied"][0].id == 1
    assert seen["movement_day"] == (3,)
    moved, location = seen["vehicle_entered_sector"]
    assert isinstance(moved, Vehicle) and moved.id == vehicle["id"] and location.raw == where
    site = seen["before_battle"][0]
    assert [e.id for e in site.empires] == [0, 1] and site.location.raw == where
    assert seen["after_battle"] == (None,)
    destroyed, cause = seen["vehicle_destroyed"]
    assert isinstance(destroyed, Vehicle) and destroyed.raw == vehicle and cause == "Damaged."
    assert isinstance(seen["colony_founded"][0], Colony) and seen["colony_founded"][0].planet_id == planet
    built = seen["vehicle_built"][0]
    assert built.vehicle.id == vehicle["id"] and built.colony is None and built.count == 1
    assert built.empire_id == 0 and built.empire.id == 0 and built.design.id == vehicle["design"]
    empire, tech, level = seen["tech_researched"]
    assert empire.id == 0 and tech.id == 0 and level == 2
    assert [x if isinstance(x, str) else x.id for x in seen["treaty_changed"]] == [0, 1, "war", "none"]
    info = seen["event_fired"][0]
    assert info.name == "Plague" and info.mod is None and info.colony.planet_id == planet
    assert info.vehicle is None and info.target_object is None
    assert _raised(getattr, info, "nothing") == ("AttributeError", "EventInfo has no field 'nothing'")

    answer = _hook("m", "no_such_hook")
    assert answer["error"]["type"] == "ProtocolError" and answer["error"]["message"] == "no hook 'no_such_hook'"


def test_named_calls_answer_as_their_kind():
    _fresh()
    answers = {"ok": None, "yes": True, "no": False, "why": "not now", "odd": 3}
    for name, value in answers.items():
        _as_mod("m", rules.order_check(name), lambda game, order, value=value: value)
    _as_mod("m", rules.victory("empire"), lambda game: game.empire(2))
    _as_mod("m", rules.victory("draw"), lambda game: True)
    _as_mod("m", rules.victory("none"), lambda game: None)
    _as_mod("m", rules.victory("number"), lambda game: 3)
    _as_mod("m", rules.intel_project("Sabotage"), lambda game, project, fx: project.target.id == 1 and 7)
    ran = []
    _as_mod("m", rules.order("hail"), lambda game, order, fx: ran.append((order.target.id, order.args)))
    _as_mod("m", rules.event("storm"), lambda game, event, fx: ran.append(event.label))
    _as_mod("m", rules.objective("hold"), lambda game, objective, fx: ran.append(objective.text))
    cases = [
        ("order_check", "ok", {"order": {}}, None),
        ("order_check", "yes", {"order": {}}, None),
        ("order_check", "no", {"order": {}}, False),
        ("order_check", "why", {"order": {}}, "not now"),
        ("victory", "empire", {}, 2),
        ("victory", "draw", {}, True),
        ("victory", "none", {}, None),
        ("victory", "number", {}, 3),
        ("intel_project", "Sabotage", {"project": {"target": 1}}, True),
        ("intel_project", "Sabotage", {"project": {"target": 2}}, False),
        ("order", "hail", {"order": {"empire": 0, "vehicle": 0, "args": {"n": 1}}}, None),
        ("event", "storm", {"event": {"label": "Ion storm"}}, None),
        ("objective", "hold", {"objective": {"text": "Hold the line"}}, None),
    ]
    for call, name, args, expected in cases:
        answer = _call("m", call, name, args)
        assert answer.get("error") is None and answer["result"] == expected, (call, name, answer)
        assert answer["result"] is expected or not isinstance(expected, bool), (call, name)
    assert ran == [(0, {"n": 1}), "Ion storm", "Hold the line"]

    odd = _call("m", "order_check", "odd", {"order": {}})["error"]
    assert odd["type"] == "TypeError"
    assert odd["message"] == ("an order's check answers None (it may be given) or the reason it is refused, not 3")
    missing = _call("other", "victory", "empire")
    assert missing["error"]["type"] == "ProtocolError" and missing["result"] is None
    assert missing["error"]["message"] == "the mod other registered no victory 'empire'"
    unknown = _call("m", "refresh", "x")["error"]
    assert unknown["type"] == "ProtocolError" and unknown["message"] == "no call 'refresh'"


def test_a_request_of_another_api_runs_nothing():
    _fresh()
    ran = []
    _as_mod("m", rules.on("turn_start"), lambda game, fx: ran.append(1))
    for request in ({"api": 2, "call": "hook", "mod": "m", "name": "turn_start", "args": {}}, [1], None,
                    {"call": "load", "mods": []}, {"api": True, "call": "load", "mods": []}):
        assert _rules_engine.dispatch(request) == protocol_error(1), request
    assert ran == [] and _vastrel_rules.calls == []
    assert _rules_engine.error_of is error_of


def test_mod_data_changed_is_reported_once_and_only_read_is_not():
    data = {("game", None): {"count": 1, "names": ["a"]}, ("colony", 11): {"x": 1}}
    _fresh(data)
    _as_mod("m", rules.on("turn_start"), lambda game, fx: game.mod_data["count"])
    _as_mod("m", rules.on("turn_end"), lambda game, fx: game.mod_data["names"].append("b"))
    _as_mod("m", rules.on("colony_founded"), lambda game, colony, fx: game.mod_data_of("colony", colony)
            .update(x=2) or game.mod_data_of("vehicle", 4))
    assert _hook("m", "turn_start")["mod_data"] == []
    assert _hook("m", "turn_end")["mod_data"] == [{"kind": "game", "id": None, "value": {"count": 1,
                                                                                        "names": ["a", "b"]}}]
    answer = _hook("m", "colony_founded", {"colony": 11})
    assert answer["mod_data"] == [{"kind": "colony", "id": 11, "value": {"x": 2}}]
    assert {"what": "mod_data", "kind": "vehicle", "id": 4} in _reads()


def test_a_failing_function_keeps_its_log_and_mod_data():
    _fresh({("game", None): {}})

    def function(game, fx):
        rules.log("before")
        rules.log(5)
        game.mod_data["seen"] = True
        raise KeyError("gone")

    _as_mod("m", rules.on("turn_start"), function)
    answer = _hook("m", "turn_start")
    assert answer["log"] == ["before", "5"] and answer["error"]["type"] == "KeyError"
    assert answer["mod_data"] == [{"kind": "game", "id": None, "value": {"seen": True}}]
    assert _hook("m", "turn_end")["log"] == []


def test_the_game_reads_lazily_single_objects_alone_and_again_after_an_effect():
    _fresh()
    _vastrel_rules.answer("effect", None)
    game = rules.Game()
    assert game.api == 1 and game.whole is True and game.me is None and _reads() == []
    assert game.colony(11).planet_id == 11 and game.vehicle(0).id == 0
    assert _reads() == [{"what": "colony", "id": 11}, {"what": "vehicle", "id": 0}]
    assert game.vehicle(0) is game.vehicle(0) and game.vehicle(999) is None and len(_reads()) == 3
    assert game.turn == WHOLE["game"]["turn"] and game.options.raw == WHOLE["game"]["options"]
    assert len(game.vehicles) == len(WHOLE["vehicles"])
    count = len(_reads())
    assert game.vehicle(1).id == 1 and len(_reads()) == count
    fx = rules.NativeEffects(game)
    fx._effect("damage", {"vehicle": 0, "amount": 1, "cause": "x"})
    assert game.vehicles[0].id == 0 and _reads()[-1] == {"what": "vehicles"}
    _vastrel_rules.fail("effect", "ValueError", "refused")
    assert _raised(fx._effect, "damage", {}) == ("ValueError", "refused")
    count = len(_reads())
    game.vehicles
    assert len(_reads()) == count + 1


def test_option_ability_and_query_reach_the_engine():
    _fresh()
    for name in ("option", "ability", "query"):
        _vastrel_rules.answer(name, lambda request: request)
    game = rules.Game()
    assert game.option("strength") == {"name": "strength"}
    assert game.ability(game.vehicle(0), "Cloak") == {"kind": "vehicle", "id": 0, "name": "Cloak"}
    assert game.ability(5, "Armor", "design") == {"kind": "design", "id": 5, "name": "Armor"}
    assert game.ability(game.colony(11), "Mine", "system") == {"kind": "system", "id": 11, "name": "Mine"}
    assert _raised(game.ability, None, "x") == ("TypeError", "ability: no thing")
    assert game.query("path", start=game.vehicle(0)) == {"name": "path", "args": {"start": 0}}


def test_target_of():
    _fresh()
    game = rules.Game()
    cases = [
        (game.empire(0), "", {"kind": "empire", "id": 0}),
        (game.colony(11), "", {"kind": "colony", "id": 11}),
        (game.vehicle(0), "", {"kind": "vehicle", "id": 0}),
        (game.system(0), "", {"kind": "system", "id": 0}),
        (game.object(11), "", {"kind": "object", "id": 11}),
        (game.design(0), "", {"kind": "design", "id": 0}),
        (("fleet", 3), "", {"kind": "fleet", "id": 3}),
        ({"kind": "vehicle", "id": 4}, "", {"kind": "vehicle", "id": 4}),
        ({"kind": "game"}, "", {"kind": "game", "id": None}),
        (7, "colony", {"kind": "colony", "id": 7}),
        (None, "", None),
        (None, "vehicle", None),
    ]
    for thing, kind, expected in cases:
        assert rules.target_of(thing, kind) == expected, (thing, kind)
    refused = [
        (7, "", "expected an object of the game or (kind, id), got 7"),
        (True, "vehicle", "expected an object of the game or (kind, id), got True"),
        ("x", "", "expected an object of the game or (kind, id), got 'x'"),
        (game.game, "", "expected an empire, colony, vehicle, system, object, fleet or design, got Game"),
    ]
    for thing, kind, message in refused:
        assert _raised(rules.target_of, thing, kind) == ("TypeError", message), thing


def test_rng_draws_from_the_engine_exactly():
    _fresh()
    draws = [2, 0, 1]
    _vastrel_rules.answer("random", lambda request: draws.pop(0) if request["op"] == "below" else 4)
    rng = rules.Game().rng
    assert rng.range(1, 6) == 4 and rng.chance(30) == 4
    assert rng.choice(["a", "b", "c"]) == "c"
    items = [1, 2, 3]
    rng.shuffle(items)
    assert items == [3, 2, 1]
    assert [argument for name, argument in _vastrel_rules.calls if name == "random"] == [
        {"op": "range", "a": 1, "b": 6}, {"op": "chance", "percent": 30}, {"op": "below", "n": 3},
        {"op": "below", "n": 3}, {"op": "below", "n": 2},
    ]
    assert _raised(rng.choice, []) == ("IndexError", "choice from an empty list")


def test_registration_refusals():
    hooks = ", ".join(rules.HOOKS)
    steps = ", ".join(rules.STEPS)
    cases = [
        (("turn_begin",), {}, "ValueError", "no hook 'turn_begin'; the hooks are " + hooks),
        (("turn_start",), {"step": "research"}, "ValueError", "only empire_end_of_turn takes a step and a side"),
        (("turn_start",), {"when": "after"}, "ValueError", "only empire_end_of_turn takes a step and a side"),
        (("empire_end_of_turn",), {"step": "taxes"}, "ValueError", "no step 'taxes'; the steps are " + steps),
        (("empire_end_of_turn",), {"when": "during"}, "ValueError", 'when is "before" or "after"'),
    ]
    for args, keywords, kind, message in cases:
        assert _raised(rules.on, *args, **keywords) == (kind, message), args
    for label in ("order", "order_check", "event", "intel_project", "victory", "objective"):
        for name in ("", None, 3):
            assert _raised(getattr(rules, label), name) == (
                "TypeError", "rules." + label + " needs a name, as the mod's mod.toml declares it"), label
    assert _raised(rules.handlers, "x") == ("ValueError", "no hook 'x'")
    assert len(rules.HOOKS) == 20 and len(rules.STEPS) == 10 and len(rules.KINDS) == 7
    function = lambda game, fx: None  # noqa: E731
    assert rules.on("turn_end")(function) is function
    registration = rules.registrations()[-1]
    assert registration.matches(None, "hook", "turn_end") and not registration.matches("m", "hook", "turn_end")
