#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing, then configures and
# builds into the folder given as $1 (extra CMake arguments follow).
set -euo pipefail
PACKAGES=(cmake g++ ninja-build qt6-base-dev libgtest-dev libbenchmark-dev clang libclang-rt-14-dev)
"$(dirname "$0")/packages.sh" "${PACKAGES[@]}"
dir="$1"; shift
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/$dir" --parallel "$(nproc)"
