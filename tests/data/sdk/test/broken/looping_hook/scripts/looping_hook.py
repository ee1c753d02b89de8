# Imports well; its hook never ends.
from vastrel import rules


@rules.on("turn_start")
def begin(game, fx):
    while True:
        pass
