# Shared by scripts/run and scripts/test: install the Debian packages that are
# missing (and only those), then configure and build what is out of date.

set -euo pipefail
BRENVIK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

ensure_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  as_root apt-get update -qq
  # shellcheck disable=SC2086
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

RUN_PACKAGES=(g++ cmake ninja-build qt6-base-dev libgl-dev fonts-liberation2 fontconfig)
TEST_PACKAGES=(libgtest-dev libgmock-dev poppler-utils desktop-file-utils)

configure_and_build() {
  local preset=$1; shift
  cd "$BRENVIK_ROOT"
  local dir=build
  [ "$preset" = default ] || dir="build-$preset"
  [ -f "$dir/build.ninja" ] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" "$@"
}
