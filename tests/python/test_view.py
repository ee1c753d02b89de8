"""vastrel.view: the view of a game as typed objects, over the golden views
of a sample game (rules given explicitly)."""

from __future__ import annotations

import _fixtures

import vastrel.view as view_module
from vastrel._record import CLASSES
from vastrel._records import FIELDS
from vastrel.rules import Rules
from vastrel.view import UNIT_TYPES, Colony, Location, View, Vehicle, _LISTS, record


def _view(name="empire_0", rules=None):
    data = _fixtures.load("sdk/views/" + name + ".json")
    return View(data, rules=rules if rules is not None else (lambda: Rules(_fixtures.load("sdk/rules_view.json"))))


def _refused(function, *args):
    try:
        function(*args)
    except TypeError as e:
        return str(e)
    raise AssertionError("no TypeError")


def test_a_script_reads_what_it_needs():
    # Our idle vehicles, the enemy colonies, what lies in our home system,
    # and a component's abilities from the rules view.
    view = _view()
    assert view.me.id == view.empire_id == 0
    idle = view.my.idle_vehicles
    assert [v.id for v in idle] == [1, 7, 8], [v.id for v in idle]
    assert all(v.mine and not v.orders and v.fleet is None for v in idle)
    assert view.enemy_colonies == [] and view.enemies == []
    home = view.my.home_system
    assert home.id == 28 and home.explored
    inside = view.objects_in(home)
    assert inside and all(thing.system is home for thing in inside)
    assert [c.id for c in view.colonies_in(home)] == [c.id for c in home.colonies]
    assert [v.id for v in home.vehicles] == [0, 7]
    component = [c for c in view.rules.components if c.raw["abilities"]][0]
    name = component.abilities[0].name
    assert component.has_ability(name) and component.ability_value(name) == component.abilities[0].value1
    assert view.rules is view.rules


def test_an_enemy_at_war():
    data = _fixtures.load("sdk/views/empire_0.json")
    other = [e for e in data["empires"] if e["id"] != 0][0]
    other["relation"]["treaty"] = "war"
    stranger = dict(data["colonies"][0])
    stranger["owner"] = other["id"]
    data["colonies"].append(stranger)
    view = View(data, rules={})
    assert [e.id for e in view.enemies] == [other["id"]]
    assert view.is_enemy(other["id"]) and view.empire(other["id"]).at_war
    assert view.enemy_colonies == [view.colonies[-1]]
    assert view.foreign_colonies == [view.colonies[-1]]
    assert view.treaty_with(0) is None and view.treaty_with(999) is None


def test_lookups_give_the_same_objects():
    view = _view()
    vehicle = view.vehicles[2]
    assert view.vehicle(vehicle) is vehicle
    assert view.resolve("vehicle", vehicle.id) is vehicle
    assert view.vehicle(vehicle.id) is vehicle and view.vehicle(424242) is None
    assert _refused(view.vehicle, view.systems[0]).startswith("vehicle: ")
    assert view.raw_of("vehicle", vehicle.id) is vehicle.raw and view.raw_of("vehicle", None) is None
    assert view.resolve_all("system", [28, 424242]) == [view.system(28), None]
    # A colony's id is its planet's; a colony stands for its planet only.
    colony = view.colonies[0]
    assert isinstance(colony, Colony)
    assert colony.id == colony.planet_id
    assert view.colony(colony.id) is colony and view.colony(colony) is colony and view.colony(colony.planet) is colony
    assert colony.planet.colony is colony
    assert view.object(colony) is colony.planet and view.planet(colony.id) is colony.planet
    _refused(view.vehicle, colony)
    _refused(view.fleet, colony)
    assert colony.system is colony.planet.system and colony.location == colony.planet.location
    assert view.my.empire is view.me
    assert sorted(view._found) == ["colony", "empire", "object", "system", "vehicle"]


def test_equal_ids_the_later_wins():
    data = _fixtures.load("sdk/views/empire_0.json")
    twin = dict(data["vehicles"][0])
    twin["name"] = "The later one"
    data["vehicles"].append(twin)
    view = View(data, rules={})
    assert view.vehicle(twin["id"]).name == "The later one"


def test_foreign_vehicles_are_never_idle():
    data = _fixtures.load("sdk/views/empire_1.json")
    view = View(data, rules={})
    foreign = view.foreign_vehicles
    for vehicle in foreign:
        assert vehicle.orders is None and not vehicle.idle and not vehicle.mine
    assert all(v.mine for v in view.my.vehicles)
    made = dict(data["vehicles"][0])
    made["orders"] = None
    assert not Vehicle(view, made).idle


def test_places():
    view = _view()
    unexplored = view.unexplored_systems
    assert unexplored and view.objects_in(unexplored[0]) == [] and unexplored[0].objects is None
    assert view.objects_in(424242) == []
    assert [v.id for v in view.vehicles_at((0, 9, 4))] == [1, 8]
    assert [v.id for v in view.vehicles_at((28, 3, 4))] == []
    assert [v.id for v in view.vehicles_at(view.vehicles[0])] == [0]
    assert view.vehicles_in(0) == [view.vehicle(1), view.vehicle(8)]
    assert all(p.is_planet for p in view.planets) and all(w.is_warp_point for w in view.warp_points)
    assert len(view.explored_systems) + len(unexplored) == len(view.systems)


def test_locations():
    view = _view()
    first = view.vehicles[1].location
    second = view.vehicles[3].location
    assert isinstance(first, Location) and first == second and hash(first) == hash(second)
    assert len({first, second}) == 1
    assert first != {"system": 0, "x": 9, "y": 4} and first.raw == {"system": 0, "x": 9, "y": 4}
    assert first.sector == (9, 4)
    assert first.distance_to((0, 6, 6)) == 3 and first.distance_to((28, 9, 4)) is None
    centre = view.system(28).centre
    assert centre == record("location", {"system": 28, "x": 6, "y": 6}) and centre.system is view.system(28)


def test_records_add_what_scripts_ask():
    view = _view()
    assert view.game.simultaneous == (view.game.turn_style == "simultaneous")
    stored = view.my.stored
    assert stored.total == sum(stored.as_tuple) and stored.covers((0, 0, 0)) and not stored.covers((10 ** 12, 0, 0))
    assert stored.covers({"minerals": 0, "organics": 0, "radioactives": 0})
    design = view.designs[0]
    assert design.mine and design.vehicle_type == (design.figures.vehicle_type if design.figures else None)
    assert view.my.design_named(design.name) is design
    assert all(d.mine for d in view.my.designs)
    assert view.my.ships == view.my.vehicles_of_type("ship") and view.my.units == []
    assert view.my.bases == [] and view.my.idle_fleets == [] and view.my.fleets == []
    colony_type = view.my.colonies[0].colony_type
    assert view.my.colonies_of_type(colony_type) == [c for c in view.my.colonies if c.colony_type == colony_type]
    assert view.my.designs_of_type(design.design_type) == [d for d in view.my.designs
                                                            if d.design_type == design.design_type and not d.obsolete]
    assert view.me.vehicles == view.my.vehicles and view.me.mod_data == {} and view.me.treaty is None
    assert view.mod_data_of("vehicle", 0) == {} and view.mod_data_of("vehicle", None) == {}
    assert UNIT_TYPES == ("fighter", "satellite", "mine", "troop", "drone", "weapon_platform")
    assert sorted(_LISTS) == ["colony", "design", "empire", "fleet", "message", "object", "system", "vehicle"]
    assert _LISTS["colony"] == ("colonies", "colony", "planet")
    # Outside a view nothing is ours.
    assert not record("vehicle", view.vehicles[0].raw).mine


def test_mod_data_of():
    data = _fixtures.load("sdk/views/empire_0.json")
    data["my"]["mod_data"] = {
        "alpha": {"empire": {"rank": 2}, "vehicles": {"7": 3}, "colonies": {"238": "x"}},
        "beta": {"vehicles": {"7": None}},
        "gamma": "not a map",
    }
    view = View(data, rules={})
    assert view.mod_data_of("empire", 0) == {"alpha": {"rank": 2}}
    assert view.mod_data_of("empire", 1) == {}
    assert view.mod_data_of("vehicle", 7) == {"alpha": 3} and view.vehicle(7).mod_data == {"alpha": 3}
    assert view.colony(238).mod_data == {"alpha": "x"}


def test_lists_are_made_once():
    view = _view()
    for name in ("empires", "systems", "objects", "colonies", "vehicles", "fleets", "designs", "messages", "log",
                 "battles", "enemies", "foreign_vehicles", "planets"):
        assert getattr(view, name) is getattr(view, name), name
    assert view.game is not view.game


def test_every_class_is_registered():
    assert len(CLASSES) == 94 and sorted(CLASSES) == sorted(FIELDS)
    assert CLASSES["view"] is View and CLASSES["vehicle"] is Vehicle


def test_whole_views_and_their_rules():
    whole = View(_fixtures.load("sdk/views/whole.json"), rules={})
    assert whole.whole and whole.me is None and whole.my is None and whole.empire_id is None
    assert not whole.is_mine(0) and whole.foreign_vehicles == whole.vehicles
    assert whole.rules.raw == {}
    # Without rules given they are asked of the request's services, which
    # answer only while a request is handled.
    try:
        View(_fixtures.load("sdk/views/whole.json")).rules
    except RuntimeError as e:
        assert str(e).startswith("no request is being handled"), str(e)
    else:
        raise AssertionError("rules without services")
    assert view_module.View is View
