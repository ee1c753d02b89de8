"""Another mod's module for the dispatcher's tests."""

from vastrel import rules


@rules.order_check("hail")
def hail_check(game, order):
    return None
