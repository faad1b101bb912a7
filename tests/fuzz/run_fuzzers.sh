#!/bin/sh
# Runs every fuzz target of a fuzz build for a bounded time each, on a corpus of its own that is
# first seeded from the demo season built in that build, and prints what each run did.
#   run_fuzzers.sh BUILD SECONDS CORPUS
# CORPUS may be relative; each target keeps its corpus in CORPUS/<target>, kept between runs.
# Crash files go to BUILD/fuzz-artifacts; each run's log to BUILD/fuzz-logs/<target>.log.
set -eu
build=$1
seconds=$2
corpus=$3
season=$build/demo
sources=$(dirname "$0")/../../data/demo

# The targets' scratch directories go in here, so that none outlives the run even when a
# target dies on a crash.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/gridwise-fuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM

# seed TARGET NAME SELECTOR FILE: the file's bytes after one selector byte.
seed() {
  mkdir -p "$corpus/$1"
  { printf "\\$(printf %03o "$3")"; cat "$4"; } >"$corpus/$1/seed-$2"
}
# text TARGET NAME TEXT: a seed written out as it stands.
text() {
  mkdir -p "$corpus/$1"
  printf '%s' "$3" >"$corpus/$1/seed-$2"
}

i=0
for file in SCHED94C.DAT GRD1993.DAT TEAMS.DAT GRD.IDX; do
  seed data_files_fuzz "$file" "$i" "$season/$file"
  i=$((i + 1))
done
seed data_files_fuzz BOWLS94.DAT 6 "$season/BOWLS94.DAT"
seed data_files_fuzz GRD-OPN.DAT 7 "$season/GRD-OPN.DAT"
seed data_files_fuzz GRD.TXT 7 "$season/GRD.TXT"
printf '\010\001\000\010\000\004\000\001\000\000\000' >"$corpus/data_files_fuzz/seed-CONFIG.DAT"

seed import_csv_fuzz week11 0 "$sources/week11-results.csv"
for file in teams.csv games1994.csv weeks.csv homefield.csv bowls.csv; do
  seed import_csv_fuzz "$file" 1 "$sources/$file"
done

# The public data exports: each file of the sample season alone, and its 2026 files together.
public=$(dirname "$0")/../../data/sample-public
seed public_data_fuzz games-2026 0 "$public/games-2026.csv"
seed public_data_fuzz games-2025 0 "$public/games-2025.json"
seed public_data_fuzz team-stats-2026 1 "$public/team-stats-2026.csv"
seed public_data_fuzz team-stats-2025 1 "$public/team-stats-2025.json"
seed public_data_fuzz lines-2026 2 "$public/lines-2026.csv"
seed public_data_fuzz lines-2025 2 "$public/lines-2025.json"
{ printf '\003'; cat "$public/games-2026.csv"; printf '\000'; cat "$public/team-stats-2026.csv"
  printf '\000'; cat "$public/lines-2026.csv"; } >"$corpus/public_data_fuzz/seed-season-2026"

n=0
for value in 0 -0.5 0.05 1234.5 -99.95 32750 1234567.891 99999999 1e-8 3.4e38 1e39 nan -inf; do
  for mask in '######,.##' '+$$######,.##' '$$######,.##' '$$#####' '+###.#' \
    '##########.##' '###########.##' '**$###.##'; do
    text numbers_fuzz "$n" "$value
$mask"
    n=$((n + 1))
  done
done

status=0
mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"
for target in "$build"/*_fuzz; do
  name=$(basename "$target")
  log=$build/fuzz-logs/$name.log
  mkdir -p "$corpus/$name"
  if TMPDIR=$scratch "$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/$name-" "$corpus/$name" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  cover=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
  largest=$(find "$corpus/$name" -type f -printf '%s\n' | sort -n | tail -n 1)
  files=$(find "$corpus/$name" -type f | wc -l)
  echo "$name: $result; ${runs:-?} inputs (${speed:-?}/s), ${cover:-cov: ?}," \
    "corpus $files files up to ${largest:-0} bytes"
done
exit $status
