"""A mod's interface module for the tests of vastrel.ui."""

from vastrel import ui


@ui.value("shown")
def shown(view, thing):
    return 1
