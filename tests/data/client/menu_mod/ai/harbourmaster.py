"""The classic orders, nothing of its own: only its declaration is used."""

from vastrel.ai import Player


class Harbourmaster(Player):
    pass
