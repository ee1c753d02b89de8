"""A mod's interface module that registers a value, then fails."""

from vastrel import ui


@ui.value("half")
def half(view, thing):
    return 2


raise ValueError("the ui module breaks here")
