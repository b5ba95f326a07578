# Shared by scripts/run and scripts/test: install what is missing, then build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(build-essential cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-svg-dev fonts-dejavu-core python3-fonttools xvfb xauth qpdf poppler-utils
          xdg-utils clang-format imagemagick openbox libxcb1-dev libxcb-xtest0-dev acl
          dbus-daemon at-spi2-core libxxhash-dev)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Fails with the list of sources that clang-format (with the repo's
# .clang-format) would change, so that drift is caught before it lands.
check_format() {
    local unformatted
    unformatted="$(cd "$ROOT" && find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 -n 50 -P 8 clang-format --dry-run -Werror 2>&1 |
        sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u || true)"
    if [ -n "$unformatted" ]; then
        echo "Not formatted (run clang-format -i on them):" >&2
        echo "$unformatted" | sed 's/^/  /' >&2
        return 1
    fi
}

# build [--werror]: with --werror (scripts/test) a warning in our own sources
# fails the build. Without it (scripts/run) build/ is built as it was
# configured: a tree the tests built has passed with warnings as errors on
# this compiler, so the program runs from it as it is and neither command
# rebuilds what the other built. Only a fresh tree made by scripts/run is
# configured without -Werror, so that a newer compiler never stops a user.
build() {
    local dir="$ROOT/build" werror=OFF
    [ "${1:-}" = --werror ] && werror=ON
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORN_WERROR:BOOL="$werror"
    elif [ "$werror" = ON ] && ! grep -qx "VORN_WERROR:BOOL=ON" "$dir/CMakeCache.txt"; then
        cmake "$dir" -DVORN_WERROR:BOOL=ON >/dev/null
    fi
    # Qt's moc data goes stale when files are added to a folder's glob between
    # builds (undefined vtables at link time): start it afresh when the file list changed.
    local list
    list="$(cd "$ROOT" && find src tests -type f | sort | sha1sum)"
    if [ "$(cat "$dir/.source-list" 2>/dev/null)" != "$list" ]; then
        rm -rf "$dir"/*_autogen
        cmake "$dir" >/dev/null
    fi
    if ! cmake --build "$dir" --parallel "$(nproc)"; then
        if [ "$werror" = OFF ] && grep -qx "VORN_WERROR:BOOL=ON" "$dir/CMakeCache.txt"; then
            echo "scripts/test configured $dir with -Werror: if a warning stopped the" \
                "build, build it without: cmake \"$dir\" -DVORN_WERROR:BOOL=OFF" >&2
        fi
        return 1
    fi
    echo "$list" > "$dir/.source-list"
}
