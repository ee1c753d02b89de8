"""External bots: a computer player that runs as its own program and plays
through a TCP connection to a game.

`Connection` is what a connection offers the dispatcher; `SocketConnection`
is the game's own (one compact JSON object a line); `serve` answers the
game's requests on any connection, such as a test's; `connect` and `run`
find the game and play in it. Only connecting needs CPython: its socket,
JSON, os and time modules are imported inside the functions that connect,
so the module itself also imports in the game's embedded runtime.

The token a bot presents is taken from the arguments or the environment
and sent in the hello; it is kept nowhere else and never written to a
report, an error text or a representation.
"""

from __future__ import annotations

from vastrel._engine import Dispatcher
from vastrel.services import ConnectionServices, ServiceError

API = 1
DEFAULT_PORT = 6722
"""Where the game listens for bots when it names no port of its own."""

DEFAULT_HOST = "127.0.0.1"

_YEAR = 365 * 24 * 3600.0
_RETRY_SECONDS = 0.2

try:
    _ConnectionFailure = ConnectionError
except NameError:  # a runtime without it
    _ConnectionFailure = OSError

_KNOWN_ERRORS = {
    "ValueError": ValueError,
    "TypeError": TypeError,
    "RuntimeError": RuntimeError,
    "KeyError": KeyError,
    "LookupError": LookupError,
    "IndexError": IndexError,
}


class Refused(_ConnectionFailure):
    """The game refused the bot: a wrong token, or a slot that is not the
    game's or is busy. Trying again changes nothing."""


class RequestAbandoned(Exception):
    """The game stopped waiting for the request being handled (its time ran
    out, or the game ended); the game has already decided without it."""


class Connection:
    """What a game's connection gives the dispatcher."""

    def receive(self):
        """The next request, or None once the game is over."""
        raise NotImplementedError("Connection.receive")

    def send(self, response):
        """Answers the request received last."""
        raise NotImplementedError("Connection.send")

    def service(self, name, args):
        """Asks the game a service during a request and gives its result."""
        raise NotImplementedError("Connection.service")


def _service_failure(error):
    if not isinstance(error, dict):
        return ServiceError(str(error))
    kind = error.get("type", "RuntimeError")
    message = error.get("message", "")
    made = _KNOWN_ERRORS.get(kind) if isinstance(kind, str) else None
    if made is not None:
        return made(message)
    return ServiceError(message, kind)


def _refuse_constant(text):
    raise ValueError("the game sent " + text + ", which is no JSON value")


class SocketConnection(Connection):
    """The game's connection: connects, says hello and reads the welcome.

    After the welcome `welcome` is the welcome map, `slot` the slot played (0
    when the game names none) and `game` the game's text (empty when none);
    `goodbye` is the game's bye map once it said goodbye, else None.
    """

    def __init__(self, host=DEFAULT_HOST, port=DEFAULT_PORT, token="", slot=None, name="", timeout=30.0):
        import socket

        self._kept = []
        self._request_id = None
        self.goodbye = None
        self.welcome = None
        self.slot = 0
        self.game = ""
        self._reader = None
        self._socket = socket.create_connection((host, port), timeout=timeout)
        try:
            self._socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            self._reader = self._socket.makefile("rb")
            self._write({"hello": {"api": API, "token": token, "slot": slot, "name": name}})
            first = self._read()
            self._socket.settimeout(None)
        except BaseException:
            self.close()
            raise
        if first is None:
            self.close()
            raise _ConnectionFailure("the game closed the connection without a welcome")
        if "refused" in first:
            self.close()
            refusal = first["refused"]
            if isinstance(refusal, dict):
                raise Refused(str(refusal.get("message", "refused")))
            raise Refused(str(refusal))
        if "welcome" not in first:
            self.close()
            raise _ConnectionFailure("the game's first message is not a welcome: " + repr(first)[:200])
        welcome = first["welcome"]
        self.welcome = welcome
        if isinstance(welcome, dict):
            self.slot = welcome.get("slot", 0)
            self.game = welcome.get("game", "")

    def __repr__(self):
        return "<SocketConnection slot " + repr(self.slot) + " of " + repr(self.game) + ">"

    # -- the lines

    def _write(self, message):
        import json

        line = json.dumps(message, separators=(",", ":"), ensure_ascii=False, allow_nan=False) + "\n"
        self._socket.sendall(line.encode("utf-8"))

    def _read(self):
        import json

        reader = self._reader
        while True:
            try:
                line = reader.readline() if reader is not None else b""
            except (OSError, ValueError):
                return None
            if not line:
                return None
            if not line.strip():
                continue
            message = json.loads(line.decode("utf-8"), parse_constant=_refuse_constant)
            if isinstance(message, dict):
                return message

    # -- the connection's operations

    def receive(self):
        while True:
            message = self._kept.pop(0) if self._kept else self._read()
            if message is None:
                self.close()
                return None
            if "request" in message:
                self._request_id = message.get("id")
                return message["request"]
            if "bye" in message:
                bye = message["bye"]
                self.goodbye = bye if isinstance(bye, dict) else {"reason": str(bye)}
                self.close()
                return None
            # An answer to a request the game gave up on.

    def _with_id(self, message):
        if self._request_id is not None:
            message["id"] = self._request_id
        return message

    def send(self, response):
        self._write(self._with_id({"response": response}))

    def service(self, name, args):
        self._write(self._with_id({"service": {"name": name, "args": args}}))
        wanted = self._request_id
        while True:
            reply = self._read()
            if reply is None:
                raise _ConnectionFailure("the game closed the connection")
            if "request" in reply or "bye" in reply:
                self._kept.append(reply)
                raise RequestAbandoned("the game stopped waiting for this request")
            if wanted is not None and "id" in reply and reply["id"] != wanted:
                continue
            if "result" in reply:
                return reply["result"]
            if "service_error" in reply:
                raise _service_failure(reply["service_error"])

    def close(self):
        """Closes the reader and the socket; errors are of no interest now."""
        for part in (self._reader, self._socket):
            if part is None:
                continue
            try:
                part.close()
            except Exception:
                pass

    def say_goodbye(self, reason="the bot is done"):
        """Tells the game the bot leaves, then closes."""
        try:
            self._write({"bye": {"reason": reason}})
        except (OSError, ValueError):
            pass
        self.close()


def value_problem(value, where="the response"):
    """What keeps `value` from reaching the game as the protocol's JSON
    (whole numbers within 64 bits, text keys, no floats), or None."""
    if value is None or value is True or value is False or isinstance(value, str):
        return None
    if isinstance(value, int):
        if -(1 << 63) <= value < (1 << 63):
            return None
        return where + " is a whole number beyond 64 bits"
    if isinstance(value, float):
        return where + " is a float (the game takes whole numbers only)"
    if isinstance(value, dict):
        for key, item in value.items():
            if not isinstance(key, str):
                return where + " has a key that is not text: " + repr(key)
            problem = value_problem(item, where + "[" + repr(key) + "]")
            if problem is not None:
                return problem
        return None
    if isinstance(value, (list, tuple)):
        for position, item in enumerate(value):
            problem = value_problem(item, where + "[" + str(position) + "]")
            if problem is not None:
                return problem
        return None
    return where + " is a " + type(value).__name__ + ", which the game cannot take"


def _refused_response(problem):
    return {"commands": [], "answer": None, "memory": None, "notes": [], "log": [],
            "error": {"type": "ValueError", "message": problem, "traceback": ""}}


def serve(connection, player):
    """Answers the game's requests on `connection` with players made by
    `player` (a Player subclass or any function that makes one) until the
    connection ends; gives the number of requests answered."""
    dispatcher = Dispatcher(ConnectionServices(connection), factory=player)
    count = 0
    while True:
        request = connection.receive()
        if request is None:
            return count
        response = dispatcher.handle(request)
        # The game would fail the request over such a value: say so in the
        # game's own terms rather than send what it cannot read.
        problem = value_problem(response)
        if problem is not None:
            response = _refused_response(problem)
        try:
            connection.send(response)
        except UnicodeError:
            # Text that is no UTF-8 (a lone surrogate): the request fails, the bot plays on.
            try:
                connection.send(_refused_response("the response holds text that is not valid UTF-8"))
            except OSError:
                return count
        except OSError:
            return count
        count += 1


def _whole_number(text, name):
    digits = text[1:] if text.startswith("-") else text
    if not digits or any(c not in "0123456789" for c in digits):
        raise ValueError(name + " is not a whole number")
    return int(text)


def settings(host=None, port=None, token=None, slot=None):
    """Where to connect and what to present: each argument when given, else
    its VASTREL_BOT_* variable when set and not empty, else the default.
    ValueError names a variable that is not a whole number, or a port
    outside 0 to 65535."""
    import os

    def variable(name):
        value = os.environ.get(name)
        return value if value else None

    if host is None:
        host = variable("VASTREL_BOT_HOST") or DEFAULT_HOST
    if port is None:
        text = variable("VASTREL_BOT_PORT")
        port = DEFAULT_PORT if text is None else _whole_number(text, "VASTREL_BOT_PORT")
    if token is None:
        token = variable("VASTREL_BOT_TOKEN") or ""
    if slot is None:
        text = variable("VASTREL_BOT_SLOT")
        slot = None if text is None else _whole_number(text, "VASTREL_BOT_SLOT")
    if not 0 <= port <= 65535:
        raise ValueError("the port " + str(port) + " is not between 0 and 65535")
    return host, port, token, slot


def connect(host=None, port=None, token=None, slot=None, name="", wait=30.0):
    """A `SocketConnection` to the game, tried again every 0.2 seconds for
    `wait` seconds while nothing listens yet; a refusal is never retried."""
    import time

    host, port, token, slot = settings(host, port, token, slot)
    deadline = time.monotonic() + wait
    while True:
        try:
            return SocketConnection(host, port, token, slot, name)
        except Refused:
            raise
        except OSError:
            if time.monotonic() >= deadline:
                raise
        time.sleep(_RETRY_SECONDS)


def _standard_error(line):
    import sys

    print(line, file=sys.stderr, flush=True)


def run(player, host=None, port=None, token=None, slot=None, name=None, reconnect=False, wait=30.0, report=None):
    """Plays `player` in the game at host and port for the empires of `slot`
    (None: the first free one); gives the requests answered once the game
    says goodbye or the connection ends. With `reconnect` it connects again
    after each connection, until the user interrupts it. Given a
    `Connection` first and the player second it answers on that connection
    as `serve` does."""
    if isinstance(player, Connection):
        return serve(player, host)
    if name is None:
        name = player.__name__ if isinstance(player, type) else "bot"
    say = _standard_error if report is None else report
    total = 0
    while True:
        try:
            connection = connect(host, port, token, slot, name, _YEAR if reconnect else wait)
        except Refused as e:
            say("vastrel bot: the game refused the bot: " + str(e))
            raise
        game = connection.game if connection.game else "the game"
        say("vastrel bot: " + str(name) + " plays slot " + str(connection.slot) + " of " + str(game))
        try:
            count = serve(connection, player)
        finally:
            connection.close()
        total += count
        bye = connection.goodbye
        if bye is None:
            reason = "the connection ended"
        else:
            reason = bye.get("reason")
            reason = "goodbye" if reason is None else str(reason)
        say("vastrel bot: " + reason + " (" + str(count) + " requests answered)")
        if not reconnect:
            return total
