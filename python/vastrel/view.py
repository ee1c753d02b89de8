"""The view of a game as typed objects.

`View` wraps the view map the engine sends without copying or converting
it: every list, index and derived list is made the first time it is used,
and each object reads its fields when asked, so wrapping even a large view
costs next to nothing.

Conventions: every documented field is a property with the documents' name;
a field that holds an id gives the object it names, and the id itself under
the same name with "_id"; a field documented as a ref or an index stays a
number (a ref may name what the view does not list; an index is a position
in the rules view); `record.raw` is the map as the engine sent it; objects
with an id (empires, systems, stellar objects, colonies, vehicles, fleets,
designs, messages) are equal when their ids are, and can be dict keys.
"""

from __future__ import annotations

from vastrel._record import CLASSES, wrap, wrap_list
from vastrel._records import (
    BattleFields,
    ColonyFields,
    DesignFields,
    EmpireFields,
    FleetFields,
    GameFields,
    LocationFields,
    MessageFields,
    MyEmpireFields,
    ResourcesFields,
    SpaceObjectFields,
    SystemFields,
    VehicleFields,
    ViewFields,
)
from vastrel._values import CENTRE, _resources, id_of, location_of

_LISTS = {
    "empire": ("empires", "empire", "id"),
    "system": ("systems", "system", "id"),
    "object": ("objects", "space_object", "id"),
    "colony": ("colonies", "colony", "planet"),
    "vehicle": ("vehicles", "vehicle", "id"),
    "fleet": ("fleets", "fleet", "id"),
    "design": ("designs", "view_design", "id"),
    "message": ("messages", "message", "id"),
}
"""The lists of a view by kind of id: the view's field, the record type of its
elements and the key that is their id."""

UNIT_TYPES = ("fighter", "satellite", "mine", "troop", "drone", "weapon_platform")
"""The vehicle types that are unit groups."""

_FIELDS = {field: kind for kind, (field, _, _) in _LISTS.items()}


class View(ViewFields):
    """The view of a game: what one empire may know of it, or the whole game.

    `rules` is the rules view, or a function without arguments that makes it
    (called once, on first use); without either it is asked of the services
    of the request being handled.
    """

    def __init__(self, data, rules=None):
        ViewFields.__init__(self, self, data)
        self._rules = rules
        self._slots = {}
        self._lists = {}
        self._positions = {}
        self._found = {}
        self._cache = {}

    # -- wrapping, once per element

    def _slots_of(self, field):
        slots = self._slots.get(field)
        if slots is None:
            slots = [None] * len(self._d[field])
            self._slots[field] = slots
        return slots

    def _element(self, field, position):
        slots = self._slots_of(field)
        record = slots[position]
        if record is None:
            record = CLASSES[_LISTS[_FIELDS[field]][1]](self, self._d[field][position])
            slots[position] = record
        return record

    def _list(self, field):
        made = self._lists.get(field)
        if made is None:
            made = [self._element(field, i) for i in range(len(self._d[field]))]
            self._lists[field] = made
        return made

    def _where(self, field, test):
        """The elements of a list whose maps pass the test, wrapped only then."""
        return [self._element(field, i) for i, data in enumerate(self._d[field]) if test(data)]

    def _owned(self, field, owners, inside):
        """The elements whose owner is (or, with inside false, is not) among
        owners, wrapped only then."""
        items = self._d[field]
        slots = self._slots_of(field)
        cls = CLASSES[_LISTS[_FIELDS[field]][1]]
        made = []
        for i in range(len(items)):
            data = items[i]
            if (data["owner"] in owners) == inside:
                record = slots[i]
                if record is None:
                    record = cls(self, data)
                    slots[i] = record
                made.append(record)
        return made

    def _derived(self, name, make):
        value = self._cache.get(name)
        if value is None:
            value = make()
            self._cache[name] = value
        return value

    def _index_of(self, kind):
        index = self._positions.get(kind)
        if index is None:
            field, _, key = _LISTS[kind]
            # Of two equal ids, the later is found.
            index = {data[key]: i for i, data in enumerate(self._d[field])}
            self._positions[kind] = index
        return index

    # -- the lists

    @property
    def empires(self):
        "Every empire, as known."
        return self._list("empires")

    @property
    def systems(self):
        "Every system; the contents of explored ones."
        return self._list("systems")

    @property
    def objects(self):
        "The stellar objects of the systems whose contents are shown."
        return self._list("objects")

    @property
    def colonies(self):
        "Our colonies and the foreign ones we know."
        return self._list("colonies")

    @property
    def vehicles(self):
        "Our vehicles and the foreign ones we see."
        return self._list("vehicles")

    @property
    def fleets(self):
        "Our fleets."
        return self._list("fleets")

    @property
    def designs(self):
        "Ours, the foreign ones we know, and every design a listed vehicle or cargo uses."
        return self._list("designs")

    @property
    def messages(self):
        "The messages to or from us, not yet answered or expired."
        return self._list("messages")

    @property
    def log(self):
        "This turn's log."
        return self._derived("log", lambda: wrap_list("log_entry", self, self._d["log"]))

    @property
    def battles(self):
        "The battles fought in the last turn processed."
        return self._derived("battles", lambda: wrap_list("battle", self, self._d["battles"]))

    # -- lookups

    def raw_of(self, kind, id):
        """The map of that kind with that id, or None."""
        if id is None:
            return None
        if kind == "planet":
            kind = "object"
        position = self._index_of(kind).get(id)
        return None if position is None else self._d[_LISTS[kind][0]][position]

    def resolve(self, kind, id):
        """The record of that kind with that id, or None."""
        if id is None:
            return None
        if kind == "planet":
            kind = "object"
        found = self._found.get(kind)
        if found is None:
            found = {}
            self._found[kind] = found
        record = found.get(id)
        if record is None:
            position = self._index_of(kind).get(id)
            if position is None:
                return None
            record = self._element(_LISTS[kind][0], position)
            found[id] = record
        return record

    def resolve_all(self, kind, ids):
        """One record or None per id."""
        return [self.resolve(kind, id) for id in ids]

    def empire(self, empire):
        """The empire (an id or record), or None."""
        return self.resolve("empire", id_of(empire, "empire", "empire"))

    def system(self, system):
        """The system (an id or record), or None."""
        return self.resolve("system", id_of(system, "system", "system"))

    def object(self, thing):
        """The stellar object (an id or record), or None."""
        return self.resolve("object", id_of(thing, "object", "object"))

    def planet(self, planet):
        """The stellar object a planet's id names, or None."""
        return self.resolve("object", id_of(planet, "planet", "planet"))

    def colony(self, planet):
        """The colony on the planet (an id, the planet or the colony), or None."""
        return self.resolve("colony", id_of(planet, "planet", "colony"))

    def vehicle(self, vehicle):
        """The vehicle (an id or record), or None."""
        return self.resolve("vehicle", id_of(vehicle, "vehicle", "vehicle"))

    def fleet(self, fleet):
        """The fleet (an id or record), or None."""
        return self.resolve("fleet", id_of(fleet, "fleet", "fleet"))

    def design(self, design):
        """The design (an id or record), or None."""
        return self.resolve("design", id_of(design, "design", "design"))

    def message(self, message):
        """The message (an id or record), or None."""
        return self.resolve("message", id_of(message, "message", "message"))

    # -- ours and theirs

    def is_mine(self, thing):
        """For a whole number, whether it is our empire's id; otherwise whether
        the thing's owner is set and is our empire."""
        me = self._d["empire"]
        if me is None:
            return False
        if isinstance(thing, int) and not isinstance(thing, bool):
            return thing == me
        data = getattr(thing, "_d", thing)
        owner = data.get("owner") if isinstance(data, dict) else None
        return owner is not None and owner == me

    def treaty_with(self, empire):
        """Our treaty with the empire, or None for ourselves and empires we have not met."""
        id = id_of(empire, "empire", "treaty_with")
        if id is None or id == self._d["empire"]:
            return None
        data = self.raw_of("empire", id)
        if data is None or data["relation"] is None:
            return None
        return data["relation"]["treaty"]

    def is_enemy(self, empire):
        """Whether we are at war with the empire."""
        return self.treaty_with(empire) == "war"

    def _at_war(self):
        return self._derived("at war", lambda: {data["id"] for data in self._d["empires"]
                                                if data["relation"] is not None and data["relation"]["treaty"] == "war"
                                                and data["id"] != self._d["empire"]})

    @property
    def enemies(self):
        "The empires we are at war with."
        at_war = self._at_war()
        return self._derived("enemies", lambda: self._where("empires", lambda data: data["id"] in at_war))

    @property
    def foreign_vehicles(self):
        "The vehicles whose owner is not us."
        return self._derived("foreign_vehicles", lambda: self._owned("vehicles", (self._d["empire"],), False))

    @property
    def enemy_vehicles(self):
        "The foreign vehicles of empires at war with us."
        return self._derived("enemy_vehicles", lambda: self._owned("vehicles", self._at_war(), True))

    @property
    def foreign_colonies(self):
        "The colonies whose owner is not us."
        return self._derived("foreign_colonies", lambda: self._owned("colonies", (self._d["empire"],), False))

    @property
    def enemy_colonies(self):
        "The foreign colonies of empires at war with us."
        return self._derived("enemy_colonies", lambda: self._owned("colonies", self._at_war(), True))

    @property
    def explored_systems(self):
        "The systems we have explored."
        return self._derived("explored_systems", lambda: self._where("systems", lambda data: data["explored"]))

    @property
    def unexplored_systems(self):
        "The systems we have not explored."
        return self._derived("unexplored_systems", lambda: self._where("systems", lambda data: not data["explored"]))

    @property
    def planets(self):
        "The stellar objects that are planets."
        return self._derived("planets", lambda: self._where("objects", lambda data: data["kind"] == "planet"))

    @property
    def warp_points(self):
        "The stellar objects that are warp points."
        return self._derived("warp_points", lambda: self._where("objects", lambda data: data["kind"] == "warp_point"))

    def mod_data_of(self, kind, id):
        """The mods' data on one of our things, {mod id: value}, for mods that
        let computer players see it."""
        my = self._d["my"]
        if my is None or id is None:
            return {}
        mods = my["mod_data"]
        if not isinstance(mods, dict):
            return {}
        made = {}
        for mod, entry in mods.items():
            if not isinstance(entry, dict):
                continue
            if kind == "empire":
                value = entry.get("empire") if id == self._d["empire"] else None
            else:
                values = entry.get("colonies" if kind == "colony" else kind + "s")
                value = values.get(str(id)) if isinstance(values, dict) else None
            if value is not None:
                made[mod] = value
        return made

    # -- places

    def objects_in(self, system):
        """The system's stellar objects in the game's order; empty when the
        system is unknown or its contents are not shown."""
        data = self.raw_of("system", id_of(system, "system", "objects_in"))
        if data is None or data["objects"] is None:
            return []
        found = []
        for id in data["objects"]:
            record = self.resolve("object", id)
            if record is not None:
                found.append(record)
        return found

    def _by_system(self, name, field, system_of):
        def make():
            index = {}
            for i, data in enumerate(self._d[field]):
                system = system_of(data)
                if system is not None:
                    index.setdefault(system, []).append(i)
            return index

        return self._derived(name, make)

    def vehicles_in(self, system):
        """The vehicles we see in the system, in list order."""
        id = id_of(system, "system", "vehicles_in")

        def system_of(data):
            where = data["location"]
            return where["system"] if isinstance(where, dict) else None

        positions = self._by_system("vehicles by system", "vehicles", system_of).get(id, ())
        return [self._element("vehicles", i) for i in positions]

    def colonies_in(self, system):
        """The colonies we know in the system."""
        id = id_of(system, "system", "colonies_in")

        def system_of(data):
            planet = self.raw_of("object", data["planet"])
            return None if planet is None else planet["system"]

        positions = self._by_system("colonies by system", "colonies", system_of).get(id, ())
        return [self._element("colonies", i) for i in positions]

    def vehicles_at(self, location):
        """The vehicles in the location's sector."""
        where = location_of(location, "vehicles_at.location")
        x = where["x"]
        y = where["y"]
        return [vehicle for vehicle in self.vehicles_in(where["system"])
                if vehicle._d["location"]["x"] == x and vehicle._d["location"]["y"] == y]

    @property
    def galaxy(self):
        "The warp map of this view."
        def make():
            from vastrel.galaxy import Galaxy

            return Galaxy(self)

        return self._derived("galaxy", make)

    @property
    def rules(self):
        "The rules view."
        rules = self._rules
        if rules is None:
            from vastrel import services

            return services.rules()
        if callable(rules):
            rules = rules()
            self._rules = rules
        if isinstance(rules, dict):
            from vastrel.rules import Rules

            rules = Rules(rules)
            self._rules = rules
        return rules


def _view_of(record):
    view = record._v
    return view if isinstance(view, View) else None


def _owned_by_view(record):
    view = _view_of(record)
    return view is not None and view._d["empire"] is not None and record._d["owner"] == view._d["empire"]


class Game(GameFields):
    """The game as a whole."""

    @property
    def simultaneous(self):
        "Whether the turns are simultaneous."
        return self._d["turn_style"] == "simultaneous"


class MyEmpire(MyEmpireFields):
    """What our empire keeps for itself, and what is ours."""

    def _ours(self, field):
        view = _view_of(self)
        if view is None:
            return []
        return view._derived("my " + field, lambda: view._owned(field, (self._d["id"],), True))

    @property
    def empire(self):
        "Our Empire."
        return self._v.resolve("empire", self._d["id"])

    @property
    def vehicles(self):
        "Our vehicles."
        return self._ours("vehicles")

    @property
    def fleets(self):
        "Our fleets."
        return self._ours("fleets")

    @property
    def colonies(self):
        "Our colonies."
        return self._ours("colonies")

    @property
    def designs(self):
        "Our designs."
        return self._ours("designs")

    def vehicles_of_type(self, *types):
        """Our vehicles of these vehicle types."""
        return [vehicle for vehicle in self.vehicles if vehicle._d["type"] in types]

    @property
    def ships(self):
        "Our ships."
        return self.vehicles_of_type("ship")

    @property
    def bases(self):
        "Our bases."
        return self.vehicles_of_type("base")

    @property
    def units(self):
        "Our unit groups."
        return self.vehicles_of_type(*UNIT_TYPES)

    @property
    def idle_vehicles(self):
        "Our vehicles with nothing to do."
        return [vehicle for vehicle in self.vehicles if vehicle.idle]

    @property
    def idle_fleets(self):
        "Our fleets without orders."
        return [fleet for fleet in self.fleets if fleet.idle]

    def colonies_of_type(self, *types):
        """Our colonies of these colony types."""
        return [colony for colony in self.colonies if colony._d["colony_type"] in types]

    def designs_of_type(self, *types):
        """Our designs of these design types, obsolete ones left out."""
        return [design for design in self.designs
                if design._d["design_type"] in types and not design._d["obsolete"]]

    def design_named(self, name):
        """The first of our designs with exactly that name, or None."""
        for design in self.designs:
            if design._d["name"] == name:
                return design
        return None


class Empire(EmpireFields):
    """An empire, as known."""

    @property
    def mod_data(self):
        "Its mods' data, for mods that let computer players see it."
        view = _view_of(self)
        return {} if view is None else view.mod_data_of("empire", self._d["id"])

    @property
    def treaty(self):
        "Our treaty with it, or None."
        view = _view_of(self)
        return None if view is None else view.treaty_with(self._d["id"])

    @property
    def at_war(self):
        "Whether we are at war with it."
        return self.treaty == "war"

    @property
    def vehicles(self):
        "Its vehicles that we see."
        view = _view_of(self)
        return [] if view is None else view._owned("vehicles", (self._d["id"],), True)

    @property
    def colonies(self):
        "Its colonies that we know."
        view = _view_of(self)
        return [] if view is None else view._owned("colonies", (self._d["id"],), True)


class System(SystemFields):
    """A star system."""

    @property
    def centre(self):
        "The Location of its centre sector."
        return CLASSES["location"](self._v, {"system": self._d["id"], "x": CENTRE, "y": CENTRE})

    def _objects_of(self, kind):
        objects = self.objects
        return [] if objects is None else [thing for thing in objects if thing is not None and thing._d["kind"] == kind]

    @property
    def planets(self):
        "Its planets that we know."
        return self._objects_of("planet")

    @property
    def warp_points(self):
        "Its warp points that we know."
        return self._objects_of("warp_point")

    @property
    def colonies(self):
        "The colonies we know in it."
        view = _view_of(self)
        return [] if view is None else view.colonies_in(self._d["id"])

    @property
    def vehicles(self):
        "The vehicles we see in it."
        view = _view_of(self)
        return [] if view is None else view.vehicles_in(self._d["id"])


class SpaceObject(SpaceObjectFields):
    """A stellar object: a star, planet, asteroid field, storm, warp point or comet."""

    @property
    def colony(self):
        "The colony on it that we know, or None."
        return self._v.resolve("colony", self._d["id"])

    @property
    def location(self):
        "Its sector as a Location."
        sector = self._d["sector"]
        return CLASSES["location"](self._v, {"system": self._d["system"], "x": sector["x"], "y": sector["y"]})

    @property
    def is_planet(self):
        "Whether it is a planet."
        return self._d["kind"] == "planet"

    @property
    def is_warp_point(self):
        "Whether it is a warp point."
        return self._d["kind"] == "warp_point"


class Colony(ColonyFields):
    """A colony; commands name it by its planet."""

    @property
    def id(self):
        "Its planet's id."
        return self._d["planet"]

    @property
    def mod_data(self):
        "Its mods' data, for mods that let computer players see it."
        view = _view_of(self)
        return {} if view is None else view.mod_data_of("colony", self._d["planet"])

    @property
    def system(self):
        "Its planet's system, or None."
        planet = self.planet
        return None if planet is None else planet.system

    @property
    def location(self):
        "Its planet's Location, or None."
        planet = self.planet
        return None if planet is None else planet.location

    @property
    def mine(self):
        "Whether it is ours."
        return _owned_by_view(self)


class Vehicle(VehicleFields):
    """A ship, base or unit group."""

    @property
    def mod_data(self):
        "Its mods' data, for mods that let computer players see it."
        view = _view_of(self)
        return {} if view is None else view.mod_data_of("vehicle", self._d["id"])

    @property
    def system(self):
        "The system it is in, or None."
        where = self._d["location"]
        return self._v.resolve("system", where["system"]) if isinstance(where, dict) else None

    @property
    def mine(self):
        "Whether it is ours."
        return _owned_by_view(self)

    @property
    def is_unit(self):
        "Whether it is a unit group."
        return self._d["type"] in UNIT_TYPES

    @property
    def idle(self):
        "Whether it has nothing to do: no orders, no fleet, in service and able to move."
        data = self._d
        orders = data["orders"]
        return (isinstance(orders, list) and not orders and data["fleet"] is None
                and data["status"] != "mothballed" and (data["max_movement"] or 0) > 0)


class Fleet(FleetFields):
    """A fleet."""

    @property
    def vehicles(self):
        "Its members the view lists."
        members = self.members
        return [] if members is None else [vehicle for vehicle in members if vehicle is not None]

    @property
    def system(self):
        "The system it is in, or None."
        where = self._d["location"]
        return self._v.resolve("system", where["system"]) if isinstance(where, dict) else None

    @property
    def idle(self):
        "Whether it has no orders."
        return not self._d["orders"]


class Design(DesignFields):
    """A design: ours, or one we have seen."""

    @property
    def mine(self):
        "Whether it is ours."
        return _owned_by_view(self)

    @property
    def vehicle_type(self):
        "Its figures' vehicle type, or None without figures."
        figures = self._d["figures"]
        return None if figures is None else figures["vehicle_type"]


class Message(MessageFields):
    """A diplomatic message."""


class Location(LocationFields):
    """A sector of a system: equal to another over an equal map, and hashable."""

    def __eq__(self, other):
        return type(other) is type(self) and self._d == other._d

    def __ne__(self, other):
        return not self.__eq__(other)

    def __hash__(self):
        data = self._d
        return hash((data["system"], data["x"], data["y"]))

    @property
    def sector(self):
        "The pair (x, y)."
        return (self._d["x"], self._d["y"])

    def distance_to(self, other):
        """The moves to another place in the same system (diagonals count
        one), or None in another system."""
        there = location_of(other, "distance_to.other")
        data = self._d
        if there["system"] != data["system"]:
            return None
        return max(abs(there["x"] - data["x"]), abs(there["y"] - data["y"]))


class Resources(ResourcesFields):
    """Amounts of the three resources."""

    @property
    def total(self):
        "The three added up."
        data = self._d
        return data["minerals"] + data["organics"] + data["radioactives"]

    @property
    def as_tuple(self):
        "(minerals, organics, radioactives)."
        data = self._d
        return (data["minerals"], data["organics"], data["radioactives"])

    def covers(self, cost):
        """Whether each of the three is at least the cost's (a Resources, a map
        or a tuple)."""
        need = _resources(cost, "covers.cost")
        data = self._d
        return (data["minerals"] >= need["minerals"] and data["organics"] >= need["organics"]
                and data["radioactives"] >= need["radioactives"])


class Battle(BattleFields):
    """A battle of the last turn processed."""


def record(kind, data, view=None):
    """A record of the documented type over the map, resolving its ids in the
    view, or nowhere without one."""
    return wrap(kind, view, data)


CLASSES["view"] = View
CLASSES["game"] = Game
CLASSES["my_empire"] = MyEmpire
CLASSES["empire"] = Empire
CLASSES["system"] = System
CLASSES["space_object"] = SpaceObject
CLASSES["colony"] = Colony
CLASSES["vehicle"] = Vehicle
CLASSES["fleet"] = Fleet
CLASSES["view_design"] = Design
CLASSES["message"] = Message
CLASSES["location"] = Location
CLASSES["resources"] = Resources
CLASSES["battle"] = Battle
