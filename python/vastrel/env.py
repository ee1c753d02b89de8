"""A step-by-step training environment: one empire of a game, played a turn
at a time by a training program, the others by computer players.

    with Game(data="path/to/game", turns=50) as game:
        view = game.reset()
        done = False
        while not done:
            view, reward, done, info = game.step(game.builtin_commands())

The engine is `vastrel-sdk env-host`, run as a child process and reached as
the external bot of its slot 0. Each step gives the commands of one game
turn (what a player gives where it gives its orders) and returns the view
at the start of the next turn, the change in the empire's score, whether
the game ended and what else there is to know. The same seed and the same
commands give the same game.

Runs on CPython only: the host modules are imported inside the functions
that start the engine, so the module still imports in the game's embedded
runtime, where `reset` raises the import error. The token the engine is
given goes into its environment alone, never onto a command line, into an
error text or into a representation.
"""

from __future__ import annotations

from vastrel import external
from vastrel.builtin import _plan_with
from vastrel.services import ConnectionServices, _checked_query, _query_record
from vastrel.view import View

BUILTIN_CALLS = ("politics", "economy")
"""The planning calls of our empire that the classic computer player may answer."""

_HOST = "127.0.0.1"
_SLOT = 0
_NAME = "vastrel.env"
_CONNECT_SECONDS = 30.0
_END_SECONDS = 10.0
_GOODBYE = "the environment closed"


class EnvError(RuntimeError):
    """The engine could not start, or stopped; or the environment was asked
    something its state does not allow."""


def _entries(value):
    # A lone text is one entry, not a row of letters.
    return (value,) if isinstance(value, str) else tuple(value)


def _path(value):
    import os

    return os.fspath(value)


def _empty_answer(commands):
    return {"commands": commands, "answer": None, "notes": [], "log": []}


def _score_of(data):
    my = data.get("my") if isinstance(data, dict) else None
    score = my.get("score") if isinstance(my, dict) else None
    return score if isinstance(score, int) and not isinstance(score, bool) else 0


class _RulesOnce:
    """The rules view of one game, asked of the engine on first use. Views
    hold this rather than the Game, so that a Game no longer used is
    collected (and closed) at once."""

    def __init__(self, services):
        self._services = services
        self._rules = None

    def __call__(self):
        if self._rules is None:
            from vastrel.rules import Rules

            self._rules = Rules(self._services.rules())
        return self._rules


class Game:
    """One game of the environment; see the module's text.

    `view` is the View of the step under way (None before the first reset),
    `empire_id` our empire, `result` the engine's goodbye once the game
    ended (None while it runs) and `current_seed` the running game's seed.
    """

    def __init__(self, seed=1, setup=None, opponents=("builtin",), turns=100, races=(), systems=0,
                 quadrant_size=0, turn_based=False, builtin=(), data=None, mods=(), mods_dir=None,
                 sdk=None, log=None, timeout=86400.0):
        self._process = None
        self._connection = None
        self._services = None
        self._log_file = None
        self._request = None
        self._rules = None
        self._resets = 0
        self._score = 0
        self.view = None
        self.empire_id = 0
        self.result = None
        self.current_seed = None
        builtin = _entries(builtin)
        for call in builtin:
            if call not in BUILTIN_CALLS:
                raise ValueError("builtin: the classic AI may answer politics and economy, not " + repr(call))
        self.seed = seed
        self.setup = setup
        self.opponents = _entries(opponents)
        self.turns = turns
        self.races = _entries(races)
        self.systems = systems
        self.quadrant_size = quadrant_size
        self.turn_based = turn_based
        self.builtin = builtin
        self.data = data
        self.mods = _entries(mods)
        self.mods_dir = mods_dir
        self.sdk = sdk
        self.log = log
        self.timeout = timeout

    def __repr__(self):
        if self._request is not None:
            state = "at turn " + repr(self._request.get("turn"))
        elif self.result is not None:
            state = "over"
        else:
            state = "closed"
        return "<vastrel.env.Game seed " + repr(self.current_seed) + ", " + state + ">"

    # -- the context manager and collection

    def __enter__(self):
        return self

    def __exit__(self, kind, value, traceback):
        self.close()
        return False

    def __del__(self):
        try:
            self.close()
        except Exception:
            pass

    # -- starting and stopping the engine

    def _program(self):
        import os
        import shutil

        if self.sdk is not None:
            return _path(self.sdk)
        named = os.environ.get("VASTREL_SDK")
        if named:
            return named
        found = shutil.which("vastrel-sdk")
        if found is None:
            raise EnvError("vastrel-sdk was not found: give Game(sdk=...) or set VASTREL_SDK")
        return found

    def _arguments(self, seed):
        arguments = ["env-host", "--seed=" + str(seed), "--turns=" + str(self.turns), "--port=0",
                     "--timeout=" + str(int(self.timeout)), "--quadrant-size=" + str(self.quadrant_size)]
        arguments += ["--opponent=" + str(opponent) for opponent in self.opponents]
        arguments += ["--race=" + str(race) for race in self.races]
        if self.setup is not None:
            arguments.append("--setup=" + _path(self.setup))
        if self.systems != 0:
            arguments.append("--systems=" + str(self.systems))
        if self.turn_based:
            arguments.append("--turn-based")
        if self.data is not None:
            arguments.append("--data=" + _path(self.data))
        arguments += ["--mod=" + _path(mod) for mod in self.mods]
        if self.mods_dir is not None:
            arguments.append("--mods-dir=" + _path(self.mods_dir))
        return arguments

    def _start(self, seed):
        import json
        import os
        import secrets
        import subprocess

        program = self._program()
        arguments = [program] + self._arguments(seed)
        token = secrets.token_hex(16)
        environment = dict(os.environ)
        environment["VASTREL_BOT_TOKEN"] = token
        if self.log is not None:
            self._log_file = open(self.log, "ab")
        try:
            self._process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                             stderr=subprocess.DEVNULL if self._log_file is None else self._log_file,
                                             env=environment, close_fds=True)
        except OSError as e:
            raise EnvError("vastrel-sdk could not be started (" + program + "): " + str(e)) from None
        line = self._process.stdout.readline()
        try:
            hello = json.loads(line.decode("utf-8")) if line.strip() else None
        except ValueError:
            hello = None
        port = hello.get("port") if isinstance(hello, dict) else None
        if not isinstance(port, int) or isinstance(port, bool):
            code = self._stop()
            where = "; give Game(log=...) to see why" if self.log is None else "; see " + _path(self.log)
            raise EnvError("vastrel-sdk env-host did not start (exit " + str(code) + ")" + where)
        empire = hello.get("empire", 0)
        self.empire_id = empire if isinstance(empire, int) else 0
        self._connection = external.connect(host=_HOST, port=port, token=token, slot=_SLOT, name=_NAME,
                                            wait=_CONNECT_SECONDS)
        self._services = ConnectionServices(self._connection)
        self._rules = _RulesOnce(self._services)

    def _stop(self):
        # The engine's exit code, once it ended by itself or was killed.
        process, self._process = self._process, None
        if process is None:
            return None
        import subprocess

        try:
            code = process.wait(_END_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            code = process.wait()
        finally:
            if process.stdout is not None:
                process.stdout.close()
        return code

    def close(self):
        """Ends the game and the engine: a goodbye, up to 10 seconds for the
        engine to end, and then it is killed."""
        self._request = None
        connection, self._connection = self._connection, None
        self._services = None
        try:
            if connection is not None:
                connection.say_goodbye(_GOODBYE)
            self._stop()
        finally:
            log, self._log_file = self._log_file, None
            if log is not None:
                log.close()

    # -- the requests

    def _advance(self):
        # To our next orders request, answering every other request at once;
        # None when the game ended.
        connection = self._connection
        while True:
            request = connection.receive()
            if request is None:
                self._request = None
                self.result = connection.goodbye if connection.goodbye is not None else {}
                return None
            call = request.get("call") if isinstance(request, dict) else None
            if call == "orders":
                self._request = request
                return request
            commands = []
            if call in self.builtin:
                try:
                    commands = _plan_with(self._services, call)
                except external.RequestAbandoned:
                    continue  # the engine went on without us
            try:
                connection.send(_empty_answer(commands))
            except OSError:
                pass  # the next receive sees the end

    def _view_of(self, request):
        data = request.get("view")
        if data is None:
            return self.view
        return View(data, rules=self._rules)

    def reset(self, seed=None):
        """Starts a new game (closing the running one) and gives the view at
        the start of our first turn. Without a seed it plays the
        constructor's seed plus the number of earlier resets."""
        self.close()
        if seed is None:
            seed = self.seed + self._resets
        self._resets += 1
        self.current_seed = seed
        self.result = None
        self._rules = None
        try:
            self._start(seed)
            request = self._advance()
        except BaseException:
            self.close()
            raise
        if request is None:
            self.close()
            raise EnvError("the game ended before our first turn: " + repr(self.result))
        self.view = self._view_of(request)
        self._score = _score_of(request.get("view"))
        return self.view

    def step(self, commands=()):
        """Gives this turn's commands and plays the turn: (view, reward, done,
        info). Commands the game refuses come back in the next info's
        "refused"; commands the protocol cannot carry raise ValueError before
        anything is sent."""
        request = self._request
        if request is None:
            if self.result is not None:
                raise EnvError("the game is over: call reset()")
            raise EnvError("no step is under way: call reset() first")
        commands = list(commands)
        problem = external.value_problem(commands, "the commands")
        if problem is not None:
            raise ValueError(problem)
        self._request = None
        try:
            self._connection.send(_empty_answer(commands))
        except OSError:
            pass  # the next receive sees the end
        following = self._advance()
        if following is None:
            return self._ending()
        view = self._view_of(following)
        score = _score_of(following.get("view")) if following.get("view") is not None else self._score
        reward = score - self._score
        self._score = score
        self.view = view
        args = following.get("args")
        refused = args.get("refused") if isinstance(args, dict) else None
        return view, reward, False, {"turn": following.get("turn"), "refused": [] if refused is None else refused}

    def _ending(self):
        result = self.result
        final = self._score
        for entry in result.get("scores") or ():
            if isinstance(entry, dict) and entry.get("empire") == self.empire_id:
                score = entry.get("score")
                if isinstance(score, int) and not isinstance(score, bool):
                    final = score
                break
        reward = final - self._score
        self._score = final
        info = {
            "turn": result.get("turn"),
            "refused": [],
            "game_over": result.get("game_over", False),
            "winner": result.get("winner"),
            "won_by": result.get("won_by"),
            "scores": result.get("scores", []),
            "reason": result.get("reason"),
        }
        return self.view, reward, True, info

    # -- asking the engine during a step

    def query(self, name, **args):
        """A query on the state of the step under way, as a record of its
        result type (the same names and arguments as in a player)."""
        if self._request is None:
            raise EnvError("queries are asked while a step is under way (after reset, before step)")
        kinds, sent = _checked_query(name, args)
        return _query_record(kinds, args, self._services.query(name, sent), self.view)

    def builtin_commands(self, call="orders", ministers=None, skip=()):
        """The commands the classic computer player would give our empire
        now for the planning call `call`: a baseline to imitate or to mix
        with one's own."""
        if self._request is None:
            raise EnvError("the classic AI is asked while a step is under way (after reset, before step)")
        return _plan_with(self._services, call, ministers, skip)
