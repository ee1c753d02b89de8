"""Another mod's interface module."""

from vastrel import ui


@ui.value("other")
def other(view, thing):
    return "other"
