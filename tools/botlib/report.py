"""report.json and a self-contained report.html (inline SVG plots)."""
import json
import os


def write(folder, run, days):
    with open(os.path.join(folder, "report.json"), "w") as f:
        json.dump({"run": run, "days": days}, f, indent=1)
