"""The engine's entry point into the rules mods' scripts.

The engine first asks `dispatch` to load every rules mod's modules, which
register their functions through `vastrel.rules`; then it calls one mod's
functions at a time. Each answer is plain values: a call's result, the mod
data it changed and its log lines, or the error record of what it raised.
"""

from __future__ import annotations

import sys

import traceback  # noqa: F401  (loaded once here, see _PRELOADED)

import vastrel._record  # noqa: F401
import vastrel._records  # noqa: F401
import vastrel.view  # noqa: F401
from vastrel import rules
from vastrel._values import _whole, error_of, protocol_error
from vastrel.rules import (
    Built,
    BattleSite,
    EventInfo,
    Game,
    NativeEffects,
    ObjectiveInfo,
    OrderInfo,
    ProjectInfo,
    Record,
    Setup,
    wrap,
)

API = 1

# Imported before any mod's code, so that what a call costs does not depend on
# what ran before it in the interpreter.
_PRELOADED = ("traceback", "vastrel._record", "vastrel._records", "vastrel._values", "vastrel.view", "vastrel.rules")


class ProtocolError(Exception):
    """A request the package cannot answer as asked."""


def _load(request):
    for name in _PRELOADED:
        __import__(name)
    answers = []
    for mod in request.get("mods") or ():
        mod_id = mod["id"]
        error = None
        rules._loading = mod_id
        try:
            for name in mod.get("modules") or ():
                if name in sys.modules:
                    # Another mod's module of that name; the engine left this
                    # one out and said so.
                    continue
                __import__(name)
        except BaseException as e:
            error = error_of(e)
        finally:
            rules._loading = ""
        registered = [{"kind": r.kind, "name": r.name, "step": r.step or "", "when": r.when or ""}
                      for r in rules.registrations(mod_id)]
        answers.append({"id": mod_id, "registered": registered, "error": error})
    return {"mods": answers}


def _empire(game, args, key):
    return game.resolve("empire", args.get(key))


def _hook_arguments(hook, game, args):
    if hook in ("generate_galaxy", "after_galaxy", "turn_start", "check_victory", "turn_end"):
        return ()
    if hook == "new_game":
        return (Setup(game, args.get("setup")),)
    if hook == "orders_applied":
        return (_empire(game, args, "empire"),)
    if hook == "movement_day":
        return (args.get("day"),)
    if hook == "vehicle_entered_sector":
        return (game.resolve("vehicle", args.get("vehicle")), wrap("location", game, args.get("location")))
    if hook == "before_battle":
        return (BattleSite(game, args),)
    if hook == "after_battle":
        return (wrap("battle", game, args.get("battle")),)
    if hook == "vehicle_destroyed":
        return (wrap("vehicle", game, args.get("vehicle")), args.get("cause"))
    if hook == "empire_end_of_turn":
        return (_empire(game, args, "empire"), args.get("step"), args.get("when"))
    if hook in ("colony_end_of_turn", "colony_founded"):
        return (game.resolve("colony", args.get("colony")),)
    if hook == "vehicle_built":
        return (Built(game, args),)
    if hook == "tech_researched":
        return (_empire(game, args, "empire"), game.rules.tech(args.get("area")), args.get("level"))
    if hook == "treaty_changed":
        return (_empire(game, args, "empire"), _empire(game, args, "other"), args.get("treaty"),
                args.get("old_treaty"))
    if hook == "message_sent":
        return (wrap("message", game, args.get("message")),)
    if hook == "event_fired":
        return (EventInfo(game, args),)
    raise ProtocolError("no hook " + repr(hook))


def _run_hook(mod, name, game, args, fx):
    step = when = None
    if name == "empire_end_of_turn":
        # An end of turn outside any step comes as "?", which no narrowed
        # function matches.
        step = args.get("step")
        when = args.get("when")
    arguments = _hook_arguments(name, game, args)
    # A registration made outside a load belongs to no mod and answers no call.
    chosen = [r for r in rules._registry if r.mod != "" and r.matches(mod, "hook", name, step, when)]
    for registration in chosen:
        registration.function(game, *arguments, fx)
    return None


_CHECK = "an order's check answers None (it may be given) or the reason it is refused, not "


def _run_named(call, mod, name, game, args, fx):
    function = None
    if call in rules.KINDS and call != "hook":
        for registration in rules._registry:
            if registration.mod != "" and registration.matches(mod, call, name):
                function = registration.function
                break
    else:
        raise ProtocolError("no call " + repr(call))
    if function is None:
        raise ProtocolError("the mod " + str(mod) + " registered no " + call + " " + repr(name))
    if call == "order_check":
        answer = function(game, OrderInfo(game, args.get("order")))
        if answer is None or answer is True:
            return None
        if answer is False or isinstance(answer, str):
            return answer
        raise TypeError(_CHECK + repr(answer))
    if call == "order":
        function(game, OrderInfo(game, args.get("order")), fx)
        return None
    if call == "event":
        function(game, EventInfo(game, args.get("event")), fx)
        return None
    if call == "intel_project":
        return bool(function(game, ProjectInfo(game, args.get("project")), fx))
    if call == "victory":
        answer = function(game)
        if answer is None or answer is True or answer is False:
            return answer
        if isinstance(answer, Record):
            return answer._d.get("id")
        return answer
    function(game, ObjectiveInfo(game, args.get("objective")), fx)
    return None


def _call(request, backend):
    del rules._log[:]
    response = {"result": None, "mod_data": [], "log": []}
    game = None
    try:
        game = Game(backend)
        fx = NativeEffects(game)
        call = request.get("call")
        mod = request.get("mod")
        name = request.get("name")
        args = request.get("args")
        if not isinstance(args, dict):
            args = {}
        if call == "hook":
            response["result"] = _run_hook(mod, name, game, args, fx)
        else:
            response["result"] = _run_named(call, mod, name, game, args, fx)
    except BaseException as e:
        response["error"] = error_of(e)
    if game is not None:
        try:
            response["mod_data"] = game._changed_mod_data()
        except BaseException as e:
            response["error"] = error_of(e)
    response["log"] = list(rules._log)
    del rules._log[:]
    return response


def dispatch(request, backend=None):
    """Answers one request of the engine."""
    if not isinstance(request, dict) or request.get("api") != API or not _whole(request.get("api")):
        return protocol_error(API)
    if request.get("call") == "load":
        return _load(request)
    return _call(request, backend)
