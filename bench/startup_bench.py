#!/usr/bin/env python3
"""Start-up of quillet beside the smallest Qt Quick window (bench/startup), in the same run, turn about:

1. process start to the splash's first frame;
2. the whole process of "--screenshot FILE --screenshot-after 0": start, first frame, picture, exit.

Each figure is the median of many runs; the ratio is taken pair by pair (app run, reference run next to
it) so that a change of machine load between pairs cancels out. Wall-clock time is what a person waits;
processor time (all threads, from the kernel's accounting) hardly depends on what else the machine runs and
is printed beside it.

    bench/startup_bench.py BUILD [--runs N]
"""
import argparse
import os
import resource
import statistics
import subprocess
import tempfile
import time


def run(command, env):
    """Wall and processor milliseconds of one whole run, and what it printed."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    started = time.time_ns()
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=60)
    ended = time.time_ns()
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime) * 1000
    return started, (ended - started) / 1e6, cpu, done.stdout


def first_frame(command, env):
    """Wall and processor milliseconds from exec to the first frame the program reports."""
    started, _, _, out = run(command, env)
    values = dict(line.split() for line in out.splitlines() if line.startswith("first-frame"))
    return (int(values["first-frame-ns"]) - started) / 1e6, int(values["first-frame-cpu-ns"]) / 1e6


def whole(command, env):
    _, wall, cpu, _ = run(command, env)
    return wall, cpu


def compare(label, goal, measure, app, reference, runs):
    """app and reference: (command, environment)."""
    measure(*app), measure(*reference)  # warm the page cache
    pairs = []
    for _ in range(runs):
        pairs.append((measure(*app), measure(*reference)))
    med = lambda values: statistics.median(values)
    app_wall, ref_wall = med(a[0] for a, _ in pairs), med(r[0] for _, r in pairs)
    app_cpu, ref_cpu = med(a[1] for a, _ in pairs), med(r[1] for _, r in pairs)
    wall_ratio = med(a[0] / r[0] for a, r in pairs)
    cpu_ratio = med(a[1] / r[1] for a, r in pairs)
    spread = sorted(a[0] / r[0] for a, r in pairs)
    print(f"{label} (median of {runs}): quillet {app_wall:.1f} ms, smallest Qt Quick window {ref_wall:.1f} ms,"
          f" ratio {wall_ratio:.2f}x (goal <= {goal:.2f}x); processor time {app_cpu:.1f} ms vs"
          f" {ref_cpu:.1f} ms, ratio {cpu_ratio:.2f}x; wall ratios ranged {spread[0]:.2f}x to {spread[-1]:.2f}x")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=int(os.environ.get("RUNS", "21")))
    args = parser.parse_args()
    app = os.path.join(args.build, "src", "quillet")
    reference = os.path.join(args.build, "bench", "startup", "minimalquick")

    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QUILLET_DATA_DIR=work)
        env.pop("QUILLET_REMOTE_CONFIG_URL", None)
        frame_env = dict(env, QUILLET_BENCH_FIRST_FRAME="1")
        compare("process start to the splash's first frame", 1.15, first_frame, ([app], frame_env),
                ([reference], frame_env), args.runs)
        # With an https: remote configuration address, as a shipped app has one, creating the request loads
        # Qt's TLS backend at launch. Nothing listens on the port, so the answer is a quick failure.
        https_env = dict(frame_env, QUILLET_REMOTE_CONFIG_URL="https://127.0.0.1:9/config")
        compare("the same with an https: remote configuration address", 1.15, first_frame, ([app], https_env),
                ([reference], frame_env), args.runs)
        shot = os.path.join(work, "shot.png")
        screenshot = ["--screenshot", shot, "--screenshot-after", "0"]
        compare("whole process with --screenshot FILE --screenshot-after 0, reference saving its own picture",
                1.3, whole, ([app] + screenshot, env), ([reference] + screenshot, env), args.runs)
        compare("whole process with --screenshot FILE --screenshot-after 0, reference quitting at its first"
                " frame", 1.3, whole, ([app] + screenshot, env), ([reference], frame_env), args.runs)

if __name__ == "__main__":
    main()
