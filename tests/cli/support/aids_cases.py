"""allocate, free, ula, --reserve and check's warnings, run against the built tool."""
import csv
import io
import ipaddress
import json
import os
import re
import subprocess
import sys
import tempfile

CLI = sys.argv[1]
ENV = dict(os.environ, LC_ALL="C", LANGUAGE="")
failures = []


def run(args):
    done = subprocess.run([CLI] + args, capture_output=True, env=ENV)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}: {detail}")


def plan(roots):
    return json.dumps({"format": "quorvel-plan", "version": 1, "roots": roots}, indent=1)


# A campus /16: core and mgmt used, a site group "north" with one LAN, the rest free.
CAMPUS = plan([{"network": "10.0.0.0/16", "name": "campus", "blocks": [
    {"network": "10.0.0.0/24", "name": "core"},
    {"network": "10.0.1.0/25", "name": "mgmt"},
    {"network": "10.0.1.128/25"},
    {"network": "10.0.2.0/23", "name": "north"},
    {"network": "10.0.2.0/24", "name": "{site}-users", "vlan": 10},
    {"network": "10.0.3.0/26", "name": "{site}-printers"},
    {"network": "10.0.3.64/26"},
    {"network": "10.0.3.128/25"},
    {"network": "10.0.4.0/22"},
    {"network": "10.0.8.0/21"},
    {"network": "10.0.16.0/20"},
    {"network": "10.0.32.0/19"},
    {"network": "10.0.64.0/18"},
    {"network": "10.0.128.0/17"}]}])

with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "campus.qplan")

    def fresh():
        with open(path, "w") as f:
            f.write(CAMPUS)

    def blocks():
        rc, out, err = run(["show", path, "--format", "json"])
        return {r["network"]: r for r in json.loads(out)}

    # Allocation: first fit, alignment, groups by name and several blocks.
    cases = [
        ("next /24", ["--in", "campus", "--prefix", "24", "--name", "lab"], ["10.0.4.0/24"]),
        ("a /25 takes the half beside mgmt", ["--in", "10.0.0.0/16", "--prefix", "25",
                                               "--name", "lab"], ["10.0.1.128/25"]),
        ("aligned /23s", ["--in", "campus", "--prefix", "23", "--name", "lab", "--count", "2"],
         ["10.0.4.0/23", "10.0.6.0/23"]),
        ("in a group by name", ["--in", "north", "--prefix", "26", "--name", "ap{n}",
                                "--count", "3"], ["10.0.3.64/26", "10.0.3.128/26",
                                                  "10.0.3.192/26"]),
    ]
    for what, args, expected in cases:
        fresh()
        rc, out, err = run(["allocate", path] + args)
        check(what, rc == 0 and out.splitlines() == expected and err == "", f"{rc} {out!r} {err}")
        shown = blocks()
        check(what + ": written", all(n in shown and shown[n]["name"] for n in expected), shown.keys())
    fresh()
    run(["allocate", path, "--in", "north", "--prefix", "26", "--name", "ap{n}", "--count", "2",
         "--vlan", "30", "--note", "wifi", "--status", "reserved"])
    shown = blocks()
    check("names numbered, tags given", shown["10.0.3.64/26"]["name"] == "ap1"
          and shown["10.0.3.128/26"]["name"] == "ap2" and shown["10.0.3.128/26"]["vlan"] == 30
          and shown["10.0.3.128/26"]["note"] == "wifi", shown)
    fresh()
    run(["allocate", path, "--in", "campus", "--prefix", "24", "--name", "lab", "--count", "2"])
    shown = blocks()
    check("several without {n}", shown["10.0.4.0/24"]["name"] == "lab-1"
          and shown["10.0.5.0/24"]["name"] == "lab-2", shown)

    # No room: exit 1, the largest free block named, the file untouched byte for byte.
    refusals = [
        ("group full", ["--in", "north", "--prefix", "24", "--name", "x"],
         "no room for 1 x /24 in 10.0.2.0/23: the largest free block is 10.0.3.128/25"),
        ("too many", ["--in", "north", "--prefix", "25", "--name", "x", "--count", "2"],
         "no room for 2 x /25 in 10.0.2.0/23: the largest free block is 10.0.3.128/25"),
        ("used leaf", ["--in", "core", "--prefix", "26", "--name", "x"],
         "no room for 1 x /26 in 10.0.0.0/24: it has no free space"),
        ("prefix too short", ["--in", "north", "--prefix", "22", "--name", "x"],
         "a /22 block does not fit in 10.0.2.0/23"),
        ("unknown name", ["--in", "south", "--prefix", "24", "--name", "x"],
         "the plan has no block named \"south\""),
        ("bad vlan", ["--in", "campus", "--prefix", "24", "--name", "x", "--vlan", "4095"],
         "--vlan takes a VLAN id from 1 to 4094, not \"4095\""),
    ]
    for what, args, message in refusals:
        fresh()
        before = open(path, "rb").read()
        os.utime(path, (1000000000, 1000000000))
        rc, out, err = run(["allocate", path] + args)
        check(what, rc == 1 and out == "" and message in err, f"{rc} {out!r} {err!r}")
        check(what + ": file untouched", open(path, "rb").read() == before
              and os.stat(path).st_mtime == 1000000000)
        check(what + ": no file left beside it", os.listdir(folder) == ["campus.qplan"],
              os.listdir(folder))
    fresh()
    os.chmod(path, 0o640)
    run(["allocate", path, "--in", "campus", "--prefix", "24", "--name", "lab"])
    check("permissions kept", os.stat(path).st_mode & 0o777 == 0o640, oct(os.stat(path).st_mode))
    rc, _, err = run(["allocate", path, "--in", "campus", "--name", "lab"])
    check("prefix or like needed", rc == 2, err)
    rc, _, err = run(["allocate", "-", "--in", "campus", "--prefix", "24", "--name", "lab"])
    check("no standard input", rc == 2, err)

    # Site templates: the north layout copied with {site} replaced.
    fresh()
    rc, out, err = run(["allocate", path, "--in", "campus", "--like", "north", "--name", "south"])
    shown = blocks()
    check("like", rc == 0 and out == "10.0.4.0/23\n" and shown["10.0.4.0/23"]["name"] == "south"
          and shown["10.0.4.0/24"]["name"] == "south-users" and shown["10.0.4.0/24"]["vlan"] == 10
          and shown["10.0.5.0/26"]["name"] == "south-printers"
          and shown["10.0.2.0/24"]["name"] == "{site}-users", f"{rc} {out} {err} {shown}")
    check("like: the site's path", shown["10.0.5.0/26"]["path"] == "campus / south",
          shown["10.0.5.0/26"])
    rc, out, err = run(["allocate", path, "--in", "campus", "--like", "north", "--name", "x",
                        "--prefix", "24"])
    check("like with another prefix", rc == 1 and "differs" in err, err)

    # Free space: the blocks in address order, counts against a brute-force count.
    fresh()
    rc, out, err = run(["free", path])
    check("free", rc == 0 and out.splitlines() == [
        "10.0.1.128/25", "10.0.4.0/22", "10.0.8.0/21", "10.0.16.0/20", "10.0.32.0/19",
        "10.0.64.0/18", "10.0.128.0/17"], out)
    rc, out, err = run(["free", path, "--in", "north", "--prefix", "26", "--format", "json"])
    record = json.loads(out)
    check("free json", rc == 0 and record["prefix"] == 26 and record["fits"] == "3"
          and [b["network"] for b in record["blocks"]] == ["10.0.3.64/26", "10.0.3.128/25"]
          and record["blocks"][1]["fits"] == "2", out)
    free_blocks = [ipaddress.ip_network(b) for b in
                   ["10.0.1.128/25", "10.0.4.0/22", "10.0.8.0/21", "10.0.16.0/20",
                    "10.0.32.0/19", "10.0.64.0/18", "10.0.128.0/17"]]
    free_addresses = set()
    for block in free_blocks:
        free_addresses.update(range(int(block.network_address),
                                    int(block.network_address) + block.num_addresses))
    for prefix in (16, 17, 20, 23, 24, 25, 26, 30):
        size = 1 << (32 - prefix)
        start = int(ipaddress.ip_address("10.0.0.0"))
        brute = sum(1 for at in range(start, start + 65536, size)
                    if at in free_addresses and at + size - 1 in free_addresses
                    and all(a in free_addresses for a in range(at, at + size, max(1, size // 64))))
        rc, out, err = run(["free", path, "--prefix", str(prefix), "--format", "csv"])
        rows = list(csv.DictReader(io.StringIO(out, newline="")))
        counted = sum(int(r["fits"]) for r in rows)
        check(f"free --prefix {prefix}", rc == 0 and counted == brute, f"{counted} {brute}")
        rc, out, err = run(["free", path, "--prefix", str(prefix)])
        check(f"free --prefix {prefix} text", out.splitlines()[-1] == f"{brute} x /{prefix} fit in all",
              out)

    with open(path, "w") as f:
        f.write(plan([{"network": "10.0.0.0/24", "blocks": [{"network": "10.0.0.0/25"},
                                                          {"network": "10.0.0.128/25"}]},
                      {"network": "2001:db8::/48"}]))
    rc, out, err = run(["free", path, "--prefix", "24"])
    check("free counts one family at a time", rc == 1 and out == "" and "--in" in err, err)
    rc, out, err = run(["free", path, "--prefix", "24", "--in", "10.0.0.0/24"])
    check("free one root of two", rc == 0 and out.splitlines()[-1] == "1 x /24 fit in all", out)
    rc, out, err = run(["free", path])
    check("free of both families", rc == 0 and out.splitlines() == ["10.0.0.0/24", "2001:db8::/48"],
          out)

    # Warnings, one fixture each: exit 0 with the warning on standard error, 1 with --strict.
    warnings = [
        ("ipv6 not /64", [{"network": "2001:db8::/48", "blocks": [
            {"network": "2001:db8::/49"}, {"network": "2001:db8:0:8000::/49", "name": "big"}]}],
         "2001:db8:0:8000::/49: an allocated IPv6 block that is not a /64"),
        ("ipv6 group off nibble", [{"network": "2001:db8::/48", "blocks": [
            {"network": "2001:db8::/49", "name": "site"},
            {"network": "2001:db8::/64", "name": "lan"}, {"network": "2001:db8:0:1::/64"},
            {"network": "2001:db8:0:2::/63"}, {"network": "2001:db8:0:4::/62"},
            {"network": "2001:db8:0:8::/61"}, {"network": "2001:db8:0:10::/60"},
            {"network": "2001:db8:0:20::/59"}, {"network": "2001:db8:0:40::/58"},
            {"network": "2001:db8:0:80::/57"}, {"network": "2001:db8:0:100::/56"},
            {"network": "2001:db8:0:200::/55"}, {"network": "2001:db8:0:400::/54"},
            {"network": "2001:db8:0:800::/53"}, {"network": "2001:db8:0:1000::/52"},
            {"network": "2001:db8:0:2000::/51"}, {"network": "2001:db8:0:4000::/50"},
            {"network": "2001:db8:0:8000::/49"}]}],
         "2001:db8::/49: an IPv6 group whose prefix length is not a multiple of 4"),
        ("vlan two names", [{"network": "10.0.0.0/24", "blocks": [
            {"network": "10.0.0.0/25", "name": "users", "vlan": 10},
            {"network": "10.0.0.128/25", "name": "voice", "vlan": 10}]}],
         "10.0.0.128/25: VLAN 10 is named \"voice\" here and \"users\" on 10.0.0.0/25"),
        ("name twice", [{"network": "10.0.0.0/24", "name": "site", "blocks": [
            {"network": "10.0.0.0/25", "name": "users"},
            {"network": "10.0.0.128/25", "name": "users"}]}],
         "10.0.0.128/25: the name \"users\" is used again in the same group (first on 10.0.0.0/25)"),
    ]
    for what, roots, message in warnings:
        with open(path, "w") as f:
            f.write(plan(roots))
        rc, out, err = run(["check", path])
        check(what, rc == 0 and out.endswith("free\n") and
              err == f"quorvel-cli: warning: {message}\n", f"{rc} {out!r} {err!r}")
        rc, out, err = run(["check", path, "--strict"])
        check(what + " --strict", rc == 1 and message in err, f"{rc} {err!r}")
    with open(path, "w") as f:
        f.write(CAMPUS)
    rc, out, err = run(["check", path, "--strict"])
    check("no warnings", rc == 0 and err == "", err)

# ULA: the RFC 4193 form, and three runs give three prefixes.
seen = set()
for _ in range(3):
    rc, out, err = run(["ula"])
    network = ipaddress.ip_network(out.strip())
    check("ula form", rc == 0 and re.fullmatch(r"fd[0-9a-f]{2}(:[0-9a-f]{1,4}){2}::/48\n", out)
          and network.prefixlen == 48 and network.subnet_of(ipaddress.ip_network("fd00::/8")), out)
    seen.add(out)
check("ula random", len(seen) == 3, seen)
rc, _, err = run(["ula", "extra"])
check("ula takes nothing", rc == 2, err)

# Cloud reservations in info, split and vlsm.
reserve = [
    ("aws", "10.0.0.4", "10.0.0.254", "251", "/28"),
    ("azure", "10.0.0.4", "10.0.0.254", "251", "/29"),
    ("gcp", "10.0.0.2", "10.0.0.253", "252", "/29"),
    ("oci", "10.0.0.2", "10.0.0.254", "253", "/30"),
    ("none", "10.0.0.1", "10.0.0.254", "254", None),
]
for key, first, last, hosts, smallest in reserve:
    rc, out, err = run(["info", "10.0.0.0/24", "--reserve", key, "--format", "json"])
    record = json.loads(out) if rc == 0 else {}
    check(f"info {key}", record.get("first_host") == first and record.get("last_host") == last
          and record.get("hosts") == hosts, f"{rc} {out} {err}")
    rc, out, err = run(["split", "10.0.0.0/23", "--prefix", "24", "--reserve", key, "--format",
                        "csv"])
    rows = list(csv.DictReader(io.StringIO(out, newline="")))
    check(f"split {key}", rc == 0 and len(rows) == 2 and rows[1]["first_host"] ==
          first.replace("10.0.0.", "10.0.1.") and rows[1]["hosts"] == hosts, out)
    if smallest:
        prefix = int(smallest[1:])
        rc, out, err = run(["info", f"10.0.0.0/{prefix}", "--reserve", key])
        check(f"info {key} smallest", rc == 0, err)
        rc, out, err = run(["split", "10.0.0.0/24", "--prefix", str(prefix + 1), "--reserve", key])
        check(f"split {key} too small", rc == 1 and out == "" and
              f"its smallest subnet is a {smallest}" in err, f"{rc} {err}")
        rc, out, err = run(["info", f"10.0.0.0/{prefix + 1}", "--reserve", key])
        check(f"info {key} too small", rc == 1 and smallest in err, err)
rc, out, err = run(["vlsm", "10.0.0.0/24", "web=12", "db=2", "--reserve", "aws", "--format", "json"])
record = json.loads(out) if rc == 0 else {}
check("vlsm aws", [s["network"] for s in record.get("subnets", [])] == ["10.0.0.0/27", "10.0.0.32/28"]
      and record["subnets"][0]["hosts"] == "27" and record["subnets"][1]["first_host"] == "10.0.0.36",
      f"{rc} {out} {err}")
rc, out, err = run(["split", "10.0.0.0/24", "--hosts", "12", "--reserve", "aws", "--format", "csv"])
check("split --hosts aws", rc == 0 and out.splitlines()[1].startswith("1,10.0.0.0/27,27,"), out)
rc, _, err = run(["info", "10.0.0.0/24", "--reserve", "ibm"])
check("unknown provider", rc == 2, err)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("planning aid cases passed")
