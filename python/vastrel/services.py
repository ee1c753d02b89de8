"""What a computer player may ask the engine while a request is handled.

The services are reached through a backend, a `Services`: in the game the
engine's native module (`NativeServices`), in an external bot its connection
(`ConnectionServices`), in tests prepared answers. The dispatcher sets
`_current` to the context of the request being handled for the length of
each request; outside one every service refuses before anything is sent,
as the engine's own natives would.
"""

from __future__ import annotations

from vastrel._records import QUERIES
from vastrel._values import _map

SERVICES = ("query", "rules", "builtin", "builtin_answer", "apply")
"""The services a backend runs, by name."""

_NO_REQUEST = "no request is being handled: the engine's services answer only during a call to the player"


class ServiceError(Exception):
    """The engine refused a service; `type` is the kind of error it gave."""

    def __init__(self, message, type="RuntimeError"):
        super().__init__(message)
        self.message = message
        self.type = type


def _known(service):
    if not isinstance(service, str) or service not in SERVICES:
        raise ServiceError("no service " + repr(service), "ValueError")


class Services:
    """A backend: `call` runs one service by name with its argument map."""

    def call(self, service, args):
        raise NotImplementedError("Services.call")

    def query(self, name, args):
        return self.call("query", {"name": name, "args": args})

    def rules(self):
        return self.call("rules", {})

    def builtin(self, call, ministers=None, skip=None):
        return self.call("builtin", {"call": call, "ministers": ministers, "skip": skip})

    def builtin_answer(self, call, args):
        return self.call("builtin_answer", {"call": call, "args": args})

    def apply(self, command):
        return self.call("apply", {"command": command})


class NativeServices(Services):
    """The services of the game: the engine's native module `_vastrel`,
    imported on the first call (it exists only inside the engine)."""

    def __init__(self):
        self._native = None

    def call(self, service, args):
        _known(service)
        native = self._native
        if native is None:
            import _vastrel

            native = _vastrel
            self._native = native
        return getattr(native, service)(args)


class ConnectionServices(Services):
    """The services of an external bot: asked over its connection."""

    def __init__(self, connection):
        self.connection = connection

    def call(self, service, args):
        _known(service)
        return self.connection.service(service, args)


class Context:
    """The request being handled: its backend, the request map and the
    dispatcher's session of the empire (None outside a dispatcher)."""

    def __init__(self, services, request, session=None):
        self.services = services
        self.request = request
        self.session = session

    @property
    def call(self):
        "The request's call."
        return self.request.get("call")

    @property
    def args(self):
        "The request's args; an empty map for null."
        args = self.request.get("args")
        return {} if args is None else args

    @property
    def empire(self):
        "The requesting empire's id."
        return self.request.get("empire")

    @property
    def view(self):
        "The session's latest view, or None."
        session = self.session
        return None if session is None else getattr(session, "view", None)


_current = None
"""The context of the request being handled, or None between requests."""


def current():
    """The context of the request being handled; RuntimeError outside one."""
    context = _current
    if context is None:
        raise RuntimeError(_NO_REQUEST)
    return context


def rules():
    """The rules view of the game being played; a session asks for it once."""
    context = current()
    session = context.session
    if session is not None:
        return session.rules()
    from vastrel.rules import Rules

    return Rules(context.services.rules())


def _result_kind(kinds, args):
    # Of two result types, the one named after a given argument answers; the
    # last argument given that names one wins. An argument given as None
    # names nothing: the engine reads it as absent and answers for the other.
    chosen = kinds[0]
    for name, value in args.items():
        if value is None:
            continue
        for kind in kinds:
            if kind.startswith(name + "_"):
                chosen = kind
    return chosen


def _checked_query(name, args):
    """The result types of the query `name` and its arguments made plain,
    once the name is a known query and every argument one it takes; the
    refusals every asker of queries gives."""
    entry = QUERIES.get(name) if isinstance(name, str) else None
    if entry is None:
        raise ValueError("no query " + repr(name) + "; the queries are " + ", ".join(QUERIES))
    names, kinds = entry
    for argument in args:
        if argument not in names:
            raise TypeError(name + ": no argument " + repr(argument) + "; it takes " + ", ".join(names))
    return kinds, _map(args, name)


def _query_record(kinds, args, answer, view):
    """A query's answer as a record of its result type over `view` when it
    is a map, else the answer as it is."""
    if not kinds or not isinstance(answer, dict):
        return answer
    from vastrel.view import record

    return record(_result_kind(kinds, args), answer, view)


def query(name, **args):
    """Runs a named query now; a map answer comes back as a record of the
    query's result type, its ids resolved in the session's view."""
    kinds, sent = _checked_query(name, args)
    context = current()
    return _query_record(kinds, args, context.services.query(name, sent), context.view)
