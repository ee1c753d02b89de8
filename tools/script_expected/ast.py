"""Syntax trees of the parse corpus, as ast.dump gives them with positions."""
import ast
import pathlib

DESCRIPTION = "ast.dump (with positions) of every program in tests/data/script/parse/"

CORPUS = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data" / "script" / "parse"


def generate(out_dir):
    for old in out_dir.glob("*.txt"):
        old.unlink()
    for source in sorted(CORPUS.glob("*.py")):
        tree = ast.parse(source.read_bytes(), filename=source.name)
        text = ast.dump(tree, include_attributes=True)
        (out_dir / (source.stem + ".txt")).write_text(text + "\n", encoding="utf-8")
