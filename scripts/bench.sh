#!/usr/bin/env bash
# Runs the benchmarks. They print their figures as ratios against a baseline measured in the
# same run. The large logs they need are generated once into out/bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
mkdir -p out/bench
big=out/bench/32x90.ZEV
[ -f "$big" ] || build/tools/zev-make-sample-log "$big" --channels 32 --days 90
for b in build/bench/*_bench; do
  echo "== $(basename "$b")"
  case "$(basename "$b")" in
    document_open_bench) "$b" "$big" ;;
    *) QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} ZEV_BENCH_LOG="$big" "$b" ;;
  esac
done
