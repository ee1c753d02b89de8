"""What the tests of the computer player's side share: a request being
handled over the stand-in `_vastrel`, a session as the dispatcher keeps it,
and the golden view of empire 0."""

from __future__ import annotations

import _fixtures
import _vastrel

from vastrel import services
from vastrel.rules import Rules
from vastrel.services import Context, NativeServices
from vastrel.view import View

NO_REQUEST = "no request is being handled: the engine's services answer only during a call to the player"


class Session:
    """What the services read of the dispatcher's session: the latest view
    and the rules view."""

    def __init__(self, view=None):
        self.view = view
        self.asked = 0

    def rules(self):
        self.asked += 1
        return "the session's rules"


def golden_view():
    return View(_fixtures.load("sdk/views/empire_0.json"), rules=lambda: Rules(_fixtures.load("sdk/rules_view.json")))


def during(function, call="orders", args=None, session=None, backend=None):
    """The function's result, run as if a request were being handled; the
    stand-in starts with no answers and no calls."""
    _vastrel.reset()
    request = {"api": 1, "call": call, "empire": 0, "args": args}
    services._current = Context(NativeServices() if backend is None else backend, request, session)
    try:
        return function()
    finally:
        services._current = None


def raised(function):
    """(type name, text) of what the function raises."""
    try:
        function()
    except Exception as e:
        return type(e).__name__, str(e)
    raise AssertionError("no exception")
