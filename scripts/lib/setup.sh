# Shared by the run and test commands: install what a fresh Debian 12 machine lacks, then
# configure and build. Sourced, not run.

QUORVEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Build tools, Qt 6, the test and benchmark libraries, a CJK font so Chinese never renders as
# boxes, the locale sources the results-file test builds a GBK locale from (and the cli tests
# zh_CN.UTF-8), gettext, whose msgfmt compiles the command-line tool's catalogues, lintian, which
# checks the Debian package, and Python, whose json, csv and ipaddress modules check the
# command-line tool's output; clang with its libFuzzer runtime, which fuzzes every reader of
# outside input. The DHCP servers' own checkers (kea-dhcp4 -t, kea-dhcp6 -t, dnsmasq --test) read
# the configurations quorvel-cli exports; no server is started. git: in its
# repositories the tests merge plans.
QUORVEL_PACKAGES=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev libfontconfig-dev qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk fonts-arphic-uming
    xvfb xauth dpkg-dev file lintian
    python3 git
    locales gettext
    nlohmann-json3-dev libxlsxwriter-dev qt6-svg-dev
    clang libclang-rt-14-dev
    kea-dhcp4-server kea-dhcp6-server dnsmasq-base
)

quorvel_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq \
        "${missing[@]}"
}

# quorvel_build DIR [cmake options...]
quorvel_build() {
    local dir="$1"
    shift
    cmake -S "$QUORVEL_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)"
}
