#!/usr/bin/env bash
# Sets up a Debian machine for this project (installing only what is missing), builds, and runs
# one of the jobs:
#   ./run.sh demo    build in Release, run the example programs and plot the demo drawing with
#                    the plot module (outputs in build/release/demo-output)
#   ./run.sh test    build with warnings as errors and run every test three times: under
#                    AddressSanitizer and UndefinedBehaviorSanitizer (Debug), in the optimised
#                    Release build without sanitizers (with the benchmarks and examples), and
#                    under ThreadSanitizer; then run each fuzz target for a while
#   ./run.sh bench   build the benchmarks in Release and run them
set -euo pipefail
cd "$(dirname "$0")"

job=${1:-}
case "$job" in demo|test|bench) ;; *) echo "usage: $0 demo|test|bench" >&2; exit 2 ;; esac

packages=(g++ cmake ninja-build pkg-config zlib1g-dev libexpat1-dev libsqlite3-dev
          libgtest-dev libgmock-dev libbenchmark-dev python3 locales-all clang
          libclang-rt-14-dev zip unzip libxml2-utils
          ghostscript libpng-tools)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
case "$job" in
  demo)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDWF_BUILD_TESTS=OFF
    cmake --build build/release --parallel "$jobs"
    for source in examples/*.cpp; do
      name=$(basename "$source" .cpp)
      echo "== $name"
      "build/release/examples/$name"
    done
    # The main demonstration: the demo drawing plotted with the plot module and the facilities
    # publisher loaded into the host stand-in; eplot-demo says what it wrote and fails on any
    # problem it sees.
    demo_output=build/release/demo-output
    rm -rf "$demo_output"
    echo "== eplot-demo (outputs in $demo_output)"
    build/release/platform/eplot-demo --out "$demo_output"
    ;;
  test)
    cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDWF_SANITIZE=ON -DDWF_WERROR=ON
    cmake --build build/ci --parallel "$jobs"
    export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    ctest --test-dir build/ci --output-on-failure --parallel "$jobs" --timeout 600
    # The optimised build (with the benchmarks and examples) must be warning-free too: -O2
    # brings warnings of its own. Its tests run without sanitizers: AddressSanitizer's quarantine
    # keeps freed blocks out of use, and the C library's allocator does not, so a fault that
    # takes a new object for a deleted one at the same address shows only here.
    cmake -S . -B build/release-check -G Ninja -DCMAKE_BUILD_TYPE=Release -DDWF_WERROR=ON \
      -DDWF_BUILD_TESTS=ON -DDWF_BUILD_BENCH=ON
    cmake --build build/release-check --parallel "$jobs"
    ctest --test-dir build/release-check --output-on-failure --parallel "$jobs" --timeout 600
    # Every test once more under ThreadSanitizer: the toolkits' process-wide state (string pool,
    # memory manager) and the module's DMM reactor manager are shared between threads. Its
    # allocator also hands freed blocks back at once. No report is suppressed.
    cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDWF_SANITIZE_THREAD=ON -DDWF_WERROR=ON
    cmake --build build/tsan --parallel "$jobs"
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
      ctest --test-dir build/tsan --output-on-failure --parallel "$jobs" --timeout 900
    # Each fuzz target runs for a fixed time on the seeds that fuzz/seeds.sh makes for it.
    if compgen -G "fuzz/*_fuzz.cpp" >/dev/null; then
      CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDWF_BUILD_FUZZ=ON -DDWF_BUILD_TESTS=OFF -DDWF_BUILD_EXAMPLES=OFF
      cmake --build build/fuzz --parallel "$jobs"
      for source in fuzz/*_fuzz.cpp; do
        name=$(basename "$source" .cpp)
        corpus=build/fuzz/corpus/$name
        rm -rf "$corpus" && mkdir -p "$corpus"
        fuzz/seeds.sh "$name" "$corpus"
        "build/fuzz/fuzz/$name" -max_total_time="${DWF_FUZZ_SECONDS:-60}" -rss_limit_mb=2048 \
          -timeout=10 -print_final_stats=1 "$corpus"
      done
    fi
    ;;
  bench)
    cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDWF_BUILD_TESTS=OFF -DDWF_BUILD_BENCH=ON
    cmake --build build/bench --parallel "$jobs"
    for b in build/bench/bench/*_bench; do "$b"; done
    ;;
esac
