# Every argument conversion over a table of right and wrong arguments: each
# line shows the result or the refusal's type and text.
from _fixture_records import (Colony, Component, Design, Empire, Fleet, Location, MyEmpire, Order, Piece, Resources,
                              SpaceObject, System, Tech, Vehicle, View)
from vastrel import _values as v
from vastrel.enums import RESOURCE, STELLAR_ACTION

sector = {"x": 3, "y": 4}
view = View({"object": {12: {"id": 12, "system": 5, "sector": sector, "name": "Ember"}}})
system = System(view, {"id": 5, "name": "Ash"})
planet = SpaceObject(view, {"id": 12, "system": 5, "sector": sector, "name": "Ember"})
colony = Colony(view, {"planet": 12, "owner": 1})
lost_colony = Colony(view, {"planet": 99, "owner": 1})
vehicle = Vehicle(view, {"id": 7, "name": "Scout", "location": {"system": 5, "x": 1, "y": 2}})
carried = Vehicle(view, {"id": 8, "location": None})
fleet = Fleet(view, {"id": 3, "location": {"system": 2, "x": 6, "y": 0}})
empire = Empire(view, {"id": 1, "name": "Us"})
my = MyEmpire(view, {"id": 1})
design = Design(view, {"id": 40, "name": "Frigate"})
location = Location(view, {"system": 5, "x": 0, "y": 1})
resources = Resources(view, {"minerals": 1, "organics": 2, "radioactives": 3})
order = Order(view, {"kind": "sentry", "amount": 0})
tech = Tech(view, {"id": 9, "name": "Physics"})
component = Component(view, {"id": 30, "name": "Bridge"})
ruled = Resources(view, {"index": 4})
loop = [1]
loop.append(loop)


def show(label, call):
    try:
        result = call()
    except (TypeError, ValueError) as e:
        print(label, "->", type(e).__name__ + ":", e)
    else:
        print(label, "->", repr(result))


print(v.CENTRE, sorted(v.RECORD_KINDS), v.RECORD_KINDS["planet"])
print(v._id is v.id_of, v._ref is v.id_of)

for value in (None, 5, -1, 2**70, True, 2.0, "5", [5], system, planet, colony, vehicle, fleet, empire, my, design,
              location, tech):
    show("id_of " + type(value).__name__, lambda: v.id_of(value))
for kind in ("system", "object", "planet", "empire", "vehicle", "fleet", "design", "message", "tech"):
    for value in (None, 4, False, "x", system, planet, colony, vehicle, fleet, empire, my, design, location, tech):
        show("id_of " + kind + " " + type(value).__name__, lambda: v.id_of(value, kind, "cmd." + kind))
show("id_of w", lambda: v.id_of(vehicle, "system", "w"))
show("id_of default path", lambda: v.id_of("x"))

for value in ([], [1, system, None], (vehicle, 2), "12", {"a": 1}, 3, system, None, [1, "2"], [colony]):
    show("_ids " + type(value).__name__, lambda: v._ids(value, "vehicle", "give.vehicles"))
show("_ids no kind", lambda: v._ids(5, None, "p"))
show("_ids colony as objects", lambda: v._ids([colony, planet, 4], "object", "p"))

for value in (3, None, True, "3", 2.5, component, tech, ruled, resources, location):
    show("_index " + type(value).__name__, lambda: v._index(value, "entries[0].component"))
    show("_index nullable " + type(value).__name__, lambda: v._index(value, "hull", True))
for value in (None, [], [1, tech], (ruled,), 5, "ab", [None], [1, "x"]):
    show("_indices " + type(value).__name__, lambda: v._indices(value, "components"))

for name, convert, values in (
        ("_int", v._int, (0, -3, 2**80, True, False, None, 1.0, "1", [1], vehicle)),
        ("_bool", v._bool, (True, False, None, 0, 1, "True", [])),
        ("_text", v._text, ("", "word", None, 5, b"bytes", ["a"], system)),
):
    for value in values:
        show(name + " " + repr(value)[:20], lambda: convert(value, "c.f"))
        show(name + " nullable " + repr(value)[:20], lambda: convert(value, "c.f", True))
for value in (5, "five", True, None, 5.5, ["x"]):
    show("_int_or_text " + repr(value), lambda: v._int_or_text(value, "c.value"))

for value in (None, {}, {"a": 1, "b": [vehicle, (1, 2)], "c": {"d": colony}}, {1: 2}, [("a", 1)], "a", location):
    show("_map " + type(value).__name__, lambda: v._map(value, "mod_order.arguments"))
    show("_map nullable " + type(value).__name__, lambda: v._map(value, "args", True))
same = {"a": [1]}
print("_map copies", v._map(same, "m") is not same, v._map(same, "m")["a"] is not same["a"])

for value in ([], [1, 2], (3, 4), [1, True], [1, None], "12", None, 12, {1: 2}):
    show("_list_of_int " + repr(value), lambda: v._list_of_int(value, "levels"))
ints = [1, 2]
print("_list_of_int keeps", v._list_of_int(ints, "l") is ints)
for value in ([], ["a", "b"], ("c",), "ab", ["a", 1], None, 5):
    show("_list_of_text " + repr(value), lambda: v._list_of_text(value, "names"))

for value in ("minerals", "radioactives", "gold", "", None, 1, True, "Minerals", system):
    show("_enum " + repr(value)[:12], lambda: v._enum(value, RESOURCE, "convert.from_resource"))
    show("_enum nullable " + repr(value)[:12], lambda: v._enum(value, RESOURCE, "r", True))
for value in (None, [], ["minerals"], ("organics", "minerals"), "minerals", ["minerals", "lead"], [None], 3):
    show("_enums " + repr(value)[:24], lambda: v._enums(value, RESOURCE, "skip"))
    show("_enums nullable " + repr(value)[:24], lambda: v._enums(value, RESOURCE, "ministers", True))

for value in ("create_planet", "create_constructed_planet", "destroy_star", "make_tea", 4, 0, True, None, 2.0, [1]):
    show("_stellar " + repr(value), lambda: v._stellar(value, "order.amount"))
for value in (0, 5, Piece(3), Piece(True), Piece("2"), True, None, "1", [1], {"index": 2}, ruled):
    show("_piece " + type(value).__name__, lambda: v._piece(value, "fire.target"))

for value in (7, 0, (3, 1, 2), [3, 1, 2], (system, 4, 5), (colony, 1, 1), ("3", 1, 2), (3, True, 2), (3, 1), [3, 1, 2, 4],
              {"system": 1}, location, system, planet, colony, lost_colony, vehicle, carried, fleet, empire, design,
              resources, None, True, "5", 2.5):
    show("location_of " + (repr(value) if not isinstance(value, (list, tuple)) else type(value).__name__ + str(len(value))),
         lambda: v.location_of(value))
show("location_of path", lambda: v.location_of(("x", 1, 2), "move.location"))
show("location_of map kept", lambda: v.location_of(sector) is sector)
show("location_of record map", lambda: v.location_of(location) is location._d)

for name in ("location", "resources", "queue_target", "research_project", "strategy", "interface_options"):
    for value in (None, {"any": "map"}, (1, 2, 3), [1, True, 3], 7, system, planet, colony, vehicle, tech, resources,
                  location, "text", [1, 2]):
        show("_struct " + name + " " + type(value).__name__, lambda: v._struct(value, name, "cmd." + name))
    show("_struct nullable " + name, lambda: v._struct(None, name, "cmd." + name, True))
for value in ([], [(1, 2, 3), {"minerals": 0}, resources], ([1, 2, 3],), "abc", {"minerals": 1}, None, 5, [None],
              [(1, 2)]):
    show("_structs " + repr(value)[:30], lambda: v._structs(value, "resources", "gift.items"))
show("_structs locations", lambda: v._structs([7, (1, 2, 3), vehicle], "location", "waypoints"))

for value in ([], [{"kind": "sentry"}, order], ({"kind": "explore", "location": None},), "orders", {"kind": "x"}, None, 3,
              [{"amount": 1}], [order, "sentry"], [system], [None]):
    show("_orders " + repr(value)[:40], lambda: v._orders(value, "set_orders.orders"))

for value in (None, True, False, 0, 2**70, "text", 1.5, b"b", location, resources, vehicle, colony, system, tech, order,
              Resources(None, {"id": 3}), Location(None, {"id": 4, "system": 1, "x": 2, "y": 3}), (1, [2]),
              [vehicle, (colony, {"k": location})], {"a": (1, 2), "b": {"c": system}}, ()):
    show("plain " + repr(value)[:40], lambda: v.plain(value))
kept = {"x": 1}
print("plain new map", v.plain(kept) is not kept, v.plain(kept) == kept, v.plain(location) is location._d)
try:
    v.plain(loop)
except RecursionError:
    print("plain loop -> RecursionError")
nested = {}
nested["self"] = nested
try:
    v._map(nested, "m")
except RecursionError:
    print("_map loop -> RecursionError")
