"""A stand-in for vastrel-sdk in the environment's tests: records how it
was started, prints a hello line and speaks the bot wire as env-host would.

    _env_stub.py RECORD MODE env-host OPTIONS...

RECORD is a JSON file this writes (again after every step): its arguments,
its pid, VASTREL_BOT_TOKEN, what it read on standard input, the bot's hello
and every message the bot sent. MODE:

- play: a game of two orders requests; a politics request and a colony
  question come before the first, and the bye names empire 1 (the
  empire of the hello line) with its final score;
- exit: says why on standard error and exits 3 before any hello;
- bye: says goodbye right after the welcome;
- linger: plays up to the first orders request, then reads on and stays
  after the connection ends, until it is killed.
"""

import json
import os
import socket
import sys
import time

EMPIRE = 1
WAIT = 60


def _view(turn, score):
    return {"game": {"turn": turn}, "my": {"id": EMPIRE, "score": score}, "empires": []}


def _request(call, turn, view=None, args=None):
    return {"api": 1, "call": call, "empire": EMPIRE, "turn": turn, "seed": 5, "view": view, "args": args or {}}


GAME = [
    _request("politics", 1, _view(1, None)),
    _request("colony_type", 1, None, {"planet": 4, "choices": ["Farm", "Mine"]}),
    _request("orders", 1, _view(1, 10)),
    _request("economy", 1, _view(1, 10)),
    _request("orders", 2, _view(2, 15), {"refused": [{"command": {"kind": "x"}, "reason": "no"}]}),
]
BYE = {"reason": "the game is over", "turn": 3, "game_over": True, "winner": EMPIRE, "won_by": "score",
       "scores": [{"empire": 0, "alive": True, "score": 7}, {"empire": EMPIRE, "alive": True, "score": 42}]}
SERVICE_RESULTS = {"builtin": [{"kind": "classic", "note": "from the stand-in"}], "rules": {"races": []}}


def save(path, record):
    with open(path + ".part", "w", encoding="utf-8") as out:
        json.dump(record, out)
    os.replace(path + ".part", path)


class Peer:
    def __init__(self, record_path, record):
        self.path = record_path
        self.record = record
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.listener.settimeout(WAIT)

    def save(self):
        save(self.path, self.record)

    def accept(self):
        self.conn = self.listener.accept()[0]
        self.conn.settimeout(WAIT)
        self.reader = self.conn.makefile("rb")

    def send(self, message):
        self.conn.sendall((json.dumps(message, separators=(",", ":")) + "\n").encode("utf-8"))

    def read(self):
        line = self.reader.readline()
        if not line:
            return None
        message = json.loads(line)
        self.record["sent"].append(message)
        self.save()
        return message

    def answer(self, request, number):
        # Serves the bot's services until it responds; gives False once it left.
        self.send({"request": request, "id": number})
        while True:
            message = self.read()
            if message is None or "bye" in message:
                return False
            if "response" in message:
                return True
            service = message.get("service", {})
            name = service.get("name")
            if name == "query":
                self.send({"result": {"asked": service.get("args")}, "id": number})
            elif name in SERVICE_RESULTS:
                self.send({"result": SERVICE_RESULTS[name], "id": number})
            else:
                self.send({"service_error": {"type": "ValueError", "message": "no service " + repr(name)},
                           "id": number})


def main():
    record_path, mode = sys.argv[1], sys.argv[2]
    record = {"arguments": sys.argv[3:], "pid": os.getpid(), "token": os.environ.get("VASTREL_BOT_TOKEN"),
              "stdin": sys.stdin.read(), "sent": []}
    if mode == "exit":
        save(record_path, record)
        print("stand-in: there is no game here", file=sys.stderr, flush=True)
        return 3
    peer = Peer(record_path, record)
    peer.save()
    print(json.dumps({"port": peer.listener.getsockname()[1], "empire": EMPIRE}), flush=True)
    peer.accept()
    record["hello"] = peer.read()
    peer.send({"welcome": {"api": 1, "slot": 0, "game": "stand-in game", "timeout_ms": 1000}})
    if mode == "bye":
        peer.send({"bye": {"reason": "the match is over", "turn": 0}})
        peer.conn.close()
        return 0
    requests = GAME if mode == "play" else GAME[:3]
    played = all(peer.answer(request, number) for number, request in enumerate(requests, 1))
    if mode == "play":
        if played:
            peer.send({"bye": BYE})
            peer.conn.close()
        return 0
    # The environment's goodbye, then the end of its connection: it closed
    # both its reader and its socket.
    while peer.read() is not None:
        pass
    record["ended"] = True
    peer.save()
    while True:
        time.sleep(1)


if __name__ == "__main__":
    sys.exit(main())
