"""The external-bot program: plays a `vastrel.ai.Player` subclass in a game
that listens for bots.

    python -m vastrel.bot module:Class [--path DIR]... [--host H] [--port P]
                          [--slot N] [--name NAME] [--reconnect] [--wait SECONDS]

The token comes from VASTREL_BOT_TOKEN alone: a command line is visible to
every user of the computer. Exit status 0 once the game ended (or on an
interrupt), 1 when the game refused the bot or could not be reached, 2 for
an error in the arguments or the player.
"""

from __future__ import annotations

import argparse

from vastrel import external
from vastrel.ai import Player


def load_player(spec, paths=()):
    """The Player subclass that `spec` ("module:Class", the class name
    possibly dotted) names, imported with the folders of `paths` first on
    the module search path."""
    import importlib
    import os
    import sys

    module_name, colon, class_name = spec.partition(":")
    if not colon or not module_name or not class_name:
        raise ValueError("the player is module:Class, such as admiral:Admiral, not " + repr(spec))
    added = []
    for folder in paths:
        folder = os.path.abspath(folder)
        if folder not in sys.path and folder not in added:
            added.append(folder)
    sys.path[:0] = added
    made = importlib.import_module(module_name)
    for part in class_name.split("."):
        if not hasattr(made, part):
            raise ValueError("the module " + module_name + " has no " + class_name)
        made = getattr(made, part)
    if not isinstance(made, type) or not issubclass(made, Player):
        raise ValueError(spec + " is not a subclass of vastrel.ai.Player")
    return made


def _parser():
    parser = argparse.ArgumentParser(prog="python -m vastrel.bot",
                                     description="Plays a computer player in a game that listens for bots. "
                                                 "The token is read from VASTREL_BOT_TOKEN.")
    parser.add_argument("player", help="module:Class, a vastrel.ai.Player subclass")
    parser.add_argument("--path", action="append", help="a folder to import the player from (repeatable; default: .)")
    parser.add_argument("--host", help="the game's address (default 127.0.0.1, or VASTREL_BOT_HOST)")
    parser.add_argument("--port", type=int,
                        help="the game's bot port (default " + str(external.DEFAULT_PORT) + ", or VASTREL_BOT_PORT)")
    parser.add_argument("--slot", type=int,
                        help="the external slot to play (default: the first free one, or VASTREL_BOT_SLOT)")
    parser.add_argument("--name", help="the bot's name in the game's log (default: the class's)")
    parser.add_argument("--reconnect", action="store_true",
                        help="connect again whenever the game ends a connection (stop with Ctrl+C)")
    parser.add_argument("--wait", type=float, default=30.0,
                        help="seconds to keep trying while the game does not listen yet (default 30)")
    return parser


def _say(line):
    import sys

    print(line, file=sys.stderr, flush=True)


def main(argv=None):
    """Runs the program; gives its exit status."""
    import os

    options = _parser().parse_args(argv)
    try:
        host, port, token, slot = external.settings(options.host, options.port,
                                                    os.environ.get("VASTREL_BOT_TOKEN") or "", options.slot)
    except ValueError as e:
        _say("vastrel bot: " + str(e))
        return 2
    try:
        player = load_player(options.player, options.path or ["."])
    except (Exception, SystemExit) as e:
        _say("vastrel bot: " + type(e).__name__ + ": " + str(e))
        return 2
    name = options.name if options.name else player.__name__
    try:
        external.run(player, host=host, port=port, token=token, slot=slot, name=name,
                     reconnect=options.reconnect, wait=options.wait)
    except external.Refused:
        return 1  # run has said why
    except KeyboardInterrupt:
        return 0
    except OSError as e:
        _say("vastrel bot: cannot reach the game: " + str(e))
        return 1
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
