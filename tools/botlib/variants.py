"""Content variants: a small JSON merge patch over content/, written out as a whole folder."""
import hashlib
import json
import os
import shutil


def merge(base, patch):
    """A JSON merge patch: objects merge key by key, null removes a key, anything else replaces."""
    if not isinstance(patch, dict) or not isinstance(base, dict):
        return patch
    out = dict(base)
    for k, v in patch.items():
        if v is None:
            out.pop(k, None)
        else:
            out[k] = merge(base.get(k), v)
    return out


def write(content_dir, patch, folder):
    """Copies `content_dir` to `folder` with `patch` ({file name: merge patch}) applied."""
    if os.path.exists(folder):
        shutil.rmtree(folder)
    shutil.copytree(content_dir, folder)
    for name, file_patch in (patch or {}).items():
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            raise ValueError("variant patches %s, which content/ does not have" % name)
        with open(path) as f:
            data = json.load(f)
        with open(path, "w") as f:
            json.dump(merge(data, file_patch), f, indent=2)
    return folder


def folder_hash(folder):
    """One hash of every file's name and bytes under `folder`."""
    h = hashlib.sha256()
    for base, dirs, files in sorted(os.walk(folder)):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(base, name)
            h.update(os.path.relpath(path, folder).encode() + b"\0")
            with open(path, "rb") as f:
                h.update(f.read())
    return h.hexdigest()


def parse_vary(text):
    """`dragrace.json:opponent.randomAcceleration=9,11,13` -> [(name, patch), ...]."""
    target, _, values = text.partition("=")
    name, _, keys = target.partition(":")
    if not values or not keys:
        raise ValueError("--vary wants FILE:KEY.KEY=V1,V2,... (got %r)" % text)
    out = []
    for v in values.split(","):
        value = json.loads(v)
        patch = value
        for k in reversed(keys.split(".")):
            patch = {k: patch}
        out.append(("%s=%s" % (keys.split(".")[-1], v), {name: patch}))
    return out


def load(path):
    """A variants file: one {"name", "patch"} object or a list of them."""
    with open(path) as f:
        data = json.load(f)
    items = data if isinstance(data, list) else [data]
    return [(v["name"], v.get("patch", {})) for v in items]
