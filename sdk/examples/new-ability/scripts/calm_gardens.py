"""The effect of the Garden Calm ability of this mod's Calm Gardens.

One hook and one effect: at the end of every colony's turn, a colony whose
facilities have Garden Calm grows happier by the ability's value (the values
of several gardens add up, as the ability's combine = "sum" says). The walk
through this mod is docs/sdk/guide/rules-scripts.md; docs/sdk/rules.md lists
every hook and effect.
"""

from vastrel import rules


@rules.on("colony_end_of_turn")
def garden_calm(game, colony, fx):
    calm = game.ability(colony, "Garden Calm")
    if calm:
        fx.change_happiness(colony, calm)
