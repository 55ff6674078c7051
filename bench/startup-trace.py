#!/usr/bin/env python3
"""Where start-up time goes: runs quillet with QUILLET_STARTUP_TRACE set until its first frame, many times,
and prints the median cost of each step from exec to the first frame as a Markdown table.

    bench/startup-trace.py BUILD/src/quillet [OTHER_QUILLET] [--runs N]

With a second program (for example a copy of an earlier build) both are run in turn, A B A B ..., and the
table shows both columns, so that they are measured under the same machine load.
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def trace_once(program, env):
    """The cost in milliseconds of each step of one start-up, in the order the steps ended."""
    started = time.time_ns()
    done = subprocess.run([program], env=env, capture_output=True, text=True, timeout=60)
    steps = []
    previous = started
    for line in done.stderr.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "startup-trace":
            at = int(parts[2])
            steps.append(("exec-to-main" if parts[1] == "main" else parts[1], (at - previous) / 1e6))
            previous = at
    if not steps or steps[-1][0] != "first-frame":
        raise SystemExit(f"{program} ended without a first frame:\n{done.stderr}")
    steps.append(("total", (previous - started) / 1e6))
    return steps


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--runs", type=int, default=21)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QUILLET_STARTUP_TRACE="1",
                   QUILLET_BENCH_FIRST_FRAME="1", QUILLET_DATA_DIR=data)
        for program in args.programs:  # warm the page cache
            trace_once(program, env)
        costs = [dict() for _ in args.programs]
        order = [list() for _ in args.programs]
        for _ in range(args.runs):
            for index, program in enumerate(args.programs):
                for step, ms in trace_once(program, env):
                    costs[index].setdefault(step, []).append(ms)
                    if step not in order[index]:
                        order[index].append(step)

    steps = []
    for names in order:
        steps += [step for step in names if step not in steps and step != "total"]
    steps.append("total")
    header = " | ".join(os.path.relpath(p) for p in args.programs)
    print(f"median of {args.runs} runs, milliseconds")
    print(f"| step | {header} |")
    print("|---|" + "---|" * len(args.programs))
    for step in steps:
        cells = [f"{statistics.median(c[step]):.1f}" if step in c else "-" for c in costs]
        print(f"| {step} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
