#!/usr/bin/python3
"""Turns the raw results of bench/run.sh into the table of medians, ratios and targets.

    summarize.py RESULTS_DIR

Prints a Markdown table (it goes into bench/README.md as it is). A row whose measurement was not run
or failed says so instead of showing a figure.
"""

import json
import os
import statistics
import sys


def read_pairs(path):
    """key=value pairs of a file, the last value of each key winning; {} if the file is missing."""
    pairs = {}
    if not os.path.exists(path):
        return pairs
    with open(path, encoding="utf-8") as f:
        for line in f:
            for word in line.split():
                if "=" in word:
                    key, _, value = word.partition("=")
                    pairs[key] = value
    return pairs


def read_lines(path):
    """KEY=VALUE lines of a file, where a value may hold spaces; {} if the file is missing."""
    pairs = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                key, sep, value = line.rstrip("\n").partition("=")
                if sep:
                    pairs[key] = value
    return pairs


def read_startup(path):
    runs = {"program": [], "peer": [], "list": [], "audio": []}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                who, *rest = line.split()
                runs[who].append({k: float(v) for k, v in (w.split("=", 1) for w in rest)})
    return runs


def median_of(runs, key):
    values = [r[key] for r in runs if r.get(key, -1) >= 0]
    return statistics.median(values) if values else None


def spread(runs, key):
    """Half the distance between the 25th and 75th percentile, relative to the median."""
    values = sorted(r[key] for r in runs if r.get(key, -1) >= 0)
    if len(values) < 4:
        return None
    q = statistics.quantiles(values, n=4)
    return (q[2] - q[0]) / 2 / statistics.median(values)


def verdict(ok):
    if ok is None:
        return "n/a"
    return "met" if ok else "**missed**"


def ms(value, digits=1):
    return "—" if value is None else f"{value:.{digits}f} ms"


def main():
    results = sys.argv[1]
    machine = read_lines(os.path.join(results, "machine.txt"))
    rows = []

    startup = read_startup(os.path.join(results, "startup.txt"))
    if startup["program"] and startup["peer"]:
        p, b = median_of(startup["program"], "frame_ms"), median_of(startup["peer"], "frame_ms")
        lf = median_of(startup["list"], "frame_ms") if startup["list"] else None
        sp, sb = spread(startup["program"], "frame_ms"), spread(startup["peer"], "frame_ms")
        note = f"{len(startup['program'])} runs each, alternating"
        if sp is not None and sb is not None:
            note += f"; spread ±{sp * 100:.0f} % / ±{sb * 100:.0f} % (half the interquartile range)"
        rows.append(("start to first frame (exec → mapped and painted)", ms(p), f"bare window {ms(b)}",
                     f"{p / b:.2f} ×", "≤ 1.3 ×", verdict(p / b <= 1.3), note))
        pc, bc = median_of(startup["program"], "cpu_ms"), median_of(startup["peer"], "cpu_ms")
        if pc and bc:
            rows.append(("  CPU time used until that frame (all threads)", ms(pc), f"bare window {ms(bc)}", f"{pc / bc:.2f} ×", "",
                         "", "the program's own work only, no waiting; other load still inflates it somewhat"))
        pm, bm = median_of(startup["program"], "map_ms"), median_of(startup["peer"], "map_ms")
        rows.append(("  of which exec → window mapped", ms(pm), f"bare window {ms(bm)}", f"{pm / bm:.2f} ×", "", "", ""))
        ph, bh = median_of(startup["program"], "hwm_kib"), median_of(startup["peer"], "hwm_kib")
        rows.append(("peak resident memory, window shown (VmHWM)", f"{ph / 1024:.1f} MiB", f"bare window {bh / 1024:.1f} MiB",
                     f"{ph / bh:.2f} ×", "≤ 1.45 ×", verdict(ph / bh <= 1.45), "median over the same runs"))
        pf = median_of(startup["program"], "cjk_font_kib")
        if pf is not None:
            rows.append(("  of which system CJK font files", f"{pf / 1024:.1f} MiB", "bare window: none", "", "", "",
                         "resident pages of mapped files named *CJK* (/proc/PID/smaps)"))
        if lf is not None:
            lh = median_of(startup["list"], "hwm_kib")
            lc = median_of(startup["list"], "cpu_ms")
            lcjk = median_of(startup["list"], "cjk_font_kib")
            rows.append(("  reference: bare window + the 1131 phrases in the system's CJK font",
                         f"list / bare: {lf / b:.2f} × time, {lc / bc:.2f} × CPU, {lh / bh:.2f} × memory",
                         f"list window {ms(lf)}, CPU {ms(lc)}, {lh / 1024:.1f} MiB"
                         + (f" ({lcjk / 1024:.1f} MiB of it CJK font files)" if lcjk is not None else ""),
                         f"Sorvanto / list: {p / lf:.2f} × time, {pc / lc:.2f} × CPU, {ph / lh:.2f} × memory",
                         "both ≤ 1.0 ×", verdict(p <= lf and ph <= lh), "what showing CJK text at all costs over a blank window"))
        if startup["audio"]:
            af, ac = median_of(startup["audio"], "frame_ms"), median_of(startup["audio"], "cpu_ms")
            ah = median_of(startup["audio"], "hwm_kib")
            rows.append(("  reference: bare window linked with the audio code's libraries, unused",
                         f"+{af - b:.1f} ms time, +{ac - bc:.1f} ms CPU, +{(ah - bh) / 1024:.1f} MiB over bare",
                         f"linked bare window {ms(af)}, CPU {ms(ac)}, {ah / 1024:.1f} MiB",
                         f"{af / b:.2f} × time, {ah / bh:.2f} × memory", "", "",
                         "libpulse, libmpg123 and what they load, loaded at exec"))
    else:
        rows.append(("start to first frame", "not run", "", "", "≤ 1.3 ×", "n/a", ""))

    select = read_pairs(os.path.join(results, "select.txt"))
    if select.get("select.count"):
        med = float(select["select.audible_median_ms"])
        worst = float(select["select.audible_worst_ms"])
        peer = float(select.get("peer.audible_median_ms", -1))
        peer_worst = float(select.get("peer.audible_worst_ms", -1))
        have_peer = float(select.get("peer.count", 0)) > 0 and peer > 0
        rows.append(("selection → first audible sample (−40 dBFS) at the sink, the clip's own lead counted, median",
                     ms(med, 1),
                     f"QMediaPlayer setSource() + play() → audible {ms(peer, 1)}" if have_peer else "QMediaPlayer: no figure",
                     f"{med / peer:.3f} ×" if have_peer else "—", "≤ 8 ms", verdict(med <= 8),
                     f"{int(float(select['select.count']))} selections, the first counted; recorded from the null sink's "
                     f"monitor in 2 ms chunks; the voices open with {ms(float(select['voices.lead_median_ms']), 1)} of "
                     f"silence (median, {ms(float(select['voices.lead_worst_ms']), 1)} at most)"))
        rows.append(("selection → first audible sample, worst", ms(worst, 1),
                     f"QMediaPlayer worst {ms(peer_worst, 1)}" if have_peer else "", "", "≤ 30 ms", verdict(worst <= 30),
                     f"first selection {ms(float(select['select.audible_first_ms']), 1)} (starts libpulse's thread and "
                     f"connects to the sound server); worst after it {ms(float(select['select.audible_worst_after_first_ms']), 1)}; "
                     f"90th percentile {ms(float(select['select.audible_p90_ms']), 1)}"))
        if float(select.get("select.rate_changes", 0)) > 0:
            rows.append(("  of which the clip changed the stream's rate, median",
                         ms(float(select["select.audible_median_new_rate_ms"]), 1),
                         "", "", "", "",
                         f"{int(float(select['select.rate_changes']))} selections; the others, after the first: "
                         f"{ms(float(select['select.audible_median_same_rate_ms']), 1)}"))
        rows.append(("  the click's handler (press → back in the event loop)",
                     f"median {ms(float(select['select.handler_median_ms']), 2)}, worst {ms(float(select['select.handler_worst_ms']), 2)}",
                     "", "", "", "", "decode, silence skip and hand-over to libpulse's thread"))
        if have_peer and float(select.get("peer.position_median_ms", -1)) > 0:
            rows.append(("  QMediaPlayer play() → first position change", "", ms(float(select["peer.position_median_ms"]), 1),
                         "", "", "", "the peer's own account of when it started"))
        lost = int(float(select.get("peer.no_position_change", 0)))
        unheard = int(float(select.get("peer.unheard", 0)))
        if lost or unheard:
            rows.append(("  QMediaPlayer plays that went wrong", "", f"{lost} without a position change, {unheard} never heard",
                         "", "", "", "left out of the peer's figures (it reported EndOfMedia without playing)"))
    else:
        rows.append(("selection → first audible sample", "not run", "", "", "≤ 8 ms median, ≤ 30 ms worst", "n/a", ""))

    decode_json = os.path.join(results, "decode.json")
    if os.path.exists(decode_json):
        with open(decode_json, encoding="utf-8") as f:
            data = json.load(f)
        medians = {}
        for b in data["benchmarks"]:
            if b.get("aggregate_name") == "median":
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
                medians[b["run_name"].split("/")[0]] = b["real_time"] * scale
        voice = ""
        with open(os.path.join(results, "decode.txt"), encoding="utf-8") as f:
            for line in f:
                if line.startswith("voice timed:"):
                    voice = line.split(":", 1)[1].strip()
                    voice = ", ".join(part.strip() for part in voice.split(",")[1:])
        o, m, r = medians.get("BM_Open"), medians.get("BM_Mpg123Process"), medians.get("BM_ReadBytes")
        rows.append((f"Open of one voice ({voice}): whole-clip decode and silence skip", ms(o, 3),
                     f"mpg123 -w /dev/null process {ms(m, 2)}; reading the bytes {ms(r, 4)}",
                     f"{o / m:.3f} × mpg123; {o / r:.0f} × read" if o and m and r else "—", "≤ 2 ms",
                     verdict(o <= 2 if o else None), "Google Benchmark, 15 repetitions interleaved, median"))
    else:
        rows.append(("Open of one voice", "not run", "", "", "≤ 2 ms", "n/a", ""))

    hold = read_pairs(os.path.join(results, "hold.txt"))

    def late_text(late_ms):
        return f"{ms(late_ms, 1)} after" if late_ms >= 0 else f"{ms(-late_ms, 1)} before"

    if hold.get("hold.keys"):
        worst = float(hold["hold.handler_max_ms"])
        last_ok = hold.get("hold.last_is_last_item") == "1.000" and hold.get("hold.last_played_to_end") == "1.000"
        rows.append((f"holding Down through {int(float(hold['hold.keys']))} items at 30/s: longest key handler",
                     ms(worst, 2), "—", "", "≤ 8 ms", verdict(worst <= 8),
                     f"{int(float(hold['hold.over_8ms']))} keys over 8 ms; "
                     f"p99 {ms(float(hold['hold.handler_p99_ms']), 2)}, median {ms(float(hold['hold.handler_median_ms']), 2)}, "
                     f"first key {ms(float(hold['hold.handler_first_ms']), 2)}, "
                     f"longest GUI-thread stall {ms(float(hold['hold.worst_gui_stall_ms']), 1)}"
                     + (f"; the GUI thread's own processor time: {ms(float(hold['hold.handler_cpu_at_worst_ms']), 2)} "
                        f"in the longest key, at most {ms(float(hold['hold.handler_cpu_max_ms']), 2)} in any, "
                        f"{int(float(hold['hold.cpu_over_8ms']))} keys over 8 ms; in the longest key the thread "
                        f"waited {int(float(hold.get('hold.waits_in_worst', -1)))} times and was preempted "
                        f"{int(float(hold.get('hold.preemptions_in_worst', -1)))} times"
                        if "hold.handler_cpu_max_ms" in hold else "")))
        rows.append(("  last sound started and played to its end is item 1131's", "yes" if last_ok else "no", "—", "",
                     "yes", verdict(last_ok),
                     f"its last audible sound left the sink {late_text(float(hold.get('hold.last_end_late_ms', -1)))} "
                     f"it was due (what the stream still held of the sound before it plays first)"))
    else:
        rows.append(("holding Down through the list", "not run", "", "", "≤ 8 ms", "n/a", ""))

    generate = read_pairs(os.path.join(results, "generate.txt"))
    if generate.get("generate_seconds"):
        seconds = float(generate["generate_seconds"])
        rows.append((f"generating all voices from scratch ({generate.get('voices', '?')} files)", f"{seconds:.1f} s", "—", "",
                     f"≤ 60 s on {machine.get('cores', '?')} cores", verdict(seconds <= 60),
                     f"user {generate.get('user')} s, sys {generate.get('sys')} s"))
    else:
        rows.append(("generating all voices", "not run", "", "", "≤ 60 s", "n/a", ""))

    memory = read_pairs(os.path.join(results, "memory.txt"))
    if memory.get("rss_start_kib"):
        start = float(memory["rss_start_kib"])
        phases = (("start, window shown", "start"), ("after 500 selections", "selections"),
                  ("after a session: 125 finds, slow replays and large displays, 1250 selections", "session"),
                  ("after a 9-minute recording played, then replaced", "long"),
                  ("after the same played slowly (stretched), then replaced", "long_slow"))
        for label, phase in phases:
            rss = memory.get(f"rss_{phase}_kib")
            if rss is None:
                continue
            rows.append((f"resident memory {label}", f"{float(rss) / 1024:.1f} MiB", "at start", f"{float(rss) / start:.2f} ×",
                         "", "", f"heap in use {float(memory.get(f'heap_used_{phase}_kib', 0)) / 1024:.1f} MiB, "
                         f"freed but held {float(memory.get(f'heap_free_held_{phase}_kib', 0)) / 1024:.1f} MiB"))
    else:
        rows.append(("resident memory over a session", "not run", "", "", "", "n/a", ""))

    print()
    print(f"Machine: {machine.get('cores', '?')} cores, {machine.get('cpu', '?')}, {machine.get('ram', '?')} RAM; "
          f"load average before {machine.get('load_before', '?')}, after {machine.get('load_after', '?')}")
    print()
    header = ("measure", "Sorvanto", "peer in the same run", "ratio", "target", "verdict", "notes")
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
