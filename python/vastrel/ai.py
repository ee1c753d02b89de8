"""The computer player's side: the `Player` base class, the order lists its
calls fill, the questions it answers and the battle it sees.

A computer player is a subclass of `Player` that overrides the decisions it
wants to make; every one it leaves alone is the classic computer player's,
so a player that overrides nothing plays the classic game.
"""

from __future__ import annotations

from vastrel import builtin, services, tactical
from vastrel._record import Record
from vastrel._values import _int, id_of

NOTE_KINDS = {
    "vehicle": "vehicle",
    "fleet": "fleet",
    "space_object": "object",
    "colony": "object",
    "system": "system",
    "empire": "empire",
    "my_empire": "empire",
    "view_design": "design",
    "message": "message",
}
"""The kind of note each record kind of the view takes."""

_NOTE_KIND_NAMES = ("vehicle", "fleet", "object", "system", "empire", "design", "message")


def _command(command):
    data = command._d if isinstance(command, Record) else command
    if not isinstance(data, dict) or "kind" not in data:
        raise TypeError("a command is a map with a kind (vastrel.cmd), not " + repr(command))
    return data


class Orders:
    """The commands a planning call gives, in order: a list of command maps."""

    def __init__(self):
        self.commands = []

    def add(self, command):
        """Appends one command: a map with a kind, or a record standing for its map."""
        self.commands.append(_command(command))

    def extend(self, commands):
        """Appends each command of a list in order."""
        if isinstance(commands, (dict, Record)):
            raise TypeError("extend() takes a list of commands; add() takes one")
        for command in commands:
            self.add(command)

    def remove(self, *kinds):
        """Drops the commands of these kinds."""
        self.commands[:] = [command for command in self.commands if command["kind"] not in kinds]

    def clear(self):
        del self.commands[:]

    def __iter__(self):
        return iter(self.commands)

    def __len__(self):
        return len(self.commands)

    def __getitem__(self, index):
        return self.commands[index]

    def __bool__(self):
        return len(self.commands) > 0

    def __repr__(self):
        return type(self).__name__ + "(" + repr(self.commands) + ")"


class TacticalOrders(Orders):
    """The tactical orders of a battle round, each for the player's side."""

    def __init__(self, empire):
        Orders.__init__(self)
        self.empire = empire

    def add(self, command):
        """Appends one tactical order; one for a piece without a side is the player's."""
        data = _command(command)
        if "piece" in data and data.get("empire") is None:
            data = dict(data)
            data["empire"] = self.empire
        self.commands.append(data)

    def fire(self, piece, target, weapon=-1):
        """Fires the piece's weapon (-1: every enabled one) at the target piece."""
        order = tactical.fire(piece, target, weapon, empire=self.empire)
        self.add(order)
        return order

    target = fire

    def move(self, piece, x, y):
        """Moves the piece toward the square (x, y)."""
        order = tactical.move(piece, x, y, empire=self.empire)
        self.add(order)
        return order


class _Args(Record):
    """A question's arguments or a service's answer: every field reads as an
    attribute, ids resolved in the session's view when there is one."""

    _kind = "args"

    def __getattr__(self, name):
        if name.startswith("_"):
            raise AttributeError(name)
        data = self._d
        if name not in data:
            raise AttributeError(type(self).__name__ + " has no field " + repr(name))
        return data[name]


class ColonyTypeQuestion(_Args):
    """colony_type: a colony is founded; which colony type should it have?"""

    @property
    def colony_id(self):
        "The new colony, as the engine names it."
        return self._d.get("colony")

    @property
    def planet_id(self):
        return self._d.get("planet")

    @property
    def planet(self):
        "The colony's planet, or None when the view does not list it."
        return self._v.resolve("object", self._d.get("planet"))

    @property
    def vehicle_id(self):
        return self._d.get("vehicle")

    @property
    def vehicle(self):
        "The vehicle that founded it, or None."
        return self._v.resolve("vehicle", self._d.get("vehicle"))

    @property
    def choices(self):
        "The colony types it may have; empty when not given."
        choices = self._d.get("choices")
        return [] if choices is None else choices


class EntryQuestion(_Args):
    """enter_sector: a group's move would enter a sector with enemies."""

    @property
    def vehicle_ids(self):
        ids = self._d.get("vehicles")
        return [] if ids is None else ids

    @property
    def vehicles(self):
        "The moving vehicles; None for one the view does not list."
        return self._v.resolve_all("vehicle", self.vehicle_ids)

    @property
    def sector(self):
        "The sector, {system, x, y}."
        return self._d.get("sector")

    @property
    def enemy_ids(self):
        ids = self._d.get("enemies")
        return [] if ids is None else ids

    @property
    def enemies(self):
        "The empires whose presence asks the question."
        return self._v.resolve_all("empire", self.enemy_ids)


class DecloakQuestion(_Args):
    """decloak: a cloaked vehicle or colony needs to decloak for an order or an attack."""

    @property
    def object_id(self):
        "The vehicle or colony, as the engine names it."
        return self._d.get("object")

    @property
    def vehicle(self):
        "The vehicle; None for a colony."
        data = self._d
        vehicle = data.get("vehicle")
        if vehicle is None:
            if data.get("planet") is not None:
                return None
            vehicle = data.get("object")
        return self._v.resolve("vehicle", vehicle)

    @property
    def planet(self):
        "The colony's planet; None for a ship."
        return self._v.resolve("object", self._d.get("planet"))

    @property
    def reason(self):
        "\"order\" or \"attack\"."
        return self._d.get("reason")


def _index_of(piece):
    return piece.index if isinstance(piece, Piece) else piece


class Piece:
    """One piece of a battle; its fields read as attributes. `index` is its
    position in the battle's list, which tactical orders name."""

    def __init__(self, battle, data, index):
        self._battle = battle
        self._d = data
        self.index = index

    @property
    def raw(self):
        return self._d

    def get(self, key, default=None):
        return self._d.get(key, default)

    def __getitem__(self, key):
        return self._d[key]

    def __getattr__(self, name):
        if name.startswith("_"):
            raise AttributeError(name)
        data = self._d
        if name not in data:
            raise AttributeError("a piece has no field " + repr(name))
        return data[name]

    @property
    def mine(self):
        "Whether the battle's empire owns it."
        owner = self._d.get("owner")
        return owner is not None and owner == self._battle.empire

    @property
    def square(self):
        "(x, y) of its position."
        position = self._d.get("position")
        if not isinstance(position, dict):
            return (0, 0)
        return (position.get("x", 0), position.get("y", 0))

    def __repr__(self):
        return "Piece(" + str(self.index) + ", " + repr(self._d.get("kind")) + ")"


class BattleState:
    """A space battle as the empire sees it on its tactical screen."""

    def __init__(self, data, empire):
        self._d = {} if data is None else data
        self.empire = empire
        pieces = self._d.get("pieces")
        self.pieces = [Piece(self, item, i) for i, item in enumerate([] if pieces is None else pieces)]

    @property
    def raw(self):
        return self._d

    @property
    def round(self):
        return self._d.get("round", 0)

    @property
    def rounds_max(self):
        return self._d.get("rounds_max", 0)

    @property
    def objects(self):
        "The planets and obstacles of the battle, as maps."
        objects = self._d.get("objects")
        return [] if objects is None else objects

    def piece(self, index):
        """The piece at that position, or None outside the list."""
        if isinstance(index, int) and not isinstance(index, bool) and 0 <= index < len(self.pieces):
            return self.pieces[index]
        return None

    def _piece_of(self, piece):
        found = self.piece(_index_of(piece))
        if found is None:
            raise ValueError("no piece " + repr(piece) + " in this battle")
        return found

    @property
    def my_pieces(self):
        return [piece for piece in self.pieces if piece._d.get("owner") == self.empire]

    @property
    def enemy_pieces(self):
        return [piece for piece in self.pieces
                if piece._d.get("owner") is not None and piece._d.get("owner") != self.empire]

    def distance(self, a, b):
        """The larger of the differences of the two pieces' squares in x and y."""
        ax, ay = self._piece_of(a).square
        bx, by = self._piece_of(b).square
        return max(abs(ax - bx), abs(ay - by))

    def in_range(self, piece, target):
        """Whether a ready weapon of the piece reaches the target."""
        shooter = self._piece_of(piece)
        distance = self.distance(shooter, target)
        weapons = shooter._d.get("weapons")
        for weapon in [] if weapons is None else weapons:
            if weapon.get("ready", True) and weapon.get("range", 0) >= distance:
                return True
        return False

    def weakest_enemy_in_range(self, piece):
        """Of the enemy pieces in range, the most damaged (the first on a tie), or None."""
        shooter = self._piece_of(piece)
        found = None
        most = 0
        for enemy in self.enemy_pieces:
            if not self.in_range(shooter, enemy):
                continue
            damage = enemy._d.get("damage", 0)
            if found is None or damage > most:
                found = enemy
                most = damage
        return found


class Player:
    """The base of a computer player. The dispatcher sets the attributes below
    for every request and calls the decision the request names; a decision
    left alone is the classic computer player's."""

    empire_id = -1
    turn = 0
    call = ""
    seed = 0
    random = None
    view = None
    refused = ()
    memory = None
    # The dispatcher gives each request an empty note map and log; these are
    # only what a player made outside a dispatcher starts with.
    _notes = None
    _log = None

    # -- the decisions

    def politics(self, view, orders):
        """Start of the turn, before messages are delivered: diplomacy."""
        orders.extend(builtin.politics())

    def orders(self, view, orders):
        """Start of the turn: movement, colonizing, attack, defence, exploration,
        fleets, supply, scrapping and refits."""
        orders.extend(builtin.orders())

    def economy(self, view, orders):
        """End of the turn: designs, research, intelligence and construction."""
        orders.extend(builtin.economy())

    def colony_type(self, view, question):
        """A colony is founded: one of the question's choices, or None for the classic choice."""
        return None

    def enter_sector(self, view, question):
        """A move would enter a sector with enemies: True to enter, False to stay out, None to enter."""
        return None

    def decloak(self, view, question):
        """A cloaked vehicle or colony needs to decloak: True, False, or None for the classic minister."""
        return None

    def battle_round(self, battle, orders):
        """A round of a space battle: tactical orders for our pieces, or none to let the strategies decide."""
        return None

    def end_session(self):
        """The session ends: the last chance to update `memory`."""

    # -- the services, during a request only

    def note(self, obj, text, kind=None):
        """Attaches a note to something on the map for the client's computer-player view."""
        services.current()
        if isinstance(obj, Record):
            note_kind = NOTE_KINDS.get(obj._kind)
            if note_kind is None:
                raise TypeError("note(): cannot attach a note to a " + type(obj).__name__)
            id = id_of(obj)
        else:
            if kind not in _NOTE_KIND_NAMES:
                raise TypeError("note(): give a record of the view, or an id with its kind=")
            note_kind = kind
            id = _int(obj, "note.object")
        notes = self._notes
        if notes is None:
            notes = {}
            self._notes = notes
        key = note_kind + ":" + str(id)
        # A later note on the same thing replaces it and moves to the end.
        notes.pop(key, None)
        notes[key] = {"object": id, "kind": note_kind, "text": str(text)}

    def log(self, text):
        """A line for the game's log file (not the empire's in-game log)."""
        services.current()
        lines = self._log
        if lines is None:
            lines = []
            self._log = lines
        lines.append(str(text))

    def query(self, name, **args):
        """Runs a named query now (as vastrel.services.query)."""
        return services.query(name, **args)

    @property
    def rules(self):
        "The rules view of the game being played."
        return services.rules()

    def apply(self, command):
        """Applies a command now, in a planning call, and gives the engine's
        answer; the command is not also given in the call's answer."""
        data = _command(command)
        context = services.current()
        answer = context.services.apply(data)
        if not isinstance(answer, dict):
            return answer
        view = context.view
        return _Args(self.view if view is None else view, answer)
