// The one help text of vastrel-server, printed byte for byte.

#include "tools/server/usage.h"

#include <cstdio>

namespace vastrel::server {

// Gives every caller a view of one constant text instead of a copy. Nothing is allocated and
// nothing can fail, which is what lets the function be noexcept. The view stays valid until the
// program ends, so callers may keep it without owning anything. printUsage writes it out, and
// runTestBot fetches it directly for its own --help. There is a single text for all commands:
// "pbem --help" and "password-verifier --help" show the same page as "-h", so an option added to
// one command is described here and nowhere else.
std::string_view usageText() noexcept {
    // static keeps the array alive after the return; a plain local would leave the caller with a
    // dangling view. It is an array and not a pointer so that sizeof below measures the text. In
    // the raw string a backslash is an ordinary character, and every line break and space up to
    // the closing delimiter is printed, so a C++ comment placed inside would show up in the help.
    // The text begins right after the parenthesis to avoid an empty first line, and ends with a
    // newline. Defaults named in it are copies: bot's 2 turns and 120 seconds must match the
    // numberOption calls in runTestBot.
    static constexpr char kText[] = R"USAGE(vastrel-server: host Vastrel network and play-by-e-mail games.

Usage:
  vastrel-server [options]                      host a network game (lobby, turns, autosave)
  vastrel-server pbem new --setup=FILE.toml --out=GAME.gam [--turn-files=DIR] [--bot-...]
  vastrel-server pbem process --game=GAME.gam --orders=DIR [--password] [--keep-orders] [--bot-...]
                              [--reset-passwords=N,M]  (new passwords, shown here only)
                              [--turn-files=DIR] [--no-password-migration] [--allow-data-mismatch]
                              [--skip-bad-orders]
  vastrel-server pbem turn-files --game=GAME.gam [--out=DIR]
  vastrel-server pbem orders --turn=FILE.turn [--password] [--out=DIR] [--trust-new-host-key]
                             [--new-password --confirm-old-password]  (a game of Vastrel 0.6)
  vastrel-server pbem info --game=GAME.gam|FILE.turn
  vastrel-server bot --name=NAME [--connect=HOST[:PORT]] [--port=N] [--turns=N]
  vastrel-server password-verifier --game-id=N

--password, --join-password, --new-password and --master-password take no value:
each one given, and the password of password-verifier, is read from standard
input, one line each, in that order.

Network game options:
  --data=DIR             The classic game's Data directory (default: auto-detect)
  --mod=MOD              Play with this mod: a folder or .zip, or the id of one in the
                         mods folder; repeat for several, in load order (default: the
                         setup file's mods; a loaded game's own, from the mods folder).
                         Every command that reads the data set takes --mod, --mods-dir
                         and --no-bundled-mods
  --mods-dir=DIR         Where mods are looked up by id (default: Mods in Vastrel's
                         user folder); then among the mods that come with Vastrel
                         (mods/ beside the program)
  --no-bundled-mods      Leave out the mods that come with Vastrel
  --port=N               TCP port (default 6720; 0 = any free port)
  --bind=ADDRESS         Listen on one address only (default: all IPv4 interfaces)
  --upnp / --no-upnp     Forward the port on the router with UPnP (default: on)
  --no-lan-discovery     Do not answer LAN game searches (UDP port 6716)
  --explain-failed-orders  Orders that fail without a word in the original (no route,
                         an unset waypoint, a battle on entering a sector...) get an
                         "Unable to ..." log entry or a message, as the client's
                         Options "Explain failed orders" (default: off)
  --players=N            Human player slots (default 2)
  --ai=N                 Computer empires (default 0)
  --random-ai=LEVEL      Random computer players join as the game starts: low (1-3),
                         medium (3-7) or high (6-10), as a game hosted over TCP/IP
                         rolls them in the original
  --random-neutrals=LEVEL
                         Random neutral players too, the same way, at most 5; with
                         --random-ai, the same level (one serves both)
  --ai=MOD:PLAYER        Every computer empire is played by this script player of
                         a mod the game uses ([[ai.players]], docs/sdk/ai-protocol.md);
                         "builtin" for the built-in AI; "external:N" for the external
                         bot of slot N; "external" for a bot of its own each (slots
                         0, 1, ... in order). Give --ai twice for a number and a player
  --bot-port=N           Where external bots connect (default 6722 when an empire has
                         an external player; 0 = any free port). Bots present a token
                         (--bot-token, else VASTREL_BOT_TOKEN, else a random one, shown
                         here); the game starts once each external slot has its bot
                         (docs/sdk/bots-and-arena.md)
  --bot-bind=ADDRESS     Where bots may connect from (default 127.0.0.1: this computer
                         only; others connect without encryption, with the token)
  --bot-token=TOKEN      The token bots present
  --bot-token=-          Read the token from standard input: one more line, after
                         the passwords (a token on the command line is visible to
                         other users of this computer)
  --bot-timeout=SEC      A bot's time for one request (default: --turn-timeout, else 60);
                         a bot that takes longer fails it and the classic AI decides
  --seed=N               Galaxy seed (default: random)
  --systems=N            Exactly N star systems (default 0: rolled from the quadrant size)
  --quadrant-size=N      Quadrant size 0 small, 1 medium (default), 2 large
  --quadrant=NAME        Quadrant type from the data set (default: the first)
  --setup=FILE.toml      Game name, seed, options and computer empires from a setup file
  --turn-based           Players take their turns one after another, and their
                         commands are carried out at once (default: simultaneous)
  --name=NAME            Game name (default "Vastrel game")
  --password             Master password: players who give it may administer the game
                         (start, kick, add computer empires, force a turn, hand
                         empires to the computer, reset passwords)
  --join-password        Password every player needs to join
  --host-key=FILE        The host's long-term key, which players' games remember
                         (default: host_key.txt in Vastrel's user folder; made on
                         first use)
  --turn-timeout=SEC     Process the turn after SEC seconds even if orders are missing
                         (turn-based: end a player's turn after SEC seconds)
  --load=GAME.gam        Continue a saved game (players reconnect with name and password)
  --no-password-migration  A game of Vastrel 0.6: refuse to move a player's password
                         from that version's form (the player shows its hash once);
                         such players get a password by Reset Passwords only.
                         Each move is logged ("Password migration: ...")
  --save-dir=DIR         Where autosaves go (default: the current directory, or the
                         loaded game's file)
  --autosave=N           Save every N turns (default 1; 0 = only when stopping)
  --max-turns=N          Stop once the game reaches turn N (for testing)
  --verbose              Also log lobby changes after the game started
  --version              Print the version, network protocol and save format, and exit
  -h, --help             Show this help

The game starts when every player slot is taken and every player is ready.
Players whose orders are missing when the turn is processed are played by the
computer for that turn. In a turn-based game the server waits for the player
whose turn it is; when the time limit runs out the computer plays the rest of
that turn. Stop the server with Ctrl+C; it saves first.

pbem new and process take --bot-port, --bot-bind, --bot-token, --bot-timeout and
--bot-wait=SEC (default 30): the game's external bots connect (python -m vastrel.bot
... --reconnect stays for the next run) before the turn is played.

pbem: the host keeps GAME.gam, the whole game, and never sends it. "new" and
"process" write a turn file per player who plays next (<game>_<NN>.turn, next
to GAME.gam or in --turn-files): the game as that player's empire knows it,
encrypted to that empire's password and signed with the host's key. Send each
player their own. Players' games trust the host key of a game from its first
turn file on and refuse a turn file signed by another, so keep the key file
(--host-key, the same as for network games; the commands print its
play-by-e-mail fingerprint for players to compare). Players send back one
.plr file per turn, signed with their password and encrypted to the host's
key (lose the key, and the .plr files can no longer be read). "process" reads every .plr in DIR, checks game, turn,
empire, the turn file it was made from and the password, processes the turn,
rewrites GAME.gam (the previous turn is kept as GAME.gam.bak), writes the new
turn files and deletes the .plr files it used (--keep-orders keeps them). A
.plr that cannot be read, or is of another turn while its empire sent no
other, stops it before anything is written (--skip-bad-orders plays that
empire by the computer instead), and so does one sealed to another host key
or turn files signed by another. It refuses a game made with another data set or other game-changing mods unless
given --allow-data-mismatch (the game must still fit this data set). In a
turn-based game (setup file: simultaneous = false) "process" plays one
player's turn from that player's .plr and names the player whose turn file to
send next. A game of Vastrel 0.6 moves each empire's password to the current
form with that player's first .plr, which shows the old form's hash once
("password migration" in the report); --no-password-migration refuses that
(reset those passwords instead). "turn-files" writes the current turn files
again (a game of Vastrel 0.6, or a lost file). "orders" writes an empty .plr from a turn file, as a
player's game would: it trusts the turn file's host key on first use per game
(known_hosts.txt in Vastrel's user folder; --trust-new-host-key accepts a
changed one), and for an empire of Vastrel 0.6 shows the old password's form
to that host once only with --confirm-old-password.

password-verifier: what a setup file may hold instead of a password
(password_verifier, master_password_verifier, with game_id = N): the
password's verifier in the game N. It holds nothing anyone can log in with.

bot: a scripted player for tests. It joins, readies up, submits orders for
--turns turns (default 2) and exits 0 once the turn has advanced that often.
In a turn-based game it plays one command in each of its turns and ends them.
Options: --port=N (the host's, when --connect names none; default 6720),
--password, --join-password, --master-password (then also --start to
start the game), --race=PRESET, --data=DIR, --timeout=SEC (default 120),
--host-key=HEX (the host's public key: refuse any other host), --old-password
(a game of Vastrel 0.6: show the host the old form of the password once, to
move it to the new one; only with --host-key).
)USAGE";
    // An array made from a string literal also holds the terminating null, and sizeof counts it:
    // "ab" takes 3 bytes and has 2 characters. Without the - 1, printUsage would write a zero byte
    // after the last newline, which shows up once the help is sent to a file or compared with an
    // expected text. The length is a compile-time constant, so it follows each edit of the text by
    // itself and no call has to scan for the end.
    return {kText, sizeof(kText) - 1};
}

// Serves the help requests of run, runPbem and runPasswordVerifier, which each return kExitDone
// right after it. The exit code is thus the caller's affair, and a write that fails goes
// unreported, since neither the result of fwrite nor that of fflush is looked at. Usage mistakes
// do not come here: those commands print a short line through printError and return
// kExitCannotStart, so a script that captures standard output does not receive this page by
// accident.
void printUsage() {
    std::string_view const text = usageText();
    // fwrite takes the length from the view and does not depend on a terminating null, which a
    // string_view does not promise. It also interprets nothing: a percent sign added to the help
    // comes out as it is, whereas the same text passed to printf as a format would be read for
    // conversions.
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Standard output is usually buffered in blocks when it goes to a file or a pipe, so the text
    // could otherwise sit in memory for a while. Flushing here puts it out before the caller goes
    // on, and keeps it ahead of whatever is written to another stream afterwards. serverMain
    // flushes again after run returns, but a caller that does not come through serverMain has only
    // this one.
    std::fflush(stdout);
}

}  // namespace vastrel::server
