"""A rules mod's module that registers one function, then fails."""

from vastrel import rules


@rules.victory("last")
def last(game):
    return None


raise RuntimeError("the module breaks here")
