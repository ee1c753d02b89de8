"""Testing a computer player without the game.

`FakeServices` answers the services from prepared values and records what
was asked; `request` makes a request of the protocol; `Harness` plays a
`Player` through the dispatcher as the engine would, one call at a time.
All of it runs the same on CPython, under any test runner, and in the
game's runtime, and nothing of it reaches an engine, a file or the network.

Under `vastrel-sdk test`, which runs a mod's tests in the game's runtime,
`game_view` and `game_rules` also give the view and the rules view of a new
game of the mod's data set. Anywhere else they skip the test: through
pytest's skip when pytest can be imported, through `Skip` otherwise.
"""

from __future__ import annotations

import copy

from vastrel._engine import Dispatcher
from vastrel.ai import Player
from vastrel.services import ServiceError, Services, _known

_NO_GAME = "game_view() and game_rules() need vastrel-sdk test, which makes a game of the mod's data set"


class Skip(Exception):
    """A test that cannot run here; the message is the reason.
    `vastrel-sdk test` and the package's runners count it as skipped."""

    def __init__(self, reason=""):
        super().__init__(reason)
        self.reason = reason


def _prepared(table, key):
    # (found, value) of a table that may be None.
    if table is None or key not in table:
        return False, None
    return True, table[key]


class FakeServices(Services):
    """Services with prepared answers, each a value or a function:

    - `rules`: the rules view map (a function takes no arguments);
    - `queries`: {query name: result, or function(args) giving it};
    - `builtin`: {call: commands, or function(ministers, skip) giving them};
    - `answers`: {call: answer, or function(args) giving it}, the classic
      answers to questions (builtin_answer);
    - `apply`: function(command) giving the engine's answer.

    `calls` lists every service asked, as (service, args), refused ones
    too; `applied` lists every command applied.
    """

    def __init__(self, rules=None, queries=None, builtin=None, answers=None, apply=None):
        self.prepared_rules = rules
        self.queries = queries
        self.builtins = builtin
        self.answers = answers
        self.apply_answer = apply
        self.calls = []
        self.applied = []

    def call(self, service, args):
        self.calls.append((service, args))
        _known(service)
        if service == "rules":
            made = self.prepared_rules
            if made is None:
                raise ServiceError("no rules view prepared")
            return made() if callable(made) else made
        if service == "query":
            name = args.get("name")
            found, answer = _prepared(self.queries, name)
            if not found:
                raise ServiceError("no answer prepared for the query " + repr(name), "ValueError")
            return answer(args.get("args")) if callable(answer) else answer
        if service == "builtin":
            found, commands = _prepared(self.builtins, args.get("call"))
            if not found:
                return []
            if callable(commands):
                commands = commands(args.get("ministers"), args.get("skip"))
            # A fresh list each time: the caller may extend or change it.
            return list(commands)
        if service == "builtin_answer":
            found, answer = _prepared(self.answers, args.get("call"))
            if not found:
                return None
            return answer(args.get("args")) if callable(answer) else answer
        command = args.get("command")
        self.applied.append(command)
        if self.apply_answer is None:
            return {"ok": True, "reason": ""}
        return self.apply_answer(command)


def request(call, view=None, empire=0, turn=1, seed=0, args=None, start=False, memory=None, player=None):
    """A request of the protocol; `start` makes it the first of a session,
    which names the player ({module, class}, or None for a factory's) and
    carries the memory."""
    made = {"api": 1, "call": call, "empire": empire, "turn": turn, "seed": seed, "view": view,
            "args": {} if args is None else args}
    if start:
        made["player"] = player
        made["memory"] = memory
    return made


class Harness:
    """Plays a player through the dispatcher, one request at a time.

    `player` is the player class or a function that makes one; every
    session makes its own. `services` are fake ones unless given. `memory`
    is what the first session starts with; each later session gets the
    memory the last response without an error gave, as in the game.
    """

    def __init__(self, player, services=None, empire=0, memory=None):
        self.services = FakeServices() if services is None else services
        self.empire = empire
        self.memory = memory
        self.factory = player
        self.dispatcher = Dispatcher(self.services, self._make)
        self.started = False
        self._made = None

    def _make(self):
        made = self.factory()
        self._made = made
        return made

    def call(self, call, view=None, args=None, turn=1, seed=0):
        """Answers one request of the call and gives the response; the first
        of a session starts it with the harness's memory, and the factory
        makes the player. After "end_session" the next call starts anew."""
        start = not self.started
        if start:
            self._made = None
        # The memory crosses as a copy each way, as it does between the
        # engine and the interpreter: what a player changes in a session
        # reaches the next one only through a response.
        memory = copy.deepcopy(self.memory) if start else None
        response = self.dispatcher.handle(request(call, view, self.empire, turn, seed, args, start=start,
                                                  memory=memory))
        # A request refused before its session was found starts none, and
        # "end_session" drops the session: either way the next call starts one.
        self.started = self.empire in self.dispatcher.sessions
        # As the engine does: only a response without an error gives the
        # memory the next session starts with.
        if "error" not in response:
            self.memory = copy.deepcopy(response["memory"])
        return response

    @property
    def player(self):
        "The session's player after the first call, else None."
        made = self._made
        return made if isinstance(made, Player) else None


def _skip(reason):
    # pytest is asked for only here, so that nothing else of the package
    # needs it and the game's runtime never looks for it.
    try:
        import pytest
    except ImportError:
        raise Skip(reason) from None
    pytest.skip(reason)


def _ask(name, args):
    try:
        import _vastrel_testing
    except ImportError:
        _skip(_NO_GAME)
    try:
        return getattr(_vastrel_testing, name)(args)
    except RuntimeError as e:
        reason = str(e)
    _skip(reason)


def game_view(empire=0):
    """The view map of empire 0 or 1 of a new game of the mod's data set,
    as the engine sends it; skips the test outside vastrel-sdk test."""
    return _ask("view", {"empire": empire})


def game_rules():
    """The rules view map of the mod's data set; skips the test outside
    vastrel-sdk test."""
    return _ask("rules", {})
