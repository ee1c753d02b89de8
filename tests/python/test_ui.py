"""vastrel.ui: interface values of mods, over the stand-in `_vastrel_ui`
answering from one empire's view of the sample data set."""

from __future__ import annotations

import _fixtures
import _vastrel_ui

from vastrel import ui
from vastrel._values import error_of, protocol_error

VIEW = _fixtures.load("sdk/views/empire_0.json")
_KEYS = {"empire": "id", "system": "id", "object": "id", "colony": "planet", "vehicle": "id", "fleet": "id",
         "design": "id", "message": "id"}
_LIST_OF = {"empire": "empires", "system": "systems", "object": "objects", "colony": "colonies",
            "vehicle": "vehicles", "fleet": "fleets", "design": "designs", "message": "messages"}


def _read(request):
    what = request["what"]
    if "id" in request:
        for data in VIEW[_LIST_OF[what]]:
            if data[_KEYS[what]] == request["id"]:
                return data
        return None
    return VIEW[what]


def _fresh():
    _vastrel_ui.reset()
    ui.clear()
    ui._batch = None
    _vastrel_ui.answer("read", _read)


def _reads():
    return [argument for name, argument in _vastrel_ui.calls if name == "read"]


def _as_mod(mod, name, function):
    ui._loading = mod
    try:
        ui.value(name)(function)
    finally:
        ui._loading = ""
    return function


def _value(name, kind, id, mod="m"):
    return ui.dispatch({"api": 1, "call": "value", "mod": mod, "name": name, "kind": kind, "id": id, "empire": 0})


def _raised(function, *args):
    try:
        function(*args)
    except Exception as e:
        return type(e).__name__, str(e)
    raise AssertionError("no exception")


def test_load_keeps_what_registered_before_an_error_and_skips_a_taken_name():
    _fresh()
    answer = ui.dispatch({"api": 1, "call": "load", "mods": [
        {"id": "first", "modules": ["_ui_mod_first", "_ui_mod_broken"]},
        {"id": "second", "modules": ["_ui_mod_first", "_ui_mod_other"]},
    ]})
    first, second = answer["mods"]
    assert first["id"] == "first" and first["registered"] == ["shown", "half"]
    assert first["error"]["type"] == "ValueError" and first["error"]["message"] == "the ui module breaks here"
    assert second == {"id": "second", "registered": ["other"], "error": None}
    assert ui._loading == "" and ui.find("first", "half") is not None and ui.find("second", "shown") is None
    ran = []
    ui.value("loose")(lambda view, thing: ran.append(thing))
    assert ui.registrations()[-1].mod == ""
    assert _value("loose", "vehicle", VIEW["vehicles"][0]["id"], mod="")["error"]["type"] == "LookupError"
    assert ran == []


def test_one_batch_answers_values_made_plain():
    _fresh()
    vehicle = VIEW["vehicles"][0]
    design = VIEW["designs"][0]
    empire = VIEW["empires"][0]
    _as_mod("m", "design", lambda view, thing: view.design(thing.design_id))
    _as_mod("m", "owner", lambda view, thing: view.empire(thing.owner_id))
    _as_mod("m", "list", lambda view, thing: (1, "a", None))
    _as_mod("m", "float", lambda view, thing: [1.5])
    _as_mod("m", "set", lambda view, thing: {1})
    _as_mod("m", "switch", lambda view, thing: False)
    cases = [
        ("design", {"value": design["name"] if vehicle["design"] == design["id"] else
                    [d["name"] for d in VIEW["designs"] if d["id"] == vehicle["design"]][0]}),
        ("owner", {"value": [e["name"] for e in VIEW["empires"] if e["id"] == vehicle["owner"]][0]}),
        ("list", {"value": [1, "a", None]}),
        ("switch", {"value": False}),
    ]
    for name, expected in cases:
        assert _value(name, "vehicle", vehicle["id"]) == expected, name
    assert empire["name"]
    refused = [
        ("float", "a value is a whole number, text, True, False, None or a list of these, not a float (round it)"),
        ("set", "a value is a whole number, text, True, False, None or a list of these, not set"),
    ]
    for name, message in refused:
        error = _value(name, "vehicle", vehicle["id"])["error"]
        assert error["type"] == "TypeError" and error["message"] == message, name
    # A location has no name of its own, nor an id: a record without a text name gives its id.
    _as_mod("m", "system", lambda view, thing: view.system(thing.location.system_id))
    system = _value("system", "vehicle", vehicle["id"])["value"]
    assert system == [s["name"] for s in VIEW["systems"] if s["id"] == vehicle["location"]["system"]][0]
    assert ui.error_of is error_of


def test_a_record_without_a_text_name_gives_its_id():
    _fresh()
    colony = VIEW["colonies"][0]
    _as_mod("m", "colony", lambda view, thing: thing)
    answer = _value("colony", "colony", colony["planet"])
    expected = colony["name"] if isinstance(colony.get("name"), str) else colony["planet"]
    assert answer == {"value": expected}
    from vastrel._record import Entity
    nameless = Entity(None, {"id": 42, "name": 7})
    _as_mod("m", "nameless", lambda view, thing: nameless)
    assert _value("nameless", "colony", colony["planet"]) == {"value": 42}


def test_an_unseen_thing_answers_null_without_calling_the_function():
    _fresh()
    ran = []
    _as_mod("m", "seen", lambda view, thing: ran.append(thing) or 1)
    assert _value("seen", "vehicle", 987654) == {"value": None}
    assert ran == []


def test_two_values_of_a_batch_share_one_view_and_read_nothing_twice():
    _fresh()
    views = []

    def first(view, thing):
        views.append(view)
        return len(view.empires)

    def second(view, thing):
        views.append(view)
        return len(view.empires) + (0 if view.vehicle(thing.id) is thing else 100)

    _as_mod("m", "first", first)
    _as_mod("m", "second", second)
    vehicle = VIEW["vehicles"][0]["id"]
    one = _value("first", "vehicle", vehicle)
    count = len(_reads())
    two = _value("second", "vehicle", vehicle)
    assert one == two == {"value": len(VIEW["empires"])}
    assert views[0] is views[1] and isinstance(views[0], ui.PlayerView)
    assert len(_reads()) == count
    assert views[0].me.id == 0 and views[0].whole is False


def test_refusals_and_errors_of_one_value():
    _fresh()
    _as_mod("m", "exits", lambda view, thing: exit(3))
    _as_mod("m", "fine", lambda view, thing: "fine")
    missing = _value("absent", "vehicle", 0)["error"]
    assert missing["type"] == "LookupError"
    assert missing["message"] == 'the mod m registers no value \'absent\' (@ui.value("absent") in its ui/*.py)'
    planet = _value("fine", "planet", 0)["error"]
    assert planet["type"] == "ValueError" and planet["message"] == "no kind of thing 'planet'"
    assert _value("exits", "vehicle", VIEW["vehicles"][0]["id"])["error"]["type"] == "SystemExit"
    assert _value("fine", "vehicle", VIEW["vehicles"][0]["id"]) == {"value": "fine"}
    assert ui.dispatch({"api": 1, "call": "refresh"}) == {
        "error": {"type": "ProtocolError", "message": "no call 'refresh'", "traceback": ""}}
    for request in ({"api": 2, "call": "value"}, "value", None, {"call": "load"}):
        assert ui.dispatch(request) == protocol_error(1), request
    assert _raised(ui.value, "") == ("TypeError",
                                     "ui.value needs the value's name, as the mod's ui/*.toml files name it")
    assert _raised(ui.value, None)[0] == "TypeError"
    assert ui.THINGS == ("vehicle", "fleet", "object", "colony", "system", "empire", "design") and ui.API == 1


def test_ability_and_rules_of_the_player_view():
    _fresh()
    _vastrel_ui.answer("ability", lambda request: request)
    _vastrel_ui.answer("rules", _fixtures.load("sdk/rules_view.json"))
    view = ui.PlayerView(None, 0)
    vehicle = view.vehicle(VIEW["vehicles"][0]["id"])
    assert view.ability(vehicle, "Cloak") == {"kind": "vehicle", "id": vehicle.id, "name": "Cloak"}
    assert view.ability(3, "Mine", "system") == {"kind": "system", "id": 3, "name": "Mine"}
    assert _raised(view.ability, None, "x") == ("TypeError", "ability: no thing")
    assert len(view.rules.components) > 0
    assert ("rules", {}) in _vastrel_ui.calls
