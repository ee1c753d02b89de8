"""vastrel._records: the generated record classes over the golden views of a
sample game and the golden rules view, resolved through a small resolver of
the test's own (the view's own comes with vastrel.view)."""

from __future__ import annotations

import _fixtures

import vastrel._records as records
from vastrel._record import CLASSES, Entity, Record

VIEWS = ("empire_0", "empire_1", "empire_2", "empire_3", "whole")
EXTENDED = (
    "view", "game", "my_empire", "empire", "system", "space_object", "colony", "vehicle", "fleet",
    "view_design", "message", "location", "resources", "battle",
    "rules_view", "component", "facility", "hull", "tech",
)

# The generated class of each type, final here or not.
GENERATED = {}
for _value in list(vars(records).values()):
    if isinstance(_value, type) and issubclass(_value, Record) and _value._kind:
        GENERATED[_value._kind] = _value


class Generated:
    """CLASSES with the generated classes standing in for the extended ones,
    for as long as a test needs them."""

    def __enter__(self):
        for kind in EXTENDED:
            CLASSES[kind] = GENERATED[kind]
        return self

    def __exit__(self, *exc):
        for kind in EXTENDED:
            del CLASSES[kind]
        return False


# The lists of a view map that hold each kind of id's records.
SECTIONS = {
    "empire": ("empires", "empire"),
    "system": ("systems", "system"),
    "object": ("objects", "space_object"),
    "vehicle": ("vehicles", "vehicle"),
    "fleet": ("fleets", "fleet"),
    "design": ("designs", "view_design"),
    "message": ("messages", "message"),
}


class Resolver:
    """Resolves ids through the lists of one view map."""

    def __init__(self, data):
        self.index = {}
        for kind, (section, type_name) in SECTIONS.items():
            found = {}
            for item in data[section]:
                found[item["id"]] = item
            self.index[kind] = (type_name, found)

    def resolve(self, kind, id):
        type_name, found = self.index[kind]
        data = found.get(id)
        return None if data is None else CLASSES[type_name](self, data)

    def resolve_all(self, kind, ids):
        return [self.resolve(kind, id) for id in ids]


def _properties(cls):
    """The properties the generated class itself makes (a colony's id, for
    one, comes only with its final class)."""
    return [name for name, value in vars(cls).items() if isinstance(value, property)]


def _resolved(cls, name):
    """Whether the property gives records the view resolves (an id or ids)."""
    partners = (name + "_id", (name[:-1] if name.endswith("s") else name) + "_ids")
    return name in ("me", "colony_owner") or any(hasattr(cls, partner) for partner in partners)


def _walk(record, counts):
    """Reads every property of the record and of every record it holds
    (not through resolved ids, which the resolver's lists cover), and checks
    that its map has exactly its type's fields, in order."""
    kind = record._kind
    assert list(record.raw) == list(records.FIELDS[kind]), (kind, list(record.raw))
    counts[kind] = counts.get(kind, 0) + 1
    cls = type(record)
    for name in _properties(cls):
        value = getattr(record, name)
        if _resolved(cls, name):
            continue
        if isinstance(value, Record):
            _walk(value, counts)
        elif isinstance(value, list):
            for element in value:
                if isinstance(element, Record):
                    _walk(element, counts)


def _walk_view(data, counts):
    resolver = Resolver(data)
    view = GENERATED["view"](resolver, data)
    _walk(view, counts)
    for section, type_name in (
        ("empires", "empire"), ("systems", "system"), ("objects", "space_object"), ("colonies", "colony"),
        ("vehicles", "vehicle"), ("fleets", "fleet"), ("designs", "view_design"), ("messages", "message"),
    ):
        for item in data[section]:
            _walk(CLASSES[type_name](resolver, item), counts)
    if data["my"] is not None:
        _walk(CLASSES["my_empire"](resolver, data["my"]), counts)


def test_the_extended_types_wait_for_their_modules():
    assert len(records.FIELDS) == 94
    assert len(GENERATED) == 94
    missing = [kind for kind in records.FIELDS if kind not in CLASSES]
    assert sorted(missing) == sorted(EXTENDED), missing
    assert all(CLASSES[kind] is GENERATED[kind] for kind in records.FIELDS if kind not in EXTENDED)


def test_names_bases_and_order_follow_the_rule():
    names = [cls.__name__ for cls in GENERATED.values()]
    assert names[0] == "DesignSpec" and names[21] == "Ability", names[:22]
    assert "DesignFields" in names and "ViewFields" in names and "RulesFields" in names
    assert GENERATED["view_design"].__name__ == "DesignFields"
    assert GENERATED["location"].__name__ == "LocationFields"
    assert sum(1 for cls in GENERATED.values() if issubclass(cls, Entity)) == 23
    assert list(records.FIELDS) == list(GENERATED)
    assert records.FIELDS["design_entry"] == ("component", "mount")
    assert GENERATED["vehicle"].__doc__.startswith("A ")
    assert records.__doc__.split("\n")[-2].startswith("Generated by tools/gen_sdk_python.py from")


def test_the_queries():
    assert len(records.QUERIES) == 8
    assert records.QUERIES["movement"] == (("vehicle", "fleet"), ("vehicle_movement", "fleet_movement"))
    assert records.QUERIES["research_forecast"] == (("area", "level"), ("research_forecast",))


def test_every_property_of_every_golden_view_reads():
    counts = {}
    with Generated():
        for name in VIEWS:
            _walk_view(_fixtures.load("sdk/views/" + name + ".json"), counts)
    for kind in ("view", "game", "empire", "system", "space_object", "colony", "view_design", "my_empire",
                 "location", "resources", "log_entry"):
        assert counts.get(kind, 0) > 0, kind


def test_every_table_of_the_golden_rules_view_reads():
    counts = {}
    with Generated():
        _walk(GENERATED["rules_view"](None, _fixtures.load("sdk/rules_view.json")), counts)
    for kind in ("component", "facility", "hull", "mount", "tech", "requirement", "ability", "weapon"):
        assert counts.get(kind, 0) > 0, kind


def test_ids_resolve_and_keep_their_numbers():
    data = _fixtures.load("sdk/views/empire_0.json")
    with Generated():
        resolver = Resolver(data)
        vehicle = data["vehicles"][0]
        listed = CLASSES["vehicle"](resolver, vehicle)
        assert listed.design is not None and listed.design.id == listed.design_id
        assert listed.owner.id == vehicle["owner"]
        # A design the view does not list: no record, but the number stays.
        unlisted = dict(vehicle)
        unlisted["design"] = 987654
        record = CLASSES["vehicle"](resolver, unlisted)
        assert record.design is None and record.design_id == 987654
        view = GENERATED["view"](resolver, data)
        assert view.me.id == view.empire_id == 0
        fleet = {"members": [vehicle["id"], 987654]}
        members = GENERATED["fleet"](resolver, fleet).members
        assert members[0].id == vehicle["id"] and members[1] is None
        assert GENERATED["fleet"](resolver, fleet).member_ids == [vehicle["id"], 987654]


def test_an_unexplored_systems_objects_are_none():
    data = _fixtures.load("sdk/views/empire_0.json")
    with Generated():
        resolver = Resolver(data)
        unexplored = [system for system in data["systems"] if system["objects"] is None]
        assert unexplored
        system = CLASSES["system"](resolver, unexplored[0])
        assert system.objects is None and system.object_ids is None
        explored = CLASSES["system"](resolver, [s for s in data["systems"] if s["objects"]][0])
        assert explored.objects[0].id == explored.object_ids[0]


def test_renamed_properties():
    assert hasattr(GENERATED["view"], "me") and hasattr(GENERATED["view"], "empire_id")
    assert not hasattr(GENERATED["view"], "empire")
    assert hasattr(GENERATED["space_object"], "colony_owner") and hasattr(GENERATED["space_object"], "colony_owner_id")
    for cls, name in ((GENERATED["empire"], "claimed_system_ids"), (GENERATED["my_empire"], "colony_type_choice_ids"),
                      (GENERATED["entry_question"], "tagged_ids"), (GENERATED["my_empire"], "systems_to_avoid_ids"),
                      (GENERATED["system"], "claimed_by_ids"), (GENERATED["fleet"], "member_ids")):
        assert hasattr(cls, name), name


def test_a_missing_field_names_itself():
    try:
        GENERATED["vehicle"](None, {"id": 3}).name
    except KeyError as e:
        assert e.args == ("name",), e.args
    else:
        raise AssertionError("no KeyError")
    assert GENERATED["vehicle"](None, {"id": 3}).id == 3
