"""The player's side of the computer-player protocol.

The engine calls `dispatch` with one request and gets one response. A
session starts with a request that names the player (and carries its
memory): the player's module is imported, its `Player` made and given the
memory. Sessions are kept per empire, so one interpreter serves several
empires at once. Each request sets the player's per-request attributes,
calls the decision it names and answers with the commands or the answer,
the memory, the notes and the log lines. What the player's code raises is
answered as an error record and the session goes on.

In the game the services are the engine's native module; an external bot
makes a `Dispatcher` with its connection's services, a test with its own.
"""

from __future__ import annotations

import sys

from vastrel import services
from vastrel._values import _whole, error_of, protocol_error  # noqa: F401  (the package's one error record)
from vastrel.ai import (BattleState, ColonyTypeQuestion, DecloakQuestion, EntryQuestion, Orders, Player,
                        TacticalOrders)
from vastrel.rng import Random
from vastrel.services import Context, NativeServices
from vastrel.view import View

API = 1
PLANNING = ("politics", "orders", "economy")
CALLS = ("politics", "orders", "economy", "colony_type", "enter_sector", "decloak", "battle_round", "end_session")

_QUESTIONS = {"enter_sector": EntryQuestion, "decloak": DecloakQuestion}


class ProtocolError(Exception):
    """A request the protocol does not allow."""


class Session:
    """One empire's player between its first request and its end.

    `view` is the view of the latest request that brought one: the engine
    sends a view only in the planning calls, and the questions and battle
    rounds that follow read that one. `failure` is the error record of why
    the player could not be made; such a session answers every request with
    it until a new first request replaces it.
    """

    def __init__(self, empire, backend=None):
        self.empire = empire
        self.player = None
        self.view = None
        self.failure = None
        self._backend = backend
        self._rules = None

    def rules(self, backend=None):
        """The rules view, asked of the backend once per session."""
        made = self._rules
        if made is None:
            from vastrel.rules import Rules

            made = Rules((self._backend if backend is None else backend).rules())
            self._rules = made
        return made


def _imported_player(entry):
    module_name = entry.get("module") if isinstance(entry, dict) else None
    class_name = entry.get("class") if isinstance(entry, dict) else None
    if not isinstance(module_name, str) or not isinstance(class_name, str):
        raise ProtocolError("`player` names a module and a class: " + repr(entry))
    __import__(module_name)
    module = sys.modules[module_name]
    made = getattr(module, class_name, None)
    if made is None:
        raise ProtocolError("the module " + module_name + " has no class " + class_name)
    if not isinstance(made, type) or not issubclass(made, Player):
        raise ProtocolError(module_name + "." + class_name + " is not a subclass of vastrel.ai.Player")
    return made()


def _colony_type(player, view, args):
    question = ColonyTypeQuestion(view, args)
    answer = player.colony_type(view, question)
    if answer is not None and not isinstance(answer, str):
        raise TypeError("colony_type answers a colony type's name or None, not " + repr(answer))
    choices = question.choices
    if answer is not None and choices and answer not in choices:
        raise ValueError("colony_type: " + repr(answer) + " is not one of " + ", ".join(str(c) for c in choices))
    return answer


def _yes_no(player, call, view, args):
    answer = getattr(player, call)(view, _QUESTIONS[call](view, args))
    if answer is not None and answer is not True and answer is not False:
        raise TypeError(call + " answers True, False or None, not " + repr(answer))
    return answer


def _battle_round(player, empire, args):
    orders = TacticalOrders(empire)
    battle = args.get("battle")
    result = player.battle_round(BattleState({} if battle is None else battle, empire), orders)
    if result is not None and result is not True and result is not False:
        orders.extend(result)
    return {"orders": orders.commands} if orders.commands else None


class Dispatcher:
    """Answers requests: `backend` runs the services (the engine's natives
    by default); `factory`, when given, makes the player of every session, and
    then nothing a request says is imported."""

    def __init__(self, backend=None, factory=None):
        self.backend = NativeServices() if backend is None else backend
        self.factory = factory
        self.sessions = {}

    def handle(self, request):
        """The response to one request."""
        response = {"commands": [], "answer": None, "memory": None, "notes": [], "log": []}
        session = None
        try:
            call = self._check(request)
            session = self._session(request)
            if session.failure is not None:
                response["error"] = session.failure
            else:
                self._run(session, call, request, response)
        except (Exception, SystemExit) as e:
            response["error"] = error_of(e)
        if session is not None and session.player is not None:
            player = session.player
            response["memory"] = player.memory
            notes = player._notes
            response["notes"] = [] if not notes else list(notes.values())
            lines = player._log
            response["log"] = [] if not lines else list(lines)
        if isinstance(request, dict) and request.get("call") == "end_session":
            self.sessions.pop(request.get("empire"), None)
        return response

    @staticmethod
    def _check(request):
        if not isinstance(request, dict):
            raise ProtocolError("a request is a map")
        api = request.get("api")
        if not _whole(api) or api != API:
            raise ProtocolError("this player speaks api " + str(API) + ", not " + repr(api))
        call = request.get("call")
        if not isinstance(call, str) or call not in CALLS:
            raise ProtocolError("no call " + repr(call))
        if not _whole(request.get("empire")):
            raise ProtocolError("a request's empire is a whole number, not " + repr(request.get("empire")))
        return call

    def _session(self, request):
        empire = request["empire"]
        if "player" not in request:
            session = self.sessions.get(empire)
            if session is None:
                raise ProtocolError("no session for empire " + str(empire) + ": a session's first request carries `player`")
            return session
        session = Session(empire, self.backend)
        self.sessions[empire] = session
        try:
            player = self._make(request.get("player"))
            if not isinstance(player, Player):
                raise ProtocolError("the player is not a vastrel.ai.Player: " + repr(player))
            memory = request.get("memory")
            if memory is not None:
                player.memory = memory
            elif player.memory is None:
                player.memory = {}
            session.player = player
        except (Exception, SystemExit) as e:
            session.failure = error_of(e)
        return session

    def _make(self, entry):
        if self.factory is not None:
            return self.factory()
        if entry is None:
            raise ProtocolError("the first request of the session names no player")
        return _imported_player(entry)

    def _run(self, session, call, request, response):
        player = session.player
        args = request.get("args")
        if args is None:
            args = {}
        seed = request.get("seed")
        seed = 0 if seed is None else seed
        player.empire_id = request["empire"]
        turn = request.get("turn")
        player.turn = 0 if turn is None else turn
        player.call = call
        player.seed = seed
        player.random = Random(seed)
        refused = args.get("refused")
        player.refused = [] if refused is None else refused
        player._notes = {}
        player._log = []
        data = request.get("view")
        if data is not None:
            session.view = View(data, rules=session.rules)
        view = session.view
        player.view = view
        services._current = Context(self.backend, request, session)
        try:
            if call in PLANNING:
                orders = Orders()
                result = getattr(player, call)(view, orders)
                if result is not None:
                    orders.extend(result)
                response["commands"] = orders.commands
            elif call == "colony_type":
                response["answer"] = _colony_type(player, view, args)
            elif call in _QUESTIONS:
                response["answer"] = _yes_no(player, call, view, args)
            elif call == "battle_round":
                response["answer"] = _battle_round(player, request["empire"], args)
            else:
                player.end_session()
        finally:
            services._current = None


_dispatcher = None
"""The dispatcher of the game's requests, made on the first `dispatch`."""


def dispatch(request):
    """The engine's entry point: one request in, its response out."""
    global _dispatcher
    dispatcher = _dispatcher
    if dispatcher is None:
        dispatcher = Dispatcher()
        _dispatcher = dispatcher
    return dispatcher.handle(request)
