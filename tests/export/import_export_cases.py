"""import and export, run against the built tool and the DHCP servers' own checkers."""
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile

CLI = sys.argv[1]
# Writes an export of a table imported straight into a plan, tags the plan file may not keep
# included.
EXPORTER = sys.argv[2]
HERE = os.path.dirname(__file__)
FIXTURE = os.path.join(HERE, "..", "..", "fuzz", "corpus", "plan_file", "two-sites.qplan")
ENV = dict(os.environ, LC_ALL="C", LANGUAGE="")
failures = []


def run(args, stdin=b""):
    done = subprocess.run([CLI] + args, input=stdin, capture_output=True, env=ENV)
    return done.returncode, done.stdout, done.stderr.decode()


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}: {detail}")


def checker(name):
    """The server's checker where Debian installs it: the packages kea-dhcp4-server,
    kea-dhcp6-server and dnsmasq-base."""
    path = shutil.which(name) or os.path.join("/usr/sbin", name)
    if not os.access(path, os.X_OK):
        failures.append(f"{name} is not installed")
        return None
    return path


def csv_rows(data):
    return list(csv.DictReader(io.StringIO(data.decode(), newline="")))


folder = tempfile.mkdtemp()
try:
    # A table as an engineer keeps it: Chinese headers, rows out of order, both families,
    # pools and gateways, a column the importer does not know.
    table = ("网段,名称,VLAN,负责人,网关,DHCP,备注\n"
             "10.20.1.0/24,办公,10,张三,10.20.1.5,auto,三楼\n"
             "2001:db8:20::/48,IPv6 园区,,,,,\n"
             "10.20.0.0/16,园区,,,,,\n"
             "10.20.2.0/24,访客 \"guest\",20,李四,,10.20.2.100-10.20.2.200,\n"
             "2001:db8:20:1::/64,v6 办公,10,,,auto,\n"
             "10.20.3.0/24,服务器,30,,,,\n").encode()
    table_path = os.path.join(folder, "table.csv")
    with open(table_path, "wb") as f:
        f.write(table)
    rc, plan, err = run(["import", table_path])
    check("import a table", rc == 0 and err.count("columns ignored") == 1 and "负责人" in err,
          f"{rc} {err}")
    rc2, piped, _ = run(["import", "-"], table)
    check("import from standard input", rc2 == 0 and piped == plan, piped[:200])
    plan_path = os.path.join(folder, "campus.qplan")
    with open(plan_path, "wb") as f:
        f.write(plan)
    rc, out, err = run(["show", plan_path])
    tree = out.decode().splitlines()
    check("the hierarchy rebuilt", rc == 0 and tree[0].startswith("10.20.0.0/16  园区")
          and tree[1].startswith("  10.20.0.0/24  (free)") and tree[2].startswith("  10.20.1.0/24  办公")
          and any(line.startswith("2001:db8:20::/48  IPv6 园区") for line in tree)
          and any(line.startswith("  2001:db8:20:1::/64  v6 办公") for line in tree), tree)

    # A refusal names the line, writes nothing on standard output and exits 1.
    for what, text, line in [
            ("host bits", "network,name\n10.0.0.0/24,a\n10.0.1.1/24,b\n", 3),
            ("a duplicate", "prefix,status\n10.0.0.0/24,active\n10.1.0.0/24,active\n10.0.0.0/24,reserved\n", 4),
            ("a VLAN out of range", "network,vlan\n10.0.0.0/24,5000\n", 2),
            ("a gateway outside", "network,gateway\n10.0.0.0/24,10.0.0.1\n10.0.1.0/24,10.9.9.9\n", 3),
            ("a pool outside", "subnet,dhcp\n2001:db8::/64,2001:db9::1-2001:db9::9\n", 2)]:
        rc, out, err = run(["import"], text.encode())
        check(f"refused: {what}", rc == 1 and out == b"" and f"line {line}:" in err, f"{rc} {out} {err}")
    rc, out, err = run(["import", "--root", "10.0.0.0/16"], b"network\n10.0.0.0/24\n10.1.0.0/24\n")
    check("a row outside --root", rc == 1 and out == b"" and "line 3:" in err, err)
    rc, out, err = run(["import", "--root", "10.0.0.1/16"], b"network\n10.0.0.0/24\n")
    check("a --root with host bits", rc == 1 and out == b"", err)
    rc, out, err = run(["import", "--from", "nowhere"], b"network\n10.0.0.0/24\n")
    check("an unknown --from", rc == 2 and out == b"", err)

    # A spreadsheet saved in the system's own set: GBK in a GBK locale, refused in a UTF-8 one.
    gbk_table = "网段;名称\n10.30.0.0/24;财务\n".encode("gbk")
    done = subprocess.run([CLI, "import"], input=gbk_table, capture_output=True,
                          env=dict(ENV, LC_ALL="C.UTF-8"))
    check("GBK bytes in a UTF-8 locale", done.returncode == 1 and b"line 1" in done.stderr,
          done.stderr)
    locales = os.path.join(folder, "locales")
    os.makedirs(locales)
    built = subprocess.run(["localedef", "-i", "zh_CN", "-f", "GBK",
                            os.path.join(locales, "zh_CN.GBK")], capture_output=True)
    check("the zh_CN.GBK locale builds", built.returncode in (0, 1)
          and os.path.isdir(os.path.join(locales, "zh_CN.GBK")), built.stderr)
    mixed = gbk_table + "10.30.1.0/24;研发\n".encode()  # a UTF-8 line among GBK ones
    done = subprocess.run([CLI, "import"], input=mixed, capture_output=True,
                          env=dict(ENV, LC_ALL="zh_CN.GBK", LOCPATH=locales))
    rc, out, _ = run(["show", "-"], done.stdout)
    check("GBK bytes in a GBK locale", done.returncode == 0 and rc == 0
          and "10.30.0.0/24  财务" in out.decode() and "10.30.1.0/24  研发" in out.decode(),
          done.stderr.decode("gbk", "replace") + out.decode())

    # show --format csv imports back to the identical plan file, byte for byte.
    for fixture in [FIXTURE, plan_path]:
        rc, shown, _ = run(["show", fixture, "--format", "csv"])
        rc2, back, err = run(["import"], shown)
        with open(fixture, "rb") as f:
            original = f.read()
        check(f"round trip of {os.path.basename(fixture)}", rc == 0 and rc2 == 0 and back == original
              and err == "", f"{err}\n{back.decode()}\n---\n{original.decode()}")

    # NetBox: VLANs and prefixes read back as CSV with their documented columns; the prefixes
    # import again to the same networks and names.
    rc, out, _ = run(["export", plan_path, "--to", "netbox-vlans"])
    vlans = csv_rows(out)
    check("netbox-vlans", rc == 0 and list(vlans[0].keys()) == ["vid", "name", "status", "description"]
          and [(v["vid"], v["name"]) for v in vlans] == [("10", "办公"), ("10", "v6 办公"),
                                                         ("20", '访客 "guest"'), ("30", "服务器")]
          and vlans[0]["description"] == "10.20.1.0/24", vlans)
    rc, out, _ = run(["export", plan_path, "--to", "netbox-prefixes"])
    prefixes = csv_rows(out)
    check("netbox-prefixes", rc == 0
          and list(prefixes[0].keys()) == ["prefix", "status", "vlan", "description", "comments"]
          and prefixes[0] == {"prefix": "10.20.0.0/16", "status": "container", "vlan": "",
                              "description": "园区", "comments": ""}
          and {"prefix": "10.20.1.0/24", "status": "active", "vlan": "10", "description": "办公",
               "comments": "三楼"} in prefixes
          and not any(p["description"] == "" and p["status"] != "container" for p in prefixes),
          prefixes)
    rc, reserved, _ = run(["export", plan_path, "--to", "netbox-prefixes", "--free", "reserved"])
    check("netbox-prefixes --free reserved", rc == 0 and {"prefix": "10.20.0.0/24",
          "status": "reserved", "vlan": "", "description": "", "comments": ""} in csv_rows(reserved),
          reserved)
    rc, again, err = run(["import", "--from", "netbox"], out)
    rc2, again_csv, _ = run(["show", "-", "--format", "csv"], again)
    rc3, first_csv, _ = run(["show", plan_path, "--format", "csv"])
    names = lambda data: [(r["network"], r["name"], r["vlan"]) for r in csv_rows(data)]
    check("netbox-prefixes import again", rc == 0 and rc2 == 0 and names(again_csv) == names(first_csv),
          f"{err} {names(again_csv)}")

    rc, out, _ = run(["export", plan_path, "--to", "phpipam"])
    subnets = csv_rows(out)
    check("phpipam", rc == 0
          and list(subnets[0].keys()) == ["section", "subnet", "mask", "description", "vlan"]
          and {"section": "园区", "subnet": "10.20.2.0", "mask": "24",
               "description": '访客 "guest"', "vlan": "20"} in subnets
          and {"section": "IPv6 园区", "subnet": "2001:db8:20:1::", "mask": "64",
               "description": "v6 办公", "vlan": "10"} in subnets, subnets)
    rc, again, err = run(["import", "--from", "phpipam"], out)
    rc2, again_csv, _ = run(["show", "-", "--format", "csv"], again)
    check("phpipam import again", rc == 0 and names(again_csv) == names(first_csv), err)

    # The DHCP configurations, checked by the servers themselves. Nothing is started: -t and
    # --test only read the file, and the leases are kept in memory.
    carries_pools = b'"dhcp"' in plan
    for target, program, args in [("kea4", "kea-dhcp4", ["-t"]), ("kea6", "kea-dhcp6", ["-t"]),
                                  ("dnsmasq", "dnsmasq", ["--test", "-C"])]:
        path = checker(program)
        done = subprocess.run([EXPORTER, table_path, target], capture_output=True)
        out = done.stdout
        check(f"write {target}", done.returncode == 0, done.stderr)
        # The tool's own export of the plan file is the same once the file keeps the pools.
        rc, cli_out, err = run(["export", plan_path, "--to", target])
        check(f"export {target}", rc == 0 and (cli_out == out if carries_pools
                                               else "no block of the plan has a DHCP pool" in err),
              err + cli_out.decode())
        for what, data in [("the table's", out), ("the plan file's", cli_out)]:
            config = os.path.join(folder, target + ".conf")
            with open(config, "wb") as f:
                f.write(data)
            if path:
                done = subprocess.run([path] + args + [config], capture_output=True, cwd=folder)
                check(f"{program} accepts {what} {target} export", done.returncode == 0,
                      done.stdout.decode() + done.stderr.decode() + data.decode())
        if target == "kea4":
            subnets4 = json.loads(out)["Dhcp4"]["subnet4"]
            check("kea4 subnets", [s["subnet"] for s in subnets4] == ["10.20.1.0/24", "10.20.2.0/24"]
                  and subnets4[0]["pools"] == [{"pool": "10.20.1.10 - 10.20.1.254"}]
                  and subnets4[0]["option-data"] == [{"name": "routers", "data": "10.20.1.5"}]
                  and subnets4[1]["pools"] == [{"pool": "10.20.2.100 - 10.20.2.200"}]
                  and subnets4[1]["option-data"] == [{"name": "routers", "data": "10.20.2.1"}]
                  and subnets4[0]["user-context"]["name"] == "办公"
                  and subnets4[0]["id"] != subnets4[1]["id"], subnets4)
            # A subnet's id follows from its network alone: another pool beside it leaves it.
            grown = os.path.join(folder, "grown.csv")
            with open(grown, "wb") as f:
                f.write(table + "10.20.4.0/24,新,,,,auto,\n".encode())
            done = subprocess.run([EXPORTER, grown, target], capture_output=True)
            ids = {s["subnet"]: s["id"] for s in json.loads(done.stdout)["Dhcp4"]["subnet4"]}
            check("kea ids stable", len(ids) == 3 and all(ids[s["subnet"]] == s["id"] for s in subnets4),
                  ids)
        if target == "kea6":
            subnets6 = json.loads(out)["Dhcp6"]["subnet6"]
            check("kea6 subnets", [s["pools"] for s in subnets6]
                  == [[{"pool": "2001:db8:20:1:8000:: - 2001:db8:20:1:ffff:ffff:ffff:ffff"}]]
                  and "option-data" not in subnets6[0], subnets6)
        if target == "dnsmasq":
            lines = [l for l in out.decode().splitlines() if not l.startswith("#")]
            check("dnsmasq lines", lines == [
                "dhcp-range=set:net-10-20-1-0-24,10.20.1.10,10.20.1.254,255.255.255.0,12h",
                "dhcp-option=tag:net-10-20-1-0-24,option:router,10.20.1.5",
                "dhcp-range=set:guest-10-20-2-0-24,10.20.2.100,10.20.2.200,255.255.255.0,12h",
                "dhcp-option=tag:guest-10-20-2-0-24,option:router,10.20.2.1",
                "dhcp-range=2001:db8:20:1:8000::,2001:db8:20:1:ffff:ffff:ffff:ffff,64,12h"], lines)

    # A plan without pools: said on standard error, an empty configuration that still checks.
    for target, program, args in [("kea4", "kea-dhcp4", ["-t"]), ("dnsmasq", "dnsmasq", ["--test", "-C"])]:
        rc, out, err = run(["export", FIXTURE, "--to", target])
        check(f"{target} without pools", rc == 0 and "no block of the plan has a DHCP pool" in err, err)
        config = os.path.join(folder, "empty-" + target)
        with open(config, "wb") as f:
            f.write(out)
        path = checker(program)
        if path:
            done = subprocess.run([path] + args + [config], capture_output=True, cwd=folder)
            check(f"{program} accepts an empty export", done.returncode == 0, done.stderr)
    rc, out, err = run(["export", FIXTURE])
    check("export without --to", rc == 2 and out == b"", err)
finally:
    shutil.rmtree(folder)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("import and export cases passed")
