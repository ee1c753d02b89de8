"""One module per kind of expected file; see tools/gen_script_expected.py."""
