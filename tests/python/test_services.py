"""vastrel.services: the backends, the context of a request, and queries
with their refusals and result wrapping, over the stand-in `_vastrel`."""

from __future__ import annotations

import _fixtures
import _vastrel
from _player_support import NO_REQUEST, Session, during, golden_view, raised

from vastrel import services
from vastrel._record import CLASSES
from vastrel._records import QUERIES
from vastrel.rules import Rules
from vastrel.services import ConnectionServices, Context, NativeServices, ServiceError, Services


class _Recording(Services):
    def __init__(self):
        self.calls = []

    def call(self, service, args):
        self.calls.append((service, args))
        return len(self.calls)


class _Connection:
    def __init__(self):
        self.asked = []

    def service(self, name, args):
        self.asked.append((name, args))
        return {"answered": name}


def test_the_base_runs_nothing_and_each_convenience_names_its_service():
    assert services.SERVICES == ("query", "rules", "builtin", "builtin_answer", "apply")
    assert raised(lambda: Services().call("rules", {})) == ("NotImplementedError", "Services.call")
    backend = _Recording()
    backend.query("movement", {"vehicle": 1})
    backend.rules()
    backend.builtin("orders", None, ["attack"])
    backend.builtin_answer("decloak", {"object": 4})
    backend.apply({"kind": "rename"})
    assert backend.calls == [
        ("query", {"name": "movement", "args": {"vehicle": 1}}),
        ("rules", {}),
        ("builtin", {"call": "orders", "ministers": None, "skip": ["attack"]}),
        ("builtin_answer", {"call": "decloak", "args": {"object": 4}}),
        ("apply", {"command": {"kind": "rename"}}),
    ]


def test_native_and_connection_backends_refuse_an_unknown_service():
    connection = _Connection()
    _vastrel.reset()
    for backend in (NativeServices(), ConnectionServices(connection)):
        for name in ("rule", "Query", 3, None):
            try:
                backend.call(name, {})
            except ServiceError as e:
                assert e.type == "ValueError" and str(e) == e.message == "no service " + repr(name), (name, e.type)
            else:
                raise AssertionError(name)
    assert connection.asked == [] and _vastrel.calls == []
    assert ServiceError("refused").type == "RuntimeError"


def test_each_backend_passes_the_call_on():
    _vastrel.reset()
    _vastrel.answer("rules", {"api": 1})
    native = NativeServices()
    assert native.call("rules", {}) == {"api": 1}
    assert native.rules() == {"api": 1}
    assert _vastrel.calls == [("rules", {}), ("rules", {})]
    connection = _Connection()
    assert ConnectionServices(connection).builtin("economy") == {"answered": "builtin"}
    assert connection.asked == [("builtin", {"call": "economy", "ministers": None, "skip": None})]


def test_the_context_of_a_request():
    context = Context(None, {"call": "decloak", "empire": 3, "args": None})
    assert (context.call, context.args, context.empire, context.view) == ("decloak", {}, 3, None)
    assert Context(None, {"args": {"object": 2}}, Session("v")).args == {"object": 2}
    assert Context(None, {}, Session("v")).view == "v"
    assert during(lambda: services.current().call, call="colony_type") == "colony_type"


def test_outside_a_request_nothing_is_sent():
    _vastrel.reset()
    _vastrel.answer("query", {"problem": None})
    _vastrel.answer("rules", {})
    assert services._current is None
    for function in (services.current, services.rules, lambda: services.query("colonize_problem", vehicle=1, planet=2)):
        assert raised(function) == ("RuntimeError", NO_REQUEST)
    assert _vastrel.calls == []


def test_query_refusals_name_the_queries_and_the_arguments():
    _vastrel.answer("query", {})
    names = "path, movement, design_figures, abilities, queue_forecast, research_forecast, colonize_problem, " \
            "queue_item_problem"
    cases = [
        (lambda: services.query("Movement", vehicle=1),
         ("ValueError", "no query 'Movement'; the queries are " + names)),
        (lambda: services.query(3), ("ValueError", "no query 3; the queries are " + names)),
        (lambda: services.query("movement", planet=4),
         ("TypeError", "movement: no argument 'planet'; it takes vehicle, fleet")),
        (lambda: services.query("research_forecast", area=1, levels=2),
         ("TypeError", "research_forecast: no argument 'levels'; it takes area, level")),
    ]
    for function, refusal in cases:
        assert during(lambda: raised(function)) == refusal, refusal
        assert _vastrel.calls == [], refusal
    assert list(QUERIES)[0] == "path"


def test_a_query_sends_plain_values_and_wraps_the_answer_by_its_result_type():
    view = golden_view()
    session = Session(view)
    ship = view.vehicle(1)
    answers = {"vehicle": {"vehicle": 1, "movement": 3}, "fleet": {"fleet": 9, "movement": 2}}
    _vastrel.reset()

    def ask():
        _vastrel.answer("query", lambda sent: answers["fleet" if "fleet" in sent["args"] else "vehicle"])
        by_vehicle = services.query("movement", vehicle=ship)
        by_fleet = services.query("movement", fleet=9)
        # Of two arguments that name a result type, the last one given; one
        # given as None is absent to the engine and names nothing.
        both = services.query("movement", fleet=9, vehicle=ship)
        with_none = services.query("movement", vehicle=ship, fleet=None)
        return by_vehicle, by_fleet, both, with_none, list(_vastrel.calls)

    by_vehicle, by_fleet, both, with_none, calls = during(ask, session=session)
    assert type(by_vehicle) is CLASSES["vehicle_movement"] and type(by_fleet) is CLASSES["fleet_movement"]
    assert type(both) is CLASSES["vehicle_movement"] and type(with_none) is CLASSES["vehicle_movement"]
    assert by_vehicle.vehicle is ship and by_vehicle.vehicle_id == 1 and by_vehicle.raw == answers["vehicle"]
    assert by_fleet.fleet is None and by_fleet.fleet_id == 9
    assert calls == [
        ("query", {"name": "movement", "args": {"vehicle": 1}}),
        ("query", {"name": "movement", "args": {"fleet": 9}}),
        ("query", {"name": "movement", "args": {"fleet": 9, "vehicle": 1}}),
        ("query", {"name": "movement", "args": {"vehicle": 1, "fleet": None}}),
    ]


def test_a_query_with_one_result_type_and_answers_that_are_no_map():
    view = golden_view()

    def ask(answer, **args):
        def run():
            _vastrel.answer("query", answer)
            return services.query("colonize_problem", **args)

        return during(run, session=Session(view))

    problem = ask({"problem": "The planet is already colonized."}, vehicle=view.vehicle(0), planet=view.planet(238))
    assert type(problem) is CLASSES["problem"] and problem.problem == "The planet is already colonized."
    assert ask(None, vehicle=0, planet=1) is None
    assert ask([1, 2], vehicle=0, planet=1) == [1, 2]
    # Outside a session, the ids resolve nowhere.
    def outside():
        _vastrel.answer("query", {"vehicle": 1})
        return services.query("movement", vehicle=1)

    assert during(outside).vehicle is None


def test_a_refused_query_raises_the_engines_error():
    def ask():
        _vastrel.fail("query", "ValueError", "args.vehicle: no such vehicle")
        return raised(lambda: services.query("movement", vehicle=99))

    assert during(ask) == ("ValueError", "args.vehicle: no such vehicle")


def test_rules_come_from_the_session_or_else_the_backend():
    session = Session()
    assert during(services.rules, session=session) == "the session's rules" and session.asked == 1

    def without_a_session():
        _vastrel.answer("rules", _fixtures.load("sdk/rules_view.json"))
        return services.rules()

    made = during(without_a_session)
    assert isinstance(made, Rules) and made.api == 1
