"""Scholar: a small computer player for Vastrel that makes one decision of its own.

At the end of every turn the classic ministers plan the economy (designs,
construction, intelligence) as they always do, but not its research: Scholar
queues the tech areas whose next level costs least, keeping first the areas
already paid into, so that no research point is lost. Everything else, from
diplomacy to battles, is the classic computer player's.

mod.toml names the class ([[ai.players]] with module scholar and class
Scholar). The walk through this player is docs/sdk/guide/computer-players.md.
"""

from vastrel import ai, builtin, cmd

# How many tech areas the queue holds (the game takes up to 12).
QUEUE_LENGTH = 4


class Scholar(ai.Player):
    """Researches the cheapest tech areas first; the classic ministers do the rest."""

    def economy(self, view, orders):
        # The classic economy, less the research minister's orders.
        orders.extend(builtin.economy(skip=["research"]))
        research = view.my.research
        queue = research_queue(research, self.next_level_cost)
        if not queue:
            return
        orders.add(cmd.set_research(queue=queue, evenly=False))
        # The memory keeps what was queued last, so the log tells only of changes.
        areas = [project["area"] for project in queue]
        if areas != self.memory.get("queued"):
            self.memory["queued"] = areas
            self.log("turn {}: researching tech areas {}".format(view.game.turn, ", ".join(str(a) for a in areas)))

    def next_level_cost(self, area):
        """What the next level of a tech area costs, as the engine's forecast says."""
        return self.query("research_forecast", area=area).total_cost


def research_queue(research, cost_of):
    """The research queue to give: the areas already paid into, in their order,
    then the cheapest of the others, up to QUEUE_LENGTH projects."""
    paid = [entry for entry in research.queue if entry.progress > 0 and entry.area in research.researchable]
    chosen = [entry.area for entry in paid][:QUEUE_LENGTH]
    others = sorted((cost_of(area), area) for area in research.researchable if area not in chosen)
    for cost, area in others:
        if len(chosen) >= QUEUE_LENGTH:
            break
        chosen.append(area)
    progress = {entry.area: entry.progress for entry in research.queue}
    return [cmd.research_project(area=area, progress=progress.get(area, 0)) for area in chosen]
