#!/usr/bin/env bash
# Builds the Debian packages from the build folder, checks what they hold and what they depend on, unpacks
# them into a temporary root and runs the programs from there (the wizard offscreen, tied to loopback, from
# another working directory), and runs lintian on them where it is installed.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
setup_deb=$(ls "$work"/out/corvana-setup_*.deb)
tools_deb=$(ls "$work"/out/corvana-swpctl_*.deb)

# Contents.
dpkg-deb -c "$setup_deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/setup.list"
dpkg-deb -c "$tools_deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/tools.list"
expect() { # LIST PATH...
  local list=$1
  shift
  for p in "$@"; do grep -qx -- "$p" "$work/$list.list" || fail "$list package lacks $p"; done
}
expect setup /usr/bin/corvana-setup /usr/share/corvana-setup/corvana-setup.ini \
  /usr/share/corvana-setup/License.rtf /usr/share/corvana-setup/Docs/UserGuide.pdf \
  /usr/share/corvana-setup/QIG/QuickInstallationGuide.txt \
  /usr/share/applications/org.corvana.Setup.desktop /usr/share/metainfo/org.corvana.Setup.metainfo.xml \
  /usr/share/man/man1/corvana-setup.1.gz /usr/share/doc/corvana-setup/copyright \
  /usr/share/doc/corvana-setup/changelog.gz
for size in 16 22 24 32 48 64 128 256; do
  expect setup "/usr/share/icons/hicolor/${size}x${size}/apps/org.corvana.Setup.png"
done
expect tools /usr/bin/swpctl /usr/bin/swpdevsim /usr/share/man/man1/swpctl.1.gz \
  /usr/share/man/man1/swpdevsim.1.gz /usr/share/bash-completion/completions/swpctl \
  /usr/share/doc/corvana-swpctl/copyright \
  /usr/share/ansible/collections/ansible_collections/corvana/wireless/plugins/modules/device.py \
  /usr/share/ansible/collections/ansible_collections/corvana/wireless/galaxy.yml
# The dissector lies in the folder where Wireshark looks for global Lua plugins.
plugins=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/wireshark/plugins
if command -v tshark >/dev/null; then
  plugins=$(tshark -G folders 2>/dev/null | sed -n 's/^Global Lua Plugins:[[:space:]]*//p')
fi
expect tools "$plugins/swp.lua"
grep -q swpctl "$work/setup.list" && fail "the wizard's package holds the console tool"

# Dependencies: found by dpkg-shlibdeps; the console package pulls in no GUI library.
setup_depends=$(dpkg-deb -f "$setup_deb" Depends)
tools_depends=$(dpkg-deb -f "$tools_deb" Depends)
echo "corvana-setup Depends: $setup_depends"
echo "corvana-swpctl Depends: $tools_depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
  [[ "$setup_depends" == *"$lib"* ]] || fail "corvana-setup does not depend on $lib"
done
[[ "$tools_depends" == *libqt6core6* ]] || fail "corvana-swpctl does not depend on libqt6core6"
for lib in libqt6widgets6 libqt6gui6 libqt6printsupport6 libxcb1 libjpeg62-turbo; do
  [[ "$tools_depends" == *"$lib"* ]] && fail "corvana-swpctl depends on the GUI library $lib"
done
# Its completion works only with bash-completion, so the package asks for it.
[[ "$(dpkg-deb -f "$tools_deb" Recommends)" == *bash-completion* ]] || fail "corvana-swpctl does not recommend bash-completion"

# Unpacked into a temporary root, the programs run from there.
root=$work/root
dpkg-deb -x "$setup_deb" "$root"
dpkg-deb -x "$tools_deb" "$root"
version=$("$root/usr/bin/swpctl" --version)
[[ "$version" =~ ^swpctl\ [0-9]+\.[0-9]+ ]] || fail "swpctl --version said '$version'"
[[ "$("$root/usr/bin/swpdevsim" --version)" == swpdevsim\ * ]] || fail "swpdevsim --version"
# tshark loads the packaged dissector (from a personal plugin folder here: the package is not installed).
if command -v tshark >/dev/null; then
  mkdir -p "$work/home/.local/lib/wireshark/plugins"
  cp "$root$plugins/swp.lua" "$work/home/.local/lib/wireshark/plugins/"
  HOME=$work/home tshark -G protocols 2>/dev/null | awk -F'\t' '$3 == "swp" {found = 1} END {exit !found}' ||
    fail "tshark does not load the packaged dissector"
fi
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/corvana-setup" --help)
[[ "$help" == *"Usage:"*"--interface NAME"* ]] || fail "corvana-setup --help without a display said: $help"

# The installed wizard finds its data folder from any working directory: it logs which ini it read.
mkdir -p "$work/elsewhere" "$work/runtime"
chmod 700 "$work/runtime"
(cd "$work/elsewhere" && exec env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
  "$root/usr/bin/corvana-setup" --interface lo --log "$work/setup.log") &
pid=$!
want="ini $root/usr/share/corvana-setup/corvana-setup.ini"
for _ in $(seq 300); do
  grep -qF "$want" "$work/setup.log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -qF "$want" "$work/setup.log" || { cat "$work/setup.log" >&2 || true; fail "the installed wizard did not read $want"; }
kill "$pid"
wait "$pid" || fail "the wizard did not end cleanly on SIGTERM"
pid=""

# The desktop entry and the metadata as installed.
desktop-file-validate "$root/usr/share/applications/org.corvana.Setup.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.corvana.Setup.metainfo.xml" || fail "metainfo"

if command -v lintian >/dev/null; then
  lintian --fail-on error --no-tag-display-limit "$setup_deb" "$tools_deb" || fail "lintian reports errors"
else
  echo "lintian is not installed: the packages are not checked by it"
fi
echo "packages built, unpacked and run"
