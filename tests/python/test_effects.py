"""The effects of rules scripts (`fx`) over the stand-in `_vastrel_rules`:
what each sends, what it answers, what it refuses before sending, and what
the game forgets after it."""

from __future__ import annotations

import sys

import _fixtures
import _vastrel_rules

from vastrel import rules
from vastrel.view import Vehicle

WHOLE = _fixtures.load("sdk/views/whole.json")
RULES_VIEW = _fixtures.load("sdk/rules_view.json")
_LIST_OF = {"empire": "empires", "system": "systems", "object": "objects", "colony": "colonies",
            "vehicle": "vehicles", "fleet": "fleets", "design": "designs"}

# The 25 effects, in the order the scripts' documentation gives them.
EFFECTS = (
    "add_resources", "add_research", "add_intelligence", "grant_tech", "change_population", "change_happiness",
    "set_colony_type", "set_plague", "damage", "repair", "change_supply", "create_vehicle", "remove_vehicle",
    "add_facility", "remove_facility", "set_treaty", "log", "fire_event", "set_planet", "rename", "link_systems",
    "replace_galaxy", "set_option", "victory", "set_mod_data",
)


def _read(request, mod_data):
    what = request["what"]
    if what == "mod_data":
        return mod_data.get((request["kind"], request["id"]))
    if "id" in request:
        key = "planet" if what == "colony" else "id"
        for data in WHOLE[_LIST_OF[what]]:
            if data[key] == request["id"]:
                return data
        return None
    return WHOLE[what]


def _fresh(answer=None, mod_data=None):
    _vastrel_rules.reset()
    _vastrel_rules.answer("read", lambda request: _read(request, mod_data or {}))
    _vastrel_rules.answer("rules", RULES_VIEW)
    _vastrel_rules.answer("effect", answer)
    game = rules.Game()
    return game, rules.NativeEffects(game)


def _sent():
    return [argument for name, argument in _vastrel_rules.calls if name == "effect"]


def _reads():
    return [argument for name, argument in _vastrel_rules.calls if name == "read"]


def _raised(function, *args, **keywords):
    try:
        function(*args, **keywords)
    except Exception as e:
        return type(e).__name__, str(e)
    raise AssertionError("no exception")


def _cases(game, fx):
    """(effect, the call, the arguments it sends): each effect with only its
    required arguments, then with all of them."""
    empire = game.empire(1)
    colony = game.colony(11)
    vehicle = game.vehicle(0)
    system = game.system(0)
    tech = game.rules.tech(4)
    facility = game.rules.facility(2)
    centre = {"system": 0, "x": 6, "y": 6}
    return [
        ("add_resources", lambda: fx.add_resources(empire),
         {"empire": 1, "minerals": 0, "organics": 0, "radioactives": 0}),
        ("add_resources", lambda: fx.add_resources(1, minerals=10, organics=-5, radioactives=2),
         {"empire": 1, "minerals": 10, "organics": -5, "radioactives": 2}),
        ("add_research", lambda: fx.add_research(empire, 5), {"empire": 1, "points": 5}),
        ("add_research", lambda: fx.add_research(2, points=-1), {"empire": 2, "points": -1}),
        ("add_intelligence", lambda: fx.add_intelligence(empire, 7), {"empire": 1, "points": 7}),
        ("add_intelligence", lambda: fx.add_intelligence(3, points=0), {"empire": 3, "points": 0}),
        ("grant_tech", lambda: fx.grant_tech(empire, tech), {"empire": 1, "area": 4, "levels": 1}),
        ("grant_tech", lambda: fx.grant_tech(1, 9, levels=3), {"empire": 1, "area": 9, "levels": 3}),
        ("change_population", lambda: fx.change_population(colony, 5), {"colony": 11, "millions": 5}),
        ("change_population", lambda: fx.change_population(11, -2, race=game.empire(2)),
         {"colony": 11, "millions": -2, "race": 2}),
        ("change_happiness", lambda: fx.change_happiness(colony, 10), {"colony": 11, "change": 10}),
        ("change_happiness", lambda: fx.change_happiness(99, change=-1000), {"colony": 99, "change": -1000}),
        ("set_colony_type", lambda: fx.set_colony_type(colony, "Research"), {"colony": 11, "type": "Research"}),
        ("set_colony_type", lambda: fx.set_colony_type(game.object(11), colony_type=""), {"colony": 11, "type": ""}),
        ("set_plague", lambda: fx.set_plague(colony, 3), {"colony": 11, "level": 3}),
        ("set_plague", lambda: fx.set_plague(100, level=0), {"colony": 100, "level": 0}),
        ("damage", lambda: fx.damage(vehicle, 7), {"vehicle": 0, "amount": 7, "cause": "Damaged."}),
        ("damage", lambda: fx.damage(1, 7, cause="A storm."), {"vehicle": 1, "amount": 7, "cause": "A storm."}),
        ("repair", lambda: fx.repair(vehicle), {"vehicle": 0, "components": -1}),
        ("repair", lambda: fx.repair(0, components=2), {"vehicle": 0, "components": 2}),
        ("change_supply", lambda: fx.change_supply(vehicle, -30), {"vehicle": 0, "amount": -30}),
        ("change_supply", lambda: fx.change_supply(3, amount=30), {"vehicle": 3, "amount": 30}),
        ("create_vehicle", lambda: fx.create_vehicle(game.empire(0), game.design(2), system),
         {"empire": 0, "design": 2, "location": centre, "count": 1}),
        ("create_vehicle", lambda: fx.create_vehicle(0, 2, (3, 2, 4), count=5),
         {"empire": 0, "design": 2, "location": {"system": 3, "x": 2, "y": 4}, "count": 5}),
        ("remove_vehicle", lambda: fx.remove_vehicle(vehicle), {"vehicle": 0}),
        ("remove_vehicle", lambda: fx.remove_vehicle(3), {"vehicle": 3}),
        ("add_facility", lambda: fx.add_facility(colony, facility), {"colony": 11, "facility": 2}),
        ("add_facility", lambda: fx.add_facility(11, 0), {"colony": 11, "facility": 0}),
        ("remove_facility", lambda: fx.remove_facility(colony, 0), {"colony": 11, "index": 0}),
        ("remove_facility", lambda: fx.remove_facility(11, index=4), {"colony": 11, "index": 4}),
        ("set_treaty", lambda: fx.set_treaty(empire, game.empire(2), "war"),
         {"empire": 1, "other": 2, "treaty": "war"}),
        ("set_treaty", lambda: fx.set_treaty(0, other=3, treaty="partnership"),
         {"empire": 0, "other": 3, "treaty": "partnership"}),
        ("log", lambda: fx.log(empire, "Hello"), {"empire": 1, "text": "Hello", "title": "", "category": "misc"}),
        ("log", lambda: fx.log(1, "Hello", title="Greeting", category="politics", location=vehicle),
         {"empire": 1, "text": "Hello", "title": "Greeting", "category": "politics",
          "location": {"system": 28, "x": 7, "y": 5}}),
        ("fire_event", lambda: fx.fire_event("storm"), {"name": "storm", "target": None}),
        ("fire_event", lambda: fx.fire_event("storm", target=colony),
         {"name": "storm", "target": {"kind": "colony", "id": 11}}),
        ("set_planet", lambda: fx.set_planet(game.object(11)),
         {"planet": 11, "minerals": None, "organics": None, "radioactives": None, "conditions": None, "size": None,
          "surface": None, "atmosphere": None}),
        ("set_planet", lambda: fx.set_planet(colony, minerals=1, organics=2, radioactives=3, conditions=150,
                                             size="Large", surface="Rock", atmosphere="Oxygen"),
         {"planet": 11, "minerals": 1, "organics": 2, "radioactives": 3, "conditions": 150, "size": "Large",
          "surface": "Rock", "atmosphere": "Oxygen"}),
        ("rename", lambda: fx.rename(system, "Home"), {"kind": "system", "id": 0, "name": "Home"}),
        ("rename", lambda: fx.rename(("fleet", 3), name="First"), {"kind": "fleet", "id": 3, "name": "First"}),
        ("link_systems", lambda: fx.link_systems(system, 4), {"a": 0, "b": 4}),
        ("link_systems", lambda: fx.link_systems(a=5, b=game.system(6)), {"a": 5, "b": 6}),
        ("replace_galaxy", lambda: fx.replace_galaxy("a map"), {"map": "a map"}),
        ("replace_galaxy", lambda: fx.replace_galaxy(map_text=""), {"map": ""}),
        ("set_option", lambda: fx.set_option("no_ruins", True), {"name": "no_ruins", "value": True}),
        ("set_option", lambda: fx.set_option("pace", value=3), {"name": "pace", "value": 3}),
        ("victory", lambda: fx.victory(), {"empire": None}),
        ("victory", lambda: fx.victory(empire, reason="The last one standing."),
         {"empire": 1, "reason": "The last one standing."}),
        ("set_mod_data", lambda: fx.set_mod_data(None, {"a": 1}), {"target": None, "value": {"a": 1}}),
        ("set_mod_data", lambda: fx.set_mod_data(vehicle, [1, (2, None)]),
         {"target": {"kind": "vehicle", "id": 0}, "value": [1, [2, None]]}),
    ]


def test_each_effect_sends_its_name_and_arguments_with_only_the_required_and_with_all():
    game, fx = _fresh(lambda request: 3 if request["name"] == "create_vehicle" else None)
    cases = _cases(game, fx)
    assert sorted(set(name for name, _, _ in cases)) == sorted(EFFECTS)
    for name, call, args in cases:
        _vastrel_rules.reset()
        _vastrel_rules.answer("read", lambda request: _read(request, {}))
        _vastrel_rules.answer("effect", lambda request: 3 if request["name"] == "create_vehicle" else None)
        call()
        assert _sent() == [{"name": name, "args": args}], (name, _sent())


def test_every_effect_of_the_base_is_one_the_engine_offers():
    offered = [name for name in dir(rules.Effects) if not name.startswith("_")]
    assert sorted(offered) == sorted(EFFECTS)
    for name in EFFECTS:
        assert callable(getattr(rules.NativeEffects, name)), name


def test_answers_are_the_engines_and_create_vehicle_answers_the_new_vehicle():
    answers = {"add_resources": {"minerals": -200, "organics": 0, "radioactives": 5}, "grant_tech": 2,
               "damage": True, "link_systems": [301, 302], "replace_galaxy": ["line 3: no such star"],
               "create_vehicle": 3}
    game, fx = _fresh(lambda request: answers.get(request["name"]))
    assert fx.add_resources(0, minerals=-500, radioactives=5) == answers["add_resources"]
    assert fx.grant_tech(0, 3, levels=3) == 2
    assert fx.damage(0, 10) is True
    assert fx.link_systems(0, 1) == [301, 302]
    assert fx.replace_galaxy("x") == ["line 3: no such star"]
    assert fx.set_plague(11, 0) is None
    made = fx.create_vehicle(0, 2, 28)
    assert isinstance(made, Vehicle) and made.id == 3
    assert _reads()[-1] == {"what": "vehicle", "id": 3}


def test_wrong_arguments_are_refused_before_anything_is_sent():
    game, fx = _fresh()
    vehicle = game.vehicle(0)
    cases = [
        (lambda: fx.rename(None, "x"), "TypeError", "rename: no thing"),
        (lambda: fx.rename(game.colony(11), 5), "TypeError", "name: expected text, got int 5"),
        (lambda: fx.add_research(vehicle, 5), "TypeError", "empire: expected an empire id or record, got Vehicle"),
        (lambda: fx.add_research(0, None), "TypeError", "points: expected a whole number, got NoneType None"),
        (lambda: fx.damage(0, True), "TypeError", "amount: expected a whole number, got bool True"),
        (lambda: fx.change_population(vehicle, 1), "TypeError",
         "colony: expected a planet id or record, got Vehicle"),
        (lambda: fx.change_population(11, 1, race="Korvane"), "TypeError",
         "race: expected an empire id or None, got the text 'Korvane'"),
        (lambda: fx.set_treaty(0, vehicle, "war"), "TypeError", "other: expected an empire id or record, got Vehicle"),
        (lambda: fx.create_vehicle(0, 0, "home"), "TypeError", "location: expected a location, got the text 'home'"),
        (lambda: fx.create_vehicle(0, vehicle, 0), "TypeError", "design: expected a design id or record, got Vehicle"),
        (lambda: fx.grant_tech(0, "Physics"), "TypeError",
         "area: expected an index or a record of the rules, got the text 'Physics'"),
        (lambda: fx.set_option("pace", "on"), "TypeError", "value: expected a whole number, True or False, got the text 'on'"),
        (lambda: fx.fire_event("storm", 5), "TypeError", "expected an object of the game or (kind, id), got 5"),
        (lambda: fx.set_planet(11, size=3), "TypeError", "size: expected text, got int 3"),
        (lambda: fx.link_systems(0, game.empire(1)), "TypeError", "b: expected a system id or record, got Empire"),
        (lambda: fx.victory(reason=None), "TypeError", "reason: expected text, got NoneType None"),
        (lambda: fx.replace_galaxy(None), "TypeError", "map_text: expected text, got NoneType None"),
    ]
    for call, kind, message in cases:
        assert _raised(call) == (kind, message), message
    assert _sent() == []


def test_the_engines_refusal_is_raised_as_its_type_and_the_game_still_forgets():
    game, fx = _fresh()
    _vastrel_rules.fail("effect", "ValueError", "fx.damage: vehicle: no vehicle 9")
    game.vehicles
    reads = len(_reads())
    assert _raised(fx.damage, 9, 1) == ("ValueError", "fx.damage: vehicle: no vehicle 9")
    game.vehicles
    assert len(_reads()) == reads + 1 and _reads()[-1] == {"what": "vehicles"}
    _vastrel_rules.fail("effect", "RuntimeError", "fx.victory works only in check_victory, turn_end, a victory "
                                                  "condition or an objective's action")
    assert _raised(fx.victory)[0] == "RuntimeError"


def test_after_an_effect_the_game_reads_again_but_mod_data_read_before_stays():
    game, fx = _fresh(mod_data={("game", None): {"turns": 1}})
    before = game.vehicles
    data = game.mod_data
    data["turns"] = 2
    reads = len(_reads())
    fx.damage(before[0], 1)
    assert len(_reads()) == reads
    after = game.vehicles
    assert after is not before and _reads()[-1] == {"what": "vehicles"}
    assert game.mod_data is data and len(_reads()) == reads + 1
    assert game._changed_mod_data() == [{"kind": "game", "id": None, "value": {"turns": 2}}]


def test_set_mod_data_keeps_the_value_as_unchanged_and_a_refused_one_keeps_nothing():
    game, fx = _fresh()
    value = {"seen": [1]}
    fx.set_mod_data(game.colony(11), value)
    reads = len(_reads())
    assert game.mod_data_of("colony", 11) is value and game._changed_mod_data() == []
    value["seen"].append(2)
    assert game._changed_mod_data() == [{"kind": "colony", "id": 11, "value": {"seen": [1, 2]}}]
    fx.set_mod_data(None, {})
    assert game.mod_data == {} and len(_reads()) == reads

    _vastrel_rules.fail("effect", "ValueError", "fx.set_mod_data: no vehicle 9 to keep mod data on")
    assert _raised(fx.set_mod_data, ("vehicle", 9), {"x": 1})[0] == "ValueError"
    assert game.mod_data_of("vehicle", 9) is None and _reads()[-1] == {"what": "mod_data", "kind": "vehicle", "id": 9}


def test_an_effects_class_that_leaves_a_method_out():
    def stand_in(self, *args, **keywords):
        return None

    methods = {name: stand_in for name in EFFECTS if name != "damage"}
    partial = type("Partial", (rules.Effects,), methods)
    if sys.implementation.name == "cpython":
        assert _raised(partial)[0] == "TypeError"
        return
    # The embedded runtime does not check: the method left out raises when called.
    effects = partial()
    assert effects.add_research(0, 1) is None
    assert _raised(effects.damage, 0, 1) == ("NotImplementedError", "fx.damage")
