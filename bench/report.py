#!/usr/bin/env python3
"""Measures Brenvik side by side with the nearest limits and prints each
figure and each ratio, one line per ratio: `ratio <name> <measured> <goal>`."""
import contextlib
import json
import os
import random
import re
import statistics
import subprocess
import sys
import time

build = sys.argv[1]
runs = int(os.environ.get("BENCH_STARTUP_RUNS", "40"))
rounds = int(os.environ.get("BENCH_COMMAND_ROUNDS", "3"))
save_rounds = int(os.environ.get("BENCH_SAVE_ROUNDS", "9"))
dialog_rounds = int(os.environ.get("BENCH_DIALOG_ROUNDS", "9"))
# The X server's display number; by default Xvfb takes a free one.
display_number = os.environ.get("BENCH_DISPLAY")

# Start-up and the commands are measured on both: on a real X server, where
# every window pays the window system (creating, mapping and exposing it, and
# sending each frame to the server), and offscreen, which leaves all of that
# out. Each ratio's name ends in the platform's suffix.
PLATFORMS = {"xcb": ("X (Xvfb, xcb)", "_x"), "offscreen": ("offscreen", "_offscreen")}


@contextlib.contextmanager
def x_server():
    """An X server of its own for this run: Xvfb on a free display number,
    which it writes to the pipe it is given (or on BENCH_DISPLAY's number);
    no window manager."""
    read_end, write_end = os.pipe()
    where = [f":{display_number}"] if display_number else []
    try:
        server = subprocess.Popen(["Xvfb", *where, "-displayfd", str(write_end), "-screen", "0",
                                   "1280x1024x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except FileNotFoundError:
        sys.exit("Xvfb is not installed (Debian package xvfb); ./scripts/bench installs it")
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    try:
        if not number:
            sys.exit("Xvfb did not start")
        yield f":{number}"
    finally:
        server.terminate()
        server.wait()


def platform_env(platform, display):
    """The environment of a program measured on `platform`, with the
    benchmark's own configuration folder."""
    env = dict(os.environ, QT_QPA_PLATFORM=platform,
               XDG_CONFIG_HOME=os.path.join(build, "bench-config"))
    if platform == "xcb":
        env["DISPLAY"] = display
    else:
        env.pop("DISPLAY", None)
    return env


def startup(command, env):
    """Wall time from process start to the main screen shown and the event
    loop idle (the program says "idle" on standard output then, before its
    teardown), and the peak memory of the whole run."""
    env = dict(env, BRENVIK_EXIT_WHEN_IDLE="1")
    start = time.perf_counter()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    line = proc.stdout.readline()
    elapsed = time.perf_counter() - start
    proc.stdout.close()
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0 or not line.startswith(b"idle"):
        sys.exit(f"{command[0]} exited with status {status} before it was idle")
    return elapsed * 1000.0, usage.ru_maxrss / 1024.0


def write_rate_settings():
    """The rate settings a user has saved, so that start-up reads a file as
    it does on every day but the first."""
    folder = os.path.join(build, "bench-config", "brenvik")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "paystub.ini"), "wb") as f:
        f.write(b'"6.2","1.45","168600.00","Acme Farms","200000.00","0.9"\r\n')


def measure_startup(display):
    write_rate_settings()
    minimal = os.path.join(build, "bench/bench_minimal_qt")
    # The stock Qt Widgets form of the main screen is the floor for the same
    # screen; the empty window, which loads no font, is shown for information.
    programs = {"brenvik": [os.path.join(build, "src/app/brenvik")],
                "form": [minimal, "--form"], "empty": [minimal]}
    cases = [(platform, name) for platform in PLATFORMS for name in programs]
    times = {case: [] for case in cases}
    memory = {case: [] for case in cases}
    envs = {platform: platform_env(platform, display) for platform in PLATFORMS}
    for _ in range(3):  # warm the page cache and fontconfig's cache
        for platform, name in cases:
            startup(programs[name], envs[platform])
    for _ in range(runs):  # interleaved, in a new order each round, so drift hits all alike
        for platform, name in random.sample(cases, len(cases)):
            t, m = startup(programs[name], envs[platform])
            times[platform, name].append(t)
            memory[platform, name].append(m)
    t = {case: statistics.median(v) for case, v in times.items()}
    m = {case: statistics.median(v) for case, v in memory.items()}
    ratios = []
    for platform, (label, suffix) in PLATFORMS.items():
        print(f"startup on {label}: brenvik {t[platform, 'brenvik']:.1f} ms, stock Qt form "
              f"{t[platform, 'form']:.1f} ms, empty window {t[platform, 'empty']:.1f} ms "
              f"(medians of {runs})")
        print(f"peak memory on {label}: brenvik {m[platform, 'brenvik']:.1f} MiB, stock Qt form "
              f"{m[platform, 'form']:.1f} MiB, empty window {m[platform, 'empty']:.1f} MiB")
        print(f"startup against the empty window on {label}, for information: "
              f"{t[platform, 'brenvik'] / t[platform, 'empty']:.3f}")
        ratios.append(("startup" + suffix, t[platform, "brenvik"] / t[platform, "form"], 1.05))
        ratios.append(("peak_memory" + suffix, m[platform, "brenvik"] / m[platform, "empty"], 1.2))
    return ratios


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


def benchmark_runs(binary, env, only=None, repetitions=2, min_time=0.15):
    """Every repetition's time of each benchmark in `binary` (those `only`
    names, a Google Benchmark filter), in random order; in milliseconds."""
    command = [binary, "--benchmark_format=json", f"--benchmark_min_time={min_time}",
               f"--benchmark_repetitions={repetitions}",
               "--benchmark_enable_random_interleaving=true"]
    if only:
        command.append(f"--benchmark_filter={only}")
    out = subprocess.run(command, check=True, capture_output=True, text=True, env=env).stdout
    results = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{binary}: {b['run_name']} failed: {b.get('error_message')}")
        if b.get("run_type") != "iteration":
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
        name = b["run_name"].removeprefix("BM_").removesuffix("/manual_time")
        results.setdefault(name, []).append(b["real_time"] * scale)
    return results


# The two benchmarks of bench_commands that use no screen, run offscreen only.
SCREENLESS = ("CalculateStub60", "CalculateStub60W4", "Summary60")
# Stock Qt dialogs over the paystub screen, opened and closed: the floor
# under the commands that open or close a dialog, printed for information.
STOCK_DIALOGS = ("StockDialogNew", "StockDialogKept", "StockDialogClose")
# The two commands that open a print dialog, each with its floor: the same
# click opening a stock Qt dialog with the same controls in the same place.
# On X the ratio to the floor has the goal; the time itself is printed for
# information, as no window system opens a window under a millisecond here.
DIALOG_FLOORS = {"CmdPrintStub": "StockPrintStub", "CmdPrintSummary": "StockPrintSummary"}
DIALOG_FLOOR_GOAL = 1.05
# Delete Last Stub saves the record durably, so its floor is the plain
# durable replace of the record I/O benchmark, not a fixed time; both are
# measured apart from the other commands, in short runs that take turns.
SAVING_COMMAND = "CmdDeleteStub"


def measure_commands(display):
    """Every command on X and offscreen: each platform's run once a round,
    in a new order each round; each figure is the median of all its
    repetitions."""
    commands = os.path.join(build, "bench/bench_commands")
    envs = {platform: platform_env(platform, display) for platform in PLATFORMS}
    paired = "|".join(f"BM_{name}/" for pair in DIALOG_FLOORS.items() for name in pair)
    skip = {"xcb": "-BM_CalculateStub60|BM_CalculateStub60W4|BM_Summary60|BM_" + SAVING_COMMAND +
            "|" + paired,
            "offscreen": "-BM_" + SAVING_COMMAND}
    samples = {platform: {} for platform in PLATFORMS}
    for _ in range(rounds):
        for platform in random.sample(list(PLATFORMS), len(PLATFORMS)):
            for name, values in benchmark_runs(commands, envs[platform], skip[platform]).items():
                samples[platform].setdefault(name, []).extend(values)
    ms = {platform: {name: statistics.median(v) for name, v in by_name.items()}
          for platform, by_name in samples.items()}
    floor_ratios, floor_ms = measure_dialog_floors(commands, envs["xcb"])
    ms["xcb"].update(floor_ms)
    ratios = []
    for name in sorted(ms["offscreen"]):
        if name in STOCK_DIALOGS or name in DIALOG_FLOORS.values():
            continue
        if name in SCREENLESS:
            print(f"{name} {ms['offscreen'][name]:.4f} ms per call (no screen)")
            ratios.append((name, ms["offscreen"][name] / 1.0, 1.0))
            continue
        print(f"{name} on X {ms['xcb'][name]:.4f} ms, offscreen {ms['offscreen'][name]:.4f} ms "
              "per call")
        if name in DIALOG_FLOORS:
            floor = DIALOG_FLOORS[name]
            print(f"{floor} on X {ms['xcb'][floor]:.4f} ms, offscreen "
                  f"{ms['offscreen'][floor]:.4f} ms (its stock Qt dialog)")
            ratios.append((f"{name}_vs_stock_x", floor_ratios[name], DIALOG_FLOOR_GOAL))
            ratios.append((name + "_offscreen", ms["offscreen"][name] / 1.0, 1.0))
            continue
        for platform, (_, suffix) in PLATFORMS.items():
            ratios.append((name + suffix, ms[platform][name] / 1.0, 1.0))
    for name in STOCK_DIALOGS:
        print(f"{name} on X {ms['xcb'][name]:.4f} ms, offscreen {ms['offscreen'][name]:.4f} ms "
              "(a stock Qt dialog, for information)")
    # A stub with a W-4 beside the same stub without: the federal tax costs
    # the worksheet alone, its tables read once.
    with_w4, without = ms["offscreen"]["CalculateStub60W4"], ms["offscreen"]["CalculateStub60"]
    print(f"CalculateStub60W4 {with_w4:.4f} ms per call, CalculateStub60 beside it "
          f"{without:.4f} ms")
    ratios.append(("CalculateStub60W4_vs_without", with_w4 / without, 1.1))
    return ratios + measure_saving_command(commands, envs)


def measure_dialog_floors(commands, env):
    """Each print dialog against its stock dialog on X, in short runs: in
    each run (one process) the four take turns at random, and the command's
    median is set against its floor's median of the same run, so that a slow
    moment of a shared machine falls on both. The ratio is the median of the
    runs' ratios; the times, the medians of all repetitions."""
    names = [name for pair in DIALOG_FLOORS.items() for name in pair]
    only = "^BM_(" + "|".join(names) + ")/"
    times = {name: [] for name in names}
    run_ratios = {name: [] for name in DIALOG_FLOORS}
    for _ in range(dialog_rounds):
        run = benchmark_runs(commands, env, only, repetitions=4, min_time=0.1)
        for name in names:
            times[name] += run[name]
        for name, floor in DIALOG_FLOORS.items():
            run_ratios[name].append(statistics.median(run[name]) / statistics.median(run[floor]))
    return ({name: statistics.median(r) for name, r in run_ratios.items()},
            {name: statistics.median(t) for name, t in times.items()})


def measure_saving_command(commands, envs):
    """Delete Last Stub on both platforms and the plain durable replace of
    the same disk, each a short run, the three taking turns in a new order
    each round, so that a slow moment of the shared disk falls on all."""
    # The plain durable replace in a near-empty folder, as the record of the
    # command benchmark lies in one.
    runs = {"floor": (os.path.join(build, "bench/bench_record_io"), dict(os.environ),
                      "PlainDurableReplace/files:0")}
    for platform in PLATFORMS:
        runs[platform] = (commands, envs[platform], SAVING_COMMAND)
    samples = {key: [] for key in runs}
    for _ in range(save_rounds):
        for key in random.sample(list(runs), len(runs)):
            binary, env, name = runs[key]
            only = f"^BM_{re.escape(name)}(/manual_time)?$"
            samples[key] += benchmark_runs(binary, env, only, repetitions=1, min_time=0.1)[name]
    ms = {key: statistics.median(v) for key, v in samples.items()}
    floor = ms["floor"]
    print(f"{SAVING_COMMAND} on X {ms['xcb']:.4f} ms, offscreen {ms['offscreen']:.4f} ms per call; "
          f"plain durable replace beside it {floor:.4f} ms (medians of {save_rounds} "
          "interleaved runs)")
    return [(SAVING_COMMAND + suffix, ms[platform] / floor, 2.0)
            for platform, (_, suffix) in PLATFORMS.items()]


def main():
    with x_server() as display:
        ratios = measure_startup(display)
        if os.path.exists(os.path.join(build, "bench/bench_commands")):
            ratios += measure_commands(display)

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

    if os.path.exists(os.path.join(build, "bench/bench_printing")):
        pr = google_benchmark("bench/bench_printing")
        ours, plain = pr["BM_PaystubPdf"], pr["BM_MinimalPdf"]
        print(f"paystub PDF {ours:.2f} ms, minimal QPrinter PDF {plain:.2f} ms")
        ratios.append(("paystub_pdf", ours / plain, 1.5))
        print(f"W-2 copies PDF of 500 employees (751 pages) {pr['BM_W2CopiesPdf']:.0f} ms")

    if os.path.exists(os.path.join(build, "bench/bench_employer_report")):
        er = google_benchmark("bench/bench_employer_report")
        ours, plain = er["BM_EmployerReportCsv"], er["BM_ReadFirmBytes"]
        print(f"employer report CSV over 500 records of 60 stubs {ours:.2f} ms, "
              f"reading their bytes {plain:.2f} ms")
        ratios.append(("employer_report", ours / plain, 3.0))
        efw2, csv = er["BM_Efw2File"], er["BM_EmployerReportCsvYear"]
        print(f"EFW2 wage file over the same 500 records {efw2:.2f} ms, "
              f"the employer report CSV of their year {csv:.2f} ms")
        ratios.append(("efw2_vs_report_csv", efw2 / csv, 1.2))

    failed = False
    for name, measured, goal in ratios:
        print(f"ratio {name} {measured:.3f} {goal}")
        failed |= measured > goal
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
