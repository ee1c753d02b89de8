"""vastrel.rules, first half: the rules view over the golden rules view of
the sample data set."""

from __future__ import annotations

import _fixtures

from vastrel._record import CLASSES
from vastrel.rules import Component, Facility, Hull, Rules, Tech


def _rules():
    return Rules(_fixtures.load("sdk/rules_view.json"))


def test_tables_are_wrapped_once():
    rules = _rules()
    assert rules.components is rules.components
    assert len(rules.components) == len(rules.raw["components"]) > 0
    assert isinstance(rules.components[0], Component) and isinstance(rules.hulls[0], Hull)
    assert isinstance(rules.facilities[0], Facility) and isinstance(rules.techs[0], Tech)
    for name in ("mounts", "racial_traits", "cultures", "happiness_models", "races", "planet_sizes", "system_types",
                 "sector_types", "abilities", "formations", "strategies", "intel_projects"):
        table = getattr(rules, name)
        assert table is getattr(rules, name) and len(table) == len(rules.raw[name]), name
    assert rules.api == 1
    for kind, cls in (("rules_view", Rules), ("component", Component), ("facility", Facility), ("hull", Hull),
                      ("tech", Tech)):
        assert CLASSES[kind] is cls, kind


def test_lookups_by_index_and_record():
    rules = _rules()
    count = len(rules.components)
    assert rules.component(0) is rules.components[0]
    assert rules.component(count - 1) is rules.components[-1]
    for outside in (-1, count, None):
        assert rules.component(outside) is None, outside
    assert rules.component(rules.components[2]) is rules.components[2]
    assert rules.hull(0) is rules.hulls[0] and rules.tech(1) is rules.techs[1]
    assert rules.mount(0) is rules.mounts[0] and rules.facility(0) is rules.facilities[0]


def test_lookups_by_name_give_the_first():
    data = _fixtures.load("sdk/rules_view.json")
    twin = dict(data["facilities"][1])
    twin["name"] = data["facilities"][0]["name"]
    data["facilities"][1] = twin
    rules = Rules(data)
    assert rules.facility_named(data["facilities"][0]["name"]) is rules.facilities[0]
    assert rules.component_named(data["components"][3]["name"]).id == data["components"][3]["id"]
    assert rules.hull_named(data["hulls"][0]["name"]) is rules.hulls[0]
    assert rules.tech_named(data["techs"][0]["name"]) is rules.techs[0]
    assert rules.component_named("No Such Component") is None
    assert rules.component_named(data["components"][3]["name"].lower()) in (None, rules.components[3])


def test_abilities():
    rules = _rules()
    with_abilities = [c for c in rules.components if c.raw["abilities"]]
    assert with_abilities
    component = with_abilities[0]
    first = component.raw["abilities"][0]
    assert component.has_ability(first["name"])
    assert component.ability_value(first["name"]) == first["value1"]
    assert component.ability_values(first["name"]) == [a["value1"] for a in component.raw["abilities"]
                                                       if a["name"] == first["name"]]
    assert not component.has_ability("No Such Ability")
    assert rules.aggregation("No Such Ability") is None
    known = rules.abilities[0]
    assert rules.aggregation(known.name) == known.aggregation
    hull = rules.hulls[0]
    assert hull.ability_value("No Such Ability") == 0
    assert hull.ability_value("No Such Ability", default=7) == 7
    weapons = [c for c in rules.components if c.is_weapon]
    assert weapons and all(c.weapon.kind != "none" for c in weapons)
    assert any(not c.is_weapon for c in rules.components)


def test_the_rules_resolve_nothing():
    rules = _rules()
    assert rules.resolve("empire", 0) is None and rules.resolve_all("vehicle", [1, 2]) == [None, None]
