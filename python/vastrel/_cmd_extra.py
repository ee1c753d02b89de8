"""Short forms of common commands, re-exported by vastrel.cmd.

`centre` names a system's centre sector, `give` gives orders to whatever
record holds them, `build` queues a design or a facility, and `only` and
`without` pick commands out of a list by kind.
"""

from __future__ import annotations

from vastrel._record import Record
from vastrel._values import CENTRE, _refuse, id_of


def centre(system):
    """The location of the system's centre sector, {system, 6, 6}."""
    return {"system": id_of(system, "system", "centre.system"), "x": CENTRE, "y": CENTRE}


def give(target, orders, repeat=False):
    """set_orders for a Vehicle, a Fleet, or a Colony or its planet."""
    from vastrel import cmd

    kind = target._kind if isinstance(target, Record) else None
    if kind == "vehicle":
        return cmd.set_orders(vehicle=target, orders=orders, repeat=repeat)
    if kind == "fleet":
        return cmd.set_orders(fleet=target, orders=orders, repeat=repeat)
    if kind == "colony" or kind == "space_object":
        return cmd.set_orders(planet=target, orders=orders, repeat=repeat)
    _refuse("give.target", "a Vehicle, Fleet or Colony (with ids, use set_orders(vehicle=...))", target)


def build(target, what, count=1, position=-1):
    """queue_add of a design of the view (a vehicle item) or a facility of the
    rules (a facility item), `count` of them, into the target's queue: a
    Colony or planet, or a Vehicle with a space yard."""
    from vastrel import cmd

    kind = what._kind if isinstance(what, Record) else None
    if kind == "view_design":
        item = cmd.queue_item(kind="vehicle", design=what, count=count)
    elif kind == "facility":
        item = cmd.queue_item(kind="facility", facility=what, count=count)
    else:
        _refuse("build.what", "a Design or a Facility (with ids, use queue_add and queue_item)", what)
    return cmd.queue_add(target=target, item=item, position=position)


def only(commands, *kinds):
    """The commands of these kinds, in order."""
    return [command for command in commands if command["kind"] in kinds]


def without(commands, *kinds):
    """The commands of the other kinds, in order."""
    return [command for command in commands if command["kind"] not in kinds]
