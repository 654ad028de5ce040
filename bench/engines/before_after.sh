#!/usr/bin/env bash
# Two builds of tarvil-cli timed against each other on the benchmark's corpus, interleaved by
# hyperfine (RUNS runs each after one warm-up, medians): adds, delete, update and extraction.
# usage: bench/engines/before_after.sh BEFORE_CLI AFTER_CLI   (corpus of bench/run in /tmp)
set -euo pipefail
B=$(realpath "$1")
A=$(realpath "$2")
C=/tmp/tarvil-bench
W=/tmp/ab-work; rm -rf $W; mkdir -p $W
cd $C
$A --quiet add --level 9 --dirnames --recurse $W/tree.zip data/tree
cp archive1g.zip $W/a1g.zip
VICTIM=$($A list $W/a1g.zip | cut -f1 | grep -v "/$" | awk '{a[NR]=$0} END {print a[int(NR/2)]}')
run() { # name, prepare, command with CLI
  local name=$1 prep=$2 cmd=$3
  hyperfine -N -w 1 -r ${RUNS:-5} --prepare "$prep" -n before "${cmd//CLI/$B}" -n after "${cmd//CLI/$A}" \
    --export-json "$W/r.json" >/dev/null 2>&1
  python3 - "$W/r.json" "$name" <<'PY'
import json,sys
r=json.load(open(sys.argv[1]))["results"]
m={x["command"]:x["median"] for x in r}
print("%-34s before %7.3f s  after %7.3f s  after/before %.3f"%(sys.argv[2],m["before"],m["after"],m["after"]/m["before"]))
PY
}
cd $C
run "add headers L9 [all]" "rm -f $W/h.zip" "CLI --quiet add --level 9 --dirnames --recurse $W/h.zip include"
run "add headers L9 [0,1]" "rm -f $W/h.zip" "taskset -c 0,1 CLI --quiet add --level 9 --dirnames --recurse $W/h.zip include"
run "add tree L6 [all]" "rm -f $W/t.zip" "CLI --quiet add --level 6 --dirnames --recurse $W/t.zip data/tree"
run "add 1 GiB mixed L9 [all]" "rm -f $W/m.zip" "CLI --quiet add --level 9 $W/m.zip mixed1g.dat"
run "add 10 to 1 GiB archive [all]" "cp $C/archive1g.zip $W/u.zip" "CLI --quiet add --level 9 $W/u.zip ten"
run "delete 1 of 1 GiB archive [all]" "cp $C/archive1g.zip $W/d.zip" "CLI --quiet delete $W/d.zip $VICTIM"
run "extract tree [all]" "rm -rf $W/x" "CLI --quiet extract --dirnames $W/tree.zip $W/x"
run "extract tree [0,1]" "rm -rf $W/x" "taskset -c 0,1 CLI --quiet extract --dirnames $W/tree.zip $W/x"
run "extract one 1 GiB entry [all]" "rm -rf $W/z" "CLI --quiet extract /tmp/tarvil-extract-bench/big1g.zip $W/z"
run "extract one 1 GiB entry [0,1]" "rm -rf $W/z" "taskset -c 0,1 CLI --quiet extract /tmp/tarvil-extract-bench/big1g.zip $W/z"
run "extract 1 GiB archive [all]" "rm -rf $W/y" "CLI --quiet extract --dirnames $W/a1g.zip $W/y"
