# Shared set-up of the two commands: install what is missing, configure, build.
# Sourced by scripts/run, scripts/test and scripts/sanitize.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The program scripts/run builds and starts, as a user has it.
BUILD="$ROOT/build"
# The checked build scripts/test builds and runs the tests in: undefined
# behaviour stops the program with a report, so it fails its test.
TEST_BUILD="$ROOT/build-test"
JOBS="${JOBS:-$(nproc)}"

PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev
          libgtest-dev libgmock-dev xvfb xauth fonts-wine ccache)

install_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

# configure_and_build FOLDER [-DNAME=VALUE...] [TARGET...]: configures the
# folder with those options (a new folder, or one whose cache holds other
# values), then builds the named targets, or everything.
configure_and_build() {
  local folder="$1"
  shift
  local options=() targets=() configure=""
  for a in "$@"; do
    case "$a" in
      -D*) options+=("$a") ;;
      *) targets+=(--target "$a") ;;
    esac
  done
  [ -f "$folder/build.ninja" ] || configure=yes
  for o in "${options[@]}"; do
    local name="${o#-D}"
    grep -qx "${name%%=*}:[A-Z]*=${name#*=}" "$folder/CMakeCache.txt" 2>/dev/null || configure=yes
  done
  if [ -n "$configure" ]; then
    cmake -S "$ROOT" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
  fi
  cmake --build "$folder" --parallel "$JOBS" "${targets[@]}"
}
