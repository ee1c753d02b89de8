"""A computer player as a mod would write one: the classic ministers'
orders but its own attacks, its own answers to two questions and to battle
rounds, and a count of its sessions kept in its memory."""

from __future__ import annotations

from vastrel import ai, builtin


class Sample(ai.Player):
    def orders(self, view, orders):
        orders.extend(builtin.orders(skip=["attack"]))
        self.log("orders of turn " + str(self.turn))

    def colony_type(self, view, question):
        # Mining wherever it may; the classic choice elsewhere.
        return "mining" if "mining" in question.choices else None

    def enter_sector(self, view, question):
        return len(question.enemy_ids) < 2

    def battle_round(self, battle, orders):
        for piece in battle.my_pieces:
            target = battle.weakest_enemy_in_range(piece)
            if target is not None:
                orders.fire(piece, target)

    def end_session(self):
        self.memory["sessions"] = self.memory.get("sessions", 0) + 1
