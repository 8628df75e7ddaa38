"""vlsm --format qplan piped into check and show, against the built tool."""
import json
import os
import subprocess
import sys

CLI = sys.argv[1]
ENV = dict(os.environ, LC_ALL="C", LANGUAGE="")
failures = []


def run(args, stdin=b""):
    done = subprocess.run([CLI] + args, input=stdin, capture_output=True, env=ENV)
    return done.returncode, done.stdout, done.stderr.decode()


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}: {detail}")


CASES = [
    # parent, requirements, the check summary
    # /24 + /26 + /27 + /30 and five free blocks around them.
    ("192.168.0.0/22", ["sales=200", "lab=50", "ops=20", "2"],
     "1 roots, 9 blocks; IPv4: 356 addresses allocated, 668 free"),
    # Two /64s (2^65 addresses) and the /63 .. /57 left: 2^72 - 2^65 free.
    ("2001:db8::/56", ["a=1000", "b=70000"],
     "1 roots, 9 blocks; IPv6: 36893488147419103232 addresses allocated, "
     "4685472994722226110464 free"),
    # The whole parent taken: one named block and nothing free.
    ("10.0.0.0/30", ["link=2"], "1 roots, 1 blocks; IPv4: 4 addresses allocated, 0 free"),
    # Names as people write them, with characters JSON escapes.
    ("10.1.0.0/24", ['总部 "A"\\b=10'], "1 roots, 5 blocks; IPv4: 16 addresses allocated, 240 free"),
]
for parent, needs, summary in CASES:
    rc, plan, err = run(["vlsm", parent] + needs + ["--format", "qplan"])
    check(f"{parent} written", rc == 0 and err == "", f"{rc} {err}")
    check(f"{parent} is a plan file", json.loads(plan)["format"] == "quorvel-plan", plan)
    rc, out, err = run(["check", "-"], plan)
    check(f"{parent} checked", rc == 0 and out.decode() == summary + "\n", f"{rc} {out} {err}")

    # The plan's blocks are the vlsm result: its subnets by name and its free list.
    rc, out, _ = run(["vlsm", parent] + needs + ["--format", "json"])
    result = json.loads(out)
    rc, out, err = run(["show", "-", "--format", "json"], plan)
    rows = json.loads(out)
    check(f"{parent} root", rows[0]["network"] == parent, rows[0])
    # The root is a leaf, and then the one subnet, when a requirement takes the whole parent.
    leaves = rows[1:] if len(rows) > 1 else rows
    named = [(r["name"], r["network"], r["hosts"]) for r in leaves if r["name"]]
    free = [r["network"] for r in leaves if not r["name"]]
    # A plan's IPv6 block leaves its Subnet-Router anycast address out of its hosts; the vlsm
    # table counts every address of the block.
    def plan_hosts(s):
        return str(int(s["hosts"]) - 1) if ":" in s["network"] else s["hosts"]
    check(f"{parent} subnets",
          named == [(s["name"], s["network"], plan_hosts(s)) for s in result["subnets"]],
          f"{named} {result['subnets']}")
    check(f"{parent} free space", free == result["free"], f"{free} {result['free']}")

# The same requirements read from standard input give the same plan.
_, from_args, _ = run(["vlsm", "192.168.0.0/22", "sales=200", "lab=50", "--format", "qplan"])
_, from_lines, _ = run(["vlsm", "192.168.0.0/22", "--format=qplan"], b"sales 200\nlab 50\n")
check("requirements from standard input", from_args == from_lines, from_lines)

# A result that does not fit writes no plan.
rc, out, err = run(["vlsm", "10.0.0.0/24", "a=500", "--format", "qplan"])
check("no room", rc == 1 and out == b"" and "no room" in err, f"{rc} {out} {err}")
rc, out, err = run(["vlsm", "10.0.0.0/24", "a=5", "--format", "plan"])
check("an unknown format", rc == 2 and out == b"" and "qplan" in err, f"{rc} {out} {err}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("vlsm plan cases passed")
