"""vastrel.env on both runtimes: it imports everywhere, refuses what it must
before any engine is started, and starts one only on CPython (the embedded
runtime has no process modules: `reset` raises their import error)."""

from __future__ import annotations

import sys

from _player_support import raised

from vastrel import env


def test_a_new_game_and_its_settings():
    assert issubclass(env.EnvError, RuntimeError)
    game = env.Game()
    assert (game.view, game.empire_id, game.result, game.current_seed) == (None, 0, None, None)
    assert (game.seed, game.turns, game.opponents, game.builtin, game.timeout) == (1, 100, ("builtin",), (), 86400.0)
    # A lone name is one entry.
    assert env.Game(builtin="economy", opponents="m.id:P").builtin == ("economy",)
    assert env.Game(builtin="economy", opponents="m.id:P").opponents == ("m.id:P",)
    assert env.Game(builtin=["politics", "economy"]).builtin == ("politics", "economy")


def test_the_classic_player_answers_politics_and_economy_only():
    for builtin, named in ((["orders"], "'orders'"), (("economy", "battle_round"), "'battle_round'"),
                           ([None], "None"), ("colony_type", "'colony_type'")):
        assert raised(lambda: env.Game(builtin=builtin)) == (
            "ValueError", "builtin: the classic AI may answer politics and economy, not " + named)


def test_nothing_is_asked_outside_a_step():
    game = env.Game()
    assert raised(game.step) == ("EnvError", "no step is under way: call reset() first")
    assert raised(lambda: game.step([1.5])) == ("EnvError", "no step is under way: call reset() first")
    # The step is checked before the query's name.
    for name in ("abilities", "nope"):
        assert raised(lambda: game.query(name)) == (
            "EnvError", "queries are asked while a step is under way (after reset, before step)")
    assert raised(game.builtin_commands) == (
        "EnvError", "the classic AI is asked while a step is under way (after reset, before step)")
    game.close()
    game.close()


def test_reset_starts_an_engine_on_cpython_only():
    game = env.Game(sdk="/nonexistent/vastrel-sdk")
    if sys.implementation.name == "cpython":
        assert raised(game.reset) == ("EnvError", "vastrel-sdk could not be started (/nonexistent/vastrel-sdk): "
                                                   "[Errno 2] No such file or directory: '/nonexistent/vastrel-sdk'")
    else:
        try:
            game.reset()
        except ImportError as e:
            assert "No module named" in str(e), str(e)
        else:
            raise AssertionError("reset started an engine on the embedded runtime")
    assert raised(game.step) == ("EnvError", "no step is under way: call reset() first")
    with env.Game() as closed:
        assert closed.view is None
