from vastrel.ai import Player


class Steady(Player):
    """The classic orders, as the base class gives them."""
