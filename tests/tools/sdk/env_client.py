"""A small training environment for the env-host tests: starts
`vastrel-sdk env-host` with the given options, reads its hello line, plays
the bot of slot 0 with empty answers and prints one JSON record of what it
saw: the hello, the welcome (or refusal) of every token it tried, the
goodbye, the rest of the host's standard output and its exit status.

    env_client.py PROGRAM [--token-from env|stdin|hello] [--try TOKEN]...
                  [--leave-after N] -- ENV-HOST OPTIONS...

--token-from says how the host gets the token: env puts the environment's
own token in VASTREL_BOT_TOKEN, stdin gives it with --token=- on standard
input, hello gives none and takes the token of the hello line. Every wait
is bounded, so a broken host fails the test instead of hanging it."""

import json
import os
import socket
import subprocess
import sys
import tempfile

OWN_TOKEN = "the environment's own token"
MESSAGES = 200000
WAIT = 60


def send(conn, message):
    conn.sendall((json.dumps(message, separators=(",", ":")) + "\n").encode("utf-8"))


def receive(reader):
    line = reader.readline()
    return json.loads(line) if line else None


def hello(conn, reader, token):
    send(conn, {"hello": {"api": 1, "token": token, "slot": 0, "name": "vastrel.env"}})
    return receive(reader)


def connect(port):
    conn = socket.create_connection(("127.0.0.1", port), timeout=WAIT)
    return conn, conn.makefile("r", encoding="utf-8", newline="\n")


def main():
    program = sys.argv[1]
    rest = sys.argv[2:]
    split = rest.index("--")
    ours, host_options = rest[:split], rest[split + 1:]
    token_from, tries, leave_after = "env", [], None
    i = 0
    while i < len(ours):
        if ours[i] == "--token-from":
            token_from = ours[i + 1]
        elif ours[i] == "--try":
            tries.append(ours[i + 1])
        elif ours[i] == "--leave-after":
            leave_after = int(ours[i + 1])
        i += 2

    environment = dict(os.environ)
    environment.pop("VASTREL_BOT_TOKEN", None)
    arguments = [program, "env-host"] + host_options
    if token_from == "env":
        environment["VASTREL_BOT_TOKEN"] = OWN_TOKEN
    elif token_from == "stdin":
        arguments.append("--token=-")
    # The log lines go to a file: a full pipe would stop the host.
    errors = tempfile.TemporaryFile(mode="w+", encoding="utf-8")
    host = subprocess.Popen(arguments, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=errors, env=environment, text=True)
    record = {"tries": {}}
    try:
        host.stdin.write(OWN_TOKEN + "\n" if token_from == "stdin" else "")
        host.stdin.close()
        host.stdin = None
        first = host.stdout.readline()
        record["hello_line"] = first
        token = OWN_TOKEN
        if first:
            greeting = json.loads(first)
            token = greeting.get("token", OWN_TOKEN)
            for tried in tries:
                conn, reader = connect(greeting["port"])
                with conn, reader:
                    record["tries"][tried] = hello(conn, reader, tried)
            conn, reader = connect(greeting["port"])
            with conn:
                record["welcome"] = hello(conn, reader, token)
                requests = 0
                for _ in range(MESSAGES):
                    if leave_after is not None and requests >= leave_after:
                        break
                    message = receive(reader)
                    if message is None:
                        break
                    if "bye" in message:
                        record["bye"] = message["bye"]
                        break
                    requests += 1
                    send(conn, {"response": {}, "id": message["id"]})
                record["requests"] = requests
                # The reader holds the socket open until it is closed too.
                reader.close()
                conn.shutdown(socket.SHUT_RDWR)
        out = host.communicate(timeout=120)[0]
    finally:
        if host.poll() is None:
            host.kill()
            out = host.communicate()[0]
    errors.seek(0)
    record["rest"] = out
    record["stderr"] = errors.read()
    record["status"] = host.returncode
    print(json.dumps(record))
    return 0


if __name__ == "__main__":
    sys.exit(main())
