-- Wireshark dissector for the UDP protocol of Corvana wireless devices (swp): the header, the items of every
-- payload deciphered with the device password, the site-survey entries, the pairing of requests and answers,
-- and the checks the set-up programs run on every datagram they receive.
--
-- Loads by itself from Wireshark's plugin folder; by hand: tshark -X lua_script:swp.lua -o swp.password:SECRET
-- Runs on Wireshark 4.0 (Lua 5.2) and later.

local swp = Proto("swp", "Corvana device protocol")

local MAGIC = "SWP12345"
local HEADER_SIZE = 18
local VERSION = 2
local SURVEY_ENTRY = 49
-- The key of a device whose password is empty.
local FIXED_KEY = "pqjhvbcyto7981mgwxan"
local FACTORY_PASSWORD = "pylon"

-- Exclusive or of two bytes on every Lua that Wireshark ships (5.2 has bit32, later ones the ~ operator).
local bxor = (bit32 and bit32.bxor) or (bit and bit.bxor) or load("return function(a, b) return a ~ b end")()

---------------------------------------------------------------------------------------------------------------
-- Preferences

swp.prefs.password = Pref.string("Device password", FACTORY_PASSWORD,
    "The device password that enciphers the payloads (the factory password is pylon). " ..
    "Empty: the fixed key of a device without password.")
swp.prefs.device_port = Pref.uint("Device port", 5432, "UDP port of the device for discovery and login")
swp.prefs.client_port = Pref.uint("Client port", 5433, "UDP port of the set-up program on every adapter")

---------------------------------------------------------------------------------------------------------------
-- Names

local op_names = {
    [0] = "OP_DISCOVER", [1] = "OP_LOGIN", [2] = "OP_LOGOUT", [3] = "OP_GET_CONFIG", [4] = "OP_SET_CONFIG",
    [6] = "OP_EVENT", [7] = "OP_SITE_SURVEY", [8] = "OP_STATION_GET_CONFIG", [9] = "OP_STATION_SET_CONFIG",
}
local op_titles = {
    [0] = "Discovery", [1] = "Login", [2] = "Logout", [3] = "Get configuration", [4] = "Set configuration",
    [6] = "Event", [7] = "Site survey", [8] = "Station get configuration", [9] = "Station set configuration",
}

-- The items: wire name, and the size of a number item (the program reads that many bytes, missing ones as 0).
local T = {
    DEVICE_MODE = 0x00, DEVICE_NAME = 0x01, DEVICE_MAC = 0x02,
    IP_MODE = 0x30, LAN_IP = 0x31, LAN_NETMASK = 0x32, LAN_GATEWAY = 0x33,
    WL_SSID = 0x50, WL_CH_LIST = 0x51, WL_EXT_CH = 0x52, WL_STD_CH = 0x53, WL_MODE = 0x54, WL_STA_FLAG = 0x59,
    WL_SECURITY_MODE = 0x60, WL_AUTH_MODE = 0x61, WL_WEPKEY_LEN = 0x62, WL_WEPKEY = 0x63,
    WL_WEPKEY_INDEX = 0x67, WL_WPA_MODE = 0x68, WL_WPA_CIPHER = 0x69, WL_WPA_PSK = 0x6A, WL_WPS_PBC = 0x6B,
    WL_WPS_PIN = 0x6C,
    TLVTYPE_OTHER_AUTH = 0x90, TLVTYPE_OTHER_RESULT = 0x91, TLVTYPE_OTHER_PORT = 0x92,
    TLVTYPE_OTHER_GETCONFIG = 0x93, TLVTYPE_OTHER_CONNECTTIMEOUT = 0x95, TLVTYPE_OTHER_WPS_STATUS = 0x96,
}
local type_names = {}
for name, code in pairs(T) do type_names[code] = name end

local device_modes = { [1] = "DEVICE_AP (access point)", [2] = "DEVICE_WBRIDGE (wireless bridge)" }
local wl_modes = {
    [0] = "b/g mixed", [1] = "b only", [2] = "a only", [3] = "a/b/g mixed", [4] = "g only",
    [5] = "a/b/g/n mixed", [6] = "n only", [7] = "g/n mixed", [8] = "a/n mixed", [9] = "b/g/n mixed",
}
local security_modes = { [0] = "None", [1] = "WEP", [2] = "WPA-PSK", [3] = "WPA" }
local auth_modes = { [0] = "Open", [1] = "Shared", [2] = "Automatic" }
local wep_lengths = { [0] = "64-bit", [1] = "128-bit" }
local wpa_modes = { [0] = "WPA only", [1] = "WPA2 only", [2] = "WPA or WPA2" }
local wpa_ciphers = { [0] = "TKIP", [1] = "AES", [2] = "TKIP and AES" }
local survey_ciphers = { [0] = "Not Use", [1] = "WEP", [2] = "TKIP", [3] = "AES", [4] = "TKIP/AES" }
local survey_auths = {
    [0] = "OPEN", [1] = "(no name)", [2] = "WPA-PSK", [3] = "WPA2-PSK", [4] = "WPA-PSK/WPA2-PSK", [5] = "WPA",
    [6] = "WPA2", [7] = "WPA/WPA2",
}
local directions = { [0] = "Request", [1] = "Answer", [2] = "Event", [3] = "Unknown (port not recognised)" }

local wps_statuses = {}
do
    local low = {
        "Not used", "Idle", "WSC Fail(Ignore this if Intel/Marvell registrar used)", "Start WSC Process",
        "Received EAPOL-Start", "Sending EAP-Req(ID)", "Receive EAP-Rsp(ID)",
        "Receive EAP-Req with wrong WSC SMI Vendor Id", "Receive EAPReq with wrong WSC Vendor Type",
        "Sending EAP-Req(WSC_START)", "Send M1", "Received M1", "Send M2", "Received M2", "Received M2D",
        "Send M3", "Received M3", "Send M4", "Received M4", "Send M5", "Received M5", "Send M6", "Received M6",
        "Send M7", "Received M7", "Send M8", "Received M8", "Processing EAP Response (ACK)",
        "Processing EAP Request (Done)", "Processing EAP Response (Done)", "Sending EAP-Fail",
        "WSC_ERROR_HASH_FAIL", "WSC_ERROR_HMAC_FAIL", "WSC_ERROR_DEV_PWD_AUTH_FAIL", "Configured", "SCAN AP",
        "EAPOL START SENT", "WSC_EAP_RSP_DONE_SENT", "WAIT PINCODE",
    }
    local high = {
        "PBC:TOO MANY AP", "PBC:NO AP", "EAP_FAIL_RECEIVED", "EAP_NONCE_MISMATCH", "EAP_INVALID_DATA",
        "PASSWORD_MISMATCH", "EAP_REQ_WRONG_SMI", "EAP_REQ_WRONG_VENDOR_TYPE",
    }
    for n, text in ipairs(low) do wps_statuses[n - 1] = text end
    for n, text in ipairs(high) do wps_statuses[256 + n] = text end
end

---------------------------------------------------------------------------------------------------------------
-- Fields

local F = {
    magic = ProtoField.string("swp.magic", "Magic word"),
    version = ProtoField.uint8("swp.version", "Version"),
    mac = ProtoField.ether("swp.mac", "Hardware address (header)"),
    src_mac = ProtoField.ether("swp.src_mac", "Source hardware address"),
    dst_mac = ProtoField.string("swp.dst_mac", "Destination hardware address"),
    opcode = ProtoField.uint8("swp.opcode", "Operation code", base.DEC, op_names),
    length = ProtoField.uint16("swp.length", "Payload length"),
    direction = ProtoField.uint8("swp.direction", "Direction", base.DEC, directions),
    request_in = ProtoField.framenum("swp.request_in", "Request in", base.NONE,
        frametype and frametype.REQUEST or nil),
    response_in = ProtoField.framenum("swp.response_in", "Answer in", base.NONE,
        frametype and frametype.RESPONSE or nil),
    time = ProtoField.relative_time("swp.time", "Time since request"),
    payload = ProtoField.bytes("swp.payload", "Payload (as sent)"),
    deciphered = ProtoField.bool("swp.deciphered", "Deciphered"),
    key = ProtoField.string("swp.key", "Key"),
    not_deciphered = ProtoField.bytes("swp.not_deciphered", "Payload not deciphered"),

    item = ProtoField.none("swp.item", "Item"),
    item_type = ProtoField.uint8("swp.item.type", "Type", base.HEX, type_names),
    item_length = ProtoField.uint8("swp.item.length", "Length"),
    item_value = ProtoField.bytes("swp.item.value", "Value"),

    device_mode = ProtoField.uint8("swp.device_mode", "Device mode", base.DEC, device_modes),
    device_name = ProtoField.string("swp.device_name", "Device name"),
    device_mac = ProtoField.ether("swp.device_mac", "Device hardware address"),
    ip_mode = ProtoField.uint8("swp.ip_mode", "IP mode"),
    lan_ip = ProtoField.ipv4("swp.lan_ip", "IP address"),
    lan_netmask = ProtoField.ipv4("swp.lan_netmask", "Netmask"),
    lan_gateway = ProtoField.ipv4("swp.lan_gateway", "Gateway"),
    wl_ssid = ProtoField.string("swp.wl_ssid", "Network name (SSID)"),
    wl_ch_list = ProtoField.string("swp.wl_ch_list", "Allowed channels"),
    wl_channel = ProtoField.uint8("swp.wl_channel", "Allowed channel"),
    wl_ext_ch = ProtoField.uint8("swp.wl_ext_ch", "Extension channel"),
    wl_std_ch = ProtoField.uint8("swp.wl_std_ch", "Channel"),
    wl_mode = ProtoField.uint8("swp.wl_mode", "802.11 mode", base.DEC, wl_modes),
    wl_sta_flag = ProtoField.uint8("swp.wl_sta_flag", "Station flag"),
    wl_security_mode = ProtoField.uint8("swp.wl_security_mode", "Security", base.DEC, security_modes),
    wl_auth_mode = ProtoField.uint8("swp.wl_auth_mode", "WEP authentication", base.DEC, auth_modes),
    wl_wepkey_len = ProtoField.uint8("swp.wl_wepkey_len", "WEP key length", base.DEC, wep_lengths),
    wl_wepkey = ProtoField.string("swp.wl_wepkey", "WEP key"),
    wl_wepkey_index = ProtoField.uint8("swp.wl_wepkey_index", "WEP key index"),
    wl_wpa_mode = ProtoField.uint8("swp.wl_wpa_mode", "WPA mode", base.DEC, wpa_modes),
    wl_wpa_cipher = ProtoField.uint8("swp.wl_wpa_cipher", "WPA cipher", base.DEC, wpa_ciphers),
    wl_wpa_psk = ProtoField.string("swp.wl_wpa_psk", "WPA passphrase"),
    wl_wps_pbc = ProtoField.none("swp.wl_wps_pbc", "WPS push button"),
    wl_wps_pin = ProtoField.uint32("swp.wl_wps_pin", "WPS PIN of the device", base.DEC),
    wl_wps_pin_text = ProtoField.string("swp.wl_wps_pin_text", "WPS PIN or network name"),
    auth = ProtoField.string("swp.auth", "Authentication phrase"),
    result = ProtoField.uint8("swp.result", "Result"),
    port = ProtoField.uint16("swp.port", "Command port"),
    getconfig = ProtoField.uint8("swp.getconfig", "Get configuration"),
    connect_timeout = ProtoField.bytes("swp.connect_timeout", "Login ended by time-out"),
    wps_status = ProtoField.int32("swp.wps_status", "WPS status", base.DEC, wps_statuses),

    survey_entry = ProtoField.none("swp.survey.entry", "Access point"),
    survey_flag = ProtoField.uint8("swp.survey.flag", "Flag"),
    survey_ssid = ProtoField.string("swp.survey.ssid", "Network name (SSID)"),
    survey_bssid = ProtoField.ether("swp.survey.bssid", "Hardware address (BSSID)"),
    survey_signal = ProtoField.uint16("swp.survey.signal", "Signal quality (%)"),
    survey_channel = ProtoField.uint16("swp.survey.channel", "Channel"),
    survey_cipher = ProtoField.uint8("swp.survey.cipher", "Cipher", base.DEC, survey_ciphers),
    survey_auth = ProtoField.uint8("swp.survey.auth", "Authentication", base.DEC, survey_auths),
    survey_icon_flag = ProtoField.uint8("swp.survey.icon_flag", "Icon flag"),
    survey_wps = ProtoField.uint8("swp.survey.wps", "WPS flag"),
    survey_tail = ProtoField.bytes("swp.survey.tail", "Tail shorter than an entry"),
}
local field_list = {}
for _, field in pairs(F) do field_list[#field_list + 1] = field end
swp.fields = field_list

-- The receive checks of the set-up programs: the first that fails drops the datagram.
local E = {
    length = ProtoExpert.new("swp.expert.length", "FAIL length: shorter than the 18-byte header",
        expert.group.MALFORMED, expert.severity.ERROR),
    magic = ProtoExpert.new("swp.expert.magic", "FAIL magic word: not SWP12345",
        expert.group.MALFORMED, expert.severity.ERROR),
    version = ProtoExpert.new("swp.expert.version", "FAIL version: not 2",
        expert.group.MALFORMED, expert.severity.ERROR),
    total_length = ProtoExpert.new("swp.expert.total_length",
        "FAIL total length: 18 + payload length differs from the datagram size",
        expert.group.MALFORMED, expert.severity.ERROR),
    overrun = ProtoExpert.new("swp.expert.overrun", "not enough bytes in buffer: an item overruns the payload",
        expert.group.MALFORMED, expert.severity.ERROR),
    opcode = ProtoExpert.new("swp.expert.opcode", "Operation code never used: the program drops the datagram",
        expert.group.PROTOCOL, expert.severity.WARN),
    not_deciphered = ProtoExpert.new("swp.expert.not_deciphered", "Payload not deciphered",
        expert.group.DECRYPTION, expert.severity.WARN),
    stray = ProtoExpert.new("swp.expert.stray", "A single byte after the last item (ignored)",
        expert.group.PROTOCOL, expert.severity.NOTE),
    item_length = ProtoExpert.new("swp.expert.item_length", "Unexpected item length",
        expert.group.PROTOCOL, expert.severity.WARN),
    unknown_type = ProtoExpert.new("swp.expert.unknown_type", "Item type unknown to the program (skipped)",
        expert.group.PROTOCOL, expert.severity.NOTE),
    text_cut = ProtoExpert.new("swp.expert.text_cut", "Text longer than the program keeps",
        expert.group.PROTOCOL, expert.severity.NOTE),
    survey_tail = ProtoExpert.new("swp.expert.survey_tail", "Tail shorter than one survey entry (ignored)",
        expert.group.PROTOCOL, expert.severity.NOTE),
}
swp.experts = { E.length, E.magic, E.version, E.total_length, E.overrun, E.opcode, E.not_deciphered, E.stray,
    E.item_length, E.unknown_type, E.text_cut, E.survey_tail }

---------------------------------------------------------------------------------------------------------------
-- The cipher: RC4 with no bytes discarded and a fresh state per packet, so every payload under one key is
-- XORed with the start of one keystream. The keystream of the current key is kept and grown as needed.

local keystream = { key = nil, bytes = {}, s = nil, i = 0, j = 0 }

local function key_of(password)
    if password == nil or password == "" then return FIXED_KEY end
    -- Only the first 256 key bytes take part in the key scheduling.
    return password:sub(1, 256)
end

local function keystream_for(key, length)
    local ks = keystream
    if ks.key ~= key then
        local s = {}
        for n = 0, 255 do s[n] = n end
        local j = 0
        local klen = #key
        for n = 0, 255 do
            j = (j + s[n] + key:byte(n % klen + 1)) % 256
            s[n], s[j] = s[j], s[n]
        end
        keystream = { key = key, bytes = {}, s = s, i = 0, j = 0 }
        ks = keystream
    end
    local s, bytes = ks.s, ks.bytes
    local i, j = ks.i, ks.j
    for n = #bytes + 1, length do
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        bytes[n] = s[(s[i] + s[j]) % 256]
    end
    ks.i, ks.j = i, j
    return bytes
end

-- The payload bytes XORed with the keystream, as a Lua string.
local function decipher(raw, key)
    local stream = keystream_for(key, #raw)
    local out = {}
    for n = 1, #raw do
        out[n] = string.char(bxor(raw:byte(n), stream[n]))
    end
    return table.concat(out)
end

---------------------------------------------------------------------------------------------------------------
-- Walks

-- The program's item walk: items while two bytes remain; an item whose value would pass the end stops it.
-- Returns the items ({offset, type, length}) and how the walk ended: "end", "stray" (one byte left) or
-- "overrun" (with the overrunning item as the third value).
local function walk(raw)
    local items = {}
    local size = #raw
    local offset = 0
    while size - offset >= 2 do
        local t, l = raw:byte(offset + 1), raw:byte(offset + 2)
        if offset + 2 + l > size then
            return items, "overrun", { offset = offset, type = t, length = l }
        end
        items[#items + 1] = { offset = offset, type = t, length = l }
        offset = offset + 2 + l
    end
    if size - offset == 1 then return items, "stray" end
    return items, "end"
end

-- Whether a deciphered payload reads as the program's items: the walk ends cleanly with a known type first
-- and at least half the items known (a device may send types the program skips), or it overruns only after
-- known items. Bytes deciphered under a wrong key fail this almost always.
local function plausible_items(raw)
    if #raw == 0 then return true end
    local items, ending, over = walk(raw)
    if #items == 0 or not type_names[items[1].type] then return false end
    local known = 0
    for _, item in ipairs(items) do
        if type_names[item.type] then known = known + 1 end
    end
    if ending == "overrun" then return known == #items and type_names[over.type] ~= nil end
    return known * 2 >= #items
end

local function is_survey_number(b)
    return b == 0 or b == 32 or (b >= 48 and b <= 57)
end

-- Whether a deciphered payload reads as survey entries: the number fields are digits, blanks or zero bytes
-- and the codes lie in their ranges.
local function plausible_survey(raw)
    for start = 0, #raw - SURVEY_ENTRY, SURVEY_ENTRY do
        for n = 39, 44 do
            if not is_survey_number(raw:byte(start + n + 1)) then return false end
        end
        if raw:byte(start + 46) > 4 or raw:byte(start + 47) > 7 then return false end
    end
    return true
end

-- The decimal reading of a 3-character survey number: leading blanks skipped, digits up to the first other
-- byte.
local function survey_number(bytes)
    local n = 1
    while n <= 3 and bytes:byte(n) == 32 do n = n + 1 end
    local value = 0
    while n <= 3 do
        local b = bytes:byte(n)
        if b < 48 or b > 57 then break end
        value = value * 10 + (b - 48)
        n = n + 1
    end
    return value
end

-- A big-endian number of `size` bytes read from an item value the way the program reads it: missing bytes
-- count as zero, extra bytes are ignored.
local function number(raw, offset, length, size)
    local value = 0
    for n = 0, size - 1 do
        local b = 0
        if n < length then b = raw:byte(offset + n + 1) end
        value = value * 256 + b
    end
    return value
end

local function text_until_zero(s)
    local zero = s:find("\0", 1, true)
    if zero then return s:sub(1, zero - 1) end
    return s
end

---------------------------------------------------------------------------------------------------------------
-- State of one pass over a capture: learned command ports, requests waiting for answers, and what the first
-- pass found out about each frame (pairing, destination address).

local state

local function reset_state()
    state = {
        command_ports = {},   -- port -> true, named by login answers
        requests = {},        -- client key -> group -> {frame, time, mac}
        logged_in = {},       -- client key -> device hardware address
        frames = {},          -- frame number -> {request_in, response_in, time, dst_mac}
    }
end
reset_state()

function swp.init()
    reset_state()
end

local udp_port_table = DissectorTable.get("udp.port")
local registered_ports = {}

local function register_port(port)
    if port and port > 0 and not registered_ports[port] then
        udp_port_table:add(port, swp)
        registered_ports[port] = true
    end
end

local function is_device_port(port)
    return port == swp.prefs.device_port or state.command_ports[port] == true
end

-- 0 request, 1 answer, 2 event, 3 unknown.
local function direction_of(pinfo, opcode)
    if opcode == 6 then return 2 end
    local sp, dp = pinfo.src_port, pinfo.dst_port
    if sp == swp.prefs.client_port or is_device_port(dp) then return 0 end
    if dp == swp.prefs.client_port or is_device_port(sp) then return 1 end
    return 3
end

-- Requests and answers meet under the client's address and port; a device answering by broadcast is still
-- matched on the port alone.
local function client_keys(pinfo, dir)
    if dir == 0 then
        return tostring(pinfo.src) .. ":" .. pinfo.src_port, "*:" .. pinfo.src_port
    end
    return tostring(pinfo.dst) .. ":" .. pinfo.dst_port, "*:" .. pinfo.dst_port
end

-- Operation codes 4 and 9 are answered by the one set-answer handler.
local function pairing_group(opcode)
    if opcode == 9 then return 4 end
    return opcode
end

local function frame_state(number)
    local f = state.frames[number]
    if not f then
        f = {}
        state.frames[number] = f
    end
    return f
end

local function mac_text(raw)
    local parts = {}
    for n = 1, 6 do parts[n] = string.format("%02x", raw:byte(n)) end
    return table.concat(parts, ":")
end

---------------------------------------------------------------------------------------------------------------
-- Items

local byte_fields = {
    [T.DEVICE_MODE] = F.device_mode, [T.IP_MODE] = F.ip_mode, [T.WL_EXT_CH] = F.wl_ext_ch,
    [T.WL_STD_CH] = F.wl_std_ch, [T.WL_MODE] = F.wl_mode, [T.WL_STA_FLAG] = F.wl_sta_flag,
    [T.WL_SECURITY_MODE] = F.wl_security_mode, [T.WL_AUTH_MODE] = F.wl_auth_mode,
    [T.WL_WEPKEY_LEN] = F.wl_wepkey_len, [T.WL_WEPKEY_INDEX] = F.wl_wepkey_index,
    [T.WL_WPA_MODE] = F.wl_wpa_mode, [T.WL_WPA_CIPHER] = F.wl_wpa_cipher,
    [T.TLVTYPE_OTHER_RESULT] = F.result, [T.TLVTYPE_OTHER_GETCONFIG] = F.getconfig,
}
local address_fields = { [T.LAN_IP] = F.lan_ip, [T.LAN_NETMASK] = F.lan_netmask, [T.LAN_GATEWAY] = F.lan_gateway }
-- Texts and the longest the program keeps of them (0: not kept, shown whole).
local text_fields = {
    [T.DEVICE_NAME] = { F.device_name, 32 }, [T.WL_SSID] = { F.wl_ssid, 32 }, [T.WL_WEPKEY] = { F.wl_wepkey, 0 },
    [T.WL_WPA_PSK] = { F.wl_wpa_psk, 0 }, [T.TLVTYPE_OTHER_AUTH] = { F.auth, 0 },
}

-- The names of the values of the one-byte items, for the item's summary line.
local byte_names = {
    [T.DEVICE_MODE] = device_modes, [T.WL_MODE] = wl_modes, [T.WL_SECURITY_MODE] = security_modes,
    [T.WL_AUTH_MODE] = auth_modes, [T.WL_WEPKEY_LEN] = wep_lengths, [T.WL_WPA_MODE] = wpa_modes,
    [T.WL_WPA_CIPHER] = wpa_ciphers,
}

-- Adds the decoded value of one item under `tree`; returns a short text for the Info column (or nil) and
-- the value as the item's summary shows it, and notes what an answer means for the session in `facts`.
local function add_item_value(tree, tvb, raw, item, opcode, facts)
    local t, l = item.type, item.length
    local voff = item.offset + 2
    local range = l > 0 and tvb(voff, l) or tvb(item.offset, 2)
    local text = raw:sub(voff + 1, voff + l)
    local function short(size)
        if l ~= size then
            tree:add_proto_expert_info(E.item_length, string.format(
                "Unexpected item length %d (the program reads %d byte%s, missing ones as 0)", l, size,
                size == 1 and "" or "s"))
        end
    end

    if byte_fields[t] then
        local value = number(raw, voff, l, 1)
        local ti = tree:add(byte_fields[t], range, value)
        short(1)
        local summary = tostring(value)
        if byte_names[t] and byte_names[t][value] then summary = byte_names[t][value] .. " (" .. value .. ")" end
        if t == T.IP_MODE then
            summary = value ~= 0 and "DHCP" or "fixed settings"
            ti:append_text(" (" .. summary .. ")")
        end
        if t == T.TLVTYPE_OTHER_RESULT then
            summary = value .. (value ~= 0 and " (success)" or " (failure)")
            ti:append_text(value ~= 0 and " (success)" or " (failure)")
            facts.result = value
            return "result " .. value, summary
        end
        if t == T.DEVICE_MODE then facts.mode = value end
        return nil, summary
    end
    if address_fields[t] then
        local value = number(raw, voff, l, 4)
        local dotted = string.format("%d.%d.%d.%d", math.floor(value / 16777216) % 256,
            math.floor(value / 65536) % 256, math.floor(value / 256) % 256, value % 256)
        tree:add(address_fields[t], range, Address.ip(dotted))
        short(4)
        return nil, dotted
    end
    if text_fields[t] then
        local field, keep = text_fields[t][1], text_fields[t][2]
        tree:add(field, range, text)
        if keep > 0 and #text_until_zero(text) > keep then
            tree:add_proto_expert_info(E.text_cut, string.format(
                "Text of %d characters: the program keeps the first %d", l, keep))
        end
        if t == T.DEVICE_NAME then return "\"" .. text .. "\"", "\"" .. text .. "\"" end
        return nil, "\"" .. text .. "\""
    end
    if t == T.DEVICE_MAC then
        if l == 6 then
            tree:add(F.device_mac, range)
            facts.device_mac = text
            return nil, mac_text(text)
        end
        short(6)
        return nil, nil
    end
    if t == T.WL_CH_LIST then
        local channels = {}
        for n = 1, l do channels[n] = tostring(raw:byte(voff + n)) end
        local list = tree:add(F.wl_ch_list, range, table.concat(channels, " "))
        list:append_text(string.format(" (%d)", l))
        for n = 0, l - 1 do list:add(F.wl_channel, tvb(voff + n, 1)) end
        return nil, table.concat(channels, " ")
    end
    if t == T.WL_WPS_PBC then
        tree:add(F.wl_wps_pbc, range)
        if l ~= 0 then short(0) end
        return "WPS push button", nil
    end
    if t == T.WL_WPS_PIN then
        -- A configuration answer carries the device's PIN as a number; every other packet as text.
        if opcode == 3 then
            local pin = number(raw, voff, l, 4)
            local ti = tree:add(F.wl_wps_pin, range, pin)
            if pin < 10000000 then ti:append_text(string.format(" (%08d)", pin)) end
            short(4)
            return nil, string.format("%08d", pin)
        end
        tree:add(F.wl_wps_pin_text, range, text)
        if opcode == 8 and l > 11 then
            tree:add_proto_expert_info(E.text_cut, string.format(
                "Text of %d characters: the program keeps the first 11", l))
        end
        return nil, "\"" .. text .. "\""
    end
    if t == T.TLVTYPE_OTHER_PORT then
        local value = number(raw, voff, l, 2)
        tree:add(F.port, range, value)
        short(2)
        facts.port = value
        return "port " .. value, tostring(value)
    end
    if t == T.TLVTYPE_OTHER_CONNECTTIMEOUT then
        tree:add(F.connect_timeout, range)
        return "login ended by time-out", nil
    end
    if t == T.TLVTYPE_OTHER_WPS_STATUS then
        local value = number(raw, voff, l, 4)
        if value >= 2147483648 then value = value - 4294967296 end
        tree:add(F.wps_status, range, value)
        short(4)
        local status = string.format("%d %s", value, wps_statuses[value] or "Unknown")
        return "WPS status " .. status, status
    end
    tree:add_proto_expert_info(E.unknown_type)
    return nil, nil
end

-- Adds every item of a TLV payload (its bytes in `tvb`, the same bytes as the string `raw`); returns the Info
-- texts.
local function add_items(tree, tvb, raw, opcode, facts)
    local items, ending, over = walk(raw)
    local infos = {}
    for _, item in ipairs(items) do
        local name = type_names[item.type] or string.format("0x%02X", item.type)
        local sub = tree:add(F.item, tvb(item.offset, item.length + 2))
        sub:set_text(name)
        sub:add(F.item_type, tvb(item.offset, 1))
        sub:add(F.item_length, tvb(item.offset + 1, 1))
        if item.length > 0 then sub:add(F.item_value, tvb(item.offset + 2, item.length)) end
        local info, summary = add_item_value(sub, tvb, raw, item, opcode, facts)
        if summary then sub:set_text(name .. ": " .. summary) end
        if info then infos[#infos + 1] = info end
    end
    if ending == "overrun" then
        local sub = tree:add(F.item, tvb(over.offset, #raw - over.offset))
        sub:set_text(string.format("%s (overruns the payload)",
            type_names[over.type] or string.format("0x%02X", over.type)))
        sub:add(F.item_type, tvb(over.offset, 1))
        sub:add(F.item_length, tvb(over.offset + 1, 1))
        sub:add_proto_expert_info(E.overrun, string.format(
            "not enough bytes in buffer: the item needs %d bytes, %d remain", over.length + 2, #raw - over.offset))
        infos[#infos + 1] = "malformed"
    elseif ending == "stray" then
        tree:add_proto_expert_info(E.stray)
    end
    return infos
end

local function add_survey(tree, tvb, raw)
    local count = math.floor(#raw / SURVEY_ENTRY)
    for n = 0, count - 1 do
        local start = n * SURVEY_ENTRY
        local ssid = text_until_zero(raw:sub(start + 2, start + 33))
        local signal = survey_number(raw:sub(start + 40, start + 42))
        local channel = survey_number(raw:sub(start + 43, start + 45))
        local entry = tree:add(F.survey_entry, tvb(start, SURVEY_ENTRY))
        entry:set_text(string.format("Access point %d: \"%s\", %s, channel %d, signal %d%%", n + 1, ssid,
            mac_text(raw:sub(start + 34, start + 39)), channel, signal))
        entry:add(F.survey_flag, tvb(start, 1))
        entry:add(F.survey_ssid, tvb(start + 1, 32), ssid)
        entry:add(F.survey_bssid, tvb(start + 33, 6))
        entry:add(F.survey_signal, tvb(start + 39, 3), signal)
        entry:add(F.survey_channel, tvb(start + 42, 3), channel)
        entry:add(F.survey_cipher, tvb(start + 45, 1))
        entry:add(F.survey_auth, tvb(start + 46, 1))
        entry:add(F.survey_icon_flag, tvb(start + 47, 1))
        local wps = entry:add(F.survey_wps, tvb(start + 48, 1))
        wps:append_text(raw:byte(start + 49) ~= 0 and " (offers WPS)" or " (no WPS)")
    end
    if #raw % SURVEY_ENTRY ~= 0 then
        tree:add(F.survey_tail, tvb(count * SURVEY_ENTRY, #raw % SURVEY_ENTRY))
        tree:add_proto_expert_info(E.survey_tail)
    end
    return { count .. " access point" .. (count == 1 and "" or "s") }
end

-- What a request asks for, from its operation code and first item.
local function request_title(opcode, raw)
    local first = #raw >= 1 and raw:byte(1) or nil
    if opcode == 3 and first == T.DEVICE_MODE then return "Get mode" end
    if opcode == 4 then
        if first == T.IP_MODE then return "IP setting" end
        if first == T.WL_SSID then return "Wireless setting" end
        if first == T.WL_WPS_PBC then return "WPS push button" end
        if first == T.WL_WPS_PIN then return "WPS PIN" end
        if first == T.DEVICE_MODE then return "Set mode" end
    end
    if opcode == 9 then return "Wireless station setting" end
    return op_titles[opcode]
end

---------------------------------------------------------------------------------------------------------------
-- The dissector

local function dissect(tvb, pinfo, root)
    local size = tvb:len()
    pinfo.cols.protocol = "SWP"
    local tree = root:add(swp, tvb())

    if size < HEADER_SIZE then
        tree:add_proto_expert_info(E.length,
            string.format("FAIL length: %d bytes, shorter than the 18-byte header", size))
        pinfo.cols.info = string.format("Malformed: %d bytes (FAIL length)", size)
        return size
    end

    local header = tvb:raw(0, HEADER_SIZE)
    local opcode = header:byte(16)
    local length = header:byte(17) * 256 + header:byte(18)
    local dir = direction_of(pinfo, opcode)
    local visited = pinfo.visited
    local number_of_frame = pinfo.number

    local magic_item = tree:add(F.magic, tvb(0, 8))
    local version_item = tree:add(F.version, tvb(8, 1))
    tree:add(F.mac, tvb(9, 6))
    local opcode_item = tree:add(F.opcode, tvb(15, 1))
    local length_item = tree:add(F.length, tvb(16, 2))
    tree:add(F.direction, dir):set_generated()

    local fault
    if header:sub(1, 8) ~= MAGIC then
        magic_item:add_proto_expert_info(E.magic)
        fault = "FAIL magic word"
    elseif header:byte(9) ~= VERSION then
        version_item:add_proto_expert_info(E.version, string.format("FAIL version: %d, not 2", header:byte(9)))
        fault = "FAIL version"
    elseif HEADER_SIZE + length ~= size then
        length_item:add_proto_expert_info(E.total_length, string.format(
            "FAIL total length: 18 + %d differs from the datagram size %d", length, size))
        fault = "FAIL total length"
    end
    if fault then
        if size > HEADER_SIZE then tree:add(F.payload, tvb(HEADER_SIZE)) end
        pinfo.cols.info = "Malformed: " .. fault
        tree:append_text(", malformed (" .. fault .. ")")
        return size
    end

    local title = op_titles[opcode]
    if not title then
        opcode_item:add_proto_expert_info(E.opcode, string.format(
            "Operation code %d is never used: the program drops the datagram", opcode))
        if length > 0 then tree:add(F.payload, tvb(HEADER_SIZE, length)) end
        pinfo.cols.info = string.format("Operation code %d (dropped)", opcode)
        return size
    end

    -- The payload: plain in a discovery packet, otherwise deciphered with the preference's key.
    local raw = length > 0 and tvb:raw(HEADER_SIZE, length) or ""
    local plain, ptvb = raw, nil
    local deciphered = true
    if length > 0 then
        tree:add(F.payload, tvb(HEADER_SIZE, length))
        ptvb = tvb(HEADER_SIZE, length):tvb()
        if opcode ~= 0 then
            local key = key_of(swp.prefs.password)
            plain = decipher(raw, key)
            local readable
            if opcode == 7 and dir ~= 0 then
                readable = plausible_survey(plain)
            else
                readable = plausible_items(plain)
            end
            tree:add(F.deciphered, readable):set_generated()
            if readable then
                ptvb = ByteArray.new(plain, true):tvb("Deciphered payload")
                local k = tree:add(F.key, key == FIXED_KEY and "fixed key (empty password)" or "device password")
                k:set_generated()
            else
                deciphered = false
            end
        end
    end

    local facts = {}
    local infos = {}
    if not deciphered then
        local item = tree:add(F.not_deciphered, tvb(HEADER_SIZE, length))
        item:add_proto_expert_info(E.not_deciphered,
            "Payload not deciphered: it reads as no valid items under this password (wrong password?)")
        infos[#infos + 1] = "not deciphered"
    elseif length > 0 then
        local payload_tree = tree:add(ptvb(), "Payload")
        if opcode == 7 and dir ~= 0 then
            infos = add_survey(payload_tree, ptvb, plain)
        else
            infos = add_items(payload_tree, ptvb, plain, opcode, facts)
        end
    end

    -- Pairing, on the first pass: an answer belongs to the latest request of its group from its client.
    if not visited then
        local f = frame_state(number_of_frame)
        local key, any = client_keys(pinfo, dir)
        local mac = header:sub(10, 15)
        if dir == 0 then
            local entry = { frame = number_of_frame, time = pinfo.abs_ts, mac = mac }
            for _, k in ipairs({ key, any }) do
                state.requests[k] = state.requests[k] or {}
                state.requests[k][pairing_group(opcode)] = entry
            end
            if opcode == 0 then
                f.dst_mac = "\255\255\255\255\255\255"
            elseif opcode == 1 and facts.device_mac then
                f.dst_mac = facts.device_mac
            else
                f.dst_mac = state.logged_in[key] or state.logged_in[any]
            end
        elseif dir == 1 then
            local waiting = (state.requests[key] or {})[pairing_group(opcode)] or
                (state.requests[any] or {})[pairing_group(opcode)]
            if waiting then
                f.request_in = waiting.frame
                f.time = pinfo.abs_ts - waiting.time
                f.dst_mac = waiting.mac
                local r = frame_state(waiting.frame)
                r.response_in = r.response_in or number_of_frame
            end
            if opcode == 1 and deciphered then
                if facts.result and facts.result ~= 0 then
                    state.logged_in[key], state.logged_in[any] = mac, mac
                end
                if facts.port then
                    state.command_ports[facts.port] = true
                    register_port(facts.port)
                end
            end
        end
    end

    local f = state.frames[number_of_frame] or {}
    tree:add(F.src_mac, tvb(9, 6)):set_generated()
    if f.dst_mac then
        tree:add(F.dst_mac, mac_text(f.dst_mac)):set_generated()
    end
    if f.request_in then
        tree:add(F.request_in, f.request_in):set_generated()
        local seconds = math.floor(f.time)
        tree:add(F.time, NSTime.new(seconds, math.floor((f.time - seconds) * 1e9 + 0.5))):set_generated()
    end
    if f.response_in then tree:add(F.response_in, f.response_in):set_generated() end

    local what = dir == 0 and request_title(opcode, plain) .. " request" or
        (dir == 2 and "Event" or title .. (dir == 1 and " answer" or ""))
    if not deciphered then what = title .. (dir == 0 and " request" or dir == 1 and " answer" or "") end
    if #infos > 0 then what = what .. ": " .. table.concat(infos, ", ") end
    pinfo.cols.info = what
    tree:append_text(", " .. what)
    return size
end

function swp.dissector(tvb, pinfo, root)
    return dissect(tvb, pinfo, root)
end

-- Datagrams on other ports are recognised by their magic word.
local function heuristic(tvb, pinfo, root)
    if tvb:len() < HEADER_SIZE or tvb:raw(0, 8) ~= MAGIC then return false end
    dissect(tvb, pinfo, root)
    return true
end
swp:register_heuristic("udp", heuristic)

local current_ports = {}
local function register_ports()
    for _, port in ipairs(current_ports) do
        udp_port_table:remove(port, swp)
        registered_ports[port] = nil
    end
    current_ports = { swp.prefs.device_port, swp.prefs.client_port }
    for _, port in ipairs(current_ports) do register_port(port) end
end

function swp.prefs_changed()
    register_ports()
end
register_ports()
