"""vastrel.env against the real engine: `vastrel-sdk env-host` (the program
VASTREL_SDK names) on the sample data set, a few turns a game, against the
classic computer player. The environment presents its own token, which
env-host takes as slot 0's own: a disagreement between the two sides fails
every test here."""

import os
import pathlib
import tempfile

from _env_support import raised

from vastrel import env

DATA = pathlib.Path(__file__).resolve().parents[2] / "data" / "classic"


def _game(**settings):
    program = os.environ.get("VASTREL_SDK")
    assert program, "VASTREL_SDK names no vastrel-sdk to test with"
    settings.setdefault("timeout", 120)
    return env.Game(sdk=program, data=DATA, **settings)


def test_twenty_turns_with_the_classic_commands():
    with _game(turns=30) as game:
        view = game.reset()
        assert game.empire_id == 0 and game.current_seed == 1 and game.result is None
        assert view.game.turn == 0 and view.my.id == 0
        assert len(view.rules.races) > 0
        turns = []
        for _ in range(20):
            view, reward, done, info = game.step(game.builtin_commands())
            assert not done and isinstance(reward, int)
            assert set(info) == {"turn", "refused"} and isinstance(info["refused"], list)
            assert game.view is view and view.game.turn == info["turn"]
            turns.append(info["turn"])
        assert turns == list(range(1, 21))
        assert game.result is None


def test_a_game_of_five_turns_ends_with_the_engines_final_info():
    with _game(turns=5) as game:
        game.reset()
        total = 0
        for step in range(1, 6):
            view, reward, done, info = game.step()
            total += reward
            assert done == (step == 5), step
        assert set(info) == {"turn", "refused", "game_over", "winner", "won_by", "scores", "reason"}
        assert info["turn"] == 5 and info["refused"] == [] and info["game_over"] is False
        assert info["reason"] == "the match is over"
        assert [entry["empire"] for entry in info["scores"]] == [0, 1]
        # The rewards add up to our final score.
        assert total == info["scores"][0]["score"]
        assert game.result["scores"] == info["scores"]
        assert raised(game.step) == ("EnvError", "the game is over: call reset()")
        assert raised(game.builtin_commands) == (
            "EnvError", "the classic AI is asked while a step is under way (after reset, before step)")
        # A new game after the end.
        assert game.reset().game.turn == 0 and game.current_seed == 2


def test_the_same_seed_and_commands_give_the_same_game():
    with _game(seed=7, turns=10) as one, _game(seed=7, turns=10) as other:
        first, second = one.reset(), other.reset()
        assert first.raw == second.raw
        for _ in range(4):
            commands = one.builtin_commands() + one.builtin_commands("economy")
            assert other.builtin_commands() + other.builtin_commands("economy") == commands
            first, second = one.step(commands), other.step(commands)
            assert first[0].raw == second[0].raw
            assert first[1:] == second[1:]


def test_resets_without_a_seed_play_the_seeds_one_and_two():
    with _game(turns=3) as game, _game(seed=2, turns=3) as second:
        game.reset()
        assert game.current_seed == 1
        played = game.reset()
        assert game.current_seed == 2
        assert played.raw == second.reset().raw


def test_commands_and_queries_that_are_refused():
    with _game(turns=5) as game:
        view = game.reset()
        kind, text = raised(lambda: game.step([{"kind": "x"}, 2.5]))
        assert kind == "ValueError" and text.startswith("the commands[1]"), text
        assert raised(lambda: game.query("nope"))[0] == "ValueError"
        assert raised(lambda: game.query("movement", ship=1)) == (
            "TypeError", "movement: no argument 'ship'; it takes vehicle, fleet")
        report = game.query("abilities", planet=view.my.colonies[0].planet_id)
        assert type(report).__name__ == "AbilityReport" and len(report.raw["entries"]) > 0
        # Nothing was sent: the turn is still ours.
        assert game.step([])[3]["turn"] == 1


def test_the_classic_player_answers_the_calls_handed_to_it():
    designs = []
    for builtin in ((), ("economy",)):
        with _game(turns=5, builtin=builtin) as game:
            game.reset()
            for _ in range(3):
                view = game.step()[0]
            designs.append(len(view.my.designs))
    assert designs[0] == 0 and designs[1] > 0, designs


def test_the_log_file_gets_the_engines_log():
    assert raised(lambda: env.Game(builtin=["orders"])) == (
        "ValueError", "builtin: the classic AI may answer politics and economy, not 'orders'")
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "engine.log")
        for _ in range(2):
            with _game(turns=2, log=log) as game:
                game.reset()
                game.step()
        with open(log, encoding="utf-8") as written:
            text = written.read()
        assert text.count("vastrel.env connected to slot 0") == 2, text
