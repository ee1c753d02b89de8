# Small hand-made record classes standing in for the generated ones, and a
# view that resolves ids from plain maps.
from vastrel._record import CLASSES, Entity, Record


class Location(Record):
    _kind = "location"

    def __hash__(self):
        return hash((self._d["system"], self._d["x"], self._d["y"]))


class Resources(Record):
    _kind = "resources"


class Order(Record):
    _kind = "order"


class Sector(Record):
    _kind = "sector"


class System(Entity):
    _kind = "system"


class SpaceObject(Entity):
    _kind = "space_object"


class Colony(Entity):
    _kind = "colony"

    @property
    def id(self):
        return self._d["planet"]


class Vehicle(Entity):
    _kind = "vehicle"


class Fleet(Entity):
    _kind = "fleet"


class Empire(Entity):
    _kind = "empire"


class MyEmpire(Entity):
    _kind = "my_empire"


class Design(Entity):
    _kind = "view_design"


class Tech(Entity):
    _kind = "tech"


class Component(Entity):
    _kind = "component"


for cls in (Location, Resources, Order, Sector, System, SpaceObject, Colony, Vehicle, Fleet, Empire, MyEmpire,
            Design, Tech, Component):
    CLASSES[cls._kind] = cls


class View:
    """Resolves ids among the maps it was given, by kind."""

    def __init__(self, maps):
        self.maps = maps

    def resolve(self, kind, id):
        data = self.maps.get(kind, {}).get(id)
        return None if data is None else CLASSES["space_object" if kind == "object" else kind](self, data)

    def resolve_all(self, kind, ids):
        return [self.resolve(kind, id) for id in ids]


class Piece:
    """A battle piece as the tactical state hands it out."""

    def __init__(self, index):
        self.index = index

    def __repr__(self):
        return "Piece(" + repr(self.index) + ")"
