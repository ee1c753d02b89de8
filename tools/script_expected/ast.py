"""Syntax trees of the parse corpus, as ast.dump gives them with positions."""
import ast
import pathlib

DESCRIPTION = "ast.dump (with positions) of every program in tests/data/script/parse/ (.expr files as expressions)"

CORPUS = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data" / "script" / "parse"


def generate(out_dir):
    for old in out_dir.glob("*.txt"):
        old.unlink()
    for source in sorted([*CORPUS.glob("*.py"), *CORPUS.glob("*.expr")]):
        mode = "eval" if source.suffix == ".expr" else "exec"
        tree = ast.parse(source.read_bytes(), filename=source.name, mode=mode)
        text = ast.dump(tree, include_attributes=True)
        (out_dir / (source.stem + ".txt")).write_text(text + "\n", encoding="utf-8")
