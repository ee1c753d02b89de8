"""vastrel.ai and vastrel.builtin: the order lists, the questions, the battle
over a combat state the engine wrote, the Player's defaults and services,
and the classic player as a library, over the stand-in `_vastrel`."""

from __future__ import annotations

import _fixtures
import _vastrel
from _player_support import NO_REQUEST, Session, during, golden_view, raised

from vastrel import builtin, cmd, tactical
from vastrel._record import CLASSES, Record
from vastrel.ai import (BattleState, ColonyTypeQuestion, DecloakQuestion, EntryQuestion, Orders, Piece, Player,
                        TacticalOrders, _Args)
from vastrel.enums import MINISTER
from vastrel.view import record


def _battle(empire=0):
    return BattleState(_fixtures.load("sdk/battle_state.json"), empire)


# -- order lists


def test_orders_take_command_maps_and_records():
    orders = Orders()
    assert not orders and len(orders) == 0
    rename = cmd.rename(planet=238, name="Home")
    email = cmd.set_email(email="a@b.c")
    orders.add(rename)
    orders.add(Record(None, email))
    orders.extend([cmd.set_email(email="x@y.z"), cmd.rename(vehicle=1, name="Scout")])
    assert all(isinstance(command, dict) for command in orders)
    assert orders[0] is rename and orders[1] is email and len(orders) == 4 and orders
    assert [command["kind"] for command in orders.commands] == ["rename", "set_email", "set_email", "rename"]
    kept = orders.commands
    orders.remove("rename", "no_such_kind")
    assert [command["kind"] for command in orders] == ["set_email", "set_email"]
    assert orders.commands is kept
    orders.clear()
    assert orders.commands is kept and kept == [] and not orders


def test_orders_refuse_what_is_no_command():
    orders = Orders()
    assert raised(lambda: orders.extend(cmd.set_email(email="x@y.z"))) == (
        "TypeError", "extend() takes a list of commands; add() takes one")
    for value in ({"email": "x"}, "rename", 3, None, [cmd.set_email(email="x")]):
        assert raised(lambda: orders.add(value)) == (
            "TypeError", "a command is a map with a kind (vastrel.cmd), not " + repr(value)), value
    # A list with one bad command adds the good ones before it only.
    assert raised(lambda: orders.extend([cmd.set_email(email="x"), 5]))[0] == "TypeError"
    assert len(orders) == 1


def test_tactical_orders_are_the_players_side():
    battle = _battle()
    mine, theirs = battle.pieces[0], battle.pieces[1]
    orders = TacticalOrders(0)
    fired = orders.fire(mine, theirs)
    assert fired == tactical.fire(0, 1, -1, empire=0) and fired["empire"] == 0
    orders.target(mine, theirs, 2)
    orders.move(mine, 12, 11)
    orders.add(record("tactical_order", tactical.fire(0, 1)))
    orders.add(tactical.ram(0, 1, empire=3))
    assert [order["empire"] for order in orders] == [0, 0, 0, 0, 3]
    assert orders[1]["weapon"] == 2 and orders[2]["kind"] == "move" and (orders[2]["x"], orders[2]["y"]) == (12, 11)
    # The given map is not changed.
    given = tactical.fire(0, 1)
    orders.add(given)
    assert given["empire"] is None and orders[-1]["empire"] == 0


# -- questions


def test_questions_read_the_args_and_resolve_ids_in_the_view():
    view = golden_view()
    colony = ColonyTypeQuestion(view, {"colony": 238, "planet": 238, "vehicle": 1, "choices": ["Agricultural"]})
    assert (colony.colony_id, colony.planet_id, colony.vehicle_id) == (238, 238, 1)
    assert colony.planet is view.planet(238) and colony.vehicle is view.vehicle(1)
    assert colony.choices == ["Agricultural"]
    bare = ColonyTypeQuestion(None, {"colony": 5, "planet": 5, "vehicle": None})
    assert bare.choices == [] and bare.planet is None and bare.vehicle is None

    entry = EntryQuestion(view, {"vehicles": [1, 424242], "sector": {"system": 28, "x": 2, "y": 3}, "enemies": [1]})
    assert entry.vehicles == [view.vehicle(1), None] and entry.vehicle_ids == [1, 424242]
    assert entry.sector == {"system": 28, "x": 2, "y": 3}
    assert entry.enemies == [view.empire(1)] and entry.enemy_ids == [1]

    ship = DecloakQuestion(view, {"object": 7, "vehicle": 7, "planet": None, "reason": "attack"})
    assert ship.object_id == 7 and ship.vehicle is view.vehicle(7) and ship.planet is None and ship.reason == "attack"
    by_object = DecloakQuestion(view, {"object": 8, "vehicle": None, "planet": None, "reason": "order"})
    assert by_object.vehicle is view.vehicle(8)
    colony_side = DecloakQuestion(view, {"object": 238, "vehicle": None, "planet": 238, "reason": "order"})
    assert colony_side.vehicle is None and colony_side.planet is view.planet(238)


def test_args_read_any_field_but_hidden_or_missing_ones():
    args = _Args(None, {"ok": True, "reason": "", "changed": {"vehicles": []}})
    assert args.ok is True and args.reason == "" and args.changed == {"vehicles": []}
    for name in ("_d_not", "_secret", "missing"):
        assert raised(lambda: getattr(args, name))[0] == "AttributeError", name


# -- the battle


def test_battle_over_a_combat_state_the_engine_wrote():
    battle = _battle()
    data = battle.raw
    assert (battle.round, battle.rounds_max) == (data["round"], data["rounds_max"]) == (1, 10)
    assert len(battle.pieces) == len(data["pieces"]) == 3 and battle.objects == data["objects"]
    assert all(isinstance(piece, Piece) and piece.index == i for i, piece in enumerate(battle.pieces))
    assert battle.piece(2) is battle.pieces[2] and battle.piece(3) is None and battle.piece(-1) is None
    assert battle.piece(True) is None
    mine, theirs, planet = battle.pieces
    assert battle.my_pieces == [mine] and battle.enemy_pieces == [theirs, planet]
    assert mine.mine and not theirs.mine and mine.square == (10, 10) and theirs.square == (30, 12)
    assert mine.damage == data["pieces"][0]["damage"] and mine.kind == "vehicle"
    assert raised(lambda: mine.no_such_field)[0] == "AttributeError"
    assert battle.distance(mine, theirs) == battle.distance(0, 1) == 20
    # Twenty squares apart, the short guns reach nobody.
    assert not battle.in_range(mine, theirs)
    assert battle.weakest_enemy_in_range(mine) is None
    assert _battle(1).weakest_enemy_in_range(1) is None


def test_the_most_damaged_enemy_in_range_is_the_weakest():
    data = _fixtures.load("sdk/battle_state.json")
    mine, theirs, planet = data["pieces"]
    theirs["position"] = {"x": 12, "y": 11}
    planet["position"] = {"x": 11, "y": 9}
    battle = BattleState(data, 0)
    assert battle.in_range(0, 1) and battle.in_range(0, 2)
    # Equal damage: the first.
    assert battle.weakest_enemy_in_range(0) is battle.pieces[1]
    planet["damage"] = theirs.get("damage", 0) + 5
    assert battle.weakest_enemy_in_range(0) is battle.pieces[2]
    # A weapon that is not ready reaches nothing.
    for weapon in mine["weapons"]:
        weapon["ready"] = 0
    assert battle.weakest_enemy_in_range(0) is None
    # Absent figures count as ready, with no range: only the same square.
    for weapon in mine["weapons"]:
        del weapon["ready"]
        del weapon["range"]
    assert not battle.in_range(0, 1)
    empty = BattleState(None, 0)
    assert (empty.round, empty.rounds_max, empty.pieces, empty.objects) == (0, 0, [], [])


# -- the player


class _Quiet(Player):
    pass


def test_the_defaults_are_the_classic_ministers_and_no_answers():
    view = golden_view()
    player = _Quiet()
    assert (player.empire_id, player.turn, player.call, player.seed, player.memory) == (-1, 0, "", 0, None)
    commands = [cmd.set_email(email="x@y.z")]

    def plan():
        _vastrel.answer("builtin", commands)
        made = []
        for call in ("politics", "orders", "economy"):
            orders = Orders()
            assert getattr(player, call)(view, orders) is None
            made.append(orders.commands)
        return made, list(_vastrel.calls)

    made, calls = during(plan)
    assert made == [commands, commands, commands]
    assert calls == [("builtin", {"call": call, "ministers": None, "skip": []})
                     for call in ("politics", "orders", "economy")]
    question = _Args(view, {})
    for call in ("colony_type", "enter_sector", "decloak"):
        assert getattr(player, call)(view, question) is None, call
    assert player.battle_round(_battle(), TacticalOrders(0)) is None and player.end_session() is None


def test_notes_keep_the_later_text_for_one_thing():
    view = golden_view()
    player = _Quiet()

    def notes():
        player._notes = {}
        player.note(view.vehicle(1), "scouting")
        player.note(view.systems[0], 42)
        player.note(view.colony(238), "home")
        player.note(1, "back home", kind="vehicle")
        player.note(view.me, "us")
        return list(player._notes.values())

    assert during(notes) == [
        {"object": view.systems[0].id, "kind": "system", "text": "42"},
        {"object": 238, "kind": "object", "text": "home"},
        {"object": 1, "kind": "vehicle", "text": "back home"},
        {"object": 0, "kind": "empire", "text": "us"},
    ]


def test_notes_refuse_what_cannot_carry_one():
    view = golden_view()
    player = _Quiet()
    where = view.systems[0].centre
    cases = [
        (lambda: player.note(where, "x"), ("TypeError", "note(): cannot attach a note to a Location")),
        (lambda: player.note(3, "x"), ("TypeError", "note(): give a record of the view, or an id with its kind=")),
        (lambda: player.note(3, "x", kind="planet"),
         ("TypeError", "note(): give a record of the view, or an id with its kind=")),
        (lambda: player.note("3", "x", kind="vehicle"),
         ("TypeError", "note.object: expected a whole number, got the text '3'")),
    ]
    for function, refusal in cases:
        assert during(lambda: raised(function)) == refusal, refusal
    assert raised(lambda: player.note(view.vehicle(1), "x")) == ("RuntimeError", NO_REQUEST)
    assert raised(lambda: player.log("x")) == ("RuntimeError", NO_REQUEST)


def test_log_lines_and_the_services_of_a_player():
    view = golden_view()
    player = _Quiet()
    player.view = view

    def serve():
        player._log = []
        player.log("planning")
        player.log(7)
        _vastrel.answer("query", {"vehicle": 1, "movement": 2})
        moved = player.query("movement", vehicle=view.vehicle(1))
        return list(player._log), moved, player.rules

    lines, moved, rules = during(serve, session=Session(view))
    assert lines == ["planning", "7"]
    assert type(moved) is CLASSES["vehicle_movement"] and moved.vehicle is view.vehicle(1)
    assert rules == "the session's rules"


def test_apply_answers_as_attributes_with_ids_in_the_sessions_view():
    view = golden_view()
    player = _Quiet()
    rename = cmd.rename(vehicle=view.vehicle(1), name="Renamed")

    def apply():
        _vastrel.answer("apply", {"ok": True, "reason": "", "changed": {"vehicles": [{"id": 1}]}, "removed": {}})
        answer = player.apply(rename)
        return answer, list(_vastrel.calls)

    answer, calls = during(apply, call="politics", session=Session(view))
    assert isinstance(answer, _Args) and answer.ok is True and answer.reason == ""
    assert answer.changed == {"vehicles": [{"id": 1}]} and answer.removed == {}
    assert answer._v is view and answer.raw["ok"] is True
    assert calls == [("apply", {"command": rename})]

    def refused():
        _vastrel.fail("apply", "RuntimeError",
                      "apply: commands are given only in the planning calls (politics, orders, economy)")
        return raised(lambda: player.apply(rename))

    assert during(refused, call="decloak") == (
        "RuntimeError", "apply: commands are given only in the planning calls (politics, orders, economy)")
    assert during(lambda: (raised(lambda: player.apply({"name": "x"}))[0], list(_vastrel.calls))) == ("TypeError", [])

    def other():
        _vastrel.answer("apply", None)
        return player.apply(rename)

    assert during(other, call="orders") is None


# -- the classic player as a library


def test_builtin_planners_send_the_ministers_and_skip():
    def plan():
        _vastrel.answer("builtin", lambda sent: [{"kind": "set_email", "email": sent["call"]}])
        made = [builtin.orders(skip=["attack"]), builtin.politics(golden_view(), ministers=("politics",)),
                builtin.economy(ministers=["design", "research"], skip=("design",))]
        return made, list(_vastrel.calls)

    made, calls = during(plan)
    assert made == [[{"kind": "set_email", "email": call}] for call in ("orders", "politics", "economy")]
    assert calls == [
        ("builtin", {"call": "orders", "ministers": None, "skip": ["attack"]}),
        ("builtin", {"call": "politics", "ministers": ["politics"], "skip": []}),
        ("builtin", {"call": "economy", "ministers": ["design", "research"], "skip": ["design"]}),
    ]
    assert "attack" in MINISTER


def test_builtin_planners_refuse_unknown_ministers_before_asking():
    names = ", ".join(MINISTER)
    cases = [
        (lambda: builtin.orders(skip=["attack", "attak"]), ("ValueError", "skip[1]: 'attak' is not one of " + names)),
        (lambda: builtin.politics(ministers=["Politics"]),
         ("ValueError", "ministers[0]: 'Politics' is not one of " + names)),
        (lambda: builtin.economy(skip="design"), ("TypeError", "skip: expected a list of names, got the text 'design'")),
        (lambda: builtin.orders(ministers="attack"),
         ("TypeError", "ministers: expected a list of names, got the text 'attack'")),
    ]
    for function, refusal in cases:
        assert during(lambda: (raised(function), list(_vastrel.calls))) == (refusal, []), refusal
    assert raised(lambda: builtin.orders()) == ("RuntimeError", NO_REQUEST)


def test_builtin_answer_sends_the_question_or_the_requests_args():
    args = {"object": 7, "vehicle": 7, "planet": None, "reason": "order"}

    def ask():
        _vastrel.answer("builtin_answer", True)
        plain = builtin.answer()
        asked = builtin.answer(DecloakQuestion(None, {"object": 8, "vehicle": 8, "planet": None, "reason": "attack"}))
        return plain, asked, list(_vastrel.calls)

    plain, asked, calls = during(ask, call="decloak", args=args)
    assert plain is True and asked is True
    assert calls == [
        ("builtin_answer", {"call": "decloak", "args": args}),
        ("builtin_answer", {"call": "decloak", "args": {"object": 8, "vehicle": 8, "planet": None, "reason": "attack"}}),
    ]
