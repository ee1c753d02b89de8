# Imports well; its hook raises every turn.
from vastrel import rules


@rules.on("turn_start")
def begin(game, fx):
    raise RuntimeError("the hook fails")
