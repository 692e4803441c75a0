#!/usr/bin/env bash
# Builds the Debian package: installs what the build needs, builds the
# programs in Release into build-package/ (or $PACKAGE_BUILD_DIR) with
# Debian's hardening flags, and makes the .deb with CPack from the same
# installation rules as `cmake --install`. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-dev: the hardening flags and dpkg-shlibdeps; file: CPack finds the
# programs whose libraries become dependencies with it.
bash scripts/install-deps.sh dpkg-dev file
export CCACHE_BASEDIR="$PWD"
build_dir=${PACKAGE_BUILD_DIR:-build-package}
if [ ! -f "$build_dir/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Debian's flags for a package: stack protector, fortified functions,
  # read-only relocations and immediate binding (hardening=+all).
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)" \
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DTRANSPORT_BUILD_TESTS=OFF -DTRANSPORT_BUILD_BENCH=OFF "${launcher[@]}" >&2
fi
cmake --build "$build_dir" >&2
(cd "$build_dir" && cpack -G DEB >&2)
realpath "$(ls -t "$build_dir"/*.deb | head -n1)"
