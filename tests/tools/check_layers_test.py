#!/usr/bin/env python3
"""tools/check-layers on a small tree: every upward include (a play subsystem's of one above it
too) is named by file and line, allowed ones and tests are not, the baseline hides its lines and
fails on a stale one; a game library linking one that is not below it, and a link cycle, are
named."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-layers"

FILES = {
    "engine/core/A.cpp": '#include "engine/core/Log.h"\n#include "game/core/Level.h"\n',
    "engine/render/B.h": '#pragma once\n#include "engine/app/Protocol.h"\n',
    "engine/app/C.cpp": '#include "engine/app/Protocol.h"\n#include "engine/config/Settings.h"\n',
    "game/ui/D.cpp": "#include <engine/app/Settings.h>\n",
    "game/core/E.cpp": '#include "game/core/Level.h"\n\n#include "../runner/Gate.h"\n',
    "game/runner/F.cpp": '#include "game/core/Level.h"\n#include "game/tuning/Tune.h"\n#include "game/scene/GameScene.h"\n',
    "game/scene/G.cpp": '#include "game/runner/Gate.h"\n#include "apps/web/WebHost.h"\n',
    "game/core/K.cpp": '#include "game/ui/UIManager.h"\n',
    "game/sdk/H.cpp": '#include "game/sdk/Ads.h"\n#include "game/core/Tags.h"\n#include "game/runner/Gate.h"\n',
    "game/ui/L.cpp": '#include "game/runner/Gate.h"\n#include "game/sdk/Ads.h"\n',
    "game/tuning/M.cpp": '#include "game/core/Car.h"\n#include "game/runner/Gate.h"\n',
    "CMakeLists.txt": "target_link_libraries(game_ui PUBLIC game_progression game_runner)\n",
    "game/core/CMakeLists.txt": "target_link_libraries(game_core PUBLIC engine_core game_ui)\n",
    "game/runner/CMakeLists.txt": "target_link_libraries(game_runner PUBLIC game_tuning game_dragrace)\n",
    "game/ui/CMakeLists.txt": "# links game_scene in words only\ntarget_link_libraries(game_ui PUBLIC\n  game_core game_sdk)\n",
    "apps/geargate/main.cpp": '#include "engine/app/Protocol.h"\n#include "game/scene/GameScene.h"\n',
    "tests/game/T.cpp": '#include "game/scene/GameScene.h"\n#include "engine/app/Protocol.h"\n',
    "tools/layers-baseline.txt": "# known\ngame/core/K.cpp -> game/ui/UIManager.h\ngame/core/Gone.cpp -> game/ui/X.h\n",
}
WANT = [
    "engine/core/A.cpp:2:",
    "engine/render/B.h:2:",
    "game/core/E.cpp:3:",
    "game/runner/F.cpp:3:",
    "game/scene/G.cpp:2:",
    "game/sdk/H.cpp:3:",
    "game/tuning/M.cpp:2:",
    "game/ui/D.cpp:1:",
    'tools/layers-baseline.txt: "game/core/Gone.cpp -> game/ui/X.h"',
    "CMake: game_core links game_ui, which is not below it",
    "CMake: game_runner links game_dragrace, which is not below it",
    "CMake: link cycle: game_core -> game_ui -> game_core",
]


def run(root):
    return subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for name, text in FILES.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        result = run(root)
        got = [line for line in result.stdout.splitlines() if not line.startswith("layers:")]
        failures = []
        if result.returncode != 1:
            failures.append(f"exit code {result.returncode}, want 1")
        if len(got) != len(WANT) or any(not g.startswith(w) for g, w in zip(got, WANT)):
            failures.append("lines:\n  " + "\n  ".join(got) + "\nwant lines starting:\n  " + "\n  ".join(WANT))

        for name in ("engine/core/A.cpp", "engine/render/B.h", "game/core/E.cpp", "game/runner/F.cpp",
                     "game/scene/G.cpp", "game/sdk/H.cpp", "game/tuning/M.cpp", "game/ui/D.cpp"):
            (root / name).unlink()
        (root / "game/core/CMakeLists.txt").write_text("target_link_libraries(game_core PUBLIC engine_core)\n")
        (root / "game/runner/CMakeLists.txt").write_text("target_link_libraries(game_runner PUBLIC game_tuning)\n")
        (root / "tools/layers-baseline.txt").write_text("game/core/K.cpp -> game/ui/UIManager.h\n")
        clean = run(root)
        if clean.returncode != 0:
            failures.append("a tree with only allowed and known includes fails:\n" + clean.stdout)

    print("\n".join(failures) or "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
