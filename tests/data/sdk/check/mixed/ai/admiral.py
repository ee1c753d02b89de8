from vastrel.ai import Player


class Admiral(Player):
    pass
