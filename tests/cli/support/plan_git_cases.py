"""diff and merge of address plan files, run against the built tool, alone and under git."""
import json
import os
import subprocess
import sys
import tempfile

CLI = os.path.abspath(sys.argv[1])
GIT = sys.argv[2]
ENV = dict(os.environ, LC_ALL="C", LANGUAGE="")
failures = []


def run(args, cwd=None):
    done = subprocess.run([CLI] + args, capture_output=True, env=ENV, cwd=cwd)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}: {detail}")


def plan(*roots):
    """A .qplan text: each root is (network, tags, [(network, tags), ...])."""
    def member(network, tags):
        return json.dumps(dict({"network": network}, **tags), ensure_ascii=False)
    lines = []
    for network, tags, blocks in roots:
        inner = ",\n".join("        " + member(n, t) for n, t in blocks)
        head = json.dumps(dict({"network": network}, **tags), ensure_ascii=False)[:-1]
        lines.append(f'    {head}, "blocks": [\n{inner}\n    ]}}')
    return ('{"format": "quorvel-plan", "version": 1, "roots": [\n' + ",\n".join(lines) +
            "\n]}\n")


def four(**named):
    """10.0.0.0/22 as four /24s, the ones given by their third octet tagged; a list of tags
    instead splits that /24 into /25s."""
    blocks = []
    for octet in range(4):
        tags = named.get(f"b{octet}", {})
        if isinstance(tags, list):
            blocks += [(f"10.0.{octet}.{half * 128}/25", t) for half, t in enumerate(tags)]
        else:
            blocks.append((f"10.0.{octet}.0/24", tags))
    return plan(("10.0.0.0/22", {}, blocks))


BASE = four(b3={"name": "old"})
REORDERED_V6 = ('{"roots": [{"blocks": [{"name": "lab", "network": "2001:0DB8:0:0::/49"}, '
                '{"network": "2001:db8:0:8000::/49"}], "network": "2001:db8:0::/48"}], '
                '"version": 1, "format": "quorvel-plan"}')
V6 = plan(("2001:db8::/48", {}, [("2001:db8::/49", {"name": "lab"}),
                                  ("2001:db8:0:8000::/49", {})]))

# (what, old, new, exit status, exact standard output)
DIFF_CASES = [
    ("same plan", BASE, BASE, 0, ""),
    ("member order and IPv6 spelling", V6, REORDERED_V6, 0, ""),
    ("allocated and freed", BASE, four(b1={"name": "实验室"}), 1,
     "+ 10.0.1.0/24 allocated to 实验室\n- 10.0.3.0/24 freed (was old)\n"),
    ("tags changed", four(b2={"name": "a", "vlan": 3, "colour": "#3366cc"}),
     four(b2={"name": "b", "vlan": 4, "note": "x"}), 1,
     "~ 10.0.2.0/24 name: a -> b\n~ 10.0.2.0/24 VLAN: 3 -> 4\n"
     "~ 10.0.2.0/24 colour: #3366cc -> (none)\n~ 10.0.2.0/24 note: (none) -> x\n"),
    ("split and joined", four(b0=[{}, {"name": "h"}]), four(b1=[{}, {}]), 1,
     "~ 10.0.0.0/24 joined from 2 blocks\n- 10.0.0.128/25 freed (was h)\n"
     "~ 10.0.1.0/24 split into 2 blocks\n"),
    ("roots", BASE, V6, 1,
     "- 10.0.0.0/22 root removed\n- 10.0.3.0/24 freed (was old)\n+ 2001:db8::/48 root added\n"
     "+ 2001:db8::/49 allocated to lab\n"),
]

# (what, base, ours, theirs, exit status, merged plan, exact standard error)
MERGE_CASES = [
    ("different blocks allocated", BASE, four(b0={"name": "x"}, b3={"name": "old"}),
     four(b1={"name": "y"}, b3={"name": "old"}), 0,
     four(b0={"name": "x"}, b1={"name": "y"}, b3={"name": "old"}), ""),
    ("different tags and a split", BASE, four(b3={"name": "old", "vlan": 9}),
     four(b3={"name": "old", "note": "n"}, b2=[{"name": "p"}, {}]), 0,
     four(b3={"name": "old", "vlan": 9, "note": "n"}, b2=[{"name": "p"}, {}]), ""),
    ("same block renamed two ways", BASE, four(b3={"name": "ours"}),
     four(b3={"name": "theirs", "vlan": 7}), 1, four(b3={"name": "ours", "vlan": 7}),
     "quorvel-cli: conflict at 10.0.3.0/24, name: base old, ours ours, theirs theirs\n"
     "quorvel-cli: conflicts: 1; the merged plan keeps ours for each: decide them in the plan window\n"),
    ("allocated whole against split", BASE, four(b1={"name": "whole"}, b3={"name": "old"}),
     four(b1=[{"name": "half"}, {}], b3={"name": "old"}), 1,
     four(b1={"name": "whole"}, b3={"name": "old"}),
     "quorvel-cli: conflict at 10.0.1.0/24, blocks: base 1, ours 1, theirs 2\n"
     "quorvel-cli:   theirs: ~ 10.0.1.0/24 split into 2 blocks\n"
     "quorvel-cli:   theirs: + 10.0.1.0/25 allocated to half\n"
     "quorvel-cli: conflicts: 1; the merged plan keeps ours for each: decide them in the plan window\n"),
]

with tempfile.TemporaryDirectory() as folder:
    def write(name, text):
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    for what, old, new, status, expected in DIFF_CASES:
        rc, out, err = run(["diff", write("old.qplan", old), write("new.qplan", new)])
        check(f"diff {what}", rc == status and out == expected and err == "",
              f"{rc} {out!r} {err!r}")

    rc, out, _ = run(["diff", write("old.qplan", four(b2={"vlan": 3})),
                      write("new.qplan", four(b2={"vlan": 4, "name": "n"})), "--format", "json"])
    check("diff json", rc == 1 and json.loads(out) == [
        {"change": "allocated", "network": "10.0.2.0/24", "field": "name", "old": None, "new": "n"},
        {"change": "changed", "network": "10.0.2.0/24", "field": "vlan", "old": "3", "new": "4"}],
        f"{rc} {out}")
    rc, out, err = run(["diff", write("old.qplan", BASE),
                        write("bad.qplan", BASE.replace('"old"', '"old", "vlan": 0'))])
    check("diff unreadable", rc == 2 and out == "" and "/roots/0/blocks/3/vlan" in err,
          f"{rc} {err}")
    rc, _, err = run(["diff", write("old.qplan", BASE)])
    check("diff of one file", rc == 2 and "two plan files" in err, err)

    for what, base, ours, theirs, status, merged, report in MERGE_CASES:
        ours_path = write("OURS", ours)
        os.chmod(ours_path, 0o640)
        rc, out, err = run(["merge", write("BASE", base), ours_path, write("THEIRS", theirs)])
        check(f"merge {what}: permissions kept", os.stat(ours_path).st_mode & 0o777 == 0o640,
              oct(os.stat(ours_path).st_mode))
        check(f"merge {what}: status and report", rc == status and out == "" and err == report,
              f"{rc} {out!r} {err!r}")
        rc, out, err = run(["diff", ours_path, write("expected", merged)])
        check(f"merge {what}: result", rc == 0, out + err)
        rc, _, err = run(["check", ours_path])
        check(f"merge {what}: result is valid", rc == 0, err)

    ours_path = write("OURS", four(b0={"name": "x"}))
    rc, _, err = run(["merge", write("BASE", BASE), ours_path, write("THEIRS", "{")])
    with open(ours_path, encoding="utf-8") as f:
        untouched = f.read() == four(b0={"name": "x"})
    check("merge unreadable", rc == 2 and "THEIRS" in err and untouched, f"{rc} {err}")
    out_path = os.path.join(folder, "merged.qplan")
    rc, _, err = run(["merge", write("BASE", BASE), ours_path, write("THEIRS", BASE), "-o",
                      out_path])
    with open(ours_path, encoding="utf-8") as f:
        untouched = f.read() == four(b0={"name": "x"})
    check("merge -o", rc == 0 and untouched and run(["diff", ours_path, out_path])[0] == 0,
          f"{rc} {err}")
    check("merge leaves no temporary file",
          sorted(os.listdir(folder)) == sorted(["BASE", "OURS", "THEIRS", "bad.qplan", "expected",
                                               "merged.qplan", "new.qplan", "old.qplan"]),
          os.listdir(folder))

# The set-up docs/plans-in-git.md describes, in a fresh repository.
with tempfile.TemporaryDirectory() as repo:
    genv = dict(ENV, GIT_AUTHOR_NAME="a", GIT_AUTHOR_EMAIL="a@example.org",
                GIT_COMMITTER_NAME="a", GIT_COMMITTER_EMAIL="a@example.org",
                GIT_CONFIG_NOSYSTEM="1", HOME=repo)

    def git(*args):
        done = subprocess.run([GIT] + list(args), cwd=repo, env=genv, capture_output=True)
        return done.returncode, done.stdout.decode() + done.stderr.decode()

    def commit(text, message):
        with open(os.path.join(repo, "net.qplan"), "w", encoding="utf-8") as f:
            f.write(text)
        git("add", "-A")
        return git("commit", "-q", "-m", message)

    git("init", "-q", "-b", "main")
    git("config", "merge.qplan.driver", f"'{CLI}' merge %O %A %B")
    git("config", "diff.qplan.textconv", f"'{CLI}' show")
    with open(os.path.join(repo, ".gitattributes"), "w") as f:
        f.write("*.qplan merge=qplan diff=qplan\n")
    commit(four(), "base")
    git("checkout", "-q", "-b", "lab")
    commit(four(b1={"name": "实验室"}), "lab")
    rc, out = git("diff", "main", "lab")
    check("git diff through show", any(line.startswith("+") and line.endswith("10.0.1.0/24  实验室")
                                       for line in out.splitlines()), out)
    git("checkout", "-q", "main")
    commit(four(b2={"name": "office"}), "office")
    rc, out = git("merge", "-q", "--no-edit", "lab")
    check("git merge of two allocations", rc == 0, out)
    rc, out, err = run(["check", "net.qplan"], cwd=repo)
    check("merged file checks", rc == 0, err)
    rc, out, err = run(["show", "net.qplan"], cwd=repo)
    check("both allocations merged", "10.0.1.0/24  实验室" in out and "10.0.2.0/24  office" in out,
          out)

    git("checkout", "-q", "-b", "rename-a")
    commit(four(b1={"name": "lab-a"}, b2={"name": "office"}), "a")
    git("checkout", "-q", "main")
    commit(four(b1={"name": "lab-b"}, b2={"name": "office"}), "b")
    rc, out = git("merge", "--no-edit", "rename-a")
    check("git reports the conflict", rc != 0 and "CONFLICT" in out
          and "conflict at 10.0.1.0/24, name: base 实验室, ours lab-b, theirs lab-a" in out, out)
    rc, _, err = run(["check", "net.qplan"], cwd=repo)
    check("conflicted file still checks", rc == 0, err)
    rc, out, _ = run(["show", "net.qplan"], cwd=repo)
    check("conflicted file keeps ours", "10.0.1.0/24  lab-b" in out, out)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("plan diff and merge cases passed")
