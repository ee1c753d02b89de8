"""A test bot: says hello, answers each request after one service call, and
leaves on "bye". The call is "query" with the request as its "ask" argument
(for hosts whose service handler echoes it), or, given the argument "rules",
the "rules" service, which a real game answers. Every wait is bounded by a socket time-out and
the loop by a message count, so a broken host fails the test instead of
hanging it."""

import json
import os
import socket
import sys


def main():
    host = os.environ["VASTREL_BOT_HOST"]
    port = int(os.environ["VASTREL_BOT_PORT"])
    token = os.environ["VASTREL_BOT_TOKEN"]
    slot = os.environ.get("VASTREL_BOT_SLOT")
    asks_rules = sys.argv[1:] == ["rules"]
    with socket.create_connection((host, port), timeout=10) as conn:
        conn.settimeout(10)
        reader = conn.makefile("r", encoding="utf-8", newline="\n")

        def send(message):
            conn.sendall((json.dumps(message, separators=(",", ":")) + "\n").encode("utf-8"))

        def receive():
            line = reader.readline()
            if not line:
                raise SystemExit("the host closed the connection")
            return json.loads(line)

        send({"hello": {"api": 1, "token": token, "slot": int(slot) if slot else None, "name": "service bot"}})
        welcome = receive()
        if "welcome" not in welcome:
            raise SystemExit(f"not welcomed: {welcome}")
        for _ in range(20):
            message = receive()
            if "bye" in message:
                return 0
            if "request" not in message:
                raise SystemExit(f"unexpected message: {message}")
            request_id = message["id"]
            if asks_rules:
                send({"service": {"name": "rules"}, "id": request_id})
            else:
                send({"service": {"name": "query", "args": {"ask": message["request"]}}, "id": request_id})
            result = receive()
            if result.get("id") != request_id or "result" not in result:
                raise SystemExit(f"unexpected service answer: {result}")
            send({"response": {"got": result["result"], "results": 1}, "id": request_id})
    return 1


if __name__ == "__main__":
    sys.exit(main())
