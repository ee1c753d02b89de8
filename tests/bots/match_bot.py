"""A test bot for headless matches: says hello as its slot, answers every
request with an empty response, and on "bye" writes what it saw to the file
named by its first argument: its arguments, the token and slot of its
environment, the welcome and the goodbye.

With "--try-slot N" it first says hello as slot N with its own token and
records the host's answer. Every wait is bounded by a socket time-out and
the loop by a message count, so a broken match fails the test instead of
hanging it."""

import json
import os
import socket
import sys

MESSAGES = 200000


def send(conn, message):
    conn.sendall((json.dumps(message, separators=(",", ":")) + "\n").encode("utf-8"))


def hello(token, slot):
    return {"hello": {"api": 1, "token": token, "slot": slot, "name": "match bot"}}


def connect(host, port):
    conn = socket.create_connection((host, port), timeout=10)
    conn.settimeout(30)
    return conn, conn.makefile("r", encoding="utf-8", newline="\n")


def receive(reader):
    line = reader.readline()
    if not line:
        raise SystemExit("the host closed the connection")
    return json.loads(line)


def main():
    record_path = sys.argv[1]
    other_slot = int(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[2] == "--try-slot" else None
    host = os.environ["VASTREL_BOT_HOST"]
    port = int(os.environ["VASTREL_BOT_PORT"])
    token = os.environ["VASTREL_BOT_TOKEN"]
    slot = int(os.environ["VASTREL_BOT_SLOT"])
    record = {"argv": sys.argv, "token": token, "slot": slot}

    if other_slot is not None:
        conn, reader = connect(host, port)
        with conn:
            send(conn, hello(token, other_slot))
            record["other_slot"] = receive(reader)

    conn, reader = connect(host, port)
    with conn:
        send(conn, hello(token, slot))
        record["welcome"] = receive(reader)
        if "welcome" not in record["welcome"]:
            raise SystemExit(f"not welcomed: {record['welcome']}")
        print(f"match bot: playing slot {slot}", flush=True)
        requests = 0
        for _ in range(MESSAGES):
            message = receive(reader)
            if "bye" in message:
                record["bye"] = message["bye"]
                record["requests"] = requests
                with open(record_path, "w", encoding="utf-8") as out:
                    json.dump(record, out)
                print(f"match bot: told goodbye after {requests} requests", flush=True)
                return 0
            if "request" not in message:
                raise SystemExit(f"unexpected message: {message}")
            requests += 1
            send(conn, {"response": {}, "id": message["id"]})
    return 1


if __name__ == "__main__":
    sys.exit(main())
