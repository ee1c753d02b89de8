# heap MiB: 256
# json.dumps and json.loads of a generated structure of about 5 MB of text.
import json

records = []
seed = 12345
for i in range(30000):
    seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
    records.append({
        "id": i,
        "name": "ship-%d" % (seed % 100000),
        "position": [seed % 1000, (seed >> 10) % 1000, (seed >> 20) % 1000],
        "speed": (seed % 10000) / 7.0,
        "active": seed % 3 == 0,
        "cargo": {"ore": seed % 50, "food": (seed >> 5) % 50, "note": None},
        "tags": ["fleet", "escort" if seed % 2 else "scout"],
    })
data = {"version": 3, "records": records}
text = json.dumps(data)
back = json.loads(text)
again = json.dumps(back, sort_keys=True, indent=1)
print(len(text), len(again), back["records"][-1]["name"], back == data)
