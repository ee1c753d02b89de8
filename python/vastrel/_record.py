"""The base of every typed record.

A record wraps one map of the engine's values without copying it, reads each
field when asked, and resolves the ids it holds through the view it belongs
to. Records made outside a view resolve their ids with `NO_VIEW`, which
knows nothing.
"""

from __future__ import annotations

CLASSES = {}
"""The final class of each documented type, by the type's name ("vehicle").

Every wrapping goes through this map, so a record made anywhere is of the
final class, whichever module extended the generated one.
"""


class NoView:
    """The resolver of records outside a view: every id resolves to None."""

    def resolve(self, kind, id):
        return None

    def resolve_all(self, kind, ids):
        return [None for _ in ids]


NO_VIEW = NoView()


class Record:
    """One map of the engine's values, read field by field.

    `raw` is the map as the engine sent it. Records of exactly the same class
    over equal maps are equal; a plain record cannot be hashed, since its map
    may change.
    """

    _kind = ""

    def __init__(self, view, data):
        self._v = NO_VIEW if view is None else view
        self._d = data

    @property
    def raw(self):
        """The map itself, as the engine sent it."""
        return self._d

    def __getitem__(self, key):
        return self._d[key]

    def __contains__(self, key):
        return key in self._d

    def get(self, key, default=None):
        """The field, or `default` when the map lacks it."""
        return self._d.get(key, default)

    def __eq__(self, other):
        return type(other) is type(self) and self._d == other._d

    def __ne__(self, other):
        return not self.__eq__(other)

    def __hash__(self):
        raise TypeError("unhashable record: " + type(self).__name__)

    def __repr__(self):
        data = self._d
        parts = [key + "=" + repr(data[key]) for key in ("id", "name") if key in data]
        if not parts:
            keys = list(data)
            parts = [str(key) + "=" + repr(data[key]) for key in keys[:4]]
            if len(keys) > 4:
                parts.append("...")
        return type(self).__name__ + "(" + ", ".join(parts) + ")"


class Entity(Record):
    """A record with an id: equal to another of its kind with the same id."""

    @property
    def id(self):
        return self._d["id"]

    def __eq__(self, other):
        # Two reads of one thing are the same thing, however old either map is.
        return isinstance(other, Entity) and self._kind == other._kind and self.id == other.id

    def __hash__(self):
        return hash((self._kind, self.id))


def wrap(kind, view, data):
    """A record of the documented type over the map, or None for None."""
    if data is None:
        return None
    return CLASSES[kind](view, data)


def wrap_list(kind, view, items):
    """One record per map, in order, or None for None."""
    if items is None:
        return None
    cls = CLASSES[kind]
    return [cls(view, data) for data in items]
