"""Reads back the workbook write_plan_workbook makes: one sheet, the header frozen, column
widths set, strings as strings, exact counts as numbers and larger ones as text, and each row's
fill, font colour and weight."""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
failures = []


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}: {detail}")


book = zipfile.ZipFile(sys.argv[1])
check("a valid zip", book.testzip() is None)
sheets = ET.fromstring(book.read("xl/workbook.xml")).findall("m:sheets/m:sheet", NS)
check("one sheet", [s.get("name") for s in sheets] == ["地址规划"], [s.attrib for s in sheets])

sheet = ET.fromstring(book.read("xl/worksheets/sheet1.xml"))
pane = sheet.find("m:sheetViews/m:sheetView/m:pane", NS)
check("header frozen", pane is not None and pane.get("ySplit") == "1"
      and pane.get("state") == "frozen", None if pane is None else pane.attrib)
widths = [float(c.get("width")) for c in sheet.findall("m:cols/m:col", NS)]
check("column widths", len(widths) == 10 and all(w >= 6 for w in widths), widths)

styles = ET.fromstring(book.read("xl/styles.xml"))
fonts = styles.findall("m:fonts/m:font", NS)
fills = styles.findall("m:fills/m:fill", NS)
xfs = styles.findall("m:cellXfs/m:xf", NS)


def look(style):
    """The fill, font colour and boldness of a cell's style index."""
    xf = xfs[int(style or 0)]
    font = fonts[int(xf.get("fontId", 0))]
    colour = font.find("m:color", NS)
    fg = fills[int(xf.get("fillId", 0))].find("m:patternFill/m:fgColor", NS)
    return (None if fg is None else fg.get("rgb"), None if colour is None else colour.get("rgb"),
            font.find("m:b", NS) is not None)


rows = {}
for row in sheet.findall("m:sheetData/m:row", NS):
    cells = {}
    for cell in row.findall("m:c", NS):
        column = re.match(r"[A-Z]+", cell.get("r")).group(0)
        if cell.get("t") == "inlineStr":
            value = "".join(t.text or "" for t in cell.iter(f"{{{NS['m']}}}t"))
        elif cell.find("m:v", NS) is not None:
            value = float(cell.find("m:v", NS).text)
        else:
            value = None
        cells[column] = (value, look(cell.get("s")))
    rows[int(row.get("r"))] = cells


def values(number):
    return [rows[number].get(c, (None,))[0] for c in "ABCDEFGHIJ"]


check("header", values(1) == ["层级", "网络/前缀", "名称", "VLAN", "网关", "第一个主机",
                              "最后一个主机", "广播地址", "可用主机数", "备注"], values(1))
check("group row", values(2) == [None, "192.168.0.0/24", "总部", None, "192.168.0.1",
                                 "192.168.0.1", "192.168.0.254", "192.168.0.255", 254, None]
      and rows[2]["B"][1][2], rows[2])
check("coloured subnet", values(3)[:4] == ["总部", "192.168.0.0/26", "办公", 10]
      and values(3)[8] == 62 and rows[3]["B"][1] == ("FFFFEE88", "FF000000", False), rows[3])
# A fill on an empty cell too, so that the whole row is coloured.
check("whole row filled", rows[3]["J"][1][0] == "FFFFEE88", rows[3].get("J"))
check("dark subnet, light text, markup kept as text",
      values(4)[2] == "机房 & <服务器>" and rows[4]["C"][1] == ("FF000000", "FFFFFFFF", False),
      rows[4])
check("free space grey", values(5)[1:3] == ["192.168.0.128/26", None]
      and rows[5]["B"][1] == (None, "FF808080", False), rows[5])
# 2^80 - 1 hosts (IPv6 hosts start at ::1): beyond a double's exact integers, so the digits are written as text.
check("IPv6 count as text", values(7)[1] == "2001:db8::/48" and values(7)[7] is None
      and values(7)[8] == "1208925819614629174706175", values(7))
check("row count", sorted(rows) == list(range(1, 8)), sorted(rows))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("workbook cases passed")
