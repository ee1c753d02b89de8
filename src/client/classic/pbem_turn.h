#pragma once
// What a play-by-e-mail session keeps of the turn file it was opened from,
// for the turn's orders file and its draft. Present on the session exactly
// while a turn file is open.

namespace vastrel::client::classic {

struct PbemTurn {
    friend bool operator==(PbemTurn const&, PbemTurn const&) = default;
};

}  // namespace vastrel::client::classic
