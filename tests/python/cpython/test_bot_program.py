"""The bot program, `python -m vastrel.bot`, run as its own process: its
exit statuses and what it prints, against games that play a script. The
token is only ever in its environment: neither its command line nor its
standard error shows it."""

import os
import pathlib
import signal
import subprocess
import sys
import time

from _scripted_game import READ, TOKEN, WAIT, WELCOME, Peer

ROOT = pathlib.Path(__file__).resolve().parents[3]
BOTS = str(ROOT / "tests" / "bots")


def _environment(**values):
    environment = {name: value for name, value in os.environ.items()
                   if not name.startswith("VASTREL_BOT_") and name not in ("PYTHONPATH", "PYTHONHOME")}
    environment.update(PYTHONPATH=str(ROOT / "python"), PYTHONDONTWRITEBYTECODE="1", VASTREL_BOT_TOKEN=TOKEN)
    environment.update(values)
    return environment


def _start(arguments, **environment):
    return subprocess.Popen([sys.executable, "-s", "-m", "vastrel.bot"] + arguments, env=_environment(**environment),
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def _run(arguments, **environment):
    bot = _start(arguments, **environment)
    out, err = bot.communicate(timeout=60)
    assert TOKEN not in out and TOKEN not in err, err
    return bot.returncode, err


def _closed_port():
    peer = Peer([])
    port = peer.port
    peer.listener.close()
    peer.thread.join(WAIT)
    return str(port)


def test_errors_in_the_arguments_and_the_player_exit_2():
    cases = [
        (["admiral"], {}, "vastrel bot: ValueError: the player is module:Class, such as admiral:Admiral, not 'admiral'\n"),
        ([":Admiral"], {}, "vastrel bot: ValueError: the player is module:Class, such as admiral:Admiral, not ':Admiral'\n"),
        (["admiral:Admiral"], {"VASTREL_BOT_PORT": "x"}, "vastrel bot: VASTREL_BOT_PORT is not a whole number\n"),
        (["admiral:Admiral"], {"VASTREL_BOT_SLOT": "one"}, "vastrel bot: VASTREL_BOT_SLOT is not a whole number\n"),
        (["admiral:Admiral", "--port", "70000"], {}, "vastrel bot: the port 70000 is not between 0 and 65535\n"),
        (["admiral:Fleet"], {}, "vastrel bot: ValueError: the module admiral has no Fleet\n"),
        (["admiral:Player.memory"], {}, "vastrel bot: ValueError: admiral:Player.memory is not a subclass of "
                                        "vastrel.ai.Player\n"),
        (["no_such_module:Bot"], {}, "vastrel bot: ModuleNotFoundError: No module named 'no_such_module'\n"),
    ]
    for arguments, environment, printed in cases:
        status, err = _run(arguments + ["--path", BOTS], **environment)
        assert (status, err) == (2, printed), (arguments, status, err)
    # The option parser's own mistakes; there is no token option.
    for arguments in (["admiral:Admiral", "--port", "x"], ["admiral:Admiral", "--token", "given"], []):
        status, err = _run(arguments + ["--path", BOTS])
        assert status == 2 and err.startswith("usage: python -m vastrel.bot"), (arguments, err)


def test_the_player_is_found_through_the_current_folder_by_default():
    bot = subprocess.run([sys.executable, "-s", "-m", "vastrel.bot", "admiral:Admiral", "--port", _closed_port(),
                          "--wait", "0"], cwd=BOTS, env=_environment(), stdin=subprocess.DEVNULL,
                         capture_output=True, text=True, timeout=60)
    assert bot.returncode == 1 and bot.stderr.startswith("vastrel bot: cannot reach the game: "), bot.stderr


def test_a_game_that_cannot_be_reached_exits_1():
    status, err = _run(["admiral:Admiral", "--path", BOTS, "--port", _closed_port(), "--wait", "0"])
    assert status == 1 and err.startswith("vastrel bot: cannot reach the game: ") and err.count("\n") == 1, err


def test_a_refusal_exits_1_with_its_text():
    peer = Peer([READ, '{"refused":{"message":"wrong token"}}\n'])
    status, err = _run(["admiral:Admiral", "--path", BOTS, "--port", str(peer.port), "--slot", "2"])
    peer.finish()
    assert (status, err) == (1, "vastrel bot: the game refused the bot: wrong token\n")
    # The token went in the hello, from the environment alone.
    assert peer.heard == [{"hello": {"api": 1, "token": TOKEN, "slot": 2, "name": "Admiral"}}]


def test_the_end_of_the_game_exits_0():
    peer = Peer([READ, WELCOME + '{"bye":{"reason":"the game is over"}}\n'])
    status, err = _run(["admiral:Admiral", "--path", BOTS, "--name", "Nelson"],
                       VASTREL_BOT_PORT=str(peer.port), VASTREL_BOT_SLOT="2")
    peer.finish()
    assert status == 0, err
    assert err == "vastrel bot: Nelson plays slot 2 of sample\nvastrel bot: the game is over (0 requests answered)\n"
    assert peer.heard[0]["hello"]["name"] == "Nelson" and peer.heard[0]["hello"]["slot"] == 2


def test_an_interrupt_exits_0_and_the_command_line_holds_no_token():
    # The game takes the hello and never answers: the bot waits for its welcome.
    peer = Peer([READ, READ])
    bot = _start(["admiral:Admiral", "--path", BOTS, "--port", str(peer.port)])
    try:
        deadline = time.monotonic() + WAIT
        while not peer.heard and time.monotonic() < deadline:
            time.sleep(0.05)
        assert peer.heard and peer.heard[0]["hello"]["token"] == TOKEN
        command_line = pathlib.Path("/proc/" + str(bot.pid) + "/cmdline").read_bytes()
        assert b"vastrel.bot" in command_line and TOKEN.encode() not in command_line
        bot.send_signal(signal.SIGINT)
        out, err = bot.communicate(timeout=WAIT)
    finally:
        if bot.poll() is None:
            bot.kill()
            bot.wait()
    peer.finish()
    assert bot.returncode == 0, err
    assert TOKEN not in out and TOKEN not in err and "Traceback" not in err, err
