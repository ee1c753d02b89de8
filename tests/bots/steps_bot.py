"""A test bot that plays a request's "steps" through the engine's services:
each step names a service and its arguments, and the bot answers what each
gave or the error it raised, as {"answer": [{"value": ...} or {"error":
"Type: message"}, ...]}. Every wait is bounded by a socket time-out and the
loop by a message count."""

import json
import os
import socket
import sys


def main():
    host = os.environ["VASTREL_BOT_HOST"]
    port = int(os.environ["VASTREL_BOT_PORT"])
    token = os.environ["VASTREL_BOT_TOKEN"]
    slot = int(os.environ["VASTREL_BOT_SLOT"])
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

        send({"hello": {"api": 1, "token": token, "slot": slot, "name": "steps bot"}})
        if "welcome" not in receive():
            raise SystemExit("not welcomed")
        for _ in range(20):
            message = receive()
            if "bye" in message:
                return 0
            if "request" not in message:
                raise SystemExit(f"unexpected message: {message}")
            request_id = message["id"]
            results = []
            for name, arguments in message["request"]["args"]["steps"]:
                service = {"name": name}
                if arguments:
                    service["args"] = arguments[0]
                send({"service": service, "id": request_id})
                answer = receive()
                if answer.get("id") != request_id:
                    raise SystemExit(f"unexpected service answer: {answer}")
                if "result" in answer:
                    results.append({"value": answer["result"]})
                else:
                    error = answer["service_error"]
                    results.append({"error": error["type"] + ": " + error["message"]})
            send({"response": {"answer": results}, "id": request_id})
    return 1


if __name__ == "__main__":
    sys.exit(main())
