# Shared by ./run, ./test and ./bench.

# Installs what packages.txt lists and this machine lacks.
install_packages() {
    local wanted missing=() package sudo=()
    mapfile -t wanted < <(sed -E '/^(#|$)/d' packages.txt | sort -u)
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system. The build needs the equivalents of these packages:" >&2
        echo "  ${wanted[*]}" >&2
        return
    fi

    local installed
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    for package in "${wanted[@]}"; do
        grep -qxF "$package" <<<"$installed" || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "Please have these packages installed: ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER TARGET...
build() {
    local preset=$1 folder=$2
    shift 2
    install_packages
    [[ -f $folder/build.ninja ]] || cmake --preset "$preset" --log-level WARNING >/dev/null
    cmake --build "$folder" --target "$@"
}

usage_error() {
    echo "$1" >&2
    echo "usage: $usage" >&2
    exit 2
}
