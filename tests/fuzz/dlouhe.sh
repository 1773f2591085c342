#!/usr/bin/env bash
# The long fuzzer runs, not part of CI: builds the sanitizer tree (build-asan/) and runs each fuzzer
# for MINUTES (default 15) minutes, one after the other, at low priority. Each input that takes more
# than 10 s counts as a finding too. Findings go to build-asan/nalezy/; keep each one in
# tests/data/nalezy/<name>/, where the normal test suite replays it, and fix it.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
minutes=${1:-15}

install_packages $BUILD_PACKAGES $SANITIZER_PACKAGES
configure_and_build_sanitized
sanitizer_env
run_fuzzers $((minutes * 60)) -timeout=10
