// The tests of this query family come with its routines.
