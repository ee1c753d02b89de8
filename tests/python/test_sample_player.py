"""A mod's tests of its computer player, as a mod maker writes them: they
run unchanged under pytest, under the package's own runner and in the
game's runtime, with the same results in each."""

from __future__ import annotations

from _sample_player import Sample

from vastrel import ai
from vastrel.testing import FakeServices, Harness, game_rules, game_view

CLASSIC_ORDERS = [{"kind": "set_waypoint", "vehicle": 7}]


def _piece(owner, x, damage=0, range=0):
    return {"owner": owner, "position": {"x": x, "y": 0}, "damage": damage, "weapons": [{"range": range}]}


def test_a_player_that_overrides_nothing_gives_the_classic_orders():
    services = FakeServices(builtin={"orders": []})
    harness = Harness(ai.Player, services)
    response = harness.call("orders")
    assert response["commands"] == []
    assert "error" not in response
    assert services.calls == [("builtin", {"call": "orders", "ministers": None, "skip": []})]
    assert isinstance(harness.player, ai.Player)


def test_the_sample_asks_for_every_classic_order_but_the_attacks():
    asked = []

    def classic(ministers, skip):
        asked.append((ministers, skip))
        return CLASSIC_ORDERS

    harness = Harness(Sample, FakeServices(builtin={"orders": classic}))
    response = harness.call("orders", turn=12)
    assert "error" not in response
    assert response["commands"] == CLASSIC_ORDERS
    assert asked == [(None, ["attack"])]
    assert response["log"] == ["orders of turn 12"]


def test_the_sample_mines_where_it_may():
    harness = Harness(Sample)
    assert harness.call("colony_type", args={"colony": 4, "choices": ["farming", "mining"]})["answer"] == "mining"
    assert harness.call("colony_type", args={"colony": 5, "choices": ["farming"]})["answer"] is None


def test_the_sample_stays_out_of_a_sector_with_two_enemies():
    harness = Harness(Sample)
    sector = {"system": 3, "x": 1, "y": 2}
    assert harness.call("enter_sector", args={"vehicles": [9], "sector": sector, "enemies": [1]})["answer"] is True
    assert harness.call("enter_sector", args={"vehicles": [9], "sector": sector, "enemies": [1, 2]})["answer"] is False


def test_the_sample_fires_at_the_most_damaged_enemy_in_range():
    battle = {"round": 1, "pieces": [_piece(0, 0, range=3), _piece(1, 2, damage=5), _piece(1, 3, damage=9),
                                     _piece(1, 9, damage=50)]}
    answer = Harness(Sample).call("battle_round", args={"battle": battle})["answer"]
    assert [(order["kind"], order["empire"], order["piece"], order["target"]) for order in answer["orders"]] == [
        ("fire", 0, 0, 2)]


def test_the_memory_carries_from_one_session_to_the_next():
    harness = Harness(Sample, memory={"sessions": 4})
    first = harness.player
    assert harness.call("end_session")["memory"] == {"sessions": 5}
    made = harness.player
    assert first is None and made is not None
    response = harness.call("colony_type", args={"choices": []})
    assert harness.player is not made
    assert response["memory"] == {"sessions": 5}
    assert harness.call("end_session")["memory"] == {"sessions": 6}
    assert harness.memory == {"sessions": 6}


def test_the_sample_plays_a_turn_of_a_new_game_of_the_mods_data_set():
    # Only the modding tool's test command makes such a game; anywhere else
    # game_view and game_rules skip the test.
    view = game_view(0)
    assert view["empire"] == 0
    services = FakeServices(rules=game_rules(), builtin={"orders": CLASSIC_ORDERS})
    harness = Harness(Sample, services)
    response = harness.call("orders", view=view)
    assert "error" not in response, response.get("error")
    assert response["commands"] == CLASSIC_ORDERS
    assert harness.player.view.empire_id == 0
