#!/usr/bin/env bash
# Installs what is missing, builds and starts Portivex.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
"$ROOT/tools/setup.sh"
exec "${PORTIVEX_BUILD_DIR:-$ROOT/build}/bin/portivex"
