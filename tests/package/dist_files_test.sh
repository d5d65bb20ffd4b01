#!/usr/bin/env bash
# The packaging files as written: desktop entry and AppStream metadata pass their validators, the man pages
# render without a warning, and the bash completion of swpctl completes commands, options and values.
# Usage: dist_files_test.sh DIST_DIR
set -uo pipefail
dist=$1
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

desktop-file-validate "$dist/org.corvana.Setup.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$dist/org.corvana.Setup.metainfo.xml" || fail "AppStream metadata"

for page in "$dist"/man/*.1; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  name=$(basename "$page" .1)
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^NAME" || fail "$name renders no NAME section"
done

# Each case: the words typed (the last one being completed) and the completions expected.
completes() {
  local expected=$1
  shift
  local got
  got=$(bash -c '. "$0"; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _swpctl; echo "${COMPREPLY[*]}"' \
    "$dist/completion/swpctl" "$@")
  [ "$got" = "$expected" ] || fail "completing '$*': got '$got', expected '$expected'"
}
completes "discover show set-ip set-mode set-wireless survey wps apply" swpctl ""
completes "set-ip set-mode set-wireless" swpctl set-
completes "ap bridge" swpctl --interface lo set-mode 1 ""
completes "dhcp static" swpctl --password p set-ip Lounge ""
completes "pbc pin" swpctl wps 02:53:57:50:00:01 ""
completes "wep wpa-psk" swpctl set-wireless 1 --ssid Home --security w
completes "" swpctl set-wireless 1 --ssid ""
completes "--interface --password --password-file --json --quiet --verbose --log --pcap --wait-lock --help --version --wait" \
  swpctl discover --
completes "--channel" swpctl set-wireless 1 --mode bgn --ch
completes "--check" swpctl apply site.yml --che
completes "auto" swpctl set-wireless 1 --channel ""
completes "" swpctl --password-file /nonexistent/x --key-file /nonexistent/y
completes "ap bridge" swpctl --pcap session.pcap set-mode 1 ""
completes "lo" swpctl --interface l

[ "$failures" -eq 0 ] && echo "packaging files checked"
exit $((failures > 0))
