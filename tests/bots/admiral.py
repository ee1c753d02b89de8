"""A test bot for `python -m vastrel.bot admiral:Admiral`: every decision is
the classic computer player's, asked of the game through the built-in
advice; its memory counts the orders calls it played."""

from __future__ import annotations

from vastrel.ai import Player


class Admiral(Player):
    def orders(self, view, orders):
        self.memory["turns"] = self.memory.get("turns", 0) + 1
        return super().orders(view, orders)
