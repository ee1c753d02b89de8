# The typed record base: wrapping without copying, reading, equality,
# hashing and the text form.
from _fixture_records import Colony, Location, Resources, Vehicle, View
from vastrel._record import CLASSES, NO_VIEW, Entity, NoView, Record, wrap, wrap_list

print(Record._kind == "", Entity._kind == "", issubclass(Entity, Record), isinstance(NO_VIEW, NoView))
print(NO_VIEW.resolve("vehicle", 3), NO_VIEW.resolve_all("vehicle", [1, 2, 3]), NO_VIEW.resolve_all("fleet", []))

# A record holds the very map it wraps, and reads it when asked.
data = {"system": 4, "x": 2, "y": 9}
loc = wrap("location", None, data)
print(type(loc).__name__, loc.raw is data, loc._d is data, loc._v is NO_VIEW)
print(loc["x"], "y" in loc, "z" in loc, loc.get("z"), loc.get("z", 0), loc.get("system", 0))
data["x"] = 5
print(loc["x"])
try:
    loc["z"]
except KeyError as e:
    print("KeyError", e)
print(wrap("vehicle", None, None), wrap_list("vehicle", None, None), wrap_list("vehicle", None, []))
view = View({})
vehicles = wrap_list("vehicle", view, [{"id": 1, "name": "Scout"}, {"id": 2}])
print([type(v).__name__ for v in vehicles], [v.id for v in vehicles], vehicles[0]._v is view)
try:
    wrap("no_such_type", None, {})
except KeyError as e:
    print("KeyError", e)

# Plain records: equal over equal maps of exactly the same class.
a = Location(None, {"system": 1, "x": 2, "y": 3})
b = Location(None, {"system": 1, "x": 2, "y": 3})
c = Location(None, {"system": 1, "x": 2, "y": 4})
r = Resources(None, {"system": 1, "x": 2, "y": 3})
print(a == b, a != b, a == c, a != c, a == r, r == a, a == {"system": 1, "x": 2, "y": 3}, a == None)
plain_record = Resources(None, {"minerals": 1})
for thing in (plain_record, Record(None, {})):
    try:
        hash(thing)
        print("hashed")
    except TypeError as e:
        print("TypeError", e)
try:
    {plain_record}
except TypeError as e:
    print("TypeError", e)

# Entities: equal by kind and id whatever else their maps hold.
old = Vehicle(None, {"id": 7, "name": "Scout", "movement": 3})
new = Vehicle(view, {"id": 7, "name": "Scout II", "movement": 0})
other = Vehicle(None, {"id": 8})
print(old == new, old != new, old == other, old != other, hash(old) == hash(new), hash(old) == hash(("vehicle", 7)))
print(len({old, new, other}), {old: "seen"}[new])


class Fleet(Entity):
    _kind = "fleet"


print(Fleet(None, {"id": 7}) == old, old == 7, old == {"id": 7})
colony = Colony(None, {"planet": 12, "owner": 1})
print(colony.id, colony == Colony(None, {"planet": 12}), hash(colony) == hash(("colony", 12)))

# The text form: id and name where the map has them, else the first four
# fields and "..." when there are more.
print(repr(old), str(other), repr(Vehicle(None, {"name": "x", "id": 3})))
print(repr(Location(None, {"system": 1, "x": 2, "y": 3})))
print(repr(Resources(None, {"a": 1, "b": "two", "c": [3], "d": None, "e": 5})))
print(repr(Resources(None, {"a": 1, "b": 2, "c": 3, "d": 4})), repr(Record(None, {})), repr(Record(None, {"name": "n"})))
print(CLASSES["colony"] is Colony, sorted(CLASSES)[:3])
