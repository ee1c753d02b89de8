"""vastrel.env against a stand-in for vastrel-sdk (_env_stub.py): how the
engine is found and started (its arguments in order, the token in its
environment alone, an empty standard input), the requests it answers by
itself, the rewards and infos of a scripted game, an engine that does not
start, and closing: the goodbye, the kill of an engine that stays, the
context manager and collection."""

import contextlib
import gc
import json
import os
import pathlib
import shlex
import sys
import tempfile
import time

from _env_stub import BYE, EMPIRE, SERVICE_RESULTS
from _env_support import raised

from vastrel import env
from vastrel.view import View

STUB = pathlib.Path(__file__).resolve().parent / "_env_stub.py"
HEX = frozenset("0123456789abcdef")


@contextlib.contextmanager
def _environment(**changes):
    """os.environ with the changes (None removes a variable), restored after."""
    saved = dict(os.environ)
    for name, value in changes.items():
        if value is None:
            os.environ.pop(name, None)
        else:
            os.environ[name] = value
    try:
        yield
    finally:
        os.environ.clear()
        os.environ.update(saved)


class Stub:
    """A program named vastrel-sdk in a folder of its own that runs the
    stand-in in one mode; `record` reads what the stand-in wrote."""

    def __init__(self, mode="play"):
        self._folder = tempfile.TemporaryDirectory()
        self.folder = self._folder.name
        self.record_path = os.path.join(self.folder, "record.json")
        self.program = os.path.join(self.folder, "vastrel-sdk")
        with open(self.program, "w", encoding="utf-8") as out:
            out.write("#!/bin/sh\nexec " + " ".join(shlex.quote(part) for part in (
                sys.executable, "-I", str(STUB), self.record_path, mode)) + ' "$@"\n')
        os.chmod(self.program, 0o755)

    def record(self):
        with open(self.record_path, encoding="utf-8") as data:
            return json.load(data)

    def close(self):
        self._folder.cleanup()


@contextlib.contextmanager
def _stub(mode="play"):
    stub = Stub(mode)
    try:
        with _environment(VASTREL_SDK=None, VASTREL_BOT_TOKEN="inherited token"):
            yield stub
    finally:
        stub.close()


def _ended(pid, seconds=20.0):
    """Whether the process `pid` is gone (and reaped) within the time."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return True
        if time.monotonic() >= deadline:
            return False
        time.sleep(0.05)


def _responses(record):
    return [message["response"] for message in record["sent"] if "response" in message]


DEFAULTS = ["env-host", "--seed=1", "--turns=100", "--port=0", "--timeout=86400", "--quadrant-size=0",
            "--opponent=builtin"]


def test_the_arguments_in_their_order_and_the_token_in_the_environment_alone():
    with _stub() as stub:
        with env.Game(sdk=stub.program) as game:
            game.reset()
            first = stub.record()
            text = repr(game) + repr(game._connection)
        assert first["arguments"] == DEFAULTS
        token = first["token"]
        assert len(token) == 32 and set(token) <= HEX, token
        assert first["hello"] == {"hello": {"api": 1, "token": token, "slot": 0, "name": "vastrel.env"}}
        assert all(token not in argument for argument in first["arguments"])
        assert token not in text
        assert first["stdin"] == ""

        game = env.Game(seed=5, setup=pathlib.Path("s.toml"), opponents=("builtin", "m.id:Player"), turns=7,
                        races=("Ardent", "Quell"), systems=30, quadrant_size=2, turn_based=True,
                        data="D", mods=("m1", "m2"), mods_dir="MD", sdk=stub.program, timeout=12.9)
        with game:
            game.reset()
            second = stub.record()
        assert second["arguments"] == [
            "env-host", "--seed=5", "--turns=7", "--port=0", "--timeout=12", "--quadrant-size=2",
            "--opponent=builtin", "--opponent=m.id:Player", "--race=Ardent", "--race=Quell",
            "--setup=s.toml", "--systems=30", "--turn-based", "--data=D", "--mod=m1", "--mod=m2",
            "--mods-dir=MD"]
        # A fresh token for every engine.
        assert second["token"] != token and len(second["token"]) == 32


def test_resets_without_a_seed_count_on_from_the_first():
    with _stub() as stub:
        with env.Game(seed=3, sdk=stub.program) as game:
            seeds = []
            for given in (None, None, 40, None):
                game.reset(given)
                seeds.append((game.current_seed, stub.record()["arguments"][1]))
        assert seeds == [(3, "--seed=3"), (4, "--seed=4"), (40, "--seed=40"), (6, "--seed=6")]


def test_the_program_is_the_argument_then_vastrel_sdk_then_the_search_path():
    def started(game, *stubs):
        for stub in stubs:
            if os.path.exists(stub.record_path):
                os.remove(stub.record_path)
        with game:
            game.reset()
        return [os.path.exists(stub.record_path) for stub in stubs]

    with _stub() as given, _stub() as named, _stub() as found:
        stubs = (given, named, found)
        with _environment(VASTREL_SDK=named.program, PATH=found.folder):
            assert started(env.Game(sdk=given.program), *stubs) == [True, False, False]
            assert started(env.Game(), *stubs) == [False, True, False]
        with _environment(PATH=found.folder):
            assert started(env.Game(), *stubs) == [False, False, True]
        # An empty VASTREL_SDK counts as none.
        with _environment(VASTREL_SDK="", PATH=found.folder):
            assert started(env.Game(), *stubs) == [False, False, True]
        assert found.record()["arguments"] == DEFAULTS
        with tempfile.TemporaryDirectory() as empty, _environment(PATH=empty):
            game = env.Game()
            assert raised(game.reset) == ("EnvError", "vastrel-sdk was not found: give Game(sdk=...) "
                                                       "or set VASTREL_SDK")
            assert raised(game.step) == ("EnvError", "no step is under way: call reset() first")


def test_a_program_that_cannot_run_is_an_env_error():
    with tempfile.TemporaryDirectory() as folder:
        missing = os.path.join(folder, "vastrel-sdk")
        kind, text = raised(env.Game(sdk=missing).reset)
        assert kind == "EnvError" and text.startswith("vastrel-sdk could not be started (" + missing + "): "), text


def test_an_engine_that_exits_at_once_says_where_to_look():
    with _stub("exit") as stub:
        assert raised(env.Game(sdk=stub.program).reset) == (
            "EnvError", "vastrel-sdk env-host did not start (exit 3); give Game(log=...) to see why")
        log = os.path.join(stub.folder, "engine.log")
        with open(log, "w", encoding="utf-8") as out:
            out.write("an earlier game\n")
        game = env.Game(sdk=stub.program, log=log)
        assert raised(game.reset) == ("EnvError", "vastrel-sdk env-host did not start (exit 3); see " + log)
        with open(log, encoding="utf-8") as written:
            assert written.read() == "an earlier game\nstand-in: there is no game here\n"
        assert game._log_file is None and game._process is None
        assert raised(game.step) == ("EnvError", "no step is under way: call reset() first")


def test_a_scripted_game_step_by_step():
    with _stub() as stub:
        with env.Game(sdk=stub.program, builtin=("politics",)) as game:
            view = game.reset()
            assert isinstance(view, View) and game.view is view
            assert game.empire_id == EMPIRE and game.result is None
            assert view.my.score == 10
            # The rules view is asked once per game, on first use.
            assert view.rules is view.rules
            report = game.query("abilities", planet=4)
            assert type(report).__name__ == "AbilityReport"
            assert report.raw == {"asked": {"name": "abilities", "args": {"planet": 4}}}
            assert game.builtin_commands("economy", skip=["research"]) == SERVICE_RESULTS["builtin"]

            view, reward, done, info = game.step([{"kind": "mine"}])
            assert (view.my.score, reward, done, info) == (15, 5, False, {
                "turn": 2, "refused": [{"command": {"kind": "x"}, "reason": "no"}]})
            assert view.rules is game.view.rules

            last = game.view
            view, reward, done, info = game.step()
            assert view is last and (reward, done) == (27, True)
            assert info == {"turn": 3, "refused": [], "game_over": True, "winner": EMPIRE, "won_by": "score",
                            "scores": BYE["scores"], "reason": "the game is over"}
            assert game.result == BYE
            assert raised(game.step) == ("EnvError", "the game is over: call reset()")
            assert raised(lambda: game.query("abilities")) == (
                "EnvError", "queries are asked while a step is under way (after reset, before step)")
            assert raised(game.builtin_commands) == (
                "EnvError", "the classic AI is asked while a step is under way (after reset, before step)")
        record = stub.record()
    services = [message["service"] for message in record["sent"] if "service" in message]
    assert services == [
        {"name": "builtin", "args": {"call": "politics", "ministers": None, "skip": []}},
        {"name": "rules", "args": {}},
        {"name": "query", "args": {"name": "abilities", "args": {"planet": 4}}},
        {"name": "builtin", "args": {"call": "economy", "ministers": None, "skip": ["research"]}},
    ]
    # politics from the classic player; the colony question and economy
    # (not handed over) with nothing; our two orders.
    empty = {"commands": [], "answer": None, "notes": [], "log": []}
    assert _responses(record) == [
        dict(empty, commands=SERVICE_RESULTS["builtin"]), empty, dict(empty, commands=[{"kind": "mine"}]), empty,
        empty]


def test_commands_the_protocol_cannot_carry_are_refused_before_sending():
    with _stub() as stub:
        with env.Game(sdk=stub.program) as game:
            game.reset()
            cases = [
                ([{"kind": "a"}, 1.5], "the commands[1] is a float (the game takes whole numbers only)"),
                (({"kind": "a", "n": 1 << 64},), "the commands[0]['n'] is a whole number beyond 64 bits"),
                ([{1: "a"}], "the commands[0] has a key that is not text: 1"),
                ([object], "the commands[0] is a type, which the game cannot take"),
            ]
            for commands, text in cases:
                assert raised(lambda: game.step(commands)) == ("ValueError", text)
            assert raised(lambda: game.query("abilities", ship=1)) == (
                "TypeError", "abilities: no argument 'ship'; it takes vehicle, planet, system, design, component, "
                             "facility, hull")
            # Nothing went out; the step goes on.
            assert game.step([])[2] is False
        assert _responses(stub.record())[2]["commands"] == []


def test_close_says_goodbye_and_kills_an_engine_that_stays():
    with _stub("linger") as stub:
        game = env.Game(sdk=stub.program)
        game.reset()
        pid = stub.record()["pid"]
        began = time.monotonic()
        game.close()
        took = time.monotonic() - began
        record = stub.record()
        assert record["sent"][-1] == {"bye": {"reason": "the environment closed"}}
        assert record["ended"] is True
        assert _ended(pid, 0.0) and 9.0 <= took < 30.0, took
        assert game._process is None and game._connection is None
        assert raised(game.step) == ("EnvError", "no step is under way: call reset() first")
        game.close()


def test_the_context_manager_a_new_reset_and_collection_close_the_engine():
    with _stub() as stub:
        with env.Game(sdk=stub.program) as game:
            game.reset()
            first = stub.record()["pid"]
            game.reset()
            second = stub.record()["pid"]
            assert _ended(first)
        assert _ended(second)
        assert stub.record()["sent"][-1] == {"bye": {"reason": "the environment closed"}}

        game = env.Game(sdk=stub.program)
        game.reset()
        third = stub.record()["pid"]
        del game
        gc.collect()
        assert _ended(third)


def test_a_game_that_ends_before_our_first_turn():
    with _stub("bye") as stub:
        game = env.Game(sdk=stub.program)
        assert raised(game.reset) == (
            "EnvError", "the game ended before our first turn: {'reason': 'the match is over', 'turn': 0}")
        assert game.result == {"reason": "the match is over", "turn": 0}
        assert game._process is None and game._connection is None
        assert raised(game.step) == ("EnvError", "the game is over: call reset()")
