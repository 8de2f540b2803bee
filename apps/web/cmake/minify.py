#!/usr/bin/env python3
"""Shrinks the browser build's text files: every byte is downloaded by every player.

  minify.py json SOURCE_DIR OUT_DIR   each *.json without spaces (the same values), others copied
  minify.py page SOURCE OUT           the page without its whole-line comments
  minify.py gzip ZOPFLI FILE...       FILE.gz beside each FILE, for the server to send as it is:
                                      with zopfli when ZOPFLI names it (4 % smaller), else zlib
"""
import gzip
import json
import pathlib
import re
import subprocess
import sys


def shrink_json(source: pathlib.Path, out: pathlib.Path) -> None:
    out.mkdir(parents=True, exist_ok=True)
    for old in out.iterdir():
        if not (source / old.name).is_file():
            old.unlink()
    for path in sorted(p for p in source.iterdir() if p.is_file()):
        if path.suffix != ".json":
            (out / path.name).write_bytes(path.read_bytes())
            continue
        # Python keeps a key's last value and prints the shortest text of each number that reads
        # back as the same double, as the game's parser does.
        value = json.loads(path.read_text(encoding="utf-8"))
        text = json.dumps(value, ensure_ascii=False, separators=(",", ":"))
        (out / path.name).write_text(text, encoding="utf-8")


def shrink_page(source: pathlib.Path, out: pathlib.Path) -> None:
    text = source.read_text(encoding="utf-8")
    text = re.sub(r"[ \t]*<!--.*?-->\n?", "", text, flags=re.S)
    lines = [line for line in text.split("\n") if not re.match(r"^\s*//", line)]
    out.write_text("\n".join(lines), encoding="utf-8")


def compress(zopfli: str, files: list) -> None:
    for name in files:
        path = pathlib.Path(name)
        out = path.with_name(path.name + ".gz")
        if zopfli:
            with open(out, "wb") as sink:
                subprocess.run([zopfli, "-c", str(path)], stdout=sink, check=True)
        else:
            out.write_bytes(gzip.compress(path.read_bytes(), compresslevel=9, mtime=0))


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "gzip":
        compress(sys.argv[2], sys.argv[3:])
        sys.exit(0)
    if len(sys.argv) != 4 or sys.argv[1] not in ("json", "page"):
        sys.exit(__doc__)
    kind, source, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    (shrink_json if kind == "json" else shrink_page)(source, out)
