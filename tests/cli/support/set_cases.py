"""exclude, intersect, overlaps and summarize's address-set input, run against the built tool.

Random lists inside a /20 are checked address by address against Python's own sets of
integers; the output must also be minimal (ipaddress.collapse_addresses leaves it as it is)."""
import ipaddress
import json
import os
import random
import subprocess
import sys

CLI = sys.argv[1]
ENV = dict(os.environ, LC_ALL="C", LANGUAGE="")
failures = []


def run(args, stdin=""):
    done = subprocess.run([CLI] + args, input=stdin.encode(), capture_output=True, env=ENV)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}: {detail}")


def addresses(networks):
    found = set()
    for text in networks:
        net = ipaddress.ip_network(text)
        found.update(range(int(net.network_address), int(net.broadcast_address) + 1))
    return found


def random_item(rng, base):
    first = base + rng.randrange(4096)
    kind = rng.randrange(3)
    if kind == 0:
        prefix = rng.randrange(22, 33)
        return str(ipaddress.ip_network((first, prefix), strict=False))
    if kind == 1:
        last = min(first + rng.randrange(300), base + 4095)
        return f"{ipaddress.ip_address(first)}-{ipaddress.ip_address(last)}"
    return str(ipaddress.ip_address(first))


def items_addresses(items):
    found = set()
    for item in items:
        if "-" in item:
            a, b = item.split("-")
            found.update(range(int(ipaddress.ip_address(a)), int(ipaddress.ip_address(b)) + 1))
        else:
            found |= addresses([item])
    return found


rng = random.Random(20261213)
base = int(ipaddress.ip_address("10.20.0.0"))
for round_ in range(40):
    a = [random_item(rng, base) for _ in range(rng.randrange(1, 8))]
    b = [random_item(rng, base) for _ in range(rng.randrange(1, 8))]
    for command, option, expected in (
        ("exclude", "--except", items_addresses(a) - items_addresses(b)),
        ("intersect", "--with", items_addresses(a) & items_addresses(b)),
    ):
        rc, out, err = run([command] + a + [option] + b)
        got = out.split()
        check(f"{command} {a} {option} {b}", rc == 0 and addresses(got) == expected, f"{rc} {got} {err}")
        nets = [ipaddress.ip_network(t) for t in got]
        check(f"{command} minimal", list(ipaddress.collapse_addresses(nets)) == nets, got)
    # overlaps: the pairs Python finds, by line numbers.
    rc, out, err = run(["overlaps", "--format", "json"] + a + ["--with"] + b)
    pairs = {(r["line"], r["other_line"]) for r in json.loads(out)}
    expected = {(i + 1, j + 1) for i, x in enumerate(a) for j, y in enumerate(b)
                if items_addresses([x]) & items_addresses([y])}
    check(f"overlaps {a} {b}", pairs == expected and rc == (1 if expected else 0), f"{rc} {pairs} {expected}")

# The usual AllowedIPs: everything but the private networks, both families, one line.
rc, out, _ = run(["exclude", "0.0.0.0/0", "::/0", "--except", "10.0.0.0/8", "192.168.0.0/16",
                  "--format", "wireguard"])
line = out.strip()
check("wireguard", rc == 0 and line.startswith("AllowedIPs = 0.0.0.0/5, 8.0.0.0/7, 11.0.0.0/8")
      and line.endswith(", 224.0.0.0/3, ::/0") and out.count("\n") == 1, out)

# The first list from standard input; the second from a file, with comments.
path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"quorvel-except-{os.getpid()}.txt")
with open(path, "w") as f:
    f.write("# not routed\n10.0.0.128/25\n\n10.0.0.0/26\n")
rc, out, _ = run(["exclude", "--except-file", path, "--format", "ranges"], "10.0.0.0/24\n")
check("except-file and stdin", rc == 0 and out == "10.0.0.64-10.0.0.127\n", out)
os.unlink(path)
rc, out, err = run(["exclude", "10.0.0.0/24", "--except-file", "/nonexistent/list"])
check("missing file", rc == 1 and "/nonexistent/list" in err, err)

# Templates: router syntax, and an unknown field refused before any output.
rc, out, _ = run(["exclude", "10.0.0.0/23", "--except", "10.0.1.0/24", "--template",
                  "ip route-static {network} {mask} 10.0.0.1\\t{size}"])
check("template", rc == 0 and out == "ip route-static 10.0.0.0 255.255.255.0 10.0.0.1\t256\n", out)
rc, out, err = run(["summarize", "10.0.0.0/8", "--template", "{network} {netmask}"])
check("template unknown field", rc == 2 and out == "" and "{netmask}" in err, f"{rc} {out} {err}")

# summarize: every notation, networks only in text, the host-bit warning by line, --strict.
rc, out, err = run(["summarize"], "10.0.0.0/24\n10.0.1.0/24\n10.1.2.3/8\n1.0.0.1-1.0.0.6\n# note\n")
check("summarize text", rc == 0 and out.split() == ["1.0.0.1/32", "1.0.0.2/31", "1.0.0.4/31",
                                                    "1.0.0.6/32", "10.0.0.0/8"], out)
check("host bits warning", "line 3" in err and "10.1.2.3/8" in err and "10.0.0.0/8" in err, err)
rc, out, err = run(["summarize", "--strict"], "10.0.0.0/8\n10.1.2.3/8\n")
check("strict", rc == 1 and out == "" and "line 2" in err, f"{rc} {out} {err}")
delegated = ("2|apnic|20261212|3|19830613|20261211|+1000\n"
             "apnic|*|ipv4|*|2|summary\n"
             "apnic|CN|ipv4|1.0.8.0|1536|20110412|allocated\n"
             "apnic|JP|ipv4|1.0.16.0|4096|20110412|allocated\n"
             "apnic|CN|ipv6|2001:250::|35|20000426|allocated\n"
             "apnic|CN|asn|4134|1|20000426|allocated\n")
rc, out, _ = run(["summarize", "--country", "cn"], delegated)
check("country", rc == 0 and out.split() == ["1.0.8.0/22", "1.0.12.0/23", "2001:250::/35"], out)
rc, out, _ = run(["summarize", "--country", "CN", "--family", "6"], delegated)
check("family", rc == 0 and out.split() == ["2001:250::/35"], out)
rc, out, _ = run(["summarize", "--format", "json"], "10.0.0.0/8\n2001:db8::/32\n")
record = json.loads(out)
check("json both families", record["networks"] == ["10.0.0.0/8", "2001:db8::/32"]
      and record["supernet"] is None, out)
rc, out, _ = run(["summarize", "--supernet", "10.0.0.0/24", "10.0.2.0/24"])
check("supernet", rc == 0 and "10.0.0.0/22" in out and "512" in out, out)

# overlaps reads its options like every command (its exit status 1 means "some overlap").
rc, out, err = run(["overlaps", "10.0.0.0/8", "--with", "11.0.0.0/8", "--bogus"])
check("overlaps unknown option", rc == 2 and out == "" and "--bogus" in err, f"{rc} {err}")

# Cases of one behaviour each: (what, arguments, standard input, exit status, standard output or
# None when only its first lines matter, texts that standard error holds, texts it must not hold).
# Files named in arguments are made in a scratch folder first; "{dir}" stands for it.
import tempfile
scratch = tempfile.mkdtemp(prefix="quorvel-sets-")
files = {
    "a.txt": "# office, see a|b\n10.0.0.0/24\n10.0.1.0/24 # registry|x\n",
    "b.txt": "10.0.0.128/25\n192.168.0.0/16\n",
    "rfc1918.txt": "10.0.0.0/8\n172.16.0.0/12\n192.168.0.0/16\n",
    "bad.txt": "10.0.0.0/8\n10.0.0.300/8\n",
    "stats.txt": delegated,
}
for name, text in files.items():
    with open(os.path.join(scratch, name), "w") as f:
        f.write(text)
D = scratch + "/"
v6stats = "apnic|CN|ipv6|2001:250::1|32|20000426|allocated\n"
T4 = "ip route-static {network} {mask} 10.0.0.1"
T6 = "ipv6 route-static {network} {prefix} 2001:db8::1"
cases = [
    # --country applies to registry records only: the second list's plain networks stay.
    ("country leaves plain networks of the second list", ["exclude", "--country", "CN", "--except",
     "1.0.8.0/24"], delegated, 0, "1.0.9.0/24\n1.0.10.0/23\n1.0.12.0/23\n2001:250::/35\n", [], []),
    ("country leaves plain networks for intersect", ["intersect", "--country", "CN", "--with",
     "1.0.8.0/24", "2001:250::/48"], delegated, 0, "1.0.8.0/24\n2001:250::/48\n", [], []),
    ("country leaves plain networks of the first list", ["summarize", "--country", "JP", "-",
     "192.0.2.0/24"], delegated, 0, "1.0.16.0/20\n192.0.2.0/24\n", [], []),
    # 20-digit counts are refused, not wrapped.
    ("20-digit IPv4 count", ["summarize"], "apnic|CN|ipv4|1.2.3.4|18446744073709551617|2011|allocated\n",
     1, "", ["line 1", "18446744073709551617"], []),
    ("20-digit IPv6 prefix", ["summarize"], "apnic|CN|ipv6|2001::|18446744073709551680|2011|allocated\n",
     1, "", ["line 1", "18446744073709551680"], []),
    # A comment is a comment, whatever it holds.
    ("comment with a bar", ["summarize"], "# see a|b\n10.0.0.0/8 # registry|x\n", 0, "10.0.0.0/8\n",
     [], []),
    # A registry IPv6 start with host bits: a warning, a refusal under --strict.
    ("registry host bits warn", ["summarize"], v6stats, 0, "2001:250::/32\n",
     ["line 1", "2001:250::1/32", "2001:250::/32"], []),
    ("registry host bits strict", ["summarize", "--strict"], v6stats, 1, "", ["line 1"], []),
    # A file that cannot be read is named, never "standard input".
    ("except-file a directory", ["exclude", "10.0.0.0/8", "--except-file", "/tmp"], "", 1, "",
     ['"/tmp"', "directory"], ["standard input"]),
    # An option name ends a list, even before its first value.
    ("option after a list option", ["exclude", "10.0.0.0/8", "--except", "--format", "json"], "", 2,
     "", ["--except needs a value"], []),
    ("option ends a list", ["exclude", "10.0.0.0/8", "--except", "10.0.0.0/9", "--format", "ranges"],
     "", 0, "10.128.0.0-10.255.255.255\n", [], []),
    # ranges: a lone address as A-A, as iprange writes it.
    ("ranges lone address", ["summarize", "--format", "ranges", "10.0.0.1", "10.0.0.4-10.0.0.7"], "",
     0, "10.0.0.1-10.0.0.1\n10.0.0.4-10.0.0.7\n", [], []),
    # Templates by family; a family without one is left out and said once.
    ("template4 only", ["summarize", "--template", T4, "10.0.0.0/8", "2001:db8::/32", "2001:db9::/32"],
     "", 0, "ip route-static 10.0.0.0 255.0.0.0 10.0.0.1\n",
     ["IPv6 networks are left out: --template6"], []),
    ("template6 only", ["exclude", "10.0.0.0/8", "2001:db8::/32", "--except", "2001:db8::/33",
     "--template6", T6], "", 0, "ipv6 route-static 2001:db8:8000:: 33 2001:db8::1\n",
     ["IPv4 networks are left out: --template gives"], []),
    ("both templates", ["summarize", "--template", T4, "--template6", T6, "10.0.0.0/8", "2001:db8::/32"],
     "", 0, "ip route-static 10.0.0.0 255.0.0.0 10.0.0.1\nipv6 route-static 2001:db8:: 32 2001:db8::1\n",
     [], ["left out"]),
    ("template6 unknown field", ["summarize", "--template6", "{network} {netmask}", "::/0"], "", 2, "",
     ["--template6", "{netmask}"], []),
    # Files where iprange takes them; "-" is standard input; neither says so.
    ("operand file", ["summarize", D + "a.txt"], "", 0, "10.0.0.0/23\n", [], []),
    ("list option file", ["exclude", "0.0.0.0/0", "--except", D + "rfc1918.txt", "--format", "ranges"],
     "", 0, "0.0.0.0-9.255.255.255\n11.0.0.0-172.15.255.255\n172.32.0.0-192.167.255.255\n"
     "192.169.0.0-255.255.255.255\n", [], []),
    ("dash is standard input", ["summarize", "-", "10.0.2.0/24"], "10.0.0.0/23\n", 0, "10.0.0.0/23\n10.0.2.0/24\n",
     [], []),
    ("dash in a list option", ["intersect", "10.0.0.0/8", "--with", "-"], "10.1.0.0/16\n", 0,
     "10.1.0.0/16\n", [], []),
    ("dash as a file option", ["exclude", "10.0.0.0/24", "--except-file", "-"], "10.0.0.0/25\n", 0,
     "10.0.0.128/25\n", [], []),
    ("neither file nor address", ["summarize", "listA.txt"], "", 1, "",
     ['"listA.txt": no such file, and not an address'], []),
    ("an address mistyped stays an address", ["summarize", "10.0.0.300"], "", 1, "",
     ['"10.0.0.300"'], ["no such file"]),
    ("a bad line in a file", ["summarize", D + "bad.txt"], "", 1, "", ["bad.txt", "line 2"], []),
    # overlaps: 0 none, 1 some, 2 any error; places named by source.
    ("overlaps nothing", ["overlaps", "10.0.0.0/24", "--with", "10.0.1.0/24"], "", 0, "", [], []),
    ("overlaps bad line", ["overlaps", "10.0.0.0/24", "--with", "10.0.1.0/33"], "", 2, "", ["10.0.1.0/33"], []),
    ("overlaps missing file", ["overlaps", "10.0.0.0/24", "--with-file", D + "none.txt"], "", 2, "",
     ["none.txt"], []),
    ("overlaps bad option", ["overlaps", "10.0.0.0/24", "--with", "10.0.0.0/8", "--bogus"], "", 2, "",
     ['"--bogus"'], []),
    ("overlaps one list", ["overlaps", "10.0.0.0/8", "10.1.0.0/16", "11.0.0.0/8", "10.1.2.0/24"], "", 1,
     "10.0.0.0/8 (argument 1) overlaps 10.1.0.0/16 (argument 2)\n"
     "10.0.0.0/8 (argument 1) overlaps 10.1.2.0/24 (argument 4)\n"
     "10.1.0.0/16 (argument 2) overlaps 10.1.2.0/24 (argument 4)\n", [], []),
    ("overlaps one list, none", ["overlaps", "-"], "10.0.0.0/24\n10.0.1.0/24\n", 0, "", [], []),
    # Messages that say what is wrong.
    ("no such country", ["summarize", "--country", "XX"], delegated, 1, "",
     ["no registry record has the country code XX"], []),
    ("country not a code", ["summarize", "--country", "China"], delegated, 2, "",
     ['--country takes a two-letter country code such as CN, not "China"'], []),
    ("except took both", ["exclude", "--except", "10.0.0.0/8", "0.0.0.0/0"], "", 1, "",
     ["--except took all of 10.0.0.0/8 0.0.0.0/0"], []),
]
for what, args, stdin, rc_expected, out_expected, err_has, err_lacks in cases:
    rc, out, err = run(args, stdin)
    ok = rc == rc_expected and (out_expected is None or out == out_expected)
    ok = ok and all(t in err for t in err_has) and not any(t in err for t in err_lacks)
    check(what, ok, f"{args}: exit {rc}\nstdout [{out}]\nstderr [{err}]")
    if rc == rc_expected and rc_expected == 0 and err_has == []:
        check(what + " (quiet)", err == "", err)

# overlaps names each line by its source, in text and in json.
rc, out, err = run(["overlaps", D + "a.txt", "10.0.1.7", "--with", "10.0.0.0/16", D + "b.txt"])
check("overlaps places", rc == 1 and out ==
      f"10.0.0.0/24 ({D}a.txt:2) overlaps 10.0.0.0/16 (argument 1)\n"
      f"10.0.0.0/24 ({D}a.txt:2) overlaps 10.0.0.128/25 ({D}b.txt:1)\n"
      f"10.0.1.0/24 ({D}a.txt:3) overlaps 10.0.0.0/16 (argument 1)\n"
      f"10.0.1.7/32 (argument 2) overlaps 10.0.0.0/16 (argument 1)\n", f"{rc} {out} {err}")
rc, out, err = run(["overlaps", "--format", "json", "-", "--with-file", D + "b.txt"], "10.0.0.200\n")
def parsed(text):
    try:
        return json.loads(text)
    except ValueError:
        return None


check("overlaps json places", rc == 1 and parsed(out) == [
    {"source": "-", "line": 1, "network": "10.0.0.200/32", "other_source": D + "b.txt",
     "other_line": 1, "other_network": "10.0.0.128/25"}], out)

for name in files:
    os.unlink(os.path.join(scratch, name))
os.rmdir(scratch)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("address-set cases passed")
