# Shared by scripts/run and scripts/test: install the Debian packages that are
# missing (and only those), then configure and build what is out of date.

set -euo pipefail
BRENVIK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# A package counts as present when it is installed or when an installed
# package provides it (a virtual name such as "c++-compiler" has no status of
# its own and would otherwise be installed again on every run).
missing_packages() {
  local p provided
  provided=$(dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null |
    sed -n 's/^ii *|//p' | tr ',' '\n' | sed 's/^ *//; s/ *(.*//; s/:any$//')
  for p in "$@"; do
    dpkg-query -W -f='${db:Status-Abbrev}\n' "$p" 2>/dev/null | grep -q '^ii' && continue
    grep -qxF "$p" <<<"$provided" && continue
    echo "$p"
  done
}

ensure_packages() {
  local missing
  missing=$(missing_packages "$@" | tr '\n' ' ')
  missing=${missing% }
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
    echo "These Debian packages are missing: $missing" >&2
    echo "Installing them needs root: run this command as root, or install sudo." >&2
    exit 1
  fi
  echo "Installing: $missing"
  as_root apt-get update -qq
  # shellcheck disable=SC2086
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# xdg-utils: F1 hands the user guide's page to the desktop's browser through xdg-open.
RUN_PACKAGES=(g++ cmake ninja-build qt6-base-dev libgl-dev libgmp-dev fonts-liberation2 fontconfig xdg-utils)
TEST_PACKAGES=(libgtest-dev libgmock-dev poppler-utils desktop-file-utils clang-format xvfb x11-utils
  python3)
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# ./scripts/bench alone: Google Benchmark, its report, and the virtual X
# server that start-up and the commands are measured on.
BENCH_PACKAGES=(libbenchmark-dev python3 xvfb)
# The cups-pdf virtual printer for the printing tests (Debian names the package
# that provides "cups-pdf" printer-driver-cups-pdf).
PRINTER_TEST_PACKAGES=(cups cups-client printer-driver-cups-pdf)
TEST_PRINTER_QUEUE=BrenvikPDF

can_be_root() {
  [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null && sudo -n true 2>/dev/null; }
}

# lpstat speaks the user's language (LANG, LC_MESSAGES): read it in English.
cups_running() {
  LC_ALL=C LC_MESSAGES=C LANG=C lpstat -r 2>/dev/null | grep -q '^scheduler is running'
}

# Installs CUPS and cups-pdf, starts cupsd when it is not running, adds the
# cups-pdf queue once and makes it the default printer of this test run
# (PRINTER, which every CUPS client and Qt honour; the system's own default
# printer is left alone). Without root or sudo it only says why not; the
# real-printer test then reports itself skipped.
prepare_test_printer() {
  if ! can_be_root; then
    echo "Not root and no sudo without a password: no cups-pdf printer is set up, the real-printer test is skipped."
    return 0
  fi
  ensure_packages "${PRINTER_TEST_PACKAGES[@]}"
  if ! cups_running; then
    # A cupsd that is still starting up gets its time; a second one would
    # take the socket away from the first.
    pgrep -x cupsd >/dev/null || as_root cupsd || true
    local i
    for i in $(seq 50); do cups_running && break; sleep 0.2; done
  fi
  if ! cups_running; then
    echo "cupsd did not start: the real-printer test is skipped."
    return 0
  fi
  if ! lpstat -v "$TEST_PRINTER_QUEUE" >/dev/null 2>&1; then
    if ! as_root lpadmin -p "$TEST_PRINTER_QUEUE" -E -v cups-pdf:/ \
      -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null; then
      echo "The cups-pdf queue could not be added: the real-printer test is skipped."
      return 0
    fi
  fi
  export PRINTER="$TEST_PRINTER_QUEUE"
}

# The test tree needs GoogleTest, which ./scripts/run does not install: a
# build tree is configured with its tests only for a command that runs them
# (WITH_TESTS=ON), and a tree made without them gets them when such a command
# first needs them.
WITH_TESTS=${WITH_TESTS:-OFF}
configure_and_build() {
  local preset=$1; shift
  cd "$BRENVIK_ROOT"
  local dir=build
  [ "$preset" = default ] || dir="build-$preset"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" -DBUILD_TESTING="$WITH_TESTS" >/dev/null
  elif [ "$WITH_TESTS" = ON ] && ! grep -qx 'BUILD_TESTING:BOOL=ON' "$dir/CMakeCache.txt"; then
    cmake --preset "$preset" -DBUILD_TESTING=ON >/dev/null
  fi
  cmake --build --preset "$preset" "$@"
}
