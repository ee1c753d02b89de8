"""The data set as scripts read it: the rules view.

`Rules` wraps the rules view map the engine sends: its sixteen tables are
lists whose positions are the indices that the view and the commands use.
Look an element up by index (`component(3)`), by record, or by name
(`component_named("Laser")`); ask a component, facility or hull about its
abilities (`has_ability`, `ability_values`, `ability_value`).
"""

from __future__ import annotations

from vastrel._record import CLASSES, wrap_list
from vastrel._records import ComponentFields, FacilityFields, HullFields, RulesFields, TechFields
from vastrel._values import _whole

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
