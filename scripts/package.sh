#!/usr/bin/env bash
# Builds quillet_<version>_<arch>.deb with CPack. The machine's own architecture builds in the normal build folder;
# arm64 is cross-built on amd64 through Debian multiarch and then run under qemu: it must render its window and
# list its library, and qmlcachegen must have compiled as much QML to native code as in the native build.
# Usage: scripts/package.sh [ARCH] [BUILD_DIR] [NATIVE_BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
native_arch=$(dpkg --print-architecture)
arch=${1:-$native_arch}
jobs=${JOBS:-2}
native_build=${3:-build}

configure() {
    local build=$1
    shift
    [ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    # cpack installs the app alone; it must not wait for every test and benchmark to build.
    cmake "$build" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
}

# Counts the QML functions qmlcachegen compiled to C++ (the rest run in the interpreter).
compiled_qml_functions() {
    cat "$1"/src/.rcc/qmlcache/*/*.cpp | grep -oE '(^\{|\},\{) [0-9]+, QMetaType::fromType<[^>]*>\(\), \{[^}]*\}, *$' | wc -l
}

smoke_test_under_qemu() {
    local build=$1 data
    data=$(mktemp -d)
    echo "Running the arm64 app under qemu"
    QT_QPA_PLATFORM=offscreen QUILLET_DATA_DIR=$data \
        qemu-aarch64-static -L / "$build/src/quillet" --screenshot "$build/quillet-arm64.png" --screenshot-after 6000
    [ -s "$build/quillet-arm64.png" ] || { echo "the arm64 app wrote no screenshot" >&2; return 1; }
    QUILLET_DATA_DIR=$data qemu-aarch64-static -L / "$build/src/quillet" library
    [ -s "$data/Model.sqlite" ] || { echo "the arm64 'quillet library' opened no store" >&2; return 1; }
    rm -rf "$data"
    echo "arm64 screenshot: $build/quillet-arm64.png"
}

check_compiled_qml() {
    local build=$1 cross native
    cross=$(compiled_qml_functions "$build")
    if [ ! -d "$native_build/src/.rcc/qmlcache" ]; then
        echo "No native build in $native_build to compare the compiled QML with; the arm64 build compiled $cross functions"
        return 0
    fi
    native=$(compiled_qml_functions "$native_build")
    echo "QML functions compiled to native code: arm64 $cross, $native_arch $native"
    [ "$cross" -eq "$native" ] || {
        echo "the arm64 build compiled less QML: are the :arm64 qml6-module-* packages installed?" >&2
        return 1
    }
}

if [ "$arch" = "$native_arch" ]; then
    build=${2:-build}
    "$here/scripts/install-deps.sh"
    configure "$build"
elif [ "$native_arch" = amd64 ] && [ "$arch" = arm64 ]; then
    build=${2:-build-arm64}
    "$here/scripts/install-cross-deps.sh"
    export PKG_CONFIG_LIBDIR=/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig
    configure "$build" -DCMAKE_TOOLCHAIN_FILE="$here/packaging/aarch64-linux-gnu.cmake"
else
    echo "Packages are built for $native_arch here, or cross-built for arm64 on amd64 (asked for $arch)" >&2
    exit 2
fi

cmake --build "$build" -j "$jobs" --target quillet
if [ "$arch" != "$native_arch" ]; then
    check_compiled_qml "$build"
    smoke_test_under_qemu "$build"
fi

rm -f "$build"/quillet_*_"$arch".deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quillet_*_"$arch".deb)
packaged_arch=$(dpkg-deb --field "$deb" Architecture)
[ "$packaged_arch" = "$arch" ] || { echo "$deb is labelled $packaged_arch" >&2; exit 1; }
dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends
echo "$deb ($(du -h "$deb" | cut -f1))"
