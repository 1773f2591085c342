# Shared by run.sh and test.sh: installs missing Debian packages and configures and builds the project.
# apt-get runs only when a package is missing, so a machine that has everything starts at once.

KALVORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KALVORA_BUILD=${KALVORA_BUILD:-$KALVORA_ROOT/build}

BUILD_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-multimedia-dev qt6-translations-l10n
    libmpg123-dev fonts-dejavu-core fonts-wine xdg-utils"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

configure_and_build() {
    if [ ! -f "$KALVORA_BUILD/CMakeCache.txt" ]; then
        cmake -S "$KALVORA_ROOT" -B "$KALVORA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$KALVORA_BUILD" "$@"
}
