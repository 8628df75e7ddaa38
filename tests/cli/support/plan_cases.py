"""show and check on address plan files, run against the built tool."""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

CLI = sys.argv[1]
FIXTURE = os.path.join(os.path.dirname(__file__), "..", "fixtures", "two-sites.qplan")
ENV = dict(os.environ, LC_ALL="C", LANGUAGE="")
failures = []


def run(args):
    done = subprocess.run([CLI] + args, capture_output=True, env=ENV)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}: {detail}")


rc, out, err = run(["check", FIXTURE])
check("check valid", rc == 0 and out == "2 roots, 6 blocks; IPv4: 8192 addresses allocated, "
      "57344 free; IPv6: 604462909807314587353088 addresses allocated, "
      "604462909807314587353088 free\n", f"{rc} {out} {err}")

rc, out, _ = run(["show", FIXTURE])
lines = out.splitlines()
check("show tree", rc == 0 and lines[0].startswith("10.0.0.0/16  Campus")
      and lines[1] == "  10.0.0.0/17  北京" and lines[2] == "    10.0.0.0/18  (free)"
      and lines[6] == "2001:db8::/48", out)

rc, out, _ = run(["show", FIXTURE, "--format", "csv"])
rows = list(csv.DictReader(io.StringIO(out, newline="")))
check("show csv", rc == 0 and len(rows) == 9 and rows[3]["path"] == "Campus / 北京"
      and rows[3]["network"] == "10.0.64.0/19" and rows[3]["vlan"] == "3"
      and rows[3]["colour"] == "#3366cc" and rows[3]["broadcast"] == "10.0.95.255", rows[:4])

rc, out, _ = run(["show", FIXTURE, "--format", "json"])
records = json.loads(out)
check("show json", rc == 0 and records[0]["note"] == 'line one\nline "two"'
      and records[7]["network"] == "2001:db8::/49" and records[7]["broadcast"] is None
      and records[7]["vlan"] == 4094, records[0])

with tempfile.TemporaryDirectory() as folder:
    broken = os.path.join(folder, "broken.qplan")
    with open(broken, "w") as f:
        f.write('{"format": "quorvel-plan", "version": 1, "roots": [{"network": "10.0.0.0/24", '
                '"blocks": [{"network": "10.0.0.0/25", "vlan": 5000}, {"network": "10.0.0.128/25"}]}]}')
    rc, out, err = run(["check", broken])
    check("check broken", rc == 1 and out == "" and "/roots/0/blocks/0/vlan" in err, f"{rc} {err}")
    rc, out, err = run(["show", os.path.join(folder, "missing.qplan")])
    check("show missing", rc == 1 and "missing.qplan" in err, err)
    # A name that would forge a line or reach the terminal is escaped, as notes are; the new
    # members are shown under their names; a formula-like name is neutralised in csv only.
    hostile = os.path.join(folder, "hostile.qplan")
    with open(hostile, "w") as f:
        json.dump({"format": "quorvel-plan", "version": 1, "roots": [
            {"network": "10.0.0.0/24", "reserve": "aws", "blocks": [
                {"network": "10.0.0.0/25", "name": "ok\nfake 10.9.9.0/24  evil\u001b[31m",
                 "status": "reserved", "gateway": "10.0.0.126", "dhcp": "10.0.0.10-10.0.0.100"},
                {"network": "10.0.0.128/25", "name": "=1+2", "dhcp": "auto"}]},
            {"network": "2001:db8:1::/64"}]}, f)
    rc, out, err = run(["show", hostile])
    lines = out.splitlines()
    check("show escapes names", rc == 0 and len(lines) == 4 and "\x1b" not in out
          and lines[1] == "  10.0.0.0/25  ok\\x0afake 10.9.9.0/24  evil\\x1b[31m  status reserved"
          "  gateway 10.0.0.126  DHCP 10.0.0.10-10.0.0.100"
          and lines[0] == "10.0.0.0/24  reserve aws", out + err)
    rc, out, err = run(["show", hostile, "--format", "json"])
    records = json.loads(out) if rc == 0 else []
    check("show json members", len(records) == 4 and records[1]["status"] == "reserved"
          and records[1]["gateway"] == "10.0.0.126" and records[1]["dhcp"] == "10.0.0.10-10.0.0.100"
          and records[0]["reserve"] == "aws" and records[2]["status"] is None
          and records[2]["gateway"] == "10.0.0.129" and records[2]["dhcp"] == "auto"
          and records[3]["gateway"] == "2001:db8:1::1" and records[3]["first_host"] == "2001:db8:1::1"
          and records[3]["hosts"] == "18446744073709551615", records)
    rc, out, err = run(["show", hostile, "--format", "csv"])
    rows = list(csv.DictReader(io.StringIO(out, newline="")))
    check("show csv members", rc == 0 and len(rows) == 4 and rows[2]["name"] == "'=1+2"
          and rows[1]["status"] == "reserved" and rows[0]["reserve"] == "aws"
          and rows[1]["gateway"] == "10.0.0.126", rows)
    # A file over the limit is refused by its real size, not by the bytes read of it.
    large = os.path.join(folder, "large.qplan")
    with open(large, "wb") as f:
        f.truncate(600 * 1024 * 1024)
    rc, out, err = run(["check", large])
    check("check states the real size", rc == 1 and "629145600 bytes" in err
          and "536870912" in err, err)
    # The crash of a refused root followed by blocks, end to end.
    crash = os.path.join(os.path.dirname(FIXTURE), "refused-root-then-blocks.qplan")
    rc, out, err = run(["check", crash])
    check("refused root then blocks", rc == 1 and "/roots/0/vlan" in err, f"{rc} {err}")
rc, _, err = run(["check"])
check("check without a file", rc == 2, err)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("plan file cases passed")
