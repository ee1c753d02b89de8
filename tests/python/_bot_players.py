"""Players the external-bot tests serve: what they answer depends on the
view, the seed, the services and their memory, so that two ways of
answering the same requests can be compared."""

from __future__ import annotations

from vastrel import builtin, cmd
from vastrel.ai import Player


class Surveyor(Player):
    def politics(self, view, orders):
        self.memory["politics"] = self.memory.get("politics", 0) + 1
        return super().politics(view, orders)

    def orders(self, view, orders):
        mine = [colony for colony in view.colonies if view.is_mine(colony)]
        for colony in mine[:2]:
            self.note(colony, "surveyed on turn " + str(self.turn))
        self.log("orders with " + str(len(mine)) + " colonies, seed " + str(self.seed))
        self.memory["colonies"] = len(mine)
        orders.extend(builtin.orders())
        if mine:
            orders.add(cmd.rename(planet=mine[0], name="Survey " + str(self.random.randint(1, 999))))

    def colony_type(self, view, question):
        choices = question.choices
        return choices[-1] if choices else None

    def enter_sector(self, view, question):
        return self.random.randint(0, 1) == 1

    def decloak(self, view, question):
        return builtin.answer(question)

    def end_session(self):
        self.memory["ended"] = True


class Floating(Player):
    """Keeps a float in its memory, which the game cannot take."""

    def decloak(self, view, question):
        self.memory["ratio"] = 0.5
        return True


class Waiting(Player):
    """Asks a service in every decision: a query for the rules."""

    def decloak(self, view, question):
        self.rules
        return True
