# The warp map of a generated view of 255 systems: hubs with more than ten
# warp points, links the empire does not know, unexplored systems, far ends
# the view does not list, systems to avoid and tagged minefields. Prints the
# links, distances from every system, paths, nearest candidates and route
# lengths under each way of avoiding, so a single differing answer shows.
# The view is a small stand-in over the maps, to leave the heap to them.
from _fixture_records import System
from vastrel.galaxy import WARP_POINTS_ROUTED, Galaxy


class View:
    """The lookups of a view that the warp map uses."""

    def __init__(self, data):
        self._d = data
        self.index = {"object": {thing["id"]: thing for thing in data["objects"]},
                      "system": {system["id"]: system for system in data["systems"]}}

    def raw_of(self, kind, id):
        return None if id is None else self.index[kind].get(id)

    def resolve(self, kind, id):
        data = self.raw_of(kind, id)
        return None if data is None else System(self, data)


SYSTEMS = 255
# The digest stays below 2**40, so that folding costs no long arithmetic.
MASK = (1 << 40) - 1
seed = 1


def draw(n):
    global seed
    seed = (seed * 75 + 74) % 65537
    return seed % n


systems = [{"id": i, "objects": None if i % 13 == 5 else [], "explored": i % 13 != 5}
           for i in range(SYSTEMS)]
objects = []
hidden = set()


def warp_point(system):
    made = {"id": len(objects), "kind": "warp_point", "system": system, "sector": {"x": draw(13), "y": draw(13)},
            "destination": None, "destination_system": None, "link_known": draw(10) != 0}
    objects.append(made)
    if systems[system]["objects"] is not None:
        systems[system]["objects"].append(made["id"])
    else:
        hidden.add(made["id"])
    return made


def link(a, b):
    near = warp_point(a)
    far = warp_point(b)
    known = near["link_known"] and far["link_known"]
    near["link_known"] = far["link_known"] = known
    # What lies in an unexplored system is not shown, nor where a warp
    # point leads into one.
    if systems[b]["objects"] is not None:
        near["destination"] = far["id"]
        near["destination_system"] = b
    if systems[a]["objects"] is not None:
        far["destination"] = near["id"]
        far["destination_system"] = a


for i in range(SYSTEMS):
    link(i, (i + 1) % SYSTEMS)
    for _ in range(draw(3)):
        link(i, draw(SYSTEMS))
for hub in (17, 100, 201):
    for _ in range(12):
        link(hub, draw(SYSTEMS))
# Some far ends the view does not list: those links arrive at the centre.
for thing in objects:
    if thing["kind"] == "warp_point" and draw(17) == 0:
        hidden.add(thing["id"])

my = {"id": 0, "settings": {"avoid_restricted_systems": True, "avoid_tagged_minefields": True},
      "systems_to_avoid": [3, 40, 77, 150, 199, 230], "tagged_minefields": []}
for thing in objects:
    if draw(9) == 0:
        my["tagged_minefields"].append({"system": thing["system"], "x": thing["sector"]["x"], "y": thing["sector"]["y"]})
data = {"api": 1, "empire": 0, "whole": False, "game": None, "my": my, "empires": [], "systems": systems,
        "objects": [thing for thing in objects if thing["id"] not in hidden], "colonies": [], "vehicles": [],
        "fleets": [], "designs": [], "messages": [], "log": [], "battles": []}
view = View(data)
print(WARP_POINTS_ROUTED, len(objects), len(data["objects"]), len(my["tagged_minefields"]))
# The heap of the corpus runs is small: only the view's maps are kept.
del objects, hidden


def fold(digest, value):
    if value is None:
        return (digest * 131 + 1) & MASK
    if isinstance(value, (list, tuple)):
        for item in value:
            digest = fold(digest, item)
        return (digest * 131 + 7) & MASK
    return (digest * 1000003 + value + 2) & MASK


def report(name, galaxy):
    links = 0
    digest = 0
    for system in range(SYSTEMS):
        found = galaxy.links(system)
        links += len(found)
        digest = fold(digest, found)
    print(name, "links", links, digest, galaxy.neighbours(17), galaxy.links(5))
    reached = 0
    digest = 0
    for system in range(SYSTEMS):
        distances = galaxy.distances(system)
        reached += len(distances)
        for far, jumps in distances.items():
            digest = fold(digest, (far, jumps))
    print(name, "distances", reached, digest, galaxy.distances(0, 3) == galaxy.distances(0))
    digest = 0
    for origin in range(0, SYSTEMS, 16):
        for destination in range(3, SYSTEMS, 23):
            digest = fold(digest, (galaxy.jumps(origin, destination), galaxy.jumps(destination, origin)))
            path = galaxy.path(origin, destination)
            digest = fold(digest, None if path is None else [system.id for system in path])
    print(name, "jumps and paths", digest, [system.id for system in galaxy.path(1, 150) or ()])
    picks = []
    for origin in range(0, SYSTEMS, 37):
        candidates = [draw(SYSTEMS) for _ in range(5)]
        picks.append(galaxy.nearest(origin, candidates))
    print(name, "nearest", picks)
    lengths = []
    for _ in range(40):
        a = (draw(SYSTEMS), draw(13), draw(13))
        b = (draw(SYSTEMS), draw(13), draw(13))
        lengths.append(galaxy.route_length(a, b))
    print(name, "route lengths", lengths)


report("view", Galaxy(view))
report("every link", Galaxy(view, known_only=False))
report("avoid nothing", Galaxy(view, avoid=False))
my["settings"]["avoid_restricted_systems"] = False
my["settings"]["avoid_tagged_minefields"] = False
report("forced", Galaxy(view, avoid=True))
