#!/usr/bin/env python3
"""Screen-text recognition benchmark: Velquin's recognizer against the plain `tesseract` command.

    python3 bench/ocr/run.py [--corpus ../shared/ocr/public] [--interface measure|tune|none]

The public corpus is reported by category. Then the generated interface corpus (real Qt widgets
drawn by velquin-ui-corpus, with their ground truth) is reported, its measured part unless
--interface tune asks for the part to tune on, by widget kind, theme, scale and font.

Builds velquin-ocr-bench (release) into build-bench/. It recognizes every image of the corpus
through Velquin's recognizer and line layout (the code of a capture and of `velquin --recognize`),
inside one process, each image once to load its languages and once timed. The plain command runs
`tesseract IMAGE - -l LANGS` per image, as a user would, timed from start to exit. Both are
scored with the corpus' own score.py; the table gives, per category and overall, the character
error rate (edit distance over ground-truth length), the same without white space, and the
median milliseconds per image.
"""

import argparse
import csv
import importlib.util
import os
import pathlib
import statistics
import subprocess
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = ROOT / "build-bench"


def build():
    subprocess.run([str(ROOT / "scripts" / "deps.sh")], check=True)
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(BUILD), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(BUILD), "--target", "velquin-ocr-bench",
                    "velquin-ui-corpus"], check=True, stdout=subprocess.DEVNULL)


def load_scorer(corpus):
    spec = importlib.util.spec_from_file_location("score", corpus.parent / "score.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def run_velquin(corpus, out):
    result = subprocess.run([str(BUILD / "bin" / "velquin-ocr-bench"), str(corpus), str(out)],
                            check=True, capture_output=True, text=True)
    times = {}
    for line in result.stdout.splitlines():
        name, ms = line.split("\t")
        times[name] = float(ms)
    return times


def run_tesseract(corpus, rows, out):
    times = {}
    for row in rows:
        start = time.perf_counter()
        result = subprocess.run(["tesseract", str(corpus / row["image"]), "-", "-l", row["langs"]],
                                capture_output=True, text=True)
        times[row["image"]] = (time.perf_counter() - start) * 1000
        (out / (row["image"][:-4] + ".txt")).write_text(result.stdout, encoding="utf-8")
    return times


def table(scorer, corpus, rows, out, times, column="category"):
    by_category = {}
    for row in rows:
        truth = (corpus / (row["image"][:-4] + ".txt")).read_text(encoding="utf-8")
        hypothesis = (out / (row["image"][:-4] + ".txt")).read_text(encoding="utf-8")
        score = scorer.score_pair(truth, hypothesis)
        by_category.setdefault(row[column], []).append((score, times[row["image"]]))
    lines = {}
    for category in sorted(by_category) + ["ALL"]:
        entries = (sum(by_category.values(), []) if category == "ALL"
                   else by_category[category])
        pooled = scorer.aggregate([score for score, _ in entries])
        lines[category] = (len(entries), pooled["cer"], pooled["ws_cer"],
                           statistics.median(ms for _, ms in entries))
    return lines


def rows_of(corpus):
    with open(corpus / "manifest.tsv", encoding="utf-8") as manifest:
        return list(csv.DictReader(manifest, delimiter="\t"))


def report(title, scorer, corpus, columns, work):
    """Runs both tools on a corpus and prints one table per column, side by side."""
    rows = rows_of(corpus)
    (work / "velquin").mkdir()
    (work / "tesseract").mkdir()
    times = {"velquin": run_velquin(corpus, work / "velquin"),
             "tesseract": run_tesseract(corpus, rows, work / "tesseract")}
    for column in columns:
        velquin = table(scorer, corpus, rows, work / "velquin", times["velquin"], column)
        plain = table(scorer, corpus, rows, work / "tesseract", times["tesseract"], column)
        print(f"\n{title}, by {column}")
        print(f"{column:14s} {'images':>6s} | {'Velquin CER':>11s} {'WS-CER':>7s} {'ms':>5s} | "
              f"{'tesseract CER':>13s} {'WS-CER':>7s} {'ms':>5s}")
        for key, (n, cer, ws_cer, ms) in velquin.items():
            _, t_cer, t_ws, t_ms = plain[key]
            print(f"{key:14s} {n:6d} | {cer * 100:10.2f}% {ws_cer * 100:6.2f}% {ms:5.0f} | "
                  f"{t_cer * 100:12.2f}% {t_ws * 100:6.2f}% {t_ms:5.0f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corpus", type=pathlib.Path,
                        default=ROOT.parent / "shared" / "ocr" / "public")
    parser.add_argument("--interface", choices=["measure", "tune", "none"], default="measure")
    parser.add_argument("--no-public", action="store_true")
    parser.add_argument("--no-build", action="store_true")
    args = parser.parse_args()
    corpus = args.corpus.resolve()
    if not args.no_build:
        build()
    scorer = load_scorer(corpus)

    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        if not args.no_public:
            (work / "public").mkdir()
            report("Public corpus", scorer, corpus, ["category"], work / "public")
        if args.interface != "none":
            generated = work / "generated"
            subprocess.run([str(BUILD / "bin" / "velquin-ui-corpus"), str(generated)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            (work / "interface").mkdir()
            report(f"Generated interface corpus ({args.interface} part)", scorer,
                   generated / args.interface, ["category", "theme", "scale", "font", "langs"],
                   work / "interface")


if __name__ == "__main__":
    main()
