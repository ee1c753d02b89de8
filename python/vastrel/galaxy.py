"""The warp map of a view: which systems warp points link, how many jumps
apart they are, and how long a route is.

Worked out in Python from the view alone, without an engine call, as a
planning aid. `view.galaxy` is the map of the links the empire knows, as its
own ships route; it does not know the detours the engine's routes make
around a system's destructive centre or the tagged minefields inside a
system, which the engine's "path" query does.

Systems may be given as ids or System records, or as anything that lies in
one (a location map, a Location, a stellar object, a vehicle, a fleet, a
colony); results name systems by their ids, except `path`, which gives
System records.
"""

from __future__ import annotations

from vastrel._record import Record
from vastrel._values import CENTRE, id_of, location_of

WARP_POINTS_ROUTED = 10
"""Only the first ten warp points listed in a system count, as for the
engine's routes."""

# Records that stand for a system by where they lie rather than by an id.
_LOCATED = ("location", "space_object", "vehicle", "fleet", "colony")


def _system_of(place, path):
    if isinstance(place, dict):
        return place["system"]
    if isinstance(place, Record) and place._kind in _LOCATED:
        return location_of(place, path)["system"]
    return id_of(place, "system", path)


class Galaxy:
    """The warp links of a view.

    `known_only`: only the links our routes may use (false: every link the
    view shows, known or not). `avoid`: None follows the empire's movement
    options as set; True avoids its restricted systems whatever that option
    says (tagged minefields stay with their own option); False ignores both.
    """

    def __init__(self, view, known_only=True, avoid=None):
        self.view = view
        data = view._d
        my = data["my"]
        settings = None if my is None else my.get("settings")
        if avoid is not None:
            avoid = bool(avoid)
        avoided = set()
        if avoid is True or (avoid is None and settings is not None and settings.get("avoid_restricted_systems")):
            if my is not None:
                avoided = set(my.get("systems_to_avoid") or ())
        tagged = set()
        if avoid is not False and settings is not None and settings.get("avoid_tagged_minefields"):
            for where in my.get("tagged_minefields") or ():
                tagged.add((where["system"], where["x"], where["y"]))
        self._avoided = avoided
        self._links = self._read_links(view, known_only, tagged)
        # The same links as (warp x, warp y, arrival point) for route
        # lengths, so that a search makes no point of its own per step.
        self._steps = {system: [(x, y, (far, ax, ay)) for x, y, far, ax, ay in links]
                       for system, links in self._links.items()}

    @staticmethod
    def _read_links(view, known_only, tagged):
        # Per system with a usable link: (warp x, warp y, far system, arrival
        # x, arrival y) in the order of the system's objects.
        raw_of = view.raw_of
        made = {}
        for system in view._d["systems"]:
            objects = system["objects"]
            if not objects:
                continue
            here = system["id"]
            links = []
            counted = 0
            for id in objects:
                thing = raw_of("object", id)
                if thing is None or thing["kind"] != "warp_point":
                    continue
                counted += 1
                if counted > WARP_POINTS_ROUTED:
                    break
                far = thing["destination_system"]
                if far is None or (known_only and not thing["link_known"]):
                    continue
                sector = thing["sector"]
                x = sector["x"]
                y = sector["y"]
                arrival = raw_of("object", thing["destination"])
                if arrival is None:
                    ax = CENTRE
                    ay = CENTRE
                else:
                    arrival = arrival["sector"]
                    ax = arrival["x"]
                    ay = arrival["y"]
                if tagged and ((here, x, y) in tagged or (far, ax, ay) in tagged):
                    continue
                links.append((x, y, far, ax, ay))
            if links:
                made[here] = links
        return made

    # -- one system

    def neighbours(self, system):
        """The systems one jump away, in the order of the warp points, each once."""
        found = []
        for link in self._links.get(_system_of(system, "system"), ()):
            if link[2] not in found:
                found.append(link[2])
        return found

    def links(self, system):
        """The usable links: ((x, y) of the warp point, far system id, (x, y) where it arrives)."""
        return [((x, y), far, (ax, ay)) for x, y, far, ax, ay in self._links.get(_system_of(system, "system"), ())]

    # -- jumps

    def _reach(self, start, goal, stop, parents):
        # Breadth first, level by level. Avoided systems are reached but
        # crossed only when they are the start or the goal. With `stop` the
        # search ends once the goal is reached; `parents`, when given, gets
        # the system each one was first reached from.
        reached = {start: 0}
        if stop and start == goal:
            return reached
        links = self._links
        avoided = self._avoided
        level = [start]
        depth = 0
        while level:
            depth += 1
            following = []
            for system in level:
                if system in avoided and system != start and system != goal:
                    continue
                for link in links.get(system, ()):
                    far = link[2]
                    if far not in reached:
                        reached[far] = depth
                        following.append(far)
                        if parents is not None:
                            parents[far] = system
                        if stop and far == goal:
                            return reached
            level = following
        return reached

    def distances(self, origin, goal=None):
        """Jumps from the origin to every system it reaches, {system id: jumps}."""
        start = _system_of(origin, "origin")
        end = None if goal is None else _system_of(goal, "goal")
        return self._reach(start, end, False, None)

    def jumps(self, origin, destination):
        """The fewest warp jumps, or None when no known route links them."""
        start = _system_of(origin, "origin")
        end = _system_of(destination, "destination")
        return self._reach(start, end, True, None).get(end)

    def path(self, origin, destination):
        """The System records on a route with the fewest jumps, both ends
        included, or None."""
        start = _system_of(origin, "origin")
        end = _system_of(destination, "destination")
        parents = {}
        if end not in self._reach(start, end, True, parents):
            return None
        chain = [end]
        while chain[-1] != start:
            chain.append(parents[chain[-1]])
        chain.reverse()
        resolve = self.view.resolve
        return [resolve("system", id) for id in chain]

    def nearest(self, origin, candidates):
        """The candidate the fewest jumps away, the earlier one on a tie; None
        when none is reachable."""
        reached = self.distances(origin)
        best = None
        best_jumps = None
        for i, candidate in enumerate(candidates):
            jumps = reached.get(_system_of(candidate, "candidates[" + str(i) + "]"))
            if jumps is not None and (best_jumps is None or jumps < best_jumps):
                best = candidate
                best_jumps = jumps
        return best

    # -- movement points

    def route_length(self, origin, destination):
        """Movement points from one place to another over the known links
        (one per sector moved, diagonals included, one per jump), or None
        when no known route links them."""
        a = location_of(origin, "origin")
        b = location_of(destination, "destination")
        start = a["system"]
        goal = b["system"]
        bx = b["x"]
        by = b["y"]
        if start == goal:
            return max(abs(bx - a["x"]), abs(by - a["y"]))
        steps = self._steps
        avoided = self._avoided
        first = (start, a["x"], a["y"])
        best = {first: 0}
        # The open list stays a few points per system: a linear scan for
        # the cheapest serves, the earliest entry winning a tie.
        open_costs = [0]
        open_points = [first]
        result = None
        while open_costs:
            at = 0
            cost = open_costs[0]
            for i in range(1, len(open_costs)):
                if open_costs[i] < cost:
                    cost = open_costs[i]
                    at = i
            open_costs.pop(at)
            point = open_points.pop(at)
            if best[point] < cost:
                continue
            if result is not None and cost >= result:
                break
            system, x, y = point
            if system == goal:
                total = cost + max(abs(bx - x), abs(by - y))
                if result is None or total < result:
                    result = total
                continue
            if system != start and system in avoided:
                continue
            for wx, wy, arrival in steps.get(system, ()):
                reached = cost + max(abs(wx - x), abs(wy - y)) + 1
                known = best.get(arrival)
                if known is None or reached < known:
                    best[arrival] = reached
                    open_costs.append(reached)
                    open_points.append(arrival)
        return result
