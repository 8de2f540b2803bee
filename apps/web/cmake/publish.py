#!/usr/bin/env python3
"""Puts the browser build into its site folder under names that change with their content.

  publish.py OUT_DIR PAGE WORKER SITE

OUT_DIR holds the linker's geargate.js, .wasm and .data (each with its .gz beside it); they are
copied to SITE as geargate.HASH.js and so on, HASH a digest of the file, and earlier builds'
copies are removed. A browser may then keep them for good, and a new build is fetched under its
new names. PAGE (the page) and WORKER (the service worker) name the files by their plain names;
SITE/index.html and SITE/sw.js get the hashed ones, the worker also the build's own version.
The home-screen icons are drawn here as PNG files.
"""
import hashlib
import pathlib
import re
import shutil
import struct
import sys
import zlib

BUILD_FILES = ("geargate.js", "geargate.wasm", "geargate.data")


def hashed_name(path: pathlib.Path) -> str:
    digest = hashlib.sha256(path.read_bytes()).hexdigest()[:12]
    stem, ext = path.name.split(".", 1)
    return f"{stem}.{digest}.{ext}"


def copy_build(out: pathlib.Path, site: pathlib.Path) -> dict:
    names = {}
    for plain in BUILD_FILES:
        source = out / plain
        name = hashed_name(source)
        names[plain] = name
        stem, ext = plain.split(".", 1)
        for old in site.glob(f"{stem}.*.{ext}*"):
            if not old.name.startswith(name):
                old.unlink()
        # The compressed copy after the file, as the server wants it no older.
        shutil.copyfile(source, site / name)
        if (out / (plain + ".gz")).is_file():
            shutil.copyfile(out / (plain + ".gz"), site / (name + ".gz"))
    return names


def rename(text: str, names: dict) -> str:
    for plain, name in names.items():
        text = re.sub(r'(["\'])' + re.escape(plain) + r"\1", lambda m: m.group(1) + name + m.group(1), text)
    return text


def png(size: int) -> bytes:
    """The game's colours: a yellow gate over a road on the loading screen's blue."""
    background, road, gate, line = (15, 20, 41), (58, 160, 255), (255, 214, 51), (111, 227, 255)
    rows = []
    for y in range(size):
        v = y / size
        row = bytearray([0])
        for x in range(size):
            u = x / size
            colour = background
            # A road narrowing towards the gate, inside the middle four fifths (the safe zone).
            if v > 0.42:
                half = 0.06 + (v - 0.42) * 0.55
                if abs(u - 0.5) < half:
                    colour = road
                    if abs(u - 0.5) < half * 0.06 and int(v * 20) % 2 == 0:
                        colour = line
            # The gate: two posts and a bar.
            if 0.24 < v < 0.62 and (0.24 < u < 0.32 or 0.68 < u < 0.76):
                colour = gate
            if 0.24 < v < 0.33 and 0.24 < u < 0.76:
                colour = gate
            row += bytes(colour)
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


def main() -> None:
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    out, page, worker, site = (pathlib.Path(a) for a in sys.argv[1:])
    site.mkdir(parents=True, exist_ok=True)
    names = copy_build(out, site)
    (site / "index.html").write_text(rename(page.read_text(encoding="utf-8"), names), encoding="utf-8")
    version = hashlib.sha256("".join(sorted(names.values())).encode()).hexdigest()[:12]
    text = rename(worker.read_text(encoding="utf-8"), names).replace("@VERSION@", version)
    (site / "sw.js").write_text(text, encoding="utf-8")
    for size in (192, 512):
        icon = site / f"icon-{size}.png"
        data = png(size)
        if not icon.is_file() or icon.read_bytes() != data:
            icon.write_bytes(data)


if __name__ == "__main__":
    main()
