"""The data set as scripts read it: the rules view.

`Rules` wraps the rules view map the engine sends: its sixteen tables are
lists whose positions are the indices that the view and the commands use.
Look an element up by index (`component(3)`), by record, or by name
(`component_named("Laser")`); ask a component, facility or hull about its
abilities (`has_ability`, `ability_values`, `ability_value`).
"""

from __future__ import annotations

from abc import ABC, abstractmethod

from vastrel._record import CLASSES, Record, wrap, wrap_list
from vastrel._records import ComponentFields, FacilityFields, HullFields, RulesFields, TechFields
from vastrel._values import _index, _int, _refuse, _text, _whole, id_of, location_of, plain
from vastrel.view import _LISTS, View

# The tables of the rules view and the record type of their elements.
TABLES = {
    "components": "component",
    "facilities": "facility",
    "hulls": "hull",
    "mounts": "mount",
    "techs": "tech",
    "racial_traits": "racial_trait",
    "cultures": "culture",
    "happiness_models": "happiness_model",
    "races": "race_preset",
    "planet_sizes": "planet_size",
    "system_types": "system_type",
    "sector_types": "sector_type",
    "abilities": "ability_kind",
    "formations": "formation",
    "strategies": "default_strategy",
    "intel_projects": "intel_project",
}


class Rules(RulesFields):
    """The rules view: the data set's tables, each wrapped once on first use.

    It is its own resolver and resolves nothing: the rules view holds no ids
    of the game.
    """

    def __init__(self, data):
        RulesFields.__init__(self, self, data)
        self._tables = {}
        self._names = {}

    def resolve(self, kind, id):
        return None

    def resolve_all(self, kind, ids):
        return [None for _ in ids]

    def _table(self, name):
        table = self._tables.get(name)
        if table is None:
            table = wrap_list(TABLES[name], self, self._d[name])
            self._tables[name] = table
        return table

    def _at(self, name, index):
        if index is None:
            return None
        if not _whole(index):
            index = getattr(index, "id", None)
            if not _whole(index):
                return None
        table = self._table(name)
        if 0 <= index < len(table):
            return table[index]
        return None

    def _named(self, name, text):
        names = self._names.get(name)
        if names is None:
            names = {}
            for record in self._table(name):
                # The first of a name wins.
                names.setdefault(record._d["name"], record)
            self._names[name] = names
        return names.get(text)

    @property
    def components(self):
        "The components, by index."
        return self._table("components")

    @property
    def facilities(self):
        "The facilities, by index."
        return self._table("facilities")

    @property
    def hulls(self):
        "The hulls, by index."
        return self._table("hulls")

    @property
    def mounts(self):
        "The mounts, by index."
        return self._table("mounts")

    @property
    def techs(self):
        "The tech areas, by index."
        return self._table("techs")

    @property
    def racial_traits(self):
        "The racial traits, by index."
        return self._table("racial_traits")

    @property
    def cultures(self):
        "The cultures, by index."
        return self._table("cultures")

    @property
    def happiness_models(self):
        "The happiness models, by index."
        return self._table("happiness_models")

    @property
    def races(self):
        "The race presets, by index."
        return self._table("races")

    @property
    def planet_sizes(self):
        "The planet sizes, by index."
        return self._table("planet_sizes")

    @property
    def system_types(self):
        "The system types, by index."
        return self._table("system_types")

    @property
    def sector_types(self):
        "The sector types, by index."
        return self._table("sector_types")

    @property
    def abilities(self):
        "The abilities the engine knows, with how their entries combine."
        return self._table("abilities")

    @property
    def formations(self):
        "The formations, by index."
        return self._table("formations")

    @property
    def strategies(self):
        "The default strategies, by index."
        return self._table("strategies")

    @property
    def intel_projects(self):
        "The intelligence projects, by index."
        return self._table("intel_projects")

    def component(self, index):
        """The component at the index (or the record's id), or None."""
        return self._at("components", index)

    def facility(self, index):
        """The facility at the index (or the record's id), or None."""
        return self._at("facilities", index)

    def hull(self, index):
        """The hull at the index (or the record's id), or None."""
        return self._at("hulls", index)

    def mount(self, index):
        """The mount at the index (or the record's id), or None."""
        return self._at("mounts", index)

    def tech(self, index):
        """The tech area at the index (or the record's id), or None."""
        return self._at("techs", index)

    def component_named(self, name):
        """The first component of exactly that name, or None."""
        return self._named("components", name)

    def facility_named(self, name):
        """The first facility of exactly that name, or None."""
        return self._named("facilities", name)

    def hull_named(self, name):
        """The first hull of exactly that name, or None."""
        return self._named("hulls", name)

    def tech_named(self, name):
        """The first tech area of exactly that name, or None."""
        return self._named("techs", name)

    def aggregation(self, ability):
        """How the entries of the ability combine (a name of AGGREGATION), or
        None for an ability the engine does not know."""
        kind = self._named("abilities", ability)
        return None if kind is None else kind._d["aggregation"]


class _Abilities:
    """The ability lookups of the records that carry an abilities list."""

    def has_ability(self, name):
        """Whether some entry has that name."""
        for entry in self._d["abilities"]:
            if entry["name"] == name:
                return True
        return False

    def ability_values(self, name):
        """The first value of each entry of that name, in order."""
        return [entry["value1"] for entry in self._d["abilities"] if entry["name"] == name]

    def ability_value(self, name, default=0):
        """The first value of the first entry of that name, or the default."""
        for entry in self._d["abilities"]:
            if entry["name"] == name:
                return entry["value1"]
        return default


class Component(_Abilities, ComponentFields):
    """A component of the data set."""

    @property
    def is_weapon(self):
        """Whether it is a weapon: its weapon is set and of a kind other than none."""
        weapon = self._d["weapon"]
        return weapon is not None and weapon["kind"] != "none"


class Facility(_Abilities, FacilityFields):
    """A facility of the data set."""


class Hull(_Abilities, HullFields):
    """A hull of the data set."""


class Tech(TechFields):
    """A tech area of the data set."""


CLASSES["rules_view"] = Rules
CLASSES["component"] = Component
CLASSES["facility"] = Facility
CLASSES["hull"] = Hull
CLASSES["tech"] = Tech


# ---------------------------------------------------------------------------
# The rules tier of mods: registrations, the whole game and the effects.

HOOKS = (
    "new_game", "generate_galaxy", "after_galaxy", "turn_start", "orders_applied", "movement_day",
    "vehicle_entered_sector", "before_battle", "after_battle", "vehicle_destroyed", "empire_end_of_turn",
    "colony_end_of_turn", "colony_founded", "vehicle_built", "tech_researched", "treaty_changed",
    "message_sent", "event_fired", "check_victory", "turn_end",
)
"""The game's moments a mod's function may run at, in turn order."""

STEPS = (
    "intelligence", "research", "income", "maintenance", "population", "happiness", "construction", "repair",
    "supply", "ground_combat",
)
"""The steps of an empire's end of turn that empire_end_of_turn runs around."""

KINDS = ("hook", "order", "order_check", "event", "intel_project", "victory", "objective")
"""What a mod registers."""

_SIDES = ("before", "after")


class Registration:
    """One function a mod registered: for a hook, or for one of its own names."""

    def __init__(self, mod, kind, name, function, step=None, when=None):
        self.mod = mod
        self.kind = kind
        self.name = name
        self.function = function
        self.step = step
        self.when = when

    def matches(self, mod, kind, name, step=None, when=None):
        """Whether this registration answers that call; None asks any mod,
        and a step or side counts only when both sides name one."""
        if self.kind != kind or self.name != name:
            return False
        if mod is not None and self.mod != mod:
            return False
        if step is not None and self.step is not None and step != self.step:
            return False
        if when is not None and self.when is not None and when != self.when:
            return False
        return True

    def __repr__(self):
        return ("Registration(" + repr(self.mod) + ", " + repr(self.kind) + ", " + repr(self.name) + ", step="
                + repr(self.step) + ", when=" + repr(self.when) + ")")


_registry = []
_loading = ""
"""The id of the mod whose modules are being imported; empty otherwise."""
_log = []


def _register(kind, name, function, step=None, when=None):
    _registry.append(Registration(_loading, kind, name, function, step, when))
    return function


def on(hook, step=None, when=None):
    """Registers the function for a hook; empire_end_of_turn may be narrowed
    to one step and one side ("before" or "after")."""
    if hook not in HOOKS:
        raise ValueError("no hook " + repr(hook) + "; the hooks are " + ", ".join(HOOKS))
    if (step is not None or when is not None) and hook != "empire_end_of_turn":
        raise ValueError("only empire_end_of_turn takes a step and a side")
    if step is not None and step not in STEPS:
        raise ValueError("no step " + repr(step) + "; the steps are " + ", ".join(STEPS))
    if when is not None and when not in _SIDES:
        raise ValueError('when is "before" or "after"')

    def register(function):
        return _register("hook", hook, function, step, when)

    return register


def _named(kind, name):
    if not isinstance(name, str) or name == "":
        raise TypeError("rules." + kind + " needs a name, as the mod's mod.toml declares it")

    def register(function):
        return _register(kind, name, function)

    return register


def order(name):
    """Registers the effect of the mod's order: effect(game, order, fx)."""
    return _named("order", name)


def order_check(name):
    """Registers the check of the mod's order: check(game, order), answering
    None (or True) when it may be given, else the reason it is refused."""
    return _named("order_check", name)


def event(name):
    """Registers the effect of the mod's event: effect(game, event, fx)."""
    return _named("event", name)


def intel_project(project_type):
    """Registers the effect of the intelligence projects of that type:
    effect(game, project, fx), answering True when it took effect."""
    return _named("intel_project", project_type)


def victory(name):
    """Registers the test of a victory condition: test(game), answering the
    winning Empire (or its id), True for an end without a winner, or None
    while the game goes on."""
    return _named("victory", name)


def objective(name):
    """Registers a scenario objective's action: action(game, objective, fx)."""
    return _named("objective", name)


def handlers(hook, mod=None):
    """The functions registered for the hook (by one mod, or all), in order."""
    if hook not in HOOKS:
        raise ValueError("no hook " + repr(hook))
    return [r.function for r in _registry if r.kind == "hook" and r.name == hook and (mod is None or r.mod == mod)]


def registrations(mod=None):
    """Every registration (of one mod, or all), in order."""
    return [r for r in _registry if mod is None or r.mod == mod]


def clear():
    """Forgets every registration."""
    del _registry[:]


def log(text):
    """Adds a line to the game's log file."""
    _log.append(str(text))


_TARGET_KINDS = {
    "empire": "empire",
    "my_empire": "empire",
    "colony": "colony",
    "vehicle": "vehicle",
    "system": "system",
    "space_object": "object",
    "fleet": "fleet",
    "view_design": "design",
}


def target_of(thing, default_kind=""):
    """{kind, id} for an object of the game, a (kind, id) pair, a map with a
    kind, or a whole number of `default_kind`; None for None."""
    if thing is None:
        return None
    if isinstance(thing, Record):
        kind = _TARGET_KINDS.get(thing._kind)
        if kind is None:
            raise TypeError("expected an empire, colony, vehicle, system, object, fleet or design, got "
                            + type(thing).__name__)
        data = thing._d
        return {"kind": kind, "id": data["planet"] if kind == "colony" else data["id"]}
    if isinstance(thing, tuple) and len(thing) == 2 and isinstance(thing[0], str):
        return {"kind": thing[0], "id": thing[1]}
    if isinstance(thing, dict) and isinstance(thing.get("kind"), str):
        return {"kind": thing["kind"], "id": thing.get("id")}
    if _whole(thing) and isinstance(default_kind, str) and default_kind != "":
        return {"kind": default_kind, "id": thing}
    raise TypeError("expected an object of the game or (kind, id), got " + repr(thing))


# -- the whole game

_VIEW_KEYS = ("api", "empire", "whole", "game", "my", "empires", "systems", "objects", "colonies", "vehicles",
              "fleets", "designs", "messages", "log", "battles")


class _LazyMap:
    """A view map whose parts are read from the engine on first use."""

    def __init__(self, read, start):
        self._read = read
        self._start = start
        self._kept = dict(start)

    def __getitem__(self, key):
        kept = self._kept
        if key in kept:
            return kept[key]
        if key not in _VIEW_KEYS:
            raise KeyError(key)
        value = self._read({"what": key})
        kept[key] = value
        return value

    def get(self, key, default=None):
        if key in self._kept or key in _VIEW_KEYS:
            return self[key]
        return default

    def __contains__(self, key):
        return key in _VIEW_KEYS

    def _has(self, key):
        return key in self._kept

    def keys(self):
        return list(_VIEW_KEYS)

    def forget(self):
        self._kept = dict(self._start)

    def __eq__(self, other):
        return self is other

    def __hash__(self):
        return id(self)


def _natives(module):
    # The engine's natives exist only inside its interpreter; importing them
    # on first use keeps the package importable everywhere else.
    return __import__(module)


def _fresh_container(value):
    if isinstance(value, dict):
        return {}
    if isinstance(value, list):
        return []
    return None


def _deep_copy(value):
    # Mod data may be nested as deep as a value may cross to the engine,
    # deeper than a rules function's calls may go: copied without recursion.
    top = _fresh_container(value)
    if top is None:
        return value
    pending = [(value, top)]
    while pending:
        source, made = pending.pop()
        pairs = source.items() if isinstance(source, dict) else enumerate(source)
        for key, item in pairs:
            copy = _fresh_container(item)
            if copy is None:
                copy = item
            else:
                pending.append((item, copy))
            if isinstance(made, dict):
                made[key] = copy
            else:
                made.append(copy)
    return top


class _LazyView(View):
    """A view whose map is read a part at a time, single objects alone until
    their whole list has been read."""

    def __init__(self, backend, start):
        self._backend = backend
        View.__init__(self, _LazyMap(self._read, start), lambda: Rules(self._backend.rules({})))

    def _read(self, request):
        return self._backend.read(request)

    def resolve(self, kind, id):
        if id is None:
            return None
        if kind == "planet":
            kind = "object"
        entry = _LISTS.get(kind)
        if entry is None:
            return None
        if self._d._has(entry[0]):
            return View.resolve(self, kind, id)
        found = self._found.get(kind)
        if found is None:
            found = {}
            self._found[kind] = found
        record = found.get(id)
        if record is None:
            data = self._read({"what": kind, "id": id})
            if data is None:
                return None
            record = CLASSES[entry[1]](self, data)
            found[id] = record
        return record

    def _ability(self, native, thing, name, kind=None):
        target = target_of(thing, "" if kind is None else kind)
        if target is None:
            raise TypeError("ability: no thing")
        if kind is not None:
            target["kind"] = kind
        return native({"kind": target["kind"], "id": target["id"], "name": name})

    def _forget(self):
        self._d.forget()
        self._slots = {}
        self._lists = {}
        self._positions = {}
        self._found = {}
        self._cache = {}


class Game(_LazyView):
    """The whole game, read from the engine a part at a time (no fog of war)."""

    def __init__(self, backend=None):
        if backend is None:
            backend = _natives("_vastrel_rules")
        _LazyView.__init__(self, backend, {"api": 1, "empire": None, "whole": True})
        self._mod_data = {}
        self._rng = GameRandom(backend)

    @property
    def turn(self):
        "The game turn being processed."
        return self.game.turn

    @property
    def options(self):
        "The game's options."
        return self.game.options

    @property
    def simultaneous(self):
        "Whether the turns are simultaneous."
        return self.game.simultaneous

    @property
    def rng(self):
        "The game's own random numbers."
        return self._rng

    def option(self, name):
        """The value of one of the mod's own options (a switch is 0 or 1)."""
        return self._backend.option({"name": name})

    def ability(self, thing, name, kind=None):
        """The value of an ability on the thing, combined, or None when it does not carry it."""
        return self._ability(self._backend.ability, thing, name, kind)

    def query(self, name, **args):
        """A query on the whole game; the result stays plain values."""
        return self._backend.query({"name": name, "args": plain(args)})

    def mod_data_of(self, kind, id):
        """The mod's data on a thing ("game", "empire", "colony", "vehicle"):
        what it holds when the function returns is kept."""
        if id is not None and not _whole(id):
            id = id_of(id)
        key = (kind, -1 if id is None else id)
        kept = self._mod_data.get(key)
        if kept is not None:
            return kept[0]
        value = self._read({"what": "mod_data", "kind": kind, "id": id})
        if value is None:
            return None
        self._mod_data[key] = [value, _deep_copy(value)]
        return value

    @property
    def mod_data(self):
        "The mod's data on the game."
        return self.mod_data_of("game", None)

    def _keep_mod_data(self, kind, id, value):
        self._mod_data[(kind, -1 if id is None else id)] = [value, _deep_copy(value)]

    def _changed_mod_data(self):
        changed = []
        for (kind, id), (value, copy) in self._mod_data.items():
            if value != copy:
                changed.append({"kind": kind, "id": None if id == -1 else id, "value": value})
        return changed


class GameRandom:
    """The game's own generator: each draw is the engine's next number."""

    def __init__(self, backend):
        self._backend = backend

    def below(self, n):
        """A whole number from 0 to n - 1."""
        return self._backend.random({"op": "below", "n": n})

    def range(self, a, b):
        """A whole number from a to b, both included."""
        return self._backend.random({"op": "range", "a": a, "b": b})

    def chance(self, percent):
        """True with that chance in percent."""
        return self._backend.random({"op": "chance", "percent": percent})

    def choice(self, items):
        """One of the items."""
        if len(items) == 0:
            raise IndexError("choice from an empty list")
        return items[self.below(len(items))]

    def shuffle(self, items):
        """Puts the list in a random order, in place."""
        i = len(items) - 1
        while i > 0:
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]
            i -= 1


class Effects(ABC):
    """The effects through which alone a rules function changes the game.

    The engine's are `NativeEffects`; a stand-in for tests subclasses this
    class. Objects of the game may be given as the game's records or as ids.
    A refused effect raises the exception type the engine names.
    """

    @abstractmethod
    def add_resources(self, empire, minerals=0, organics=0, radioactives=0):
        """Adds to the empire's stores (negative amounts take; a store never
        goes below 0); answers the changes made {minerals, organics, radioactives}."""
        raise NotImplementedError("fx.add_resources")

    @abstractmethod
    def add_research(self, empire, points):
        """Adds to the research points spent this turn; answers the new points."""
        raise NotImplementedError("fx.add_research")

    @abstractmethod
    def add_intelligence(self, empire, points):
        """Adds to the intelligence points spent this turn; answers the new points."""
        raise NotImplementedError("fx.add_intelligence")

    @abstractmethod
    def grant_tech(self, empire, area, levels=1):
        """Raises the empire in the area (a Tech or its index), up to the
        area's maximum; answers the new level."""
        raise NotImplementedError("fx.grant_tech")

    @abstractmethod
    def change_population(self, colony, millions, race=None):
        """Adds people of the race (an empire; the owner's by default) up to
        the colony's room, or takes them; answers the change made."""
        raise NotImplementedError("fx.change_population")

    @abstractmethod
    def change_happiness(self, colony, change):
        """Makes the colony happier (or angrier, when negative); answers its anger."""
        raise NotImplementedError("fx.change_happiness")

    @abstractmethod
    def set_colony_type(self, colony, colony_type):
        """Gives the colony one of its owner's colony types."""
        raise NotImplementedError("fx.set_colony_type")

    @abstractmethod
    def set_plague(self, colony, level):
        """Sets the colony's plague level (0: none)."""
        raise NotImplementedError("fx.set_plague")

    @abstractmethod
    def damage(self, vehicle, amount, cause="Damaged."):
        """Damages the vehicle as a hazard does; answers True when that destroyed it."""
        raise NotImplementedError("fx.damage")

    @abstractmethod
    def repair(self, vehicle, components=None):
        """Repairs that many damaged components (None: all), in design order;
        answers how many were repaired."""
        raise NotImplementedError("fx.repair")

    @abstractmethod
    def change_supply(self, vehicle, amount):
        """Adds to the vehicle's supply, kept within 0 and its capacity; answers the supply."""
        raise NotImplementedError("fx.change_supply")

    @abstractmethod
    def create_vehicle(self, empire, design, location, count=1):
        """Builds a vehicle of the empire's design at the location (count
        above 1 for units only); answers the new Vehicle."""
        raise NotImplementedError("fx.create_vehicle")

    @abstractmethod
    def remove_vehicle(self, vehicle):
        """Takes the vehicle out of the game; no loss in battle, nothing is counted."""
        raise NotImplementedError("fx.remove_vehicle")

    @abstractmethod
    def add_facility(self, colony, facility):
        """Adds the facility (a Facility or its index) in a free slot; answers
        its position in the colony's list."""
        raise NotImplementedError("fx.add_facility")

    @abstractmethod
    def remove_facility(self, colony, index):
        """Removes the facility at that position; answers which facility it was."""
        raise NotImplementedError("fx.remove_facility")

    @abstractmethod
    def set_treaty(self, empire, other, treaty):
        """Enacts the treaty (by name, "war" ... "partnership") between two empires that have met."""
        raise NotImplementedError("fx.set_treaty")

    @abstractmethod
    def log(self, empire, text, title="", category="misc", location=None):
        """Writes an entry in the empire's log."""
        raise NotImplementedError("fx.log")

    @abstractmethod
    def fire_event(self, name, target=None):
        """Fires one of the mod's events after this function returns."""
        raise NotImplementedError("fx.fire_event")

    @abstractmethod
    def set_planet(self, planet, minerals=None, organics=None, radioactives=None, conditions=None, size=None,
                   surface=None, atmosphere=None):
        """Changes a planet's or asteroid field's values; None leaves a field
        as it is; conditions in hundredths, 0 to 150."""
        raise NotImplementedError("fx.set_planet")

    @abstractmethod
    def rename(self, thing, name):
        """Renames a system, stellar object, vehicle or fleet."""
        raise NotImplementedError("fx.rename")

    @abstractmethod
    def link_systems(self, a, b):
        """Links two systems by a new pair of warp points; answers their ids, a's first."""
        raise NotImplementedError("fx.link_systems")

    @abstractmethod
    def replace_galaxy(self, map_text):
        """Replaces the galaxy by a map in the engine's map format
        (generate_galaxy only); answers the map reader's warnings."""
        raise NotImplementedError("fx.replace_galaxy")

    @abstractmethod
    def set_option(self, name, value):
        """Sets one of the mod's options or a classic option a mod may set (new_game only)."""
        raise NotImplementedError("fx.set_option")

    @abstractmethod
    def victory(self, empire=None, reason=""):
        """Ends the game with a winner (or none) and the reason the end screens show."""
        raise NotImplementedError("fx.victory")

    @abstractmethod
    def set_mod_data(self, thing, value):
        """Makes the value the mod's data on the thing (None: the game)."""
        raise NotImplementedError("fx.set_mod_data")


def _setting(value, path):
    # A switch stays True or False: the engine takes it for 1 or 0.
    if value is True or value is False or _whole(value):
        return value
    _refuse(path, "a whole number, True or False", value)


class NativeEffects(Effects):
    """The engine's effects: each is one call, after which the game reads again.

    Wrong arguments are refused here, before anything is sent; the engine
    checks the rest against the game.
    """

    def __init__(self, game):
        self._game = game

    def _effect(self, name, args):
        try:
            return self._game._backend.effect({"name": name, "args": args})
        finally:
            self._game._forget()

    def add_resources(self, empire, minerals=0, organics=0, radioactives=0):
        return self._effect("add_resources", {
            "empire": id_of(empire, "empire", "empire"),
            "minerals": _int(minerals, "minerals"),
            "organics": _int(organics, "organics"),
            "radioactives": _int(radioactives, "radioactives"),
        })

    def add_research(self, empire, points):
        return self._effect("add_research", {"empire": id_of(empire, "empire", "empire"),
                                             "points": _int(points, "points")})

    def add_intelligence(self, empire, points):
        return self._effect("add_intelligence", {"empire": id_of(empire, "empire", "empire"),
                                                 "points": _int(points, "points")})

    def grant_tech(self, empire, area, levels=1):
        return self._effect("grant_tech", {"empire": id_of(empire, "empire", "empire"), "area": _index(area, "area"),
                                           "levels": _int(levels, "levels")})

    def change_population(self, colony, millions, race=None):
        args = {"colony": id_of(colony, "planet", "colony"), "millions": _int(millions, "millions")}
        if race is not None:
            args["race"] = id_of(race, "empire", "race")
        return self._effect("change_population", args)

    def change_happiness(self, colony, change):
        return self._effect("change_happiness", {"colony": id_of(colony, "planet", "colony"),
                                                 "change": _int(change, "change")})

    def set_colony_type(self, colony, colony_type):
        return self._effect("set_colony_type", {"colony": id_of(colony, "planet", "colony"),
                                                "type": _text(colony_type, "colony_type")})

    def set_plague(self, colony, level):
        return self._effect("set_plague", {"colony": id_of(colony, "planet", "colony"), "level": _int(level, "level")})

    def damage(self, vehicle, amount, cause="Damaged."):
        return self._effect("damage", {"vehicle": id_of(vehicle, "vehicle", "vehicle"),
                                       "amount": _int(amount, "amount"), "cause": _text(cause, "cause")})

    def repair(self, vehicle, components=None):
        return self._effect("repair", {"vehicle": id_of(vehicle, "vehicle", "vehicle"),
                                       "components": -1 if components is None else _int(components, "components")})

    def change_supply(self, vehicle, amount):
        return self._effect("change_supply", {"vehicle": id_of(vehicle, "vehicle", "vehicle"),
                                              "amount": _int(amount, "amount")})

    def create_vehicle(self, empire, design, location, count=1):
        made = self._effect("create_vehicle", {
            "empire": id_of(empire, "empire", "empire"),
            "design": id_of(design, "design", "design"),
            "location": location_of(location, "location"),
            "count": _int(count, "count"),
        })
        return self._game.vehicle(made)

    def remove_vehicle(self, vehicle):
        return self._effect("remove_vehicle", {"vehicle": id_of(vehicle, "vehicle", "vehicle")})

    def add_facility(self, colony, facility):
        return self._effect("add_facility", {"colony": id_of(colony, "planet", "colony"),
                                             "facility": _index(facility, "facility")})

    def remove_facility(self, colony, index):
        return self._effect("remove_facility", {"colony": id_of(colony, "planet", "colony"),
                                                "index": _int(index, "index")})

    def set_treaty(self, empire, other, treaty):
        return self._effect("set_treaty", {"empire": id_of(empire, "empire", "empire"),
                                           "other": id_of(other, "empire", "other"), "treaty": _text(treaty, "treaty")})

    def log(self, empire, text, title="", category="misc", location=None):
        args = {"empire": id_of(empire, "empire", "empire"), "text": _text(text, "text"), "title": _text(title, "title"),
                "category": _text(category, "category")}
        if location is not None:
            args["location"] = location_of(location, "location")
        return self._effect("log", args)

    def fire_event(self, name, target=None):
        return self._effect("fire_event", {"name": _text(name, "name"), "target": target_of(target)})

    def set_planet(self, planet, minerals=None, organics=None, radioactives=None, conditions=None, size=None,
                   surface=None, atmosphere=None):
        return self._effect("set_planet", {
            "planet": id_of(planet, "planet", "planet"),
            "minerals": _int(minerals, "minerals", True),
            "organics": _int(organics, "organics", True),
            "radioactives": _int(radioactives, "radioactives", True),
            "conditions": _int(conditions, "conditions", True),
            "size": _text(size, "size", True),
            "surface": _text(surface, "surface", True),
            "atmosphere": _text(atmosphere, "atmosphere", True),
        })

    def rename(self, thing, name):
        target = target_of(thing)
        if target is None:
            raise TypeError("rename: no thing")
        return self._effect("rename", {"kind": target["kind"], "id": target["id"], "name": _text(name, "name")})

    def link_systems(self, a, b):
        return self._effect("link_systems", {"a": id_of(a, "system", "a"), "b": id_of(b, "system", "b")})

    def replace_galaxy(self, map_text):
        return self._effect("replace_galaxy", {"map": _text(map_text, "map_text")})

    def set_option(self, name, value):
        return self._effect("set_option", {"name": _text(name, "name"), "value": _setting(value, "value")})

    def victory(self, empire=None, reason=""):
        args = {"empire": id_of(empire, "empire", "empire")}
        if _text(reason, "reason") != "":
            args["reason"] = reason
        return self._effect("victory", args)

    def set_mod_data(self, thing, value):
        target = target_of(thing)
        answer = self._effect("set_mod_data", {"target": target, "value": value})
        if target is None:
            self._game._keep_mod_data("game", None, value)
        else:
            self._game._keep_mod_data(target["kind"], target["id"], value)
        return answer

# -- the records of a hook's arguments


class _HookRecord(Record):
    """Arguments of a hook read as attributes; fields of the id table resolve
    in the game, and "<field>_id" gives the field's raw value."""

    _IDS = {}

    def __getattr__(self, name):
        if name.startswith("_"):
            raise AttributeError(name)
        data = self._d
        kind = self._IDS.get(name)
        if kind is not None and name in data:
            value = data[name]
            if kind == "location":
                return wrap("location", self._v, value)
            return None if value is None else self._v.resolve(kind, value)
        if name.endswith("_id") and name[:-3] in self._IDS and name[:-3] in data:
            return data[name[:-3]]
        if name in data:
            return data[name]
        raise AttributeError(type(self).__name__ + " has no field " + repr(name))


class Setup(_HookRecord):
    """The new game's setup: seed and empires (name, kind, preset, controller)."""

    _kind = "setup"


class Built(_HookRecord):
    """What a construction queue built."""

    _kind = "built"
    _IDS = {"vehicle": "vehicle", "design": "design", "colony": "colony", "empire": "empire",
            "location": "location"}


class EventInfo(_HookRecord):
    """An event that fired: a classic one or a mod's own."""

    _kind = "event_info"
    _IDS = {"empire": "empire", "colony": "colony", "vehicle": "vehicle", "location": "location"}

    @property
    def target_object(self):
        "A mod's event's target as the object it strikes, or None."
        target = self._d.get("target")
        if not isinstance(target, dict):
            return None
        return self._v.resolve(target.get("kind"), target.get("id"))


class BattleSite(_HookRecord):
    """Where a battle is about to be fought."""

    _kind = "battle_site"
    _IDS = {"location": "location"}

    @property
    def empires(self):
        "The empires of the battle."
        return [self._v.resolve("empire", id) for id in self._d.get("empires", ())]


class OrderInfo(_HookRecord):
    """A mod's order as given, its arguments' defaults filled in."""

    _kind = "order_info"
    _IDS = {"empire": "empire", "vehicle": "vehicle", "fleet": "fleet", "colony": "colony",
            "target_empire": "empire"}

    @property
    def target(self):
        "What the order is for: its vehicle, fleet, colony or target empire; None for the empire itself."
        data = self._d
        for field in ("vehicle", "fleet", "colony", "target_empire"):
            if data.get(field) is not None:
                return self.__getattr__(field)
        return None


class ProjectInfo(_HookRecord):
    """A mod's intelligence project taking effect."""

    _kind = "project_info"
    _IDS = {"empire": "empire", "target": "empire", "target_planet": "object", "target_vehicle": "vehicle",
            "third_empire": "empire"}


class ObjectiveInfo(_HookRecord):
    """A scenario objective that was met."""

    _kind = "objective_info"
    _IDS = {"empire": "empire"}
