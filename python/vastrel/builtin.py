"""The classic computer player as a library.

Each planner gives the commands the classic ministers would give the
requesting empire now, as maps, nothing applied yet; `answer` gives the
classic answer to the question being asked. They plan from the classic
computer player's own state, which keeps running for a script player's
empire unless the mod's [[ai.players]] entry says classic_state = false.

The commands come back exactly as the classic player made them: a message
its Politics minister wrote carries "minister": true. A command handed back
to the engine is admitted as the script's own and loses that mark.
"""

from __future__ import annotations

from vastrel import services
from vastrel._values import _enums, _plain_struct
from vastrel.enums import MINISTER


def _plan_with(backend, call, ministers=None, skip=()):
    """The classic commands of the planning call `call`, asked of the
    services `backend`; `ministers` (None: all) and `skip` are names of
    MINISTER, checked here so that a wrong one never reaches the engine."""
    ministers = _enums(ministers, MINISTER, "ministers", nullable=True)
    skip = _enums(skip, MINISTER, "skip")
    return backend.builtin(call, ministers, skip)


def _plan(call, ministers, skip):
    return _plan_with(services.current().services, call, ministers, skip)


def politics(view=None, ministers=None, skip=()):
    """The classic Politics minister's commands: messages, answers, treaties.

    `view` is taken for symmetry: the classic player plans from the empire's
    state now. `ministers` (None: all) less `skip` are names of MINISTER.
    """
    return _plan("politics", ministers, skip)


def orders(view=None, ministers=None, skip=()):
    """The classic orders: movement, colonizing, attack, defence, exploration,
    fleets, supply, scrapping and refits."""
    return _plan("orders", ministers, skip)


def economy(view=None, ministers=None, skip=()):
    """The classic economy: designs, research, intelligence and construction."""
    return _plan("economy", ministers, skip)


def answer(question=None):
    """The classic answer to the question being asked now: what the engine
    does when the player answers None. Sends the question's map, or the
    request's args without one."""
    context = services.current()
    args = context.args if question is None else _plain_struct(question, "question")
    return context.services.builtin_answer(context.call, args)
