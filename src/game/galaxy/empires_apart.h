#pragma once
// Empires of a new game that players can tell apart. Two empires of one race
// preset take the preset's empire name, leader and, in a lobby or a form that
// leaves colours open, maybe one colour: every kind of game (local, hotseat,
// network, play-by-e-mail) builds its empires through here, so each gets the
// same names from the same setup.

#include "game/model/empire.h"

#include <span>

namespace vastrel::game {

class Rules;

// In list order, an empire whose name another earlier empire bears (by
// datafile::sameName) takes "{name} {n}" with the first n from 2 up that no
// empire bears; whose leader name an earlier empire bears takes the first
// name of the data set's leader names no empire bears, else "{leader} {n}"
// likewise; whose colour an earlier empire has takes the first palette
// colour from its position's on that no empire has. Nothing is drawn.
void keepEmpiresApart(Rules const& rules, std::span<Empire> empires);

}  // namespace vastrel::game
