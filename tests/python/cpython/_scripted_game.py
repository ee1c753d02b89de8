"""A game for the external-bot tests that plays a script over loopback:
it accepts one connection, reads lines and sends texts in the order the
script gives. Every wait is bounded by a socket time-out."""

import json
import socket
import threading

TOKEN = "a-secret-token-3f9c"
"""The token the tests present; nothing the bot writes may show it."""
READ = object()  # the peer reads one line into `heard`
WAIT = 10


class Peer:
    """A game that accepts one connection and plays `steps`: READ, or the
    text to send; then it closes the connection."""

    def __init__(self, steps):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(4)
        self.listener.settimeout(WAIT)
        self.port = self.listener.getsockname()[1]
        self.heard = []
        self.accepted = 0
        self.thread = threading.Thread(target=self._play, args=(steps,), daemon=True)
        self.thread.start()

    def _play(self, steps):
        try:
            connection, _ = self.listener.accept()
        except OSError:
            return
        self.accepted += 1
        connection.settimeout(WAIT)
        reader = connection.makefile("rb")
        try:
            for step in steps:
                if step is READ:
                    line = reader.readline()
                    self.heard.append(json.loads(line) if line else None)
                else:
                    connection.sendall(step.encode("utf-8"))
        finally:
            reader.close()
            connection.close()

    def finish(self):
        self.thread.join(WAIT)
        assert not self.thread.is_alive()
        self.listener.close()

    def more_connections(self):
        # Whether anyone dialled again after the first connection.
        self.listener.settimeout(0.5)
        try:
            extra, _ = self.listener.accept()
        except OSError:
            return False
        extra.close()
        return True


WELCOME = '{"welcome":{"api":1,"slot":2,"game":"sample","timeout_ms":500}}\n'
