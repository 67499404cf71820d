#!/usr/bin/env bash
# Builds the viewer and opens a sensor log in it: the file named as the argument, or the generated
# sample log out/sample.ZEV (written on the first run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target ZevSensorLogs zev-make-sample-log
if [ $# -ge 1 ]; then
  log=$1
else
  log=out/sample.ZEV
  if [ ! -f "$log" ]; then
    mkdir -p out
    build/tools/zev-make-sample-log "$log"
  fi
fi
exec build/src/app/ZevSensorLogs "$log"
