"""The classic orders, and every turn one command of its own that the
engine carries out, one it refuses, and a note on its first colony. Its
memory counts the turns it played and keeps what it was refused.

The engine hands the refusals of a planning call to the empire's next
request, whichever call that is, so every decision looks at them first."""

from __future__ import annotations

from vastrel import cmd
from vastrel.ai import Player


class Admiral(Player):
    def _heard(self):
        memory = self.memory
        reasons = memory.setdefault("refused", [])
        for refusal in self.refused:
            if refusal["command"]["kind"] != "set_email":
                continue
            memory["email_refused"] = memory.get("email_refused", 0) + 1
            if refusal["reason"] not in reasons:
                reasons.append(refusal["reason"])

    def orders(self, view, orders):
        self._heard()
        memory = self.memory
        memory["turns"] = memory.get("turns", 0) + 1
        mine = [colony for colony in view.colonies if view.is_mine(colony)]
        if mine:
            home = mine[0]
            orders.add(cmd.rename(planet=home, name="Admiralty " + str(memory["turns"])))
            self.note(home, "held on turn " + str(self.turn))
        # A script may not change the empire's e-mail address: refused.
        orders.add(cmd.set_email(email="admiral@example.org"))
        return super().orders(view, orders)

    def politics(self, view, orders):
        self._heard()
        return super().politics(view, orders)

    def economy(self, view, orders):
        self._heard()
        return super().economy(view, orders)

    def colony_type(self, view, question):
        self._heard()
        return None

    def enter_sector(self, view, question):
        self._heard()
        return None

    def decloak(self, view, question):
        self._heard()
        return None

    def battle_round(self, battle, orders):
        self._heard()
        return None

    def end_session(self):
        self._heard()
