# heap MiB: 32
# One empire's end of turn for 1,000 colonies through the rules dispatcher:
# each call makes the game, runs the mod's one colony_end_of_turn function,
# which reads its colony (one single-object read), and answers the response.
# The backend answers as the engine's natives would, from prepared maps.
from vastrel import _rules_engine, rules

COLONIES = 1000
_colonies = {i: {"planet": i, "owner": i % 4, "population": 100 + i, "name": "C" + str(i)} for i in range(COLONIES)}


class _Backend:
    def read(self, request):
        if request.get("what") == "colony":
            return _colonies.get(request.get("id"))
        return None


seen = [0]


@rules.on("colony_end_of_turn")
def grow(game, colony, fx):
    seen[0] += colony.raw["population"]


rules.registrations()[-1].mod = "bench"
backend = _Backend()
for planet in range(COLONIES):
    answer = _rules_engine.dispatch({"api": 1, "call": "hook", "mod": "bench", "name": "colony_end_of_turn",
                                     "args": {"colony": planet}}, backend)
    if "error" in answer:
        raise RuntimeError(answer["error"]["message"])
assert seen[0] == sum(100 + i for i in range(COLONIES))
