"""vastrel.cmd, vastrel.order and vastrel.tactical: the generated
constructors and the short forms of vastrel._cmd_extra."""

from __future__ import annotations

import _fixtures

import vastrel.cmd as cmd
from vastrel import enums, order, tactical
from vastrel._records import FIELDS, SpaceObjectFields, SystemFields, VehicleFields, FleetFields


def _refusal(function, *args, **kwargs):
    try:
        function(*args, **kwargs)
    except (TypeError, ValueError) as e:
        return type(e).__name__, str(e)
    raise AssertionError("not refused")


def test_set_orders_with_nothing_is_complete():
    assert cmd.set_orders() == {"kind": "set_orders", "vehicle": None, "fleet": None, "planet": None, "orders": [],
                                "repeat": False, "own_list": False, "hold": False}
    assert list(cmd.set_orders()) == ["kind", "vehicle", "fleet", "planet", "orders", "repeat", "own_list", "hold"]


def test_struct_defaults_are_fresh_maps():
    assert cmd.create_fleet()["location"] == {"system": None, "x": 6, "y": 6}
    first = cmd.create_fleet()
    first["location"]["x"] = 1
    assert cmd.create_fleet()["location"]["x"] == 6
    options = cmd.interface_options()
    options["planets_sort"].append(9)
    assert cmd.interface_options()["planets_sort"] == [0, 0, 0, 0, 0]
    assert cmd.queue_add()["item"] == {"kind": "vehicle", "design": None, "facility": 0, "count": 1,
                                       "spent": {"minerals": 0, "organics": 0, "radioactives": 0}}
    assert cmd.set_strategy()["strategy"] == {"name": "", "settings": []}


def test_stellar_manipulation_travels_as_its_number():
    assert order.stellar_manipulation(amount="destroy_star")["amount"] == 3
    assert order.stellar_manipulation(amount=12)["amount"] == 12
    kind, message = _refusal(order.stellar_manipulation, amount="make_sun")
    assert kind == "ValueError" and message.startswith("stellar_manipulation.amount: "), message


def test_null_fields_pass_through_and_switches_are_strict():
    assert cmd.set_system_flags(system=3) == {"kind": "set_system_flags", "system": 3, "avoid": None, "claim": None}
    kind, message = _refusal(cmd.set_system_flags, system=3, avoid=0)
    assert kind == "TypeError" and message.startswith("set_system_flags.avoid: "), message
    assert cmd.set_waypoint(slot=2)["waypoint"] is None
    assert cmd.set_waypoint(slot=2, waypoint=cmd.waypoint(name="W"))["waypoint"]["name"] == "W"


def test_tactical_orders():
    fire = tactical.fire(3, 5)
    assert fire["piece"] == 3 and fire["target"] == 5 and fire["weapon"] == -1 and fire["instance"] == -1
    assert fire["empire"] is None
    assert tactical.end_phase(empire=2)["empire"] == 2
    assert list(fire) == list(FIELDS["tactical_order"])

    class Piece:
        index = 7

    assert tactical.ram(Piece(), Piece())["target"] == 7
    kind, message = _refusal(tactical.fire, "three")
    assert message.startswith("fire.piece: "), message


def test_every_map_has_its_types_fields():
    for name in order.KINDS:
        assert list(getattr(order, name)()) == list(FIELDS["order"]), name
    for name in tactical.KINDS:
        assert list(getattr(tactical, name)()) == list(FIELDS["tactical_order"]), name
    for name in cmd.TYPES:
        assert tuple(getattr(cmd, name)()) == FIELDS[name], name
    assert len(cmd.COMMAND_KINDS) == 59 and len(set(cmd.COMMAND_KINDS)) == 59
    assert cmd.COMMAND_KINDS[0] == "set_orders" and cmd.COMMAND_KINDS[58] == "set_queue_types"
    for name in cmd.COMMAND_KINDS:
        made = getattr(cmd, name)()
        assert next(iter(made)) == "kind" and made["kind"] == name, name
    assert order.KINDS is enums.ORDER_KIND and tactical.KINDS is enums.TACTICAL_ORDER_KIND
    assert cmd.order is order and cmd.tactical is tactical


def test_records_stand_for_ids():
    view = _fixtures.load("sdk/views/empire_0.json")
    vehicle = VehicleFields(None, view["vehicles"][0])
    system = SystemFields(None, view["systems"][0])
    planet = SpaceObjectFields(None, [o for o in view["objects"] if o["kind"] == "planet"][0])
    made = cmd.set_orders(vehicle=vehicle, orders=[order.move_to(system), order.colonize(planet)])
    assert made["vehicle"] == vehicle.id
    assert made["orders"][0]["location"] == {"system": system.id, "x": 6, "y": 6}
    assert made["orders"][1]["object"] == planet.id
    kind, message = _refusal(cmd.set_orders, vehicle=system)
    assert kind == "TypeError" and message.startswith("set_orders.vehicle: "), message
    assert cmd.queue_add(target=planet)["target"] == {"planet": planet.id, "vehicle": None}


def test_short_forms():
    view = _fixtures.load("sdk/views/empire_0.json")
    vehicle = VehicleFields(None, view["vehicles"][0])
    system = SystemFields(None, view["systems"][0])
    assert cmd.centre(system) == {"system": system.id, "x": 6, "y": 6}
    assert cmd.centre(4) == {"system": 4, "x": 6, "y": 6}
    assert cmd.give(vehicle, [order.explore()])["vehicle"] == vehicle.id
    assert cmd.give(FleetFields(None, {"id": 9}), [], repeat=True)["fleet"] == 9
    kind, message = _refusal(cmd.give, system, [])
    assert kind == "TypeError" and message.startswith("give.target: expected a Vehicle, Fleet or Colony"), message
    kind, message = _refusal(cmd.build, vehicle, system)
    assert kind == "TypeError" and message.startswith("build.what: expected a Design or a Facility"), message
    commands = [cmd.rename(), cmd.set_orders(), cmd.rename(name="x"), cmd.scrap()]
    assert [c["kind"] for c in cmd.only(commands, "rename")] == ["rename", "rename"]
    assert [c["kind"] for c in cmd.without(commands, "rename", "scrap")] == ["set_orders"]


def test_the_docstrings():
    for module in (cmd, order, tactical):
        assert "Generated by tools/gen_sdk_python.py from docs/sdk/commands.md. Do not edit." in module.__doc__
    # The embedded interpreter keeps no function docstrings; CPython shows them.
    if getattr(cmd.set_orders, "__doc__", None) is None:
        return
    assert cmd.set_orders.__doc__.startswith("Replaces the order list")
    for function in (cmd.send_message, cmd.set_empire_options, cmd.set_email):
        assert "scripts and bots" in function.__doc__, function
