#!/usr/bin/env python3
"""Resident memory at rest of each root screen, and of the library with 10,000 links, beside the smallest
Qt Quick window (bench/startup) at rest, offscreen, in the same run. Each program is sampled from outside
(VmRSS in /proc) a while after its screen settled, then left to finish; the median of a few runs is shown.
For the screens after the splash (nothing animates there) it also prints the processor time used during
one second at rest, which should be nothing. The screens after the splash are sampled 3 seconds after they
appear (6 seconds after the start), once what they do when they first appear is over.

    bench/memory_bench.py BUILD [--runs N]
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time

GOAL = 1.3


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def resident_mib(command, env, sample_after_s):
    """VmRSS of the program sample_after_s seconds after its start, in MiB, and the processor milliseconds
    it used during the second after that."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(sample_after_s)
    kib = None
    with open(f"/proc/{process.pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                kib = int(line.split()[1])
    ticks = cpu_ticks(process.pid)
    time.sleep(1.0)
    idle_ms = (cpu_ticks(process.pid) - ticks) * 1000 / os.sysconf("SC_CLK_TCK")
    process.wait(timeout=60)
    return kib / 1024, idle_ms


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=int(os.environ.get("MEMORY_RUNS", "3")))
    args = parser.parse_args()
    app = os.path.join(args.build, "src", "quillet")
    reference = os.path.join(args.build, "bench", "startup", "minimalquick")
    library = os.path.join(args.build, "bench", "library", "librarybench")

    with tempfile.TemporaryDirectory() as work:
        shot = os.path.join(work, "shot.png")
        con = os.path.join(work, "con.json")
        with open(con, "w") as answer:
            answer.write('{"records": {"default": {"metadata": {"con": true}}}}')
        links = os.path.join(work, "links")
        os.mkdir(links)
        base = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run([library, "--fill", "10000"], env=dict(base, QUILLET_DATA_DIR=links), check=True,
                       stderr=subprocess.DEVNULL)

        def app_run(flags, sample_s, extra=None):
            def command():
                data = tempfile.mkdtemp(dir=work)
                with open(os.path.join(data, "defaults.ini"), "w") as defaults:
                    defaults.write("[General]\n" + "".join(f + "\n" for f in flags))
                env = dict(base, QUILLET_DATA_DIR=data, **(extra or {}))
                after = str(int(sample_s * 1000) + 1500)
                return [app, "--screenshot", shot, "--screenshot-after", after], env, sample_s
            return command

        def reference_run(sample_s):
            def command():
                after = str(int(sample_s * 1000) + 1500)
                return [reference, "--screenshot", shot, "--screenshot-after", after], base, sample_s
            return command

        def library_run():
            return [library, "--hold", "3500"], dict(base, QUILLET_DATA_DIR=links), 2.0

        rows = [
            ("splash", app_run([], 1.0), reference_run(1.0)),
            ("onboarding", app_run([], 6.0), reference_run(6.0)),
            ("tabbed main", app_run(["showContentView=true"], 6.0), reference_run(6.0)),
            ("menu", app_run([], 6.0, {"QUILLET_REMOTE_CONFIG_URL": "file://" + con}), reference_run(6.0)),
            ("library with 10,000 links", library_run, reference_run(2.0)),
        ]
        for name, measured, ref in rows:
            pairs = [(resident_mib(*measured()), resident_mib(*ref())) for _ in range(args.runs)]
            mine = statistics.median(p[0][0] for p in pairs)
            theirs = statistics.median(p[1][0] for p in pairs)
            print(f"resident memory at rest, {name} (median of {args.runs}): {mine:.1f} MiB, smallest Qt Quick"
                  f" window {theirs:.1f} MiB, ratio {mine / theirs:.2f}x (goal <= {GOAL:.2f}x)")
            if name != "splash":
                idle = max(p[0][1] for p in pairs)
                print(f"processor time during one second at rest, {name} (most of {args.runs} runs):"
                      f" {idle:.0f} ms (goal 0)")


if __name__ == "__main__":
    main()
