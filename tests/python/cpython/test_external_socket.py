"""The game's connection of vastrel.external over loopback, against a peer
that plays a script: the hello and the welcome, refusals, blank lines,
service replies and their ids, an abandoned request, the goodbye, and
connecting with its retries and settings. Every wait is bounded by a
socket time-out."""

import json
import os
import socket
import threading
import time

from _scripted_game import READ, TOKEN, WAIT, WELCOME, Peer

from vastrel import external
from vastrel.services import ServiceError

def _connect(peer, **options):
    return external.SocketConnection(port=peer.port, token=TOKEN, **options)


def _refusal(steps):
    peer = Peer(steps)
    try:
        _connect(peer)
    except external.Refused as e:
        return str(e)
    finally:
        peer.finish()
    raise AssertionError("not refused")


def test_the_hello_and_the_welcome():
    peer = Peer([READ, WELCOME])
    connection = _connect(peer, slot=2, name="tester")
    peer.finish()
    assert peer.heard == [{"hello": {"api": 1, "token": TOKEN, "slot": 2, "name": "tester"}}]
    assert connection.welcome == {"api": 1, "slot": 2, "game": "sample", "timeout_ms": 500}
    assert (connection.slot, connection.game, connection.goodbye) == (2, "sample", None)
    assert TOKEN not in repr(connection) and TOKEN not in str(vars(connection))
    assert connection.receive() is None  # the peer closed: the game is over
    assert connection.goodbye is None


def test_a_welcome_without_slot_or_game():
    peer = Peer([READ, '{"welcome":{}}\n'])
    connection = _connect(peer)
    peer.finish()
    assert peer.heard[0]["hello"]["slot"] is None and peer.heard[0]["hello"]["name"] == ""
    assert (connection.slot, connection.game) == (0, "")
    connection.close()


def test_refusals_and_first_messages_that_are_no_welcome():
    assert _refusal([READ, '{"refused":{"message":"wrong token"}}\n']) == "wrong token"
    assert _refusal([READ, '{"refused":"go away"}\n']) == "go away"
    assert _refusal([READ, '{"refused":{}}\n']) == "refused"
    cases = [
        ([READ], "the game closed the connection without a welcome"),
        ([READ, '{"hello":1}\n'], "the game's first message is not a welcome: {'hello': 1}"),
        ([READ, '{"x":"' + "y" * 300 + '"}\n'], "the game's first message is not a welcome: {'x': '" + "y" * 193),
    ]
    for steps, message in cases:
        peer = Peer(steps)
        try:
            _connect(peer)
            raise AssertionError("connected")
        except external.Refused:
            raise AssertionError("a plain failure is no refusal")
        except ConnectionError as e:
            assert str(e) == message, str(e)
        peer.finish()


def test_blank_lines_and_other_json_values_are_passed_over():
    peer = Peer([READ, "\n   \n" + WELCOME + "\n\t\n[1,2]\n7\n" + '{"request":{"n":1},"id":1}\n', READ])
    connection = _connect(peer)
    assert connection.receive() == {"n": 1}
    connection.send({"answer": "é"})
    peer.finish()
    assert peer.heard[1] == {"response": {"answer": "é"}, "id": 1}
    connection.close()


def test_text_that_is_not_json_reaches_the_caller():
    for line in ("not json\n", '{"request":NaN,"id":1}\n', '{"request":-Infinity}\n'):
        peer = Peer([READ, WELCOME + line])
        connection = _connect(peer)
        try:
            connection.receive()
            raise AssertionError("read " + line)
        except ValueError:
            pass
        peer.finish()
        connection.close()


def test_service_replies_are_matched_by_id():
    peer = Peer([READ, WELCOME + '{"request":{},"id":4}\n',
                 READ, '{"result":"stale","id":3}\n{"result":"fresh","id":4}\n',
                 READ, '{"result":"plain"}\n',
                 READ, '{"something":1,"id":4}\n{"service_error":{"type":"KeyError","message":"no fleet"},"id":4}\n',
                 READ, '{"service_error":{"type":"ZoneError","message":"odd"}}\n',
                 READ, '{"service_error":{"message":"plain"}}\n',
                 READ, '{"service_error":"bare text"}\n',
                 READ])
    connection = _connect(peer)
    assert connection.receive() == {}
    assert connection.service("query", {"name": "x"}) == "fresh"
    assert connection.service("rules", {}) == "plain"
    raised = []
    for _ in range(4):
        try:
            connection.service("builtin", {})
        except Exception as e:
            raised.append(e)
    connection.send(None)
    peer.finish()
    assert type(raised[0]) is KeyError and raised[0].args == ("no fleet",)
    assert type(raised[1]) is ServiceError and (raised[1].message, raised[1].type) == ("odd", "ZoneError")
    assert type(raised[2]) is RuntimeError and str(raised[2]) == "plain"
    assert type(raised[3]) is ServiceError and (raised[3].message, raised[3].type) == ("bare text", "RuntimeError")
    assert peer.heard[1] == {"service": {"name": "query", "args": {"name": "x"}}, "id": 4}
    assert peer.heard[-1] == {"response": None, "id": 4}
    connection.close()


def test_a_request_without_id_is_answered_without_one_and_takes_any_reply():
    peer = Peer([READ, WELCOME + '{"request":1}\n', READ, '{"result":2,"id":99}\n', READ])
    connection = _connect(peer)
    assert connection.receive() == 1
    assert connection.service("query", {}) == 2
    connection.send(3)
    peer.finish()
    assert peer.heard[1:] == [{"service": {"name": "query", "args": {}}}, {"response": 3}]
    connection.close()


def test_an_abandoned_request_keeps_the_next_for_receive():
    peer = Peer([READ, WELCOME + '{"request":"first","id":1}\n', READ, '{"request":"second","id":2}\n',
                 READ, READ, '{"bye":"the game is over"}\n'])
    connection = _connect(peer)
    assert connection.receive() == "first"
    try:
        connection.service("query", {})
        raise AssertionError("answered")
    except external.RequestAbandoned as e:
        assert str(e) == "the game stopped waiting for this request"
    connection.send("late")  # under the old request's id
    assert connection.receive() == "second"
    connection.send("on time")
    assert connection.receive() is None
    peer.finish()
    assert peer.heard[2:] == [{"response": "late", "id": 1}, {"response": "on time", "id": 2}]
    assert connection.goodbye == {"reason": "the game is over"}


def test_a_bye_during_a_service_and_a_closed_connection():
    peer = Peer([READ, WELCOME + '{"request":0,"id":1}\n', READ, '{"bye":{"reason":"over","winner":3}}\n'])
    connection = _connect(peer)
    assert connection.receive() == 0
    try:
        connection.service("query", {})
        raise AssertionError("answered")
    except external.RequestAbandoned:
        pass
    assert connection.receive() is None
    assert connection.goodbye == {"reason": "over", "winner": 3}
    peer.finish()

    peer = Peer([READ, WELCOME + '{"request":0,"id":1}\n', READ])
    connection = _connect(peer)
    assert connection.receive() == 0
    try:
        connection.service("query", {})
        raise AssertionError("answered")
    except ConnectionError as e:
        assert str(e) == "the game closed the connection"
    peer.finish()
    connection.close()


def test_saying_goodbye():
    peer = Peer([READ, WELCOME, READ])
    connection = _connect(peer)
    connection.say_goodbye()
    peer.finish()
    assert peer.heard[1] == {"bye": {"reason": "the bot is done"}}
    connection.say_goodbye("again")  # closed already: nothing happens


def _closed_port():
    probe = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return port


def test_connect_to_a_closed_port_with_no_wait_fails_at_once():
    start = time.monotonic()
    try:
        external.connect(port=_closed_port(), token=TOKEN, wait=0)
        raise AssertionError("connected")
    except OSError as e:
        assert not isinstance(e, external.Refused)
    assert time.monotonic() - start < 2


def test_connect_waits_for_a_game_that_starts_late():
    # Bound but not yet listening, the port refuses connections and stays
    # ours: no other test can take it meanwhile, and the bot's own retries
    # can never be handed it as their source port and connect to themselves.
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    port = listener.getsockname()[1]

    def listen():
        time.sleep(0.5)
        listener.listen(1)
        listener.settimeout(WAIT)
        connection, _ = listener.accept()
        connection.settimeout(WAIT)
        with connection, connection.makefile("rb") as reader:
            reader.readline()
            connection.sendall(WELCOME.encode())
            reader.readline()
        listener.close()

    thread = threading.Thread(target=listen, daemon=True)
    thread.start()
    connection = external.connect(port=port, token=TOKEN, wait=WAIT)
    assert connection.slot == 2
    connection.close()
    thread.join(WAIT)


def test_a_refusal_is_never_retried():
    peer = Peer([READ, '{"refused":{"message":"wrong token"}}\n'])
    start = time.monotonic()
    try:
        external.connect(port=peer.port, token=TOKEN, wait=WAIT)
        raise AssertionError("connected")
    except external.Refused as e:
        assert str(e) == "wrong token"
    assert time.monotonic() - start < WAIT
    peer.thread.join(WAIT)
    assert not peer.more_connections()
    peer.listener.close()


class _Environment:
    def __init__(self, **values):
        self.values = values

    def __enter__(self):
        self.saved = {name: os.environ.get(name) for name in self.values}
        for name, value in self.values.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value

    def __exit__(self, *exc):
        for name, value in self.saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value


def test_settings_come_from_the_arguments_then_the_environment_then_the_defaults():
    with _Environment(VASTREL_BOT_HOST=None, VASTREL_BOT_PORT=None, VASTREL_BOT_TOKEN=None, VASTREL_BOT_SLOT=None):
        assert external.settings() == ("127.0.0.1", 6722, "", None)
    with _Environment(VASTREL_BOT_HOST="", VASTREL_BOT_PORT="", VASTREL_BOT_TOKEN="", VASTREL_BOT_SLOT=""):
        assert external.settings() == ("127.0.0.1", 6722, "", None)
    with _Environment(VASTREL_BOT_HOST="localhost", VASTREL_BOT_PORT="7000", VASTREL_BOT_TOKEN="t",
                      VASTREL_BOT_SLOT="3"):
        assert external.settings() == ("localhost", 7000, "t", 3)
        assert external.settings("::1", 1, "u", 0) == ("::1", 1, "u", 0)
    for name, value in (("VASTREL_BOT_PORT", "x"), ("VASTREL_BOT_PORT", "1.5"), ("VASTREL_BOT_PORT", " 7"),
                        ("VASTREL_BOT_SLOT", "+2"), ("VASTREL_BOT_SLOT", "-"), ("VASTREL_BOT_SLOT", "٣")):
        with _Environment(**{name: value}):
            try:
                external.settings()
                raise AssertionError(value)
            except ValueError as e:
                assert str(e) == name + " is not a whole number", str(e)
    for port in (-1, 65536):
        try:
            external.settings(port=port)
            raise AssertionError(port)
        except ValueError as e:
            assert str(e) == "the port " + str(port) + " is not between 0 and 65535"


def test_connect_reads_the_environment():
    peer = Peer([READ, WELCOME])
    with _Environment(VASTREL_BOT_HOST="127.0.0.1", VASTREL_BOT_PORT=str(peer.port), VASTREL_BOT_TOKEN=TOKEN,
                      VASTREL_BOT_SLOT="7"):
        connection = external.connect(name="env", wait=0)
    peer.finish()
    assert peer.heard == [{"hello": {"api": 1, "token": TOKEN, "slot": 7, "name": "env"}}]
    connection.close()


def test_run_reports_the_game_and_its_end_but_never_the_token():
    from vastrel.ai import Player

    class Quiet(Player):
        pass

    request = {"api": 1, "call": "decloak", "empire": 1, "turn": 1, "seed": 1, "view": None,
               "player": {"slot": 2}, "memory": None, "args": {}}
    peer = Peer([READ, WELCOME + json.dumps({"request": request, "id": 1}) + "\n", READ,
                 '{"bye":{"reason":"the game is over"}}\n'])
    lines = []
    assert external.run(Quiet, port=peer.port, token=TOKEN, slot=2, wait=0, report=lines.append) == 1
    peer.finish()
    assert lines == ["vastrel bot: Quiet plays slot 2 of sample",
                     "vastrel bot: the game is over (1 requests answered)"]
    assert peer.heard[1]["id"] == 1 and peer.heard[1]["response"]["answer"] is None

    cases = [('{"bye":{}}\n', "goodbye"), ("", "the connection ended")]
    for bye, reason in cases:
        peer = Peer([READ, '{"welcome":{}}\n' + bye])
        lines = []
        assert external.run(Quiet, port=peer.port, token=TOKEN, name="q", wait=0, report=lines.append) == 0
        peer.finish()
        assert lines == ["vastrel bot: q plays slot 0 of the game", "vastrel bot: " + reason + " (0 requests answered)"]

    peer = Peer([READ, '{"refused":{"message":"wrong token"}}\n'])
    lines = []
    try:
        external.run(Quiet, port=peer.port, token=TOKEN, wait=0, report=lines.append)
        raise AssertionError("played")
    except external.Refused:
        pass
    peer.finish()
    assert lines == ["vastrel bot: the game refused the bot: wrong token"]
    assert all(TOKEN not in line for line in lines)


def test_text_that_is_no_utf8_fails_the_request_and_the_bot_plays_on():
    from vastrel.ai import Player

    class Broken(Player):
        def decloak(self, view, question):
            self.memory["name"] = "\ud800"
            return True

    request = {"api": 1, "call": "decloak", "empire": 1, "turn": 1, "seed": 1, "view": None,
               "player": {"slot": 2}, "memory": None, "args": {}}
    peer = Peer([READ, WELCOME + json.dumps({"request": request, "id": 1}) + "\n", READ,
                 json.dumps({"request": dict(request, player=None), "id": 2}) + "\n", READ])
    connection = _connect(peer)
    assert external.serve(connection, Broken) == 2
    peer.finish()
    for answer, number in zip(peer.heard[1:], (1, 2)):
        assert answer["id"] == number
        assert answer["response"]["error"] == {"type": "ValueError", "traceback": "",
                                               "message": "the response holds text that is not valid UTF-8"}
