"""The stand-ins of the engine's native modules answer and record alike on both runtimes."""

from __future__ import annotations

import _fixtures
import _vastrel
import _vastrel_rules
import _vastrel_testing
import _vastrel_ui

NATIVES = [
    (_vastrel, "_vastrel", ("query", "rules", "builtin", "builtin_answer", "apply")),
    (_vastrel_rules, "_vastrel_rules", ("read", "effect", "random", "ability", "option", "query", "rules")),
    (_vastrel_ui, "_vastrel_ui", ("read", "ability", "rules")),
    (_vastrel_testing, "_vastrel_testing", ("view", "rules")),
]
CROSSING = "what crosses to the engine is None, bool, int, str, list, tuple and dict"


def _fresh():
    for module, _, _ in NATIVES:
        module.reset()


def _raised(function, *args):
    try:
        function(*args)
    except Exception as e:
        return type(e).__name__, str(e)
    raise AssertionError("no exception")


def test_every_native_answers_what_was_prepared_and_records_the_call():
    _fresh()
    for module, name, functions in NATIVES:
        for i, function in enumerate(functions):
            module.answer(function, {"from": name + "." + function, "n": i})
        for i, function in enumerate(functions):
            assert getattr(module, function)({"i": i}) == {"from": name + "." + function, "n": i}
        assert module.calls == [(function, {"i": i}) for i, function in enumerate(functions)]


def test_a_call_gets_the_map_as_the_engine_would_and_each_answer_is_a_copy():
    _fresh()
    _vastrel.answer("query", {"ids": [3, 4]})
    argument = {"name": "colonies", "args": {"where": (2, 6, 6), "all": True, "empire": None}}
    first = _vastrel.query(argument)
    first["ids"].append(5)
    argument["args"]["all"] = False
    assert _vastrel.query({"name": "colonies"}) == {"ids": [3, 4]}
    assert _vastrel.calls == [
        ("query", {"name": "colonies", "args": {"where": [2, 6, 6], "all": True, "empire": None}}),
        ("query", {"name": "colonies"}),
    ]


def test_an_answer_may_be_worked_out_from_the_argument():
    _fresh()
    _vastrel_rules.answer("random", lambda args: args["n"] - 1)
    assert [_vastrel_rules.random({"op": "below", "n": n}) for n in (1, 5, 9)] == [0, 4, 8]
    assert [args["n"] for _, args in _vastrel_rules.calls] == [1, 5, 9]


def test_a_prepared_failure_raises_the_named_exception():
    _fresh()
    _vastrel.fail("apply", "RuntimeError",
                  "apply: commands are given only in the planning calls (politics, orders, economy)")
    _vastrel_ui.fail("read", "ValueError", "read: 'what' should be what to read")
    _vastrel_rules.fail("option", "KeyError", "speed")
    _vastrel_testing.fail("view", "SystemExit", "no exits from the engine")
    assert _raised(_vastrel.apply, {"command": {}}) == (
        "RuntimeError", "apply: commands are given only in the planning calls (politics, orders, economy)")
    assert _raised(_vastrel_ui.read, {"what": 3}) == ("ValueError", "read: 'what' should be what to read")
    assert _raised(_vastrel_rules.option, {"name": "speed"}) == ("KeyError", "'speed'")
    # The engine raises only errors; any other name comes out as RuntimeError.
    assert _raised(_vastrel_testing.view, {"empire": 0}) == ("RuntimeError", "no exits from the engine")
    assert _vastrel.calls == [("apply", {"command": {}})]


def test_an_argument_that_is_no_map_is_refused_as_the_natives_refuse_it():
    _fresh()
    for module, name, functions in NATIVES:
        module.answer(functions[0], None)
        function = getattr(module, functions[0])
        message = name + "." + functions[0] + " takes a map"
        for args in ((), (1,), ([],), (("a", 1),), ({}, {})):
            assert _raised(function, *args) == ("TypeError", message), (name, args)
        assert [args for _, args in module.calls] == [[], 1, [], ["a", 1], [{}, {}]]


def test_what_cannot_cross_to_the_engine_is_refused_with_its_path():
    _fresh()
    _vastrel.answer("query", 0)
    cases = [
        ({"args": {"ratio": 0.5}}, "argument 1 of _vastrel.query['args']['ratio'] is a float; only whole numbers "
                                   "cross to the engine (use round() or int())"),
        ({"ids": {1}}, "argument 1 of _vastrel.query['ids'] is a set; " + CROSSING),
        ({"by": {2: "x"}}, "argument 1 of _vastrel.query['by'] has a key of type int; map keys must be strings"),
        ({"list": [0, [1, 1 << 64]]}, "argument 1 of _vastrel.query['list'][1][1] is an integer that doesn't fit in "
                                      "64 bits"),
    ]
    for argument, message in cases:
        assert _raised(_vastrel.query, argument) == ("TypeError", message)
    assert _raised(_vastrel.query, {}, 2.5)[1].startswith("argument 2 of _vastrel.query is a float")
    assert len(_vastrel.calls) == len(cases) + 1


def test_an_answer_that_cannot_cross_is_the_engines_error():
    _fresh()
    _vastrel.answer("rules", {"speed": 1.5})
    assert _raised(_vastrel.rules, {}) == (
        "RuntimeError", "the result of _vastrel.rules['speed'] is a float; only whole numbers cross to the engine "
                        "(use round() or int())")


def test_a_native_without_an_answer_says_so():
    _fresh()
    assert _raised(_vastrel.builtin, {"call": "orders"}) == ("RuntimeError", "_vastrel.builtin: the test prepared no answer")
    assert _raised(_vastrel.answer, "queries", 1)[0] == "ValueError"


def test_answers_may_come_from_the_data_files():
    _fresh()
    sample = _fixtures.load("python/sample.json")
    _vastrel_testing.answer("rules", sample)
    assert _vastrel_testing.rules({}) == sample
    assert _vastrel_testing.calls == [("rules", {})]
