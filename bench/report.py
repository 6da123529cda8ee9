#!/usr/bin/env python3
"""Measures Brenvik side by side with the nearest limits and prints each
figure and each ratio, one line per ratio: `ratio <name> <measured> <goal>`."""
import json
import os
import statistics
import subprocess
import sys
import time

build = sys.argv[1]
runs = int(os.environ.get("BENCH_STARTUP_RUNS", "40"))


def startup(binary, extra_env=None):
    """Wall time from process start to the main screen shown and the event
    loop idle (the program says "idle" on standard output then, before its
    teardown), and the peak memory of the whole run."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", BRENVIK_EXIT_WHEN_IDLE="1",
               XDG_CONFIG_HOME=os.path.join(build, "bench-config"), **(extra_env or {}))
    start = time.perf_counter()
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    line = proc.stdout.readline()
    elapsed = time.perf_counter() - start
    proc.stdout.close()
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0 or not line.startswith(b"idle"):
        sys.exit(f"{binary} exited with status {status} before it was idle")
    return elapsed * 1000.0, usage.ru_maxrss / 1024.0


def write_rate_settings():
    """The rate settings a user has saved, so that start-up reads a file as
    it does on every day but the first."""
    folder = os.path.join(build, "bench-config", "brenvik")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "paystub.ini"), "wb") as f:
        f.write(b'"6.2","1.45","168600.00","Acme Farms","200000.00","0.9"\r\n')


def measure_startup():
    write_rate_settings()
    brenvik = os.path.join(build, "src/app/brenvik")
    minimal = os.path.join(build, "bench/bench_minimal_qt")
    # The same window with one line of text: what Qt itself costs for the
    # first text of any window (fontconfig, the font list, one font).
    programs = {"brenvik": (brenvik, None), "minimal": (minimal, None),
                "minimal_text": (minimal, {"BENCH_MINIMAL_TEXT": "1"})}
    times = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    for _ in range(3):  # warm the page cache and fontconfig's cache
        for binary, extra in programs.values():
            startup(binary, extra)
    for _ in range(runs):  # interleaved, so drift hits all alike
        for name, (binary, extra) in programs.items():
            t, m = startup(binary, extra)
            times[name].append(t)
            memory[name].append(m)
    t = {name: statistics.median(v) for name, v in times.items()}
    m = {name: statistics.median(v) for name, v in memory.items()}
    print(f"startup brenvik {t['brenvik']:.1f} ms, minimal Qt {t['minimal']:.1f} ms, "
          f"minimal Qt with one line of text {t['minimal_text']:.1f} ms (medians of {runs})")
    print(f"peak memory brenvik {m['brenvik']:.1f} MiB, minimal Qt {m['minimal']:.1f} MiB, "
          f"minimal Qt with one line of text {m['minimal_text']:.1f} MiB")
    return [("startup", t["brenvik"] / t["minimal"], 1.15),
            ("peak_memory", m["brenvik"] / m["minimal"], 1.2),
            ("startup_vs_text", t["brenvik"] / t["minimal_text"], 1.15),
            ("peak_memory_vs_text", m["brenvik"] / m["minimal_text"], 1.2)]


def google_benchmark(binary):
    """Each benchmark's median over five repetitions, run in random order so
    that a busy moment of the machine (other builds, a disk flush) does not
    fall on one benchmark alone; in milliseconds."""
    out = subprocess.run([os.path.join(build, binary), "--benchmark_format=json",
                          "--benchmark_min_time=0.2", "--benchmark_repetitions=5",
                          "--benchmark_enable_random_interleaving=true",
                          "--benchmark_report_aggregates_only=true"], check=True,
                         capture_output=True, text=True,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    results = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            sys.exit(f"{binary}: {b['run_name']} failed: {b.get('error_message')}")
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
        results[b["run_name"]] = b["real_time"] * scale
    return results


def main():
    ratios = measure_startup()

    io = google_benchmark("bench/bench_record_io")
    ours, plain = io["BM_RecordLoadSave"], io["BM_PlainReadWriteFsyncRename"]
    print(f"record load+save {ours:.3f} ms, plain read+write+fsync+rename {plain:.3f} ms")
    ratios.append(("record_io", ours / plain, 3.0))
    durable = io["BM_PlainDurableReplace/files:0"]
    print(f"plain durable replace (write+fdatasync+rename+folder fsync) {durable:.3f} ms")
    empty, crowded = io["BM_RecordSave/files:0"], io["BM_RecordSave/files:1500"]
    crowded_floor = io["BM_PlainDurableReplace/files:1500"]
    print(f"record save {empty:.3f} ms in a near-empty folder, {crowded:.3f} ms among 1,500 "
          f"files; plain durable replace there {crowded_floor:.3f} ms")
    ratios.append(("record_save_1500_files", crowded / empty, 1.2))

    if os.path.exists(os.path.join(build, "bench/bench_commands")):
        for name, ms in sorted(google_benchmark("bench/bench_commands").items()):
            print(f"{name.removeprefix('BM_').removesuffix('/manual_time')} {ms:.4f} ms per call")
            ratios.append((name.removeprefix("BM_").removesuffix("/manual_time"), ms / 1.0, 1.0))

    if os.path.exists(os.path.join(build, "bench/bench_printing")):
        pr = google_benchmark("bench/bench_printing")
        ours, plain = pr["BM_PaystubPdf"], pr["BM_MinimalPdf"]
        print(f"paystub PDF {ours:.2f} ms, minimal QPrinter PDF {plain:.2f} ms")
        ratios.append(("paystub_pdf", ours / plain, 1.5))

    failed = False
    for name, measured, goal in ratios:
        print(f"ratio {name} {measured:.3f} {goal}")
        failed |= measured > goal
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
