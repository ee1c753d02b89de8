"""Players the dispatcher's tests import by module and class name."""

from __future__ import annotations

from vastrel import cmd
from vastrel.ai import Player


class Counting(Player):
    """Counts its requests in its memory and notes and logs each one."""

    def orders(self, view, orders):
        self.memory["orders"] = self.memory.get("orders", 0) + 1
        self.note(3, "seen on turn " + str(self.turn), kind="vehicle")
        self.log("orders " + str(self.turn) + " seed " + str(self.seed))
        orders.add(cmd.set_email(email="added@example.org"))
        return [cmd.rename(planet=238, name="Returned")]

    def decloak(self, view, question):
        return self.view is view and view is not None

    def end_session(self):
        self.memory["ended"] = True


class Raising(Player):
    """Adds a command, then raises."""

    def orders(self, view, orders):
        orders.add(cmd.set_email(email="lost@example.org"))
        raise KeyError("no such fleet")

    def politics(self, view, orders):
        raise SystemExit(3)


class Picking(Player):
    """Answers each question with what the test put in `answers`."""

    answers = {}

    def colony_type(self, view, question):
        return Picking.answers["colony_type"]

    def enter_sector(self, view, question):
        return Picking.answers["enter_sector"]

    def battle_round(self, battle, orders):
        for order in Picking.answers.get("add", ()):
            orders.add(order)
        return Picking.answers["battle_round"]


class NotAPlayer:
    pass


def not_a_class():
    return Player()
