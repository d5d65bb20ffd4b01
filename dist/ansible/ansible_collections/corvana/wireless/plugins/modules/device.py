#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright: Corvana developers
# MIT License (see LICENSE in the source tree)

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: device
short_description: Bring a Corvana wireless access point or bridge to a desired state
version_added: "1.0.0"
description:
  - Sets the operating mode, the IP settings and the wireless settings of one Corvana device on the
    network of the managed host, through C(swpctl apply).
  - The device is read first and only what differs is sent, in the order mode, IP, wireless. A device
    that already matches gets no write at all and the task reports C(changed=false).
  - What the device never reports (its wireless key and its 802.11 mode) is sent with the wireless
    settings whenever something it reports differs, or always with C(resend_secrets).
  - Secrets are handed to C(swpctl) in a private temporary file that is removed at the end; they never
    stand on a command line.
  - "Runs on the host that shares a network with the device, usually with C(connection: local) or
    C(delegate_to) a host on the site's network. Needs C(swpctl) there (Debian package corvana-swpctl)."
options:
  device:
    description:
      - The device's hardware address (C(02:53:57:50:00:01)) or a name unique on the network.
    type: str
    required: true
  mode:
    description: The operating mode. Left as it is when not given.
    type: str
    choices: [ap, bridge]
  ip:
    description:
      - C(dhcp), or a dictionary with C(address), C(mask) and optionally C(gateway) for a static
        address. Left as it is when not given.
    type: raw
  wireless:
    description: The wireless settings; what is not named is left as the device reports it.
    type: dict
    suboptions:
      mode:
        description: The 802.11 mode (needed, as the device does not report it).
        type: str
        required: true
        choices: [bgn, bg, n]
      ssid:
        description: The network name, 1 to 32 characters.
        type: str
      security:
        description: The security of the network.
        type: str
        choices: [none, wep, wpa-psk]
      wpa:
        description: The WPA mode of C(wpa-psk) security.
        type: str
        choices: [wpa, wpa2, auto]
      wep_length:
        description: The WEP key length in bits (default from the key).
        type: int
        choices: [64, 128]
      auth:
        description: The WEP authentication (C(auto) in access-point mode only).
        type: str
        choices: [open, shared, auto]
      channel:
        description: C(auto) or a channel number the device allows (access point only).
        type: str
      key:
        description:
          - The WEP key or WPA passphrase. Needed for C(wep) and C(wpa-psk) security whenever the
            wireless settings are sent. Use one of C(wireless.key), C(wireless.key_file) and
            C(wireless.key_env).
        type: str
      key_file:
        description: A file on the managed host whose first line is the key.
        type: path
      key_env:
        description: An environment variable of the C(swpctl) process that holds the key.
        type: str
  password:
    description:
      - The device password. Without it and C(password_file), C(swpctl) uses its own default (the
        variable C(SWPCTL_PASSWORD), else the factory password).
    type: str
  password_file:
    description: A file on the managed host whose first line is the device password.
    type: path
  interface:
    description: The network interfaces to search (default every interface that can broadcast).
    type: list
    elements: str
  wait:
    description: How long the discovery may take, in milliseconds (default 4000).
    type: int
  resend_secrets:
    description: Send the wireless settings with the key and the 802.11 mode even when all the device
      reports matches.
    type: bool
    default: false
  swpctl:
    description: The path of the C(swpctl) program (default C(swpctl) on the C(PATH)).
    type: path
    default: swpctl
attributes:
  check_mode:
    support: full
    description: Reads the device only (discovery, login, configuration read, logout).
  diff_mode:
    support: full
    description: Each field that changes, before and after.
notes:
  - "One program at a time can talk to the devices through an interface: tasks against devices on the
    same interface of one host run one after another (for example with C(throttle: 1)), or use
    C(swpctl apply) with a site file for many devices at once."
author:
  - Corvana developers
"""

EXAMPLES = r"""
- name: Office access point with WPA2
  corvana.wireless.device:
    device: "02:53:57:50:00:01"
    mode: ap
    ip:
      address: 192.168.1.20
      mask: 255.255.255.0
      gateway: 192.168.1.1
    wireless:
      mode: bgn
      ssid: Office
      security: wpa-psk
      wpa: wpa2
      key: "{{ vault_office_psk }}"
      channel: "6"
    password_file: /etc/corvana/device.pw
    interface: [eth1]

- name: Attic bridge joins the office network, address by DHCP
  corvana.wireless.device:
    device: Attic-Bridge
    mode: bridge
    ip: dhcp
    wireless: {mode: bgn, ssid: Office, security: wpa-psk, key_file: /etc/corvana/office.psk}
"""

RETURN = r"""
device:
  description: The device's hardware address, or the name given when no device answered.
  returned: always
  type: str
  sample: "02:53:57:50:00:01"
name:
  description: The device's name as it answered the discovery.
  returned: when the device was found
  type: str
  sample: Corvana-Lounge
status:
  description: C(changed), C(unchanged), C(would-change) (check mode) or C(failed).
  returned: always
  type: str
  sample: changed
changes:
  description: Each field that differed, with its value before and after (null where not reported).
  returned: always
  type: list
  elements: dict
  sample: [{"field": "wireless.ssid", "before": "SimNet", "after": "Office"}]
config:
  description: The device's configuration as it reported it last (after the writes); never the key.
  returned: when the device was read
  type: dict
  sample: {"mode": "ap", "ip": {"dhcp": false, "address": "192.168.1.20", "netmask": "255.255.255.0",
           "gateway": "192.168.1.1"}, "wireless": {"ssid": "Office", "security": "wpa-psk", "wpa": "wpa2"}}
"""

import json
import os
import shutil
import tempfile

from ansible.module_utils.basic import AnsibleModule

WIRELESS_KEYS = ("mode", "ssid", "security", "wpa", "wep_length", "auth", "channel", "key_env")


def write_private(folder, name, text):
    """A file only the owner can read, created fresh in the private folder."""
    path = os.path.join(folder, name)
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    with os.fdopen(fd, "w") as f:
        f.write(text)
    return path


def site_entry(module, folder):
    p = module.params
    entry = {"device": p["device"]}
    if p["mode"] is not None:
        entry["mode"] = p["mode"]
    ip = p["ip"]
    if ip is not None:
        if isinstance(ip, dict):
            unknown = set(ip) - {"address", "mask", "gateway"}
            if unknown:
                module.fail_json(msg="ip: unknown key(s) %s" % ", ".join(sorted(unknown)))
            entry["ip"] = {k: str(v) for k, v in ip.items() if v is not None}
        elif ip == "dhcp":
            entry["ip"] = "dhcp"
        else:
            module.fail_json(msg="ip: expected dhcp or a dictionary with address, mask and gateway")
    wireless = p["wireless"]
    if wireless is not None:
        w = {k: wireless[k] for k in WIRELESS_KEYS if wireless.get(k) is not None}
        if "wep_length" in w:
            w["wep_length"] = str(w["wep_length"])
        if wireless.get("key") is not None:
            w["key_file"] = write_private(folder, "key", wireless["key"] + "\n")
        elif wireless.get("key_file") is not None:
            w["key_file"] = os.path.abspath(wireless["key_file"])
        entry["wireless"] = w
    if p["password"] is not None:
        entry["password_file"] = write_private(folder, "password", p["password"] + "\n")
    elif p["password_file"] is not None:
        entry["password_file"] = os.path.abspath(p["password_file"])
    return entry


def diff_of(changes):
    before, after = {}, {}
    for c in changes:
        before[c["field"]] = c["before"]
        after[c["field"]] = c["after"]
    return {"before": before, "after": after}


def main():
    module = AnsibleModule(
        argument_spec=dict(
            device=dict(type="str", required=True),
            mode=dict(type="str", choices=["ap", "bridge"]),
            ip=dict(type="raw"),
            wireless=dict(
                type="dict",
                options=dict(
                    mode=dict(type="str", required=True, choices=["bgn", "bg", "n"]),
                    ssid=dict(type="str"),
                    security=dict(type="str", choices=["none", "wep", "wpa-psk"]),
                    wpa=dict(type="str", choices=["wpa", "wpa2", "auto"]),
                    wep_length=dict(type="int", choices=[64, 128]),
                    auth=dict(type="str", choices=["open", "shared", "auto"]),
                    channel=dict(type="str"),
                    key=dict(type="str", no_log=True),
                    key_file=dict(type="path", no_log=False),
                    key_env=dict(type="str", no_log=False),
                ),
                mutually_exclusive=[("key", "key_file", "key_env")],
            ),
            password=dict(type="str", no_log=True),
            password_file=dict(type="path", no_log=False),
            interface=dict(type="list", elements="str"),
            wait=dict(type="int"),
            resend_secrets=dict(type="bool", default=False),
            swpctl=dict(type="path", default="swpctl"),
        ),
        mutually_exclusive=[("password", "password_file")],
        supports_check_mode=True,
    )
    p = module.params
    program = p["swpctl"]
    if os.sep not in program:
        program = module.get_bin_path(program, required=True)

    folder = tempfile.mkdtemp(prefix="corvana-wireless-")
    try:
        os.chmod(folder, 0o700)
        site = write_private(folder, "site.json", json.dumps({"devices": [site_entry(module, folder)]}))
        cmd = [program]
        for name in p["interface"] or []:
            cmd += ["--interface", name]
        cmd += ["--json", "apply", site]
        if module.check_mode:
            cmd.append("--check")
        if p["resend_secrets"]:
            cmd.append("--resend-secrets")
        if p["wait"] is not None:
            cmd += ["--wait", str(p["wait"])]
        rc, out, err = module.run_command(cmd)
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    try:
        doc = json.loads(out)
    except ValueError:
        module.fail_json(msg="swpctl gave no result: %s" % (err.strip() or "exit code %d" % rc), rc=rc)
    if "error" in doc:
        error = doc["error"]
        module.fail_json(msg=error.get("message"), detail=error.get("detail"), reason=error.get("reason"), rc=rc)
    result = doc["devices"][0]
    changes = result.get("changes") or []
    status = result.get("status")
    facts = dict(
        device=result.get("device"),
        name=result.get("name"),
        status=status,
        changes=changes,
        config=result.get("config"),
    )
    if status == "failed":
        module.fail_json(msg=result.get("reason"), rc=rc, **facts)
    changed = status in ("changed", "would-change")
    if module._diff:
        facts["diff"] = diff_of(changes)
    module.exit_json(changed=changed, **facts)


if __name__ == "__main__":
    main()
