"""Tables of cases for quorvel-cli info, split, vlsm and summarize.

Run as: python3 classless_cases.py /path/to/quorvel-cli
Every case runs the tool; csv and json outputs are read back with the csv and json modules and
compared field by field. Fixed expectations were worked by hand or computed once with ipaddress;
the larger cases compare with ipaddress at run time. Exits 1 listing every failure.
"""

import csv
import io
import ipaddress
import json
import random
import subprocess
import sys

CLI = sys.argv[1]
FAILURES = []

INFO_FIELDS = ["address", "network", "prefix", "netmask", "wildcard", "broadcast",
               "first_host", "last_host", "hosts", "class", "kind", "decimal", "hexadecimal",
               "expanded", "reverse_zones"]
SPLIT_FIELDS = ["number", "network", "prefix", "first_host", "last_host", "broadcast", "hosts"]
VLSM_FIELDS = ["network", "subnets", "free", "used", "unused"]
SUBNET_FIELDS = ["name", "hosts_needed", "hosts", "network", "prefix", "netmask", "first_host",
                 "last_host", "broadcast"]
SUMMARY_FIELDS = ["networks", "supernet", "extra"]


def fail(what, detail):
    FAILURES.append(f"{what}: {detail}")


def run(args, stdin=b""):
    done = subprocess.run([CLI, *args], input=stdin, capture_output=True, timeout=120)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


def run_ok(args, stdin=b""):
    rc, out, err = run(args, stdin)
    # summarize reads a network with host bits set as its block, and says so on standard error.
    if args and args[0] == "summarize":
        err = "".join(line for line in err.splitlines(keepends=True)
                      if "has host bits set; read as" not in line)
    if rc != 0 or err:
        fail(" ".join(args), f"exit {rc}, stderr {err!r}")
        return None
    return out


def as_csv_text(value):
    """How a json value appears in a csv field (a list: its items separated by blanks)."""
    if isinstance(value, list):
        return " ".join(value)
    return "" if value is None else str(value)


def read_json(args, stdin=b""):
    out = run_ok([*args, "--format", "json"], stdin)
    if out is None:
        return None
    try:
        return json.loads(out.decode("utf-8"))
    except ValueError as error:
        fail(" ".join(args), f"json does not parse: {error}: {out[:200]!r}")
        return None


def read_csv(args, fields, stdin=b""):
    out = run_ok([*args, "--format", "csv"], stdin)
    if out is None:
        return None
    text = out.decode("utf-8")
    lines = text.split("\r\n")
    if lines[-1] != "" or any("\n" in line for line in lines):
        fail(" ".join(args), f"csv lines are not ended by CR LF: {text[:200]!r}")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    if not rows or rows[0] != fields:
        fail(" ".join(args), f"csv header {rows[:1]} is not {fields}")
        return None
    return rows[1:]


def check_fields(what, got, expected, fields):
    if got is None:
        return
    if list(got.keys()) != fields:
        fail(what, f"json fields {list(got.keys())} are not {fields}")
    for key, value in expected.items():
        if got.get(key) != value or type(got.get(key)) is not type(value):
            fail(what, f"{key} is {got.get(key)!r}, expected {value!r}")


# ---------------------------------------------------------------------------------------------
# info: (arguments, expected fields). Fields left out are checked for presence only.
INFO_CASES = [
    (["192.168.1.77/26"], dict(address="192.168.1.77", network="192.168.1.64/26", prefix=26,
                               netmask="255.255.255.192", wildcard="0.0.0.63",
                               broadcast="192.168.1.127", first_host="192.168.1.65",
                               last_host="192.168.1.126", hosts="62", **{"class": "C"},
                               kind="private")),
    (["192.168.1.77/255.255.255.192"], dict(network="192.168.1.64/26", prefix=26, hosts="62")),
    (["10.1.2.3", "255.0.0.0"], dict(network="10.0.0.0/8", prefix=8, hosts="16777214",
                                     broadcast="10.255.255.255", **{"class": "A"})),
    (["10.1.2.3", "/12"], dict(network="10.0.0.0/12", prefix=12, hosts="1048574")),
    (["10.0.0.1/0.0.0.255"], dict(network="10.0.0.0/24", prefix=24, netmask="255.255.255.0",
                                  wildcard="0.0.0.255")),
    (["10.0.0.1", "0.0.0.255"], dict(network="10.0.0.0/24", prefix=24)),
    (["2001:db8::1/80"], dict(netmask="ffff:ffff:ffff:ffff:ffff::", wildcard="::ffff:ffff:ffff")),
    (["10.0.0.1/31"], dict(network="10.0.0.0/31", broadcast=None, first_host="10.0.0.0",
                           last_host="10.0.0.1", hosts="2")),
    (["8.8.8.8"], dict(network="8.8.8.8/32", prefix=32, broadcast=None, first_host="8.8.8.8",
                       last_host="8.8.8.8", hosts="1", kind="global")),
    (["0.0.0.0/0"], dict(netmask="0.0.0.0", wildcard="255.255.255.255",
                         broadcast="255.255.255.255", first_host="0.0.0.1",
                         last_host="255.255.255.254", hosts="4294967294")),
    (["255.255.255.255/32"], dict(network="255.255.255.255/32", hosts="1", broadcast=None)),
    (["172.16.5.4/12"], dict(network="172.16.0.0/12", kind="private", **{"class": "B"})),
    (["100.64.1.1/10"], dict(kind="shared")),
    (["127.0.0.1/8"], dict(kind="loopback")),
    (["169.254.1.1/16"], dict(kind="link-local")),
    (["224.0.0.1/4"], dict(kind="multicast", **{"class": "D"})),
    (["240.0.0.1/4"], dict(**{"class": "E"})),
    (["198.18.0.1/15"], dict(kind="benchmarking")),
    (["192.0.2.1/24"], dict(kind="documentation")),
    (["2001:db8::1/64"], dict(address="2001:db8::1", network="2001:db8::/64", prefix=64,
                              netmask="ffff:ffff:ffff:ffff::", wildcard="::ffff:ffff:ffff:ffff",
                              broadcast=None, first_host="2001:db8::",
                              last_host="2001:db8::ffff:ffff:ffff:ffff",
                              hosts="18446744073709551616", **{"class": None},
                              kind="documentation")),
    (["2001:DB8:0:0:0:0:0:1/64"], dict(address="2001:db8::1")),
    (["::/0"], dict(network="::/0", netmask="::",
                    wildcard="ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", first_host="::",
                    last_host="ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
                    hosts="340282366920938463463374607431768211456", broadcast=None)),
    (["ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128"], dict(hosts="1", prefix=128)),
    (["fe80::1/127"], dict(network="fe80::/127", first_host="fe80::", last_host="fe80::1",
                           hosts="2", kind="link-local")),
    (["::ffff:192.0.2.1"], dict(address="::ffff:192.0.2.1", kind="ipv4-mapped")),
    (["fd12:3456::1/48"], dict(network="fd12:3456::/48", kind="unique-local")),
    (["2002:c000:201::1/16"], dict(kind="6to4")),
    (["ff02::1/16"], dict(kind="multicast")),
    (["::1"], dict(kind="loopback", hosts="1")),
    # The address as one number, the expanded IPv6 form and the reverse-DNS zones (RFC 2317
    # inside a /24, every delegated zone between octet or nibble boundaries).
    (["192.168.10.77/26"], dict(decimal="3232238157", hexadecimal="0xc0a80a4d", expanded=None,
                                reverse_zones=["64-127.10.168.192.in-addr.arpa."])),
    (["10.0.0.1/22"], dict(reverse_zones=["0.0.10.in-addr.arpa.", "1.0.10.in-addr.arpa.",
                                          "2.0.10.in-addr.arpa.", "3.0.10.in-addr.arpa."])),
    (["2001:db8::1/39"], dict(expanded="2001:0db8:0000:0000:0000:0000:0000:0001",
                              decimal=str(int(ipaddress.ip_address("2001:db8::1"))),
                              reverse_zones=["0.0.8.b.d.0.1.0.0.2.ip6.arpa.",
                                             "1.0.8.b.d.0.1.0.0.2.ip6.arpa."])),
]

for args, expected in INFO_CASES:
    what = "info " + " ".join(args)
    got = read_json(["info", *args])
    check_fields(what, got, expected, INFO_FIELDS)
    rows = read_csv(["info", *args], INFO_FIELDS)
    if got is not None and rows is not None:
        want = [as_csv_text(got[f]) for f in INFO_FIELDS]
        if rows != [want]:
            fail(what, f"csv {rows} differs from json {want}")
    out = run_ok(["info", *args])
    if out is not None and got is not None:
        text = out.decode("utf-8")
        if got["network"] not in text or "Netmask" not in text:
            fail(what, f"text lacks the network or its labels:\n{text}")

# The binary lines tell the network bits from the host bits.
out = run_ok(["info", "192.168.1.77/26"])
if out is not None and "11000000.10101000.00000001.01|001101" not in out.decode("utf-8"):
    fail("info binary", out.decode("utf-8"))

# ---------------------------------------------------------------------------------------------
# split: (arguments, count, first record, last record)
def record(number, network, prefix, first, last, broadcast, hosts):
    # Counts are json strings; the network is one "a/p" text, its prefix also a number.
    return dict(zip(SPLIT_FIELDS, [str(number), f"{network}/{prefix}", prefix, first, last,
                                   broadcast, str(hosts)]))


SPLIT_CASES = [
    (["192.168.1.0/24", "--count", "5"], 8,
     record(1, "192.168.1.0", 27, "192.168.1.1", "192.168.1.30", "192.168.1.31", 30),
     record(8, "192.168.1.224", 27, "192.168.1.225", "192.168.1.254", "192.168.1.255", 30)),
    (["192.168.1.77/24", "--count=2"], 2,
     record(1, "192.168.1.0", 25, "192.168.1.1", "192.168.1.126", "192.168.1.127", 126),
     record(2, "192.168.1.128", 25, "192.168.1.129", "192.168.1.254", "192.168.1.255", 126)),
    (["192.168.1.0/24", "--hosts", "60"], 4,
     record(1, "192.168.1.0", 26, "192.168.1.1", "192.168.1.62", "192.168.1.63", 62),
     record(4, "192.168.1.192", 26, "192.168.1.193", "192.168.1.254", "192.168.1.255", 62)),
    (["192.168.1.0/24", "--hosts", "1"], 64,
     record(1, "192.168.1.0", 30, "192.168.1.1", "192.168.1.2", "192.168.1.3", 2),
     record(64, "192.168.1.252", 30, "192.168.1.253", "192.168.1.254", "192.168.1.255", 2)),
    # The prefix may be written with its slash, as mask takes it.
    (["192.168.1.0/24", "--prefix", "/26"], 4,
     record(1, "192.168.1.0", 26, "192.168.1.1", "192.168.1.62", "192.168.1.63", 62),
     record(4, "192.168.1.192", 26, "192.168.1.193", "192.168.1.254", "192.168.1.255", 62)),
    (["10.0.0.0/30", "--prefix", "31"], 2,
     record(1, "10.0.0.0", 31, "10.0.0.0", "10.0.0.1", None, 2),
     record(2, "10.0.0.2", 31, "10.0.0.2", "10.0.0.3", None, 2)),
    (["255.255.255.252/30", "--prefix=32"], 4,
     record(1, "255.255.255.252", 32, "255.255.255.252", "255.255.255.252", None, 1),
     record(4, "255.255.255.255", 32, "255.255.255.255", "255.255.255.255", None, 1)),
    (["0.0.0.0/0", "--count", "1"], 1,
     record(1, "0.0.0.0", 0, "0.0.0.1", "255.255.255.254", "255.255.255.255", 4294967294),
     record(1, "0.0.0.0", 0, "0.0.0.1", "255.255.255.254", "255.255.255.255", 4294967294)),
    (["2001:db8::/62", "--prefix", "64"], 4,
     record(1, "2001:db8::", 64, "2001:db8::", "2001:db8::ffff:ffff:ffff:ffff", None,
            18446744073709551616),
     record(4, "2001:db8:0:3::", 64, "2001:db8:0:3::", "2001:db8:0:3:ffff:ffff:ffff:ffff",
            None, 18446744073709551616)),
    (["2001:db8::/48", "--hosts", "5"], 65536,
     record(1, "2001:db8::", 64, "2001:db8::", "2001:db8::ffff:ffff:ffff:ffff", None,
            18446744073709551616),
     record(65536, "2001:db8:0:ffff::", 64, "2001:db8:0:ffff::",
            "2001:db8:0:ffff:ffff:ffff:ffff:ffff", None, 18446744073709551616)),
    (["::/0", "--prefix", "1"], 2,
     record(1, "::", 1, "::", "7fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", None, 2 ** 127),
     record(2, "8000::", 1, "8000::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", None, 2 ** 127)),
    (["ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffc/126", "--prefix", "128"], 4,
     record(1, "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffc", 128,
            "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffc", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffc",
            None, 1),
     record(4, "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", 128,
            "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
            None, 1)),
    (["::/127", "--prefix", "128"], 2, record(1, "::", 128, "::", "::", None, 1),
     record(2, "::1", 128, "::1", "::1", None, 1)),
    # Counts reach 2^128, all of ::/0, written in digits or as a power of two.
    (["::/0", "--hosts", "2^128"], 1,
     record(1, "::", 0, "::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", None, 2 ** 128),
     record(1, "::", 0, "::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", None, 2 ** 128)),
    (["::/0", "--hosts", str(2 ** 128)], 1,
     record(1, "::", 0, "::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", None, 2 ** 128),
     record(1, "::", 0, "::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", None, 2 ** 128)),
    (["2001:db8::/126", "--count", "2^2"], 4,
     record(1, "2001:db8::", 128, "2001:db8::", "2001:db8::", None, 1),
     record(4, "2001:db8::3", 128, "2001:db8::3", "2001:db8::3", None, 1)),
]

for args, count, first, last in SPLIT_CASES:
    what = "split " + " ".join(args)
    got = read_json(["split", *args])
    if got is None:
        continue
    if len(got) != count:
        fail(what, f"{len(got)} subnets, expected {count}")
        continue
    check_fields(what + " first", got[0], first, SPLIT_FIELDS)
    check_fields(what + " last", got[-1], last, SPLIT_FIELDS)
    if [r["number"] for r in got] != [str(n) for n in range(1, count + 1)]:
        fail(what, "numbers are not 1..count")
    rows = read_csv(["split", *args], SPLIT_FIELDS)
    if rows is not None and rows != [[as_csv_text(r[f]) for f in SPLIT_FIELDS] for r in got]:
        fail(what, "csv rows differ from the json records")
    out = run_ok(["split", *args])
    if out is not None:
        lines = out.decode("utf-8").splitlines()
        table = lines[lines.index("") + 2:]
        if len(table) != count or table[-1].split()[1] != last["network"]:
            fail(what, f"text table has {len(table)} rows ending {table[-1:]}")


def python_split(parent, prefix):
    """Records as the block rules make them, from ipaddress."""
    net = ipaddress.ip_network(parent)
    for number, sub in enumerate(net.subnets(new_prefix=prefix), 1):
        size = sub.num_addresses
        if sub.version == 4 and prefix <= 30:
            first, last, broadcast, hosts = (sub.network_address + 1, sub.broadcast_address - 1,
                                             str(sub.broadcast_address), size - 2)
        else:
            first, last, broadcast, hosts = sub.network_address, sub.broadcast_address, None, size
        yield record(number, str(sub.network_address), prefix, str(first), str(last), broadcast,
                     hosts)


# Many subnets, every record compared: IPv6 texts with zero runs in every position and of equal
# lengths, where "::" must take the longest and the first; subnets of /64 and shorter, whose texts
# are made from their upper halves, with zero groups side by side or apart there and last
# addresses whose upper half differs from the network's.
for parent, prefix in [("10.0.0.0/14", 30), ("2001:db8::/48", 64), ("2001:0:0:1::/64", 70),
                       ("0:0:1::/48", 54), ("1:0:0:1:0:0:1:0/112", 118), ("1:0:0:1::/112", 128),
                       ("8000::/1", 15), ("1::/52", 64), ("0:1::/52", 64), ("0:1:0:1000::/52", 60),
                       ("1:2:3:ff00::/56", 60), ("ffff:ffff:ffff:f000::/52", 64),
                       ("1:0:1000::/36", 48)]:
    what = f"split {parent} --prefix {prefix}"
    got = read_json(["split", parent, "--prefix", str(prefix)])
    expected = list(python_split(parent, prefix))
    if got is not None and got != expected:
        bad = next(i for i, (a, b) in enumerate(zip(got, expected)) if a != b) \
            if len(got) == len(expected) else "count"
        fail(what, f"differs from ipaddress at record {bad}")

# ---------------------------------------------------------------------------------------------
# vlsm: (arguments, standard input, expected plan)
def subnet(name, needed, hosts, network, prefix, netmask, first, last, broadcast):
    return dict(zip(SUBNET_FIELDS, [name, str(needed), str(hosts), f"{network}/{prefix}", prefix,
                                    netmask, first, last, broadcast]))


OFFICE = dict(network="192.168.1.0/24", subnets=[
    subnet("big room", 100, 126, "192.168.1.0", 25, "255.255.255.128", "192.168.1.1",
           "192.168.1.126", "192.168.1.127"),
    subnet("sales", 50, 62, "192.168.1.128", 26, "255.255.255.192", "192.168.1.129",
           "192.168.1.190", "192.168.1.191"),
    subnet("lab", 20, 30, "192.168.1.192", 27, "255.255.255.224", "192.168.1.193",
           "192.168.1.222", "192.168.1.223"),
    subnet("office", 5, 6, "192.168.1.224", 29, "255.255.255.248", "192.168.1.225",
           "192.168.1.230", "192.168.1.231"),
], free=["192.168.1.232/29", "192.168.1.240/28"], used="232", unused="24")

BARE = dict(network="10.0.0.0/24", subnets=[
    subnet("subnet1", 50, 62, "10.0.0.0", 26, "255.255.255.192", "10.0.0.1", "10.0.0.62",
           "10.0.0.63"),
    subnet("lab", 20, 30, "10.0.0.64", 27, "255.255.255.224", "10.0.0.65", "10.0.0.94",
           "10.0.0.95"),
    subnet("subnet3", 5, 6, "10.0.0.96", 29, "255.255.255.248", "10.0.0.97", "10.0.0.102",
           "10.0.0.103"),
], free=["10.0.0.104/29", "10.0.0.112/28", "10.0.0.128/25"], used="104", unused="152")

WHOLE_SPACE = dict(network="::/0", subnets=[
    subnet("all", 2 ** 128, 2 ** 128, "::", 0, "::", "::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
           None)], free=[], used=str(2 ** 128), unused="0")

VLSM_CASES = [
    (["192.168.1.0/24", "sales=50", "lab=20", "office=5", "big room=100"], b"", OFFICE),
    (["192.168.1.0/24"], b"\xef\xbb\xbf# the office\r\nsales 50\r\n\r\nlab\t20\n"
                         b"office,5\n  # indented comment\nbig room=100", OFFICE),
    # Exactly full: no free space.
    (["10.0.0.0/24", "a=126", "b=126"], b"", dict(network="10.0.0.0/24", subnets=[
        subnet("a", 126, 126, "10.0.0.0", 25, "255.255.255.128", "10.0.0.1", "10.0.0.126",
               "10.0.0.127"),
        subnet("b", 126, 126, "10.0.0.128", 25, "255.255.255.128", "10.0.0.129", "10.0.0.254",
               "10.0.0.255")], free=[], used="256", unused="0")),
    # IPv4 blocks are at least a /30; equal blocks keep the order given.
    (["10.0.0.0/29", "b=1", "a=2"], b"", dict(network="10.0.0.0/29", subnets=[
        subnet("b", 1, 2, "10.0.0.0", 30, "255.255.255.252", "10.0.0.1", "10.0.0.2", "10.0.0.3"),
        subnet("a", 2, 2, "10.0.0.4", 30, "255.255.255.252", "10.0.0.5", "10.0.0.6",
               "10.0.0.7")], free=[], used="8", unused="0")),
    # IPv6 blocks are at most a /64.
    (["2001:db8::/62", "lan1=1000", "lan2=5"], b"", dict(network="2001:db8::/62", subnets=[
        subnet("lan1", 1000, 2 ** 64, "2001:db8::", 64, "ffff:ffff:ffff:ffff::", "2001:db8::",
               "2001:db8::ffff:ffff:ffff:ffff", None),
        subnet("lan2", 5, 2 ** 64, "2001:db8:0:1::", 64, "ffff:ffff:ffff:ffff::",
               "2001:db8:0:1::", "2001:db8:0:1:ffff:ffff:ffff:ffff", None)],
        free=["2001:db8:0:2::/63"], used=str(2 ** 65), unused=str(2 ** 65))),
    # Names that need quoting in csv and escaping in json, and a wide name in the text table.
    (["10.0.0.0/24", 'say "hi"=10', "销售部=20"], b"", dict(network="10.0.0.0/24", subnets=[
        subnet("销售部", 20, 30, "10.0.0.0", 27, "255.255.255.224", "10.0.0.1", "10.0.0.30",
               "10.0.0.31"),
        subnet('say "hi"', 10, 14, "10.0.0.32", 28, "255.255.255.240", "10.0.0.33", "10.0.0.46",
               "10.0.0.47")], free=["10.0.0.48/28", "10.0.0.64/26", "10.0.0.128/25"], used="48",
        unused="208")),
    # Bare host counts are named for their place among all the requirements; comment and
    # empty lines take no place.
    (["10.0.0.0/24", "50", "lab=20", " 5 "], b"", BARE),
    (["10.0.0.0/24"], b"50\n# lab below\n\nlab 20\n5\n", BARE),
    # Every address of ::/0, typed, bare or read from standard input.
    (["::/0", "all=2^128"], b"", WHOLE_SPACE),
    (["::/0", "2^128"], b"", dict(WHOLE_SPACE, subnets=[dict(WHOLE_SPACE["subnets"][0],
                                                               name="subnet1")])),
    (["::/0"], f"all {2 ** 128}\n".encode(), WHOLE_SPACE),
    # A spreadsheet's CSV: its first line names the columns and is not a requirement.
    (["192.168.1.0/24"], b"name,hosts\r\nsales,50\r\nlab,20\r\noffice,5\r\nbig room,100\r\n", OFFICE),
    (["192.168.1.0/24"], b"# exported\n\nname\thosts\nsales\t50\nlab\t20\noffice\t5\nbig room\t100\n",
     OFFICE),
]

for args, stdin, expected in VLSM_CASES:
    what = "vlsm " + " ".join(args) + (" <stdin>" if stdin else "")
    got = read_json(["vlsm", *args], stdin)
    if got is not None:
        if list(got.keys()) != VLSM_FIELDS:
            fail(what, f"json fields {list(got.keys())}")
        for s in got.get("subnets", []):
            if list(s.keys()) != SUBNET_FIELDS:
                fail(what, f"subnet fields {list(s.keys())}")
        if got != expected:
            fail(what, f"json\n{json.dumps(got, ensure_ascii=False)}\nexpected\n"
                       f"{json.dumps(expected, ensure_ascii=False)}")
    rows = read_csv(["vlsm", *args], SUBNET_FIELDS, stdin)
    want = [[as_csv_text(s[f]) for f in SUBNET_FIELDS] for s in expected["subnets"]]
    if rows is not None and rows != want:
        fail(what, f"csv {rows}\nexpected {want}")
    out = run_ok(["vlsm", *args], stdin)
    if out is not None:
        text = out.decode("utf-8")
        for s in expected["subnets"]:
            if s["network"] not in text or s["name"] not in text:
                fail(what, f"text lacks {s['name']}:\n{text}")
        for block in expected["free"]:
            if block not in text:
                fail(what, f"text lacks free block {block}:\n{text}")

# Refusals that say what is wrong: (arguments, standard input, exit status, text of stderr).
REFUSAL_CASES = [
    # A header is skipped only as the first line of standard input; later it is a mistake.
    (["vlsm", "10.0.0.0/24"], b"sales,50\nname,hosts\n", 1, "line 2: "),
    (["vlsm", "10.0.0.0/24", "name,hosts"], b"", 1, '"name,hosts": '),
    # A range belongs to the set commands, not to info.
    (["info", "192.168.1.0-192.168.1.255"], b"", 1,
     '"192.168.1.0-192.168.1.255" is a range of addresses: info describes one address or '
     "network; summarize, exclude and intersect take ranges"),
    (["192.168.1.0-192.168.1.255"], b"", 1, "is a range of addresses"),
    (["split", "10.0.0.0/24", "--prefix", "//26"], b"", 1, '"//26"'),
]
for args, stdin, rc_expected, text in REFUSAL_CASES:
    rc, out, err = run(args, stdin)
    if rc != rc_expected or out or text not in err:
        fail(" ".join(args), f"exit {rc}, stdout {out!r}, stderr {err!r}")

# ---------------------------------------------------------------------------------------------
# summarize: (arguments, standard input, networks, supernet, extra)
SUMMARY_CASES = [
    (["10.0.0.0/24", "10.0.1.0/24", "10.0.2.0/23", "10.0.5.1"], b"",
     ["10.0.0.0/22", "10.0.5.1/32"], "10.0.0.0/21", 1023),
    (["192.168.0.0/16", "192.168.1.0/24", "192.168.0.0/16"], b"", ["192.168.0.0/16"],
     "192.168.0.0/16", 0),
    (["10.0.0.0/24", "10.0.1.0/24", "10.0.3.0/24"], b"", ["10.0.0.0/23", "10.0.3.0/24"],
     "10.0.0.0/22", 256),
    (["10.0.0.77/24"], b"", ["10.0.0.0/24"], "10.0.0.0/24", 0),
    (["0.0.0.0/1", "128.0.0.0/1"], b"", ["0.0.0.0/0"], "0.0.0.0/0", 0),
    (["255.255.255.255", "255.255.255.254"], b"", ["255.255.255.254/31"], "255.255.255.254/31", 0),
    (["0.0.0.0", "255.255.255.255"], b"", ["0.0.0.0/32", "255.255.255.255/32"], "0.0.0.0/0",
     4294967294),
    (["2001:db8::/33", "2001:db8:8000::/33"], b"", ["2001:db8::/32"], "2001:db8::/32", 0),
    (["::/1", "8000::/1"], b"", ["::/0"], "::/0", 0),
    (["::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"], b"",
     ["::/128", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128"], "::/0", 2 ** 128 - 2),
    ([], b"\xef\xbb\xbf# routes\r\n10.0.1.0/24\r\n\r\n  10.0.0.0/24  \n# end\n10.0.2.0/23",
     ["10.0.0.0/22"], "10.0.0.0/22", 0),
]

for args, stdin, networks, supernet, extra in SUMMARY_CASES:
    what = "summarize " + " ".join(args) + (" <stdin>" if stdin else "")
    got = read_json(["summarize", *args], stdin)
    check_fields(what, got, dict(networks=networks, supernet=supernet, extra=str(extra)),
                 SUMMARY_FIELDS)
    rows = read_csv(["summarize", *args], SUMMARY_FIELDS, stdin)
    if rows is not None and rows != [[n, supernet, str(extra)] for n in networks]:
        fail(what, f"csv {rows}")
    out = run_ok(["summarize", *args], stdin)
    if out is not None:
        # Text is the networks alone, one a line, so that it pipes; --supernet adds the rest.
        lines = out.decode("utf-8").splitlines()
        if lines != networks:
            fail(what, f"text {lines}")
        full = run_ok(["summarize", "--supernet", *args], stdin)
        lines = (full or b"").decode("utf-8").splitlines()
        if lines[:len(networks) + 1] != networks + [""] or supernet not in lines[-2]:
            fail(what, f"text --supernet {lines}")


def python_summary(texts, version):
    nets = [ipaddress.ip_network(t, strict=False) for t in texts]
    union = list(ipaddress.collapse_addresses(nets))
    first = int(union[0].network_address)
    last = int(union[-1].broadcast_address)
    bits = 32 if version == 4 else 128
    prefix = bits - (first ^ last).bit_length()
    supernet = ipaddress.ip_network((first >> (bits - prefix) << (bits - prefix), prefix))
    extra = supernet.num_addresses - sum(n.num_addresses for n in union)
    return [str(n) for n in union], str(supernet), extra


# Random lists from standard input against ipaddress.collapse_addresses.
rng = random.Random(14)
for version, trial in [(4, 0), (4, 1), (6, 2)]:
    texts = []
    for _ in range(3000):
        if version == 4:
            prefix = rng.randint(20, 32)
            value = (10 << 24) | rng.getrandbits(12) << 12 | rng.getrandbits(12)
            texts.append(f"{ipaddress.IPv4Address(value)}/{prefix}")
        else:
            prefix = rng.randint(52, 64)
            value = (0x20010db8 << 96) | rng.getrandbits(16) << 64
            texts.append(f"{ipaddress.IPv6Address(value)}/{prefix}")
    stdin = "\n".join(texts).encode()
    got = read_json(["summarize"], stdin)
    networks, supernet, extra = python_summary(texts, version)
    if got is not None and got != dict(networks=networks, supernet=supernet, extra=str(extra)):
        fail(f"summarize random IPv{version} #{trial}",
             f"{len(got['networks'])} blocks, {got['supernet']} {got['extra']}; ipaddress: "
             f"{len(networks)} blocks, {supernet} {extra}")

# ---------------------------------------------------------------------------------------------
# Refusals: exit 1, nothing on standard output, "quorvel-cli: " and the reason on standard error;
# (arguments, standard input, a text the reason holds).
LONG_NETWORK = b"10.0.0.0/24\n" + b"1" * 5000 + b"\n"
LONG_REQUIREMENT = b"a 10\n" + b"1" * 5000 + b"\n"
REFUSALS = [
    (["info", "1.2.3.4/33"], b"", ""),
    (["info", "1.2.3.256"], b"", ""),
    (["info", "1.2.3.4/255.0.255.0"], b"", ""),
    (["info", "010.001.002.003/8"], b"", "010"),
    (["info", "10.0.0.0/255.255.255.000"], b"", "000"),
    (["info", "1.2.3.4 /24"], b"", "1.2.3.4"),
    (["info", "1.2.3.4/ 1 "], b"", "1.2.3.4/"),
    (["info", "fe80::1%eth0/64"], b"", ""),
    (["info", "1.2.3.4", "ffff::"], b"", ""),
    (["info", "2001:db8::/129"], b"", ""),
    # What is wrong with the text as given: more after a whole network, or no address at all.
    (["info", "192.168.1.0/24 extra"], b"", 'unexpected text "extra" after "192.168.1.0/24"'),
    (["info", "192.168.1.0/24", "extra"], b"", 'unexpected text "extra" after "192.168.1.0/24"'),
    (["info", "this is garbage"], b"", '"this is garbage" is not an IP address'),
    (["split", "2001:db8::/32 foo", "--count", "2"], b"", 'unexpected text "foo"'),
    (["summarize"], b"10.0.0.0/8\n192.168.1.0/24 extra\n", 'line 2: unexpected text "extra"'),
    (["split", "10.0.0.0/24", "--prefix", "23"], b"", ""),
    (["split", "10.0.0.0/24", "--prefix", "33"], b"", ""),
    (["split", "10.0.0.0/24", "--count", "0"], b"", ""),
    (["split", "10.0.0.0/24", "--count", "abc"], b"", "abc"),
    (["split", "10.0.0.0/30", "--count", "5"], b"", ""),
    (["split", "10.0.0.0/24", "--hosts", "300"], b"", ""),
    (["split", "2001:db8::/120", "--hosts", "5"], b"", ""),
    (["split", "10.0.0.0/24", "--count", "1" * 40], b"", ""),
    (["split", "10.0.0.1", "--count", "2"], b"", ""),
    (["split", "::/1", "--count", "2^128"], b"", ""),
    (["split", "::/0", "--hosts", "2^129"], b"", "2^129"),
    (["split", "::/0", "--count", str(2 ** 128 + 1)], b"", str(2 ** 128 + 1)),
    (["split", "0.0.0.0/0", "--hosts", "2^128"], b"", str(2 ** 128)),
    (["vlsm", "::/0", "a=2^129"], b"", "too large"),
    (["vlsm", "10.0.0.0/24", "a=126", "b=126", "c=1"], b"", "c"),
    (["vlsm", "10.0.0.0/24", "a=0"], b"", ""),
    (["vlsm", "10.0.0.0/24"], b"", "no requirements"),
    (["vlsm", "10.0.0.0/24"], b"a 10\nb\xff 5\n", "line 2"),
    (["vlsm", "10.0.0.0/24"], LONG_REQUIREMENT, "line 2"),
    (["vlsm", "10.0.0.0/24"], b"a 10\nb 5\x00\n", "line 2"),
    # "#" starts a comment only in lines read from standard input; typed, it is refused.
    (["vlsm", "10.0.0.0/16", "#lab=5", "b=5"], b"", '"#lab=5"'),
    (["vlsm", "10.0.0.0/16", "b=5", " # c=1"], b"", '" # c=1"'),
    (["summarize", "10.0.0.0/24", "#10.0.1.0/24"], b"", '"#10.0.1.0/24"'),
    (["summarize", "#"], b"", '"#"'),
    (["summarize"], b"", "no networks"),
    (["summarize"], b"# only a comment\n\n", "no networks"),
    (["summarize"], b"10.0.0.0/8\n10.0.0.0/33\n", "line 2"),
    (["summarize"], LONG_NETWORK, "line 2"),
    (["summarize"], b"10.0.0.0/8\n" * 3 + b"2" * 100000, "line 4"),
]

for args, stdin, reason in REFUSALS:
    for fmt in ["text", "json"]:
        rc, out, err = run([*args, "--format", fmt], stdin)
        what = " ".join(args) + f" --format {fmt}"
        if rc != 1 or out or not err.startswith("quorvel-cli: ") or reason not in err:
            fail(what, f"exit {rc}, stdout {out[:100]!r}, stderr {err!r}")

# The shortfall names the first requirement that found no room and the missing addresses.
rc, out, err = run(["vlsm", "192.168.1.0/25", "a=100", "b=100", "c=60"])
if rc != 1 or out or "b (100 hosts)" not in err or " 192 " not in err:
    fail("vlsm shortfall", f"exit {rc} stderr {err!r}")

# Malformed command lines: exit 2, nothing on standard output.
USAGE_ERRORS = [
    ["info"], ["info", "1.2.3.4", "255.0.0.0", "extra"], ["info", "1.2.3.4", "--format", "xml"],
    ["split", "10.0.0.0/8"], ["split", "10.0.0.0/8", "--count", "2", "--prefix", "9"],
    ["split", "10.0.0.0/8", "--count"], ["split", "--count", "2"],
    ["split", "10.0.0.0/8", "10.0.0.0/9", "--count", "2"], ["vlsm"],
    ["vlsm", "10.0.0.0/8", "--format"], ["summarize", "--format", "yaml"],
]
for args in USAGE_ERRORS:
    rc, out, err = run(args)
    if rc != 2 or out or not err.startswith("quorvel-cli: "):
        fail(" ".join(args), f"exit {rc}, stdout {out[:100]!r}, stderr {err!r}")

# Streaming: a /8 into /32s stops cleanly when the reader goes away, and its start is right.
proc = subprocess.Popen([CLI, "split", "10.0.0.0/8", "--prefix", "32", "--format", "csv"],
                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
head = proc.stdout.read(4096).decode()
proc.stdout.close()
proc.wait(timeout=60)
if not head.startswith("number,network,prefix,first_host,last_host,broadcast,hosts\r\n"
                       "1,10.0.0.0/32,32,10.0.0.0,10.0.0.0,,1\r\n2,10.0.0.1/32,32,"):
    fail("split 10.0.0.0/8 --prefix 32", head[:200])

# --help describes the four commands and their json fields.
help_text = (run_ok(["--help"]) or b"").decode("utf-8")
for expected in ["info ADDRESS[/PREFIX|/MASK] [MASK]",
                 "split NETWORK/PREFIX (--count N | --prefix P | --hosts H)",
                 "vlsm NETWORK/PREFIX [NAME=HOSTS ...]", "summarize [NET|FILE ...]",
                 "hosts_needed", "supernet", "wildcard", "4096",
                 # info's json fields, every one of them
                 "decimal", "hexadecimal", "expanded", "reverse_zones"]:
    if expected not in help_text:
        fail("--help", f"does not mention {expected!r}")

# A command's option help that runs over two lines keeps its column on the second.
for command in ["summarize", "exclude", "intersect", "overlaps", "split", "info"]:
    text = (run_ok([command, "--help"]) or b"").decode("utf-8")
    options = text.split("\nOptions:\n", 1)[-1].split("\n\n", 1)[0].splitlines()
    column = None
    for line in options:
        if line.startswith("  -"):
            name_end = line.index("  ", 2)
            column = len(line) - len(line[name_end:].lstrip(" "))
        elif column is None or not line.startswith(" " * column) or line[column] == " ":
            fail(f"{command} --help", f"option help line out of its column: {line!r}\n{text}")
    if column is None:
        fail(f"{command} --help", f"no options:\n{text}")

if FAILURES:
    print(f"{len(FAILURES)} failures:")
    print("\n".join(FAILURES))
    sys.exit(1)
print("all classless cases pass")
