"""At the start of every turn each living empire gets a bounty of 10
minerals and word of it in its log, a vehicle is damaged and two systems are
linked by a new pair of warp points. What the hook did is kept in the mod's
data on the game and written to the log file."""

from vastrel import rules

BOUNTY = 10
DAMAGE = 30


def _target(game):
    # The newest vehicle of the owner of the oldest one: an empire's first
    # ships are the likeliest to be spent on colonies within the turn.
    living = [vehicle for vehicle in game.vehicles if vehicle.count >= 1]
    if not living:
        return None
    owner = living[0].owner_id
    return [vehicle for vehicle in living if vehicle.owner_id == owner][-1]


def _link(game, fx):
    # The first system and the first other one it is not linked to yet (or
    # that has room on its edge for a warp point).
    systems = game.systems
    for other in systems[1:]:
        try:
            return [systems[0].id, other.id, fx.link_systems(systems[0], other)]
        except ValueError:
            continue
    return None


@rules.on("turn_start")
def bounty(game, fx):
    done = {"turn": game.turn, "minerals": {}}
    for empire in game.empires:
        if not empire.alive:
            continue
        before = empire.stored.minerals
        change = fx.add_resources(empire, minerals=BOUNTY)["minerals"]
        # The game reads again after an effect: the store as it is now.
        done["minerals"][str(empire.id)] = [before, game.empire(empire.id).stored.minerals]
        fx.log(empire, "A bounty of " + str(change) + " minerals reached our stores.", title="Bounty")
        rules.log("gave the " + empire.name + " " + str(change) + " minerals")

    target = _target(game)
    if target is not None:
        destroyed = fx.damage(target, DAMAGE, cause="Struck by a bounty hunter.")
        damage = None if destroyed else game.vehicle(target.id).raw["component_damage"]
        done["damaged"] = [target.id, destroyed, damage]
        rules.log("damaged vehicle " + str(target.id) + (", which was destroyed" if destroyed else ""))

    linked = _link(game, fx)
    if linked is not None:
        done["linked"] = linked
        rules.log("linked systems " + str(linked[0]) + " and " + str(linked[1]) + " by warp points "
                  + str(linked[2][0]) + " and " + str(linked[2][1]))

    game.mod_data["last"] = done
