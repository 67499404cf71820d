#!/usr/bin/env bash
# Builds the sample-log generator and writes the sample log (deterministic: the same bytes on
# every machine) to out/sample.ZEV, or to the path given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
out=${1:-out/sample.ZEV}
mkdir -p "$(dirname "$out")"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target zev-make-sample-log
build/tools/zev-make-sample-log "$out"
