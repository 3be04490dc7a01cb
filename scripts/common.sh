# Shared by the scripts in this folder; source it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The packages for playing, and with a mark such as "test" also those marked for it.
needed_packages() {
    awk -v extra="${1:-}" '!/^#/ && NF { wanted = NF == 1; for (i = 2; i <= NF; ++i) wanted = wanted || $i == extra
        if (wanted) print $1 }' "$root/scripts/packages.txt"
}

is_debian_12() { grep -qsx 'ID=debian' /etc/os-release && grep -qsx 'VERSION_ID="12"' /etc/os-release; }

install_packages() {
    local package missing=() as_root=()
    if ! is_debian_12; then
        echo "This isn't Debian 12, so nothing is installed for you. The build needs the likes of:" >&2
        needed_packages "$@" | xargs | fold -s >&2
        return
    fi
    for package in $(needed_packages "$@"); do
        # Node.js is often installed by other means, and Debian's would clash with it.
        if [[ $package == npm ]] && command -v npm >/dev/null; then continue; fi
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}"
}

# configure PRESET: once, into build/PRESET
configure() { [[ -f $root/build/$1/build.ninja ]] || (cd "$root" && cmake --preset "$1"); }

# build PRESET [TARGET...]
build() (
    cd "$root"
    local preset=$1
    shift
    export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
    configure "$preset"
    cmake --build --preset "$preset" ${1:+--target "$@"}
)
