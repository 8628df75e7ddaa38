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

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("address-set cases passed")
