from vastrel.ai import Player


class Faulty(Player):
    def orders(self, view, orders):
        raise RuntimeError("no orders\x1b[2J today")
