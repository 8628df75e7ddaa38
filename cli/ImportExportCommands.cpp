// import and export: plans read from the tables engineers keep (spreadsheets, NetBox, phpIPAM)
// and written for the systems they feed (NetBox, phpIPAM, Kea, dnsmasq).

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Arguments.h"
#include "Catalogue.h"
#include "CliText.h"
#include "Commands.h"
#include "Fill.h"
#include "Output.h"
#include "PlanFileInput.h"
#include "TerminalText.h"
#include "plan/PlanExports.h"
#include "plan/PlanFile.h"
#include "plan/PlanImport.h"
#include "text/LineSplitter.h"

namespace quorvel::cli {

namespace {

// Choice lists handed to the Option tables below, one for each option that takes a fixed word.
constexpr std::array<std::string_view, 4> kSources{"auto", "csv", "netbox", "phpipam"};
constexpr std::array<std::string_view, 6> kTargets{
    "netbox-prefixes", "netbox-vlans", "phpipam", "kea4", "kea6", "dnsmasq"};
constexpr std::array<std::string_view, 2> kFreeChoices{"omit", "reserved"};

// Walks the text one decoded sequence at a time. A length of zero from DecodeUtf8 means the bytes
// start no valid sequence, so the whole line is not UTF-8. An empty line counts as UTF-8.
bool IsUtf8(std::string_view text)
{
    while (!text.empty()) {
        const DecodedUtf8 d = DecodeUtf8(text);
        if (d.length == 0) {
            return false;
        }
        text.remove_prefix(d.length);
    }
    return true;
}

// Standard output gets the bytes as they are: a plan file, a CSV file and a server's
// configuration are UTF-8 whatever the terminal's character set.
int WriteResult(const Console& console, std::string_view bytes)
{
    // WriteBytes reports a failure through error rather than by returning it, and FinishOutput
    // turns that into the exit status.
    int error = 0;
    WriteBytes(console.out, bytes, error);
    return FinishOutput(console, error);
}

// Reads one table, from a file or from standard input, line by line into a PlanImporter, then
// writes the rebuilt plan as raw bytes. Any refusal returns before anything reaches standard
// output.
int Import(const CommandLine& line, const Console& console)
{
    if (line.operands.size() > 1) {
        return UsageError(console, Tr("at most one table is read"));
    }
    ImportOptions options;
    // An absent --from and any word other than csv, netbox or phpipam both select Auto.
    const std::string_view from = line.value("--from").value_or("auto");
    options.source = from == "csv"       ? ImportSource::Csv
                     : from == "netbox"  ? ImportSource::NetBox
                     : from == "phpipam" ? ImportSource::PhpIpam
                                         : ImportSource::Auto;
    for (const std::string_view root : line.values("--root")) {
        const NetworkOrError parsed = ParseNetwork(root);
        if (const auto* problem = std::get_if<Problem>(&parsed)) {
            return Refuse(console, Shown(root) + ": " + CliText(*problem));
        }
        const AddressInNetwork& read = std::get<AddressInNetwork>(parsed);
        if (read.address != read.network.address) {
            return Refuse(console,
                          Shown(root) + ": " +
                              CliText(Problem(ProblemCode::NetworkHasHostBits,
                                              {std::string(root), FormatNetwork(read.network)})));
        }
        options.roots.push_back(read.network);
    }

    // No operand and the operand - both mean standard input.
    const std::string_view path = line.operands.empty() ? "-" : line.operands.front();
    const std::string name(path);
    // The handle owns only a file opened here. For -, the pointer is null, so no deleter runs and
    // console.in is left open.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(
        path == "-" ? nullptr : std::fopen(name.c_str(), "rb"), std::fclose);
    std::FILE* file = path == "-" ? console.in : opened.get();
    if (file == nullptr) {
        return Refuse(console, Fill(Tr("cannot read %1: %2"), {Shown(path), std::strerror(errno)}));
    }

    PlanImporter importer(std::move(options));
    // Spreadsheets save in UTF-8 or in the system's own set: a line that is not UTF-8 is read
    // in the locale's set. GBK's second bytes are never a line end, so lines are cut first.
    TerminalDecoder decoder(console.encoding);
    // Set by the handler when a line is in neither character set. The handler then returns false,
    // which stops the splitter.
    std::optional<Problem> unreadable;
    LineSplitter lines(LineSplitter::Rules{kMaxImportRowBytes, false});
    // Returns whether reading goes on. UTF-8 lines go straight to the importer. Other lines are
    // decoded only when the console uses GBK; under any other set, a non-UTF-8 line is refused.
    const LineSplitter::Handler handle = [&](std::string_view text, std::size_t number) {
        if (IsUtf8(text)) {
            return importer.feed(text, number);
        }
        const auto decoded =
            console.encoding == TextEncoding::Gbk ? decoder.decode(text) : std::nullopt;
        if (!decoded) {
            unreadable = Problem(ProblemCode::LineNotInCharset,
                                 {console.encoding == TextEncoding::Gbk ? "UTF-8 / GBK" : "UTF-8"});
            unreadable->line = number;
            return false;
        }
        return importer.feed(*decoded, number);
    };
    // The input is read in blocks of 1 MiB. make_unique_for_overwrite leaves them uninitialised,
    // and fread fills the part that is used.
    constexpr std::size_t kBlock = 1 << 20;
    const auto block = std::make_unique_for_overwrite<char[]>(kBlock);
    bool goOn = true;
    // A short read means end of file or an error. After an error nothing is imported. Otherwise
    // Finish passes the last line, which may have no line end, to the handler. When Feed returns
    // false, the loop ends without calling Finish.
    while (goOn) {
        const std::size_t got = std::fread(block.get(), 1, kBlock, file);
        goOn = lines.Feed(std::string_view(block.get(), got), handle);
        if (goOn && got < kBlock) {
            if (std::ferror(file)) {
                return Refuse(console,
                              Shown(path) + ": " + CliText(Problem(ProblemCode::InputUnreadable)));
            }
            lines.Finish(handle);
            break;
        }
    }
    const auto fail = [&](const Problem& problem) {
        return Refuse(console, Shown(path) + ": " + CliText(problem));
    };
    // Both stop reasons are reported with the table's name. The importer is finished only when
    // both are clear.
    if (lines.refusal()) {
        return fail(*lines.refusal());
    }
    if (unreadable) {
        return fail(*unreadable);
    }
    ImportResult result = importer.finish();
    if (const auto* problem = std::get_if<Problem>(&result)) {
        return fail(*problem);
    }
    const ImportedPlan& imported = std::get<ImportedPlan>(result);
    // Columns the importer did not use give only a warning, and the plan is still written. Their
    // names are escaped and joined with ", ".
    if (!imported.ignoredColumns.empty()) {
        std::string names;
        for (const std::string& column : imported.ignoredColumns) {
            names += (names.empty() ? "" : ", ") + Escaped(column);
        }
        Warn(console, Fill(Tr("columns ignored: %1"), {names}));
    }
    return WriteResult(console, WritePlan(imported.plan));
}

// --to is required before the plan is opened. OpenPlanFile yields either the plan or an exit
// status, which is returned as it is.
int Export(const CommandLine& line, const Console& console)
{
    const auto target = line.value("--to");
    if (!target) {
        return UsageError(console, Tr("--to names the format to write"));
    }
    auto opened = OpenPlanFile(line, console);
    if (auto* status = std::get_if<int>(&opened)) {
        return *status;
    }
    const Plan& plan = std::get<Plan>(opened);
    // Warns but does not refuse when the plan has no DHCP pool. dnsmasq passes nullopt, because it
    // takes no family.
    const auto noPools = [&](std::optional<Family> family) {
        if (DhcpPoolCount(plan, family) == 0) {
            Warn(console, Tr("no block of the plan has a DHCP pool; the configuration is empty"));
        }
    };
    std::string text;
    if (*target == "netbox-prefixes") {
        text =
            NetBoxPrefixesCsv(plan, line.value("--free") == "reserved" ? FreeSpaceExport::Reserved
                                                                       : FreeSpaceExport::Omit);
    } else if (*target == "netbox-vlans") {
        text = NetBoxVlansCsv(plan);
    } else if (*target == "phpipam") {
        text = PhpIpamSubnetsCsv(plan);
    } else if (*target == "kea4" || *target == "kea6") {
        const Family family = *target == "kea4" ? Family::V4 : Family::V6;
        noPools(family);
        text = KeaConfig(plan, family);
    } else {
        noPools(std::nullopt);
        text = DnsmasqConfig(plan);
    }
    return WriteResult(console, text);
}

// --root has no fixed choices and is marked repeatable, which matches the values("--root") loop in
// Import.
constexpr std::array kImportOptions{
    Option{"--from", "auto|csv|netbox|phpipam",
           TrNoop("where the table comes from; auto tells NetBox and phpIPAM by their headers"),
           kSources},
    Option{"--root",
           "NET",
           TrNoop("a root the rows go under; every row must lie in one (repeatable)"),
           {},
           true},
};
constexpr std::array kExportOptions{
    Option{"--to", "FORMAT",
           TrNoop("netbox-prefixes, netbox-vlans, phpipam, kea4, kea6 or dnsmasq"), kTargets},
    Option{"--free", "omit|reserved",
           TrNoop("free space in netbox-prefixes: left out (omit) or as reserved prefixes"),
           kFreeChoices},
};
constexpr std::array<std::string_view, 1> kImportSynopsis{
    "import [FILE|-] [--from auto|csv|netbox|phpipam] [--root NET]..."};
constexpr std::array<std::string_view, 1> kExportSynopsis{
    "export FILE.qplan --to FORMAT [--free omit|reserved]"};

} // namespace

// The command record: name, synopsis, help text, options, an extra note (none for import) and the
// function that runs.
extern const Command kImportCommand{
    "import",
    kImportSynopsis,
    TrNoop("A table of networks (CSV, tab- or semicolon-separated, with a header row) as an\n"
           "address plan file on standard output, the hierarchy rebuilt by containment. Columns:\n"
           "network (prefix, subnet, cidr), mask, name, vlan, description (note, comments),\n"
           "status, gateway, dhcp, colour; NetBox's prefix and phpIPAM's subnet exports are read\n"
           "as they are. Without FILE, or with -, the table is read from standard input."),
    kImportOptions,
    nullptr,
    Import};

extern const Command kExportCommand{
    "export",
    kExportSynopsis,
    TrNoop("An address plan file in another system's format on standard output: NetBox's prefix\n"
           "and VLAN import CSV, phpIPAM's subnet import CSV, a Kea DHCPv4 or DHCPv6\n"
           "configuration, or dnsmasq's dhcp-range lines."),
    kExportOptions,
    TrNoop("NetBox's prefixes refer to their VLANs by id: import netbox-vlans into NetBox\n"
           "first, then netbox-prefixes."),
    Export};

} // namespace quorvel::cli
