"""Plays as the classic player does, except that its orders fail every
turn, so that the classic AI answers them; in its economy it writes a note
on its first colony and one on the system of it, which the client's notes
view shows."""

from __future__ import annotations

from vastrel.ai import Player


class Stumbler(Player):
    def economy(self, view, orders):
        mine = [colony for colony in view.colonies if view.is_mine(colony)]
        if mine:
            planet = mine[0].planet
            self.note(planet, "keeps {} and %s as written")
            self.note(planet.system, "home, turn " + str(self.turn))
        return super().economy(view, orders)

    def orders(self, view, orders):
        raise RuntimeError("stumbled over its own orders on purpose...")
