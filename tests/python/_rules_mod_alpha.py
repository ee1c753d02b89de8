"""A rules mod's module for the dispatcher's tests: two turn_start functions and one narrowed end of turn."""

from vastrel import rules

ran = []


@rules.on("turn_start")
def first(game, fx):
    ran.append("first")


@rules.on("turn_start")
def second(game, fx):
    ran.append("second")


@rules.on("empire_end_of_turn", step="research", when="before")
def before_research(game, empire, step, when, fx):
    ran.append(("narrowed", step, when))
