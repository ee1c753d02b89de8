# Two of its functions fail in the game's third turn, and only then. The
# mod's game data counts the turns that ended.
from vastrel import rules


def _ended(game):
    return game.mod_data.get("ended", 0)


@rules.on("turn_start")
def begin(game, fx):
    if _ended(game) == 2:
        raise ValueError("the third turn begins")


@rules.on("check_victory")
def judge(game, fx):
    if _ended(game) == 2:
        raise ValueError("no victory in the third turn")


@rules.on("turn_end")
def count(game, fx):
    data = game.mod_data
    data["ended"] = _ended(game) + 1
