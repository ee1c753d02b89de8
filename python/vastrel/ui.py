"""Interface values of mods: what a mod's ui/*.toml rows show, worked out in Python.

A mod's ui/*.py files register functions with `value`; each is called as
f(view, thing) with the player's own view of the game and the thing the
value is shown for, and answers a whole number, text, True, False, None or a
list of these. Interface code only reads: there are no effects and no
commands here. See docs/sdk/interface.md.
"""

from __future__ import annotations

import sys

from vastrel._record import Record
from vastrel._values import _whole, error_of, protocol_error
from vastrel.rules import _LazyView, _natives

API = 1

THINGS = ("vehicle", "fleet", "object", "colony", "system", "empire", "design")
"""The kinds of things a value may be shown for, as the engine names them."""

_PRELOADED = ("traceback", "vastrel._record", "vastrel._records", "vastrel._values", "vastrel.view", "vastrel.rules")


class Registration:
    """One value a mod registered."""

    def __init__(self, mod, kind, name, function):
        self.mod = mod
        self.kind = kind
        self.name = name
        self.function = function

    def __repr__(self):
        return "Registration(" + repr(self.mod) + ", " + repr(self.kind) + ", " + repr(self.name) + ")"


_registry = []
_loading = ""
"""The id of the mod whose ui/ modules are being imported; empty otherwise."""
_batch = None
"""The batch's one view, made on its first value."""


def value(name):
    """Registers the function as the computed value `name`: f(view, thing)."""
    if not isinstance(name, str) or name == "":
        raise TypeError("ui.value needs the value's name, as the mod's ui/*.toml files name it")

    def register(function):
        _registry.append(Registration(_loading, "value", name, function))
        return function

    return register


def registrations(mod=None):
    """Every registration (of one mod, or all), in order."""
    return [r for r in _registry if mod is None or r.mod == mod]


def find(mod, name):
    """The function the mod registered first as that value, or None."""
    for registration in _registry:
        if registration.mod == mod and registration.name == name:
            return registration.function
    return None


def clear():
    """Forgets every registration."""
    del _registry[:]


class PlayerView(_LazyView):
    """The player's own view of the game, read from the engine a part at a time."""

    def __init__(self, backend=None, empire=None):
        if backend is None:
            backend = _natives("_vastrel_ui")
        _LazyView.__init__(self, backend, {"api": 1, "empire": empire, "whole": False})

    def ability(self, thing, name, kind=None):
        """The value of an ability on the thing, combined, or None when it does not carry it."""
        return self._ability(self._backend.ability, thing, name, kind)


class ProtocolError(Exception):
    """A request the module cannot answer as asked."""


def _load(request):
    for name in _PRELOADED:
        __import__(name)
    global _loading
    answers = []
    for mod in request.get("mods") or ():
        mod_id = mod["id"]
        error = None
        _loading = mod_id
        try:
            for name in mod.get("modules") or ():
                if name in sys.modules:
                    # Another mod's module of that name; the engine left it out.
                    continue
                __import__(name)
        except BaseException as e:
            error = error_of(e)
        finally:
            _loading = ""
        answers.append({"id": mod_id, "registered": [r.name for r in registrations(mod_id)], "error": error})
    return {"mods": answers}


_NOT_A_VALUE = "a value is a whole number, text, True, False, None or a list of these, not "


def _plain(answer, depth=0):
    if answer is None or answer is True or answer is False or isinstance(answer, str) or _whole(answer):
        return answer
    if isinstance(answer, Record):
        name = answer._d.get("name")
        if isinstance(name, str):
            return name
        return answer._d.get("planet") if answer._kind == "colony" else answer._d.get("id")
    if isinstance(answer, (list, tuple)) and depth == 0:
        return [_plain(item, 1) for item in answer]
    if isinstance(answer, float):
        raise TypeError(_NOT_A_VALUE + "a float (round it)")
    raise TypeError(_NOT_A_VALUE + type(answer).__name__)


def _thing(view, kind, id):
    if kind not in THINGS:
        raise ValueError("no kind of thing " + repr(kind))
    return view.resolve(kind, id)


def _value(request, backend):
    global _batch
    try:
        if _batch is None:
            _batch = PlayerView(backend, request.get("empire"))
        mod = request.get("mod")
        name = request.get("name")
        # A value registered outside a load belongs to no mod.
        function = None if mod == "" else find(mod, name)
        if function is None:
            raise LookupError("the mod " + str(mod) + " registers no value " + repr(name) + " (@ui.value(\""
                              + str(name) + "\") in its ui/*.py)")
        thing = _thing(_batch, request.get("kind"), request.get("id"))
        if thing is None:
            return {"value": None}
        return {"value": _plain(function(_batch, thing))}
    except BaseException as e:
        return {"error": error_of(e)}


def dispatch(request, backend=None):
    """Answers one request of the engine."""
    if not isinstance(request, dict) or not _whole(request.get("api")) or request.get("api") != API:
        return protocol_error(API)
    call = request.get("call")
    if call == "load":
        return _load(request)
    if call == "value":
        return _value(request, backend)
    return {"error": {"type": "ProtocolError", "message": "no call " + repr(call), "traceback": ""}}
