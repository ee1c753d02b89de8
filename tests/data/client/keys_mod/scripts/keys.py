# The orders are carried out by the tests' own runner; nothing here runs.
