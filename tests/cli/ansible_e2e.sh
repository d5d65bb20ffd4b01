#!/usr/bin/env bash
# The Ansible collection's playbook test: ansible-playbook with `connection: local` inside a private network
# namespace where swpdevsim serves two devices on its loopback. A --check --diff run shows the diff and writes
# nothing, the first real run reports changed, the second unchanged with no write sent. The namespace is
# always removed; the run is skipped (exit 77) without ansible-playbook or namespaces.
# Usage: ansible_e2e.sh SOURCE_DIR SWPCTL SWPDEVSIM
set -u
source_dir=$1
swpctl=$2
swpdevsim=$3

ns=swpansible-$$
work=$(mktemp -d)
sim_pid=
skip() {
    echo "SKIP: $1"
    exit 77
}
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    ip netns del "$ns" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
fail() {
    echo "FAIL: $1"
    exit 1
}

command -v ansible-playbook >/dev/null 2>&1 || skip "no ansible-playbook (Debian package ansible-core)"
command -v ip >/dev/null 2>&1 || skip "no ip command"
# The module's documentation renders: options, examples and return values.
HOME=$work ANSIBLE_COLLECTIONS_PATH=$source_dir/dist/ansible ansible-doc corvana.wireless.device >"$work/doc.txt" 2>&1 ||
    fail "ansible-doc: $(cat "$work/doc.txt")"
for part in 'OPTIONS (= is mandatory):' 'EXAMPLES:' 'RETURN VALUES:' '= device' 'key_file'; do
    grep -qF -- "$part" "$work/doc.txt" || fail "ansible-doc shows no '$part'"
done
if grep -q -e '^ERROR' -e '\[WARNING\]' "$work/doc.txt"; then fail "ansible-doc: $(cat "$work/doc.txt")"; fi

ip netns add "$ns" 2>/dev/null || skip "this machine does not allow network namespaces"
ip -n "$ns" link set lo up

# The simulator on the namespace's loopback with the protocol's own ports: nothing else listens there.
ip netns exec "$ns" "$swpdevsim" --interface=lo --devices=2 --mac=02:53:57:50:00:01 --password=site-pw-1 \
    --verbose=1 >"$work/sim.out" 2>"$work/sim.log" &
sim_pid=$!
for _ in $(seq 100); do
    grep -q '^READY ' "$work/sim.out" && break
    sleep 0.1
done
grep -q '^READY ' "$work/sim.out" || fail "the simulator did not start: $(cat "$work/sim.log")"

writes() { grep -c ' applied$' "$work/sim.log"; }
play() {
    HOME=$work ANSIBLE_LOCAL_TEMP=$work/tmp ANSIBLE_COLLECTIONS_PATH=$source_dir/dist/ansible \
        ANSIBLE_NOCOLOR=1 ANSIBLE_PYTHON_INTERPRETER=/usr/bin/python3 ANSIBLE_LOCALHOST_WARNING=0 \
        ip netns exec "$ns" ansible-playbook -i localhost, "$source_dir/tests/cli/ansible/site.yml" \
        -e "swpctl=$swpctl" -e device_password=site-pw-1 -e office_psk=office-psk-0042 "$@"
}

play -e expect=true --check --diff >"$work/check.txt" 2>&1 || fail "check run: $(cat "$work/check.txt")"
grep -q '"wireless.ssid": "Office"' "$work/check.txt" || fail "the diff shows no SSID: $(cat "$work/check.txt")"
grep -q '"mode": "bridge"' "$work/check.txt" || fail "the diff shows no mode: $(cat "$work/check.txt")"
[ "$(writes)" -eq 0 ] || fail "the check run wrote: $(cat "$work/sim.log")"

play -e expect=true >"$work/first.txt" 2>&1 || fail "first run: $(cat "$work/first.txt")"
grep -q 'changed=2' "$work/first.txt" || fail "first run not changed: $(cat "$work/first.txt")"
first=$(writes)
[ "$first" -eq 3 ] || fail "expected 3 writes, the simulator applied $first"

play -e expect=false >"$work/second.txt" 2>&1 || fail "second run: $(cat "$work/second.txt")"
grep -q 'changed=0' "$work/second.txt" || fail "second run changed: $(cat "$work/second.txt")"
[ "$(writes)" -eq "$first" ] || fail "the second run wrote: $(cat "$work/sim.log")"

# Neither secret stands in anything Ansible printed.
if grep -q -e office-psk-0042 -e site-pw-1 "$work"/check.txt "$work"/first.txt "$work"/second.txt; then
    fail "a secret was printed"
fi
echo "PASS"
