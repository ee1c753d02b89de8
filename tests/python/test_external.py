"""vastrel.external on both runtimes: what a response may hold, serving
requests over a connection of the test's own, and the same answers as the
game's dispatcher for requests of the sample game."""

from __future__ import annotations

import json

import _fixtures
import _vastrel
from _bot_players import Floating, Surveyor, Waiting

from vastrel import _engine, cmd, external
from vastrel.services import ServiceError


class Scripted(external.Connection):
    """Gives the requests it was made with and keeps what is sent; a service
    answers through `services` (a function of name and args), and a request
    paired with an exception makes its first service raise it."""

    def __init__(self, requests, services=None, failing_send=None):
        self.requests = list(requests)
        self.services = services
        self.failing_send = failing_send
        self.sent = []
        self.asked = []
        self._raise = None

    def receive(self):
        if not self.requests:
            return None
        request = self.requests.pop(0)
        if isinstance(request, tuple):
            request, self._raise = request
        else:
            self._raise = None
        return request

    def send(self, response):
        if self.failing_send is not None and len(self.sent) == self.failing_send:
            raise OSError("the game went away")
        # Written at once, as a line would be: the player's memory changes later.
        self.sent.append(json.loads(_compact(response)))

    def service(self, name, args):
        self.asked.append(name)
        if self._raise is not None:
            raised, self._raise = self._raise, None
            raise raised
        return self.services(name, args)


def _request(call, empire=1, **fields):
    request = {"api": 1, "call": call, "empire": empire, "turn": 4, "seed": 9, "view": None, "args": {}}
    request.update(fields)
    return request


def _compact(value):
    return json.dumps(value, separators=(",", ":"))


# -- the module's names


def test_the_names_of_the_module():
    assert external.API == 1 and external.DEFAULT_PORT == 6722
    assert issubclass(external.Refused, OSError)
    try:
        connection_error = ConnectionError
    except NameError:
        connection_error = OSError
    assert issubclass(external.Refused, connection_error)
    assert issubclass(external.RequestAbandoned, Exception)
    assert not issubclass(external.RequestAbandoned, OSError)
    assert issubclass(external.SocketConnection, external.Connection)
    for operation in ("receive", "send", "service"):
        assert hasattr(external.Connection, operation)


def test_connecting_needs_the_host_runtime():
    try:
        import socket  # noqa: F401
    except ImportError:
        host = False
    else:
        host = True
    if host:
        return  # CPython connects: tests/python/cpython/test_external_socket.py
    # The embedded runtime has no sockets: connecting fails before anything else.
    for attempt in (lambda: external.connect(port=1, wait=0), lambda: external.SocketConnection(port=1)):
        try:
            attempt()
            raise AssertionError("connected")
        except ImportError:
            pass


# -- what may reach the game


def test_what_keeps_a_value_from_the_game():
    cases = [
        (None, None), (True, None), ("text", None), ((1 << 63) - 1, None), (-(1 << 63), None),
        ({"a": [1, "b", None, {"c": False}]}, None), ((1, 2), None),
        (1 << 63, "the response is a whole number beyond 64 bits"),
        (-(1 << 63) - 1, "the response is a whole number beyond 64 bits"),
        ({1: 2}, "the response has a key that is not text: 1"),
        ([1.5], "the response[0] is a float (the game takes whole numbers only)"),
        ({"memory": {"k": [0, set()]}}, "the response['memory']['k'][1] is a set, which the game cannot take"),
        ({"a": 1.0, "b": {2: 3}}, "the response['a'] is a float (the game takes whole numbers only)"),
    ]
    for value, problem in cases:
        assert external.value_problem(value) == problem, (value, external.value_problem(value))
    assert external.value_problem(b"x", "the answer") == "the answer is a bytes, which the game cannot take"


# -- serving


def test_serve_answers_every_request_until_the_connection_ends():
    connection = Scripted([_request("decloak", player={"slot": 1}, memory={"kept": 1}),
                           _request("colony_type", args={"choices": ["Farm", "Mine"]}),
                           _request("end_session")], services=lambda name, args: False)
    assert external.serve(connection, Surveyor) == 3
    assert [response["answer"] for response in connection.sent] == [False, "Mine", None]
    assert connection.sent[2]["memory"] == {"kept": 1, "ended": True}
    assert connection.asked == ["builtin_answer"]
    assert all("error" not in response for response in connection.sent)


def test_a_response_the_game_cannot_take_is_answered_as_a_value_error():
    connection = Scripted([_request("decloak", player={"slot": 1}), _request("decloak")])
    assert external.serve(connection, Floating) == 2
    for response in connection.sent:
        assert response == {"commands": [], "answer": None, "memory": None, "notes": [], "log": [],
                            "error": {"type": "ValueError",
                                      "message": "the response['memory']['ratio'] is a float (the game takes "
                                                 "whole numbers only)",
                                      "traceback": ""}}


def test_an_abandoned_request_fails_and_the_next_is_served():
    rules = _fixtures.load("sdk/rules_view.json")
    abandoned = external.RequestAbandoned("the game stopped waiting for this request")
    connection = Scripted([(_request("decloak", player={"slot": 1}), abandoned), _request("decloak")],
                          services=lambda name, args: rules)
    assert external.serve(connection, Waiting) == 2
    first, second = connection.sent
    assert first["error"]["type"] == "RequestAbandoned"
    assert first["error"]["message"] == "the game stopped waiting for this request"
    assert second["answer"] is True and "error" not in second
    assert connection.asked == ["rules", "rules"]


def test_a_refused_service_raises_in_the_player():
    def refuse(name, args):
        raise ServiceError("no such thing", "LookupError")

    connection = Scripted([_request("decloak", player={"slot": 1})], services=refuse)
    assert external.serve(connection, Waiting) == 1
    assert connection.sent[0]["error"]["type"] == "ServiceError"
    assert connection.sent[0]["error"]["message"] == "no such thing"


def test_a_failed_send_ends_serving_with_the_count_so_far():
    connection = Scripted([_request("decloak", player={"slot": 1}), _request("decloak"), _request("decloak")],
                          services=lambda name, args: None, failing_send=1)
    assert external.serve(connection, Surveyor) == 1
    assert len(connection.sent) == 1 and len(connection.requests) == 1


def test_run_over_a_connection_serves_it():
    connection = Scripted([_request("enter_sector", player={"slot": 0})])
    assert external.run(connection, Surveyor) == 1
    assert connection.sent[0]["answer"] in (True, False)


# -- the same answers as the game's dispatcher


def _sample_requests():
    # The requests of one turn of the sample game's empire 1, as the engine
    # sends them: the view in the planning calls, the player on the first.
    view = _fixtures.load("sdk/views/empire_1.json")
    first = _request("politics", view=view, player={"slot": 1}, memory=None)
    requests = [first]
    for number, call in enumerate(("orders", "economy")):
        requests.append(_request(call, view=view, seed=100 + number))
    requests.append(_request("colony_type", args={"colony": 0, "planet": 0, "choices": ["Farm", "Mine"]}))
    requests.append(_request("enter_sector", seed=5, args={"vehicles": []}))
    requests.append(_request("enter_sector", seed=6, args={"vehicles": []}))
    requests.append(_request("decloak", args={"object": 0, "reason": "order"}))
    requests.append(_request("end_session"))
    return requests


def _prepare_services():
    _vastrel.reset()
    _vastrel.answer("rules", _fixtures.load("sdk/rules_view.json"))
    _vastrel.answer("builtin", lambda args: [cmd.set_email(email=args["call"] + "@example.org")])
    _vastrel.answer("builtin_answer", lambda args: args.get("reason") == "order")


def test_serving_gives_the_same_answers_as_the_dispatcher():
    _prepare_services()
    dispatcher = _engine.Dispatcher(factory=Surveyor)
    dispatched = [_compact(dispatcher.handle(request)) for request in _sample_requests()]
    calls = [name for name, _ in _vastrel.calls]

    _prepare_services()
    connection = Scripted(_sample_requests(), services=lambda name, args: getattr(_vastrel, name)(args))
    assert external.serve(connection, Surveyor) == len(dispatched)
    served = [_compact(response) for response in connection.sent]
    assert served == dispatched
    assert [name for name, _ in _vastrel.calls] == calls == connection.asked

    # Both runtimes give these answers: the recorded ones.
    recorded = [_compact(response) for response in _fixtures.load("sdk/bot_answers.json")]
    assert dispatched == recorded
