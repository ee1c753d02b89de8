"""Argument conversion: what scripts pass, turned into what the engine takes.

Command constructors and services take ids or the view's records, tuples
and maps; the conversions here turn them into plain values (None, True,
False, whole numbers, text, lists and maps with text keys) and refuse a
wrong argument with a TypeError or ValueError naming its path, before
anything reaches the engine. A refusal reads "PATH: expected WHAT, got
VALUE". The conversions look at a value's type, fields and items only.

The error record lives here too: the one shape, {type, message, traceback},
of every answer that reports a Python exception, and of a request refused
for its form.
"""

from __future__ import annotations

from vastrel._record import Record
from vastrel.enums import STELLAR_ACTION

CENTRE = 6
"""The centre sector of a system: a system given for a location stands for (system, 6, 6)."""

# The kinds of argument, named in the constructors' signatures for readers.
Ref = object
"""An id, or a record of the view that stands for it."""
LocationLike = object
"""A map {system, x, y}, a (system, x, y) tuple, a system id or System for its
centre, a SpaceObject for its sector, a Vehicle or Fleet for where it is."""
ResourcesLike = object
"""A map {minerals, organics, radioactives} or a three-element tuple."""
TargetLike = object
"""A construction queue: a Colony or planet, a Vehicle, or a map {planet, vehicle}."""

RECORD_KINDS = {
    "system": ("system",),
    "object": ("space_object", "colony"),
    "planet": ("space_object", "colony"),
    "empire": ("empire", "my_empire"),
    "vehicle": ("vehicle",),
    "fleet": ("fleet",),
    "design": ("view_design",),
    "message": ("message",),
}
"""The record kinds that may stand for each kind of id; any other kind of id,
or none, takes a record of any kind."""

_QUEUE_TARGET = "a queue target (a Colony, a planet, a Vehicle or {planet, vehicle})"


def _whole(value):
    # True and False are switches, not numbers, everywhere in the package.
    return isinstance(value, int) and not isinstance(value, bool)


def _a(noun):
    return ("an " if noun[:1] in "aeiou" else "a ") + noun


def _describe(value):
    if isinstance(value, Record):
        return type(value).__name__
    if isinstance(value, str):
        return "the text " + repr(value)
    return type(value).__name__ + " " + repr(value)


def _refuse(path, what, value):
    raise TypeError(path + ": expected " + what + ", got " + _describe(value))


def id_of(value, kind=None, path="id"):
    """The id that the value stands for: a whole number, a record, or None."""
    if value is None:
        return None
    if _whole(value):
        return value
    if isinstance(value, Record):
        data = value._d
        if value._kind == "colony":
            # A colony is named by its planet, which only ids of stellar
            # objects may mean; taken for a vehicle or fleet id it would name
            # an unrelated one.
            if kind is None or kind == "object" or kind == "planet":
                return data["planet"]
        else:
            accepted = RECORD_KINDS.get(kind)
            if (accepted is None or value._kind in accepted) and "id" in data:
                return data["id"]
        _refuse(path, "an id or record" if kind is None else _a(kind) + " id or record", value)
    _refuse(path, "an id or None" if kind is None else _a(kind) + " id or None", value)


_id = id_of
_ref = id_of


def _ids(values, kind=None, path="ids"):
    if not isinstance(values, (list, tuple)):
        _refuse(path, "a list of ids" if kind is None else "a list of " + kind + " ids", values)
    return [id_of(value, kind, path + "[" + str(i) + "]") for i, value in enumerate(values)]


def _index(value, path, nullable=False):
    if _whole(value):
        return value
    if value is None:
        if nullable:
            return None
        _refuse(path, "an index", value)
    if isinstance(value, Record):
        data = value._d
        if "id" in data:
            return data["id"]
        if "index" in data:
            return data["index"]
    _refuse(path, "an index or a record of the rules", value)


def _indices(values, path):
    if values is None:
        return []
    if not isinstance(values, (list, tuple)):
        _refuse(path, "a list of indices", values)
    return [_index(value, path + "[" + str(i) + "]") for i, value in enumerate(values)]


def _int(value, path, nullable=False):
    if _whole(value) or (value is None and nullable):
        return value
    _refuse(path, "a whole number", value)


def _bool(value, path, nullable=False):
    if value is True or value is False or (value is None and nullable):
        return value
    _refuse(path, "True or False", value)


def _text(value, path, nullable=False):
    if isinstance(value, str) or (value is None and nullable):
        return value
    _refuse(path, "text", value)


def _int_or_text(value, path):
    if _whole(value) or isinstance(value, str):
        return value
    _refuse(path, "a whole number or text", value)


def _map(value, path, nullable=False):
    if value is None:
        return None if nullable else {}
    if not isinstance(value, dict):
        _refuse(path, "a dict", value)
    made = {}
    for key, item in value.items():
        if not isinstance(key, str):
            _refuse(path, "a dict with text keys", value)
        made[key] = plain(item)
    return made


def _list_of_int(values, path):
    if not isinstance(values, (list, tuple)):
        _refuse(path, "a list of whole numbers", values)
    for i, value in enumerate(values):
        if not _whole(value):
            _refuse(path + "[" + str(i) + "]", "a whole number", value)
    return values if isinstance(values, list) else list(values)


def _list_of_text(values, path):
    if not isinstance(values, (list, tuple)):
        _refuse(path, "a list of texts", values)
    for i, value in enumerate(values):
        if not isinstance(value, str):
            _refuse(path + "[" + str(i) + "]", "text", value)
    return values if isinstance(values, list) else list(values)


def _enum(value, names, path, nullable=False):
    if isinstance(value, str) and value in names:
        return value
    if value is None and nullable:
        return None
    raise ValueError(path + ": " + repr(value) + " is not one of " + ", ".join(names))


def _enums(values, names, path, nullable=False):
    if values is None:
        return None if nullable else []
    if not isinstance(values, (list, tuple)):
        _refuse(path, "a list of names", values)
    for i, value in enumerate(values):
        _enum(value, names, path + "[" + str(i) + "]")
    return values if isinstance(values, list) else list(values)


def _stellar(value, path):
    if isinstance(value, str):
        return STELLAR_ACTION.index(_enum(value, STELLAR_ACTION, path))
    return _int(value, path)


def _piece(value, path):
    if _whole(value):
        return value
    index = getattr(value, "index", None)
    if _whole(index):
        return index
    _refuse(path, "a piece's position in the battle (or the piece)", value)


def location_of(value, path="location"):
    """The location map {system, x, y} that the value stands for."""
    if isinstance(value, dict):
        return value
    if _whole(value):
        return {"system": value, "x": CENTRE, "y": CENTRE}
    if isinstance(value, Record):
        kind = value._kind
        data = value._d
        if kind == "location":
            return data
        if kind == "system":
            return {"system": data["id"], "x": CENTRE, "y": CENTRE}
        if kind == "space_object":
            sector = data["sector"]
            return {"system": data["system"], "x": sector["x"], "y": sector["y"]}
        if kind == "colony":
            planet = value._v.resolve("object", data["planet"])
            if planet is not None:
                return location_of(planet, path)
        elif kind == "vehicle" or kind == "fleet":
            # A vehicle carried as cargo is nowhere of its own.
            if isinstance(data["location"], dict):
                return data["location"]
    elif isinstance(value, (list, tuple)) and len(value) == 3:
        return {
            "system": id_of(value[0], "system", path + ".system"),
            "x": _int(value[1], path + ".x"),
            "y": _int(value[2], path + ".y"),
        }
    _refuse(path, "a location", value)


def _resources(value, path):
    if isinstance(value, dict):
        return value
    if isinstance(value, Record):
        return value._d
    if isinstance(value, (list, tuple)) and len(value) == 3:
        return {
            "minerals": _int(value[0], path + ".minerals"),
            "organics": _int(value[1], path + ".organics"),
            "radioactives": _int(value[2], path + ".radioactives"),
        }
    _refuse(path, "resources", value)


def _queue_target(value, path):
    if isinstance(value, dict):
        return value
    if isinstance(value, Record):
        kind = value._kind
        if kind == "colony":
            return {"planet": value._d["planet"], "vehicle": None}
        if kind == "space_object":
            return {"planet": value._d["id"], "vehicle": None}
        if kind == "vehicle":
            return {"planet": None, "vehicle": value._d["id"]}
    _refuse(path, _QUEUE_TARGET, value)


def _plain_struct(value, path):
    if isinstance(value, dict):
        return value
    if isinstance(value, Record):
        return value._d
    _refuse(path, "a map", value)


def _research_project(value, path):
    if value is None or _whole(value):
        return {"area": value, "progress": 0}
    if isinstance(value, Record) and value._kind == "tech":
        return {"area": value._d["id"], "progress": 0}
    return _plain_struct(value, path)


_CONVERTERS = {
    "location": location_of,
    "resources": _resources,
    "queue_target": _queue_target,
    "research_project": _research_project,
}


def _struct(value, name, path, nullable=False):
    if value is None:
        if nullable:
            return None
        if name == "queue_target":
            _refuse(path, _QUEUE_TARGET, value)
        if name != "research_project":
            _refuse(path, "resources" if name == "resources" else _a(name), value)
    return _CONVERTERS.get(name, _plain_struct)(value, path)


def _structs(values, name, path):
    if not isinstance(values, (list, tuple)):
        _refuse(path, "a list of " + name, values)
    return [_struct(value, name, path + "[" + str(i) + "]") for i, value in enumerate(values)]


def _orders(values, path):
    if not isinstance(values, (list, tuple)):
        _refuse(path, "a list of orders", values)
    made = []
    for i, value in enumerate(values):
        data = value._d if isinstance(value, Record) else value
        if not isinstance(data, dict) or "kind" not in data:
            _refuse(path + "[" + str(i) + "]", "an order (vastrel.order)", value)
        made.append(data)
    return made


def plain(value):
    """The value with the package's records replaced by what the engine takes.

    A record with an id (or a colony) gives its id, other records their maps
    (a location or resources record always its map); maps and lists are
    converted item by item into new ones, tuples becoming lists.
    """
    if value is None or isinstance(value, (int, str)):
        return value
    if isinstance(value, Record):
        kind = value._kind
        if kind != "location" and kind != "resources":
            if kind == "colony":
                return value._d["planet"]
            if "id" in value._d:
                return value._d["id"]
        return value._d
    if isinstance(value, dict):
        return {key: plain(item) for key, item in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(item) for item in value]
    return value


_UNWRITABLE = "(the message could not be written)"


def error_of(e):
    """The error record of an exception: {type, message, traceback}.

    The record is made whatever the exception does: a message that cannot be
    written is replaced by a fixed text, and a traceback that cannot be
    formatted is left empty. An exit raised while writing them is caught too,
    so that no script ends the engine's call that way.
    """
    try:
        import traceback

        trace = "".join(traceback.format_exception(e))
    except (Exception, SystemExit):
        trace = ""
    try:
        message = str(e)
    except (Exception, SystemExit):
        message = _UNWRITABLE
    return {"type": type(e).__name__, "message": message, "traceback": trace}


def protocol_error(api):
    """The error record of a request that is no map or speaks another interface than `api`."""
    return {"type": "ProtocolError", "message": "a request is a map of api " + str(api), "traceback": ""}
