#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
"$ROOT/tools/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "${PORTIVEX_BUILD_DIR:-$ROOT/build}"
ctest --output-on-failure --timeout 300 -j "$(nproc)"
