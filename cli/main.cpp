// quorvel-cli: the planner, the reverse calculation and the converters for scripts, without the
// windows. Results go to standard output as UTF-8; a refusal prints the same message the window
// would show on standard error and exits 1; a malformed command line prints the usage and exits 2.

#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "Formats.h"
#include "MaskConverter.h"
#include "MaskTable.h"
#include "Messages.h"
#include "NumberConverter.h"
#include "Planner.h"
#include "Report.h"
#include "SubnetList.h"
#include "SubnetLookup.h"

namespace {

using namespace quorvel;

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

constexpr int kRefused = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage = "Usage / 用法:\n"
                               "  quorvel-cli plan O1 O2 O3 COUNT [--format text|csv|json]\n"
                               "  quorvel-cli list O1 O2 O3 COUNT [--format text|csv|json]\n"
                               "  quorvel-cli reverse A1 A2 A3 A4 M1 M2 M3 M4\n"
                               "  quorvel-cli mask D1 D2 D3 D4\n"
                               "  quorvel-cli mask --binary B1 B2 B3 B4\n"
                               "  quorvel-cli mask --prefix N\n"
                               "  quorvel-cli number N\n"
                               "  quorvel-cli number --binary B\n"
                               "  quorvel-cli --help\n";

constexpr const char* kHelp =
    "quorvel-cli — 禾岚 (Quorvel) 有类IPv4子网划分工具的命令行版本\n"
    "quorvel-cli — the command-line side of Quorvel (禾岚), a classful IPv4 subnet calculator\n"
    "\n"
    "  plan O1 O2 O3 COUNT [--format text|csv|json]\n"
    "      输入网络的前三个八位组和想要的子网数，输出与保存的结果文件相同的报告，列出全部子网。\n"
    "      Plans COUNT subnets of the classful network O1.O2.O3 and prints the results report\n"
    "      (the lines of the saved results file), listing every subnet without asking.\n"
    "  list O1 O2 O3 COUNT [--format text|csv|json]\n"
    "      只输出子网列表，每行一个网络地址。\n"
    "      Prints only the subnet list, one network address per line.\n"
    "  --format text|csv|json（用于 plan 和 list / for plan and list）\n"
    "      text 为默认格式，输出如上。csv 与 json 对 plan 和 list 输出同一张子网表，\n"
    "      每个子网一条记录：number（序号，从 1 开始）、network（网络地址）、prefix（前缀长度）、\n"
    "      first_host 与 last_host（第一个和最后一个可用主机）、broadcast（广播地址）。\n"
    "      地址按数值书写：输入的 010 写作 10。csv 符合 RFC 4180：首行为表头，每行以 CR LF 结尾；\n"
    "      json 为一个数组，每个子网一个对象。\n"
    "      text, the default, prints as described above. csv and json print the same subnet table\n"
    "      for plan and list, one record per subnet: number (counted from 1), network, prefix\n"
    "      (prefix length), first_host and last_host (the first and last usable host) and\n"
    "      broadcast. Addresses are numeric: an octet typed as 010 is written 10. csv follows\n"
    "      RFC 4180: a header line, and CR LF after every line. json is one array with one object\n"
    "      per subnet. The plan's summary is only in the text report.\n"
    "  reverse A1 A2 A3 A4 M1 M2 M3 M4\n"
    "      由IP地址和子网掩码反算子网数，再输出该划分的报告；第四个八位组不使用，可写作 \"\"。\n"
    "      Works back from an address and its mask to the number of subnets, then prints the\n"
    "      report of that plan. The fourth address octet is not used and may be given as \"\".\n"
    "  mask D1 D2 D3 D4 | mask --binary B1 B2 B3 B4 | mask --prefix N\n"
    "      "
    "子网掩码转换器：由十进制、二进制或位数计算另外两种写法，输出三行：十进制、二进制、位数。\n"
    "      The mask converter: from decimal octets, binary octets or a prefix length, prints "
    "three\n"
    "      lines as the converter window shows them: decimal, binary, and the prefix length or\n"
    "      \"非标准子网掩码\" (not a standard mask). Give an empty octet as \"\".\n"
    "  number N | number --binary B\n"
    "      十进制（最多9位）与二进制（最多30位）互相转换；0 的二进制为空行。\n"
    "      Converts a decimal number (at most 9 digits) to binary, or binary (at most 30 digits)\n"
    "      to decimal. The binary form of 0 is an empty line.\n"
    "  --help, -h\n"
    "      显示本说明。 Shows this text.\n"
    "\n"
    "退出码 / Exit status:\n"
    "  0  成功 / success\n"
    "  1  输入被拒绝，原因输出到标准错误 / input refused; the program's message on standard error\n"
    "  2  命令行用法错误 / malformed command line; the usage on standard error\n";

// Standard output in large writes; a failed write is remembered so that it is never reported as
// success.
class Output {
public:
    Output()
    {
#ifdef _WIN32
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    }
    void write(std::string_view text)
    {
        if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
            m_failed = true;
    }
    void line(std::string_view text)
    {
        write(text);
        write(kLineEnd);
    }
    int finish()
    {
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            m_failed = true;
        if (m_failed) {
            std::fputs("quorvel-cli: error writing to standard output\n", stderr);
            return kRefused;
        }
        return 0;
    }
    TextSink sink()
    {
        return [this](std::string_view chunk) { write(chunk); };
    }

private:
    bool m_failed = false;
};

int Refuse(std::string_view message)
{
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    return kRefused;
}

int UsageError(std::string_view problem)
{
    std::fprintf(stderr, "quorvel-cli: %.*s\n%s", static_cast<int>(problem.size()), problem.data(),
                 kUsage);
    return kUsageError;
}

using Args = std::span<const std::string_view>;

std::string Join(const std::array<std::string, 4>& octets)
{
    return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
}

std::array<std::string, 4> Four(Args args)
{
    return {std::string(args[0]), std::string(args[1]), std::string(args[2]), std::string(args[3])};
}

// Runs the planner; on success leaves the plan in `plan` and returns -1, else the exit status.
int Plan(std::string_view o1, std::string_view o2, std::string_view o3, std::string_view count,
         SubnetPlan& plan)
{
    // The fourth octet box of the window always holds "0".
    const PlanResult result = PlanSubnets(o1, o2, o3, "0", count);
    if (std::holds_alternative<NoCount>(result))
        return UsageError("COUNT is empty / 子网数为空");
    if (const auto* refused = std::get_if<PlanRefusal>(&result))
        return Refuse(refused->refusal.message);
    plan = std::get<SubnetPlan>(result);
    return -1;
}

int PrintReport(const SubnetPlan& plan)
{
    Output out;
    const SubnetList list = SubnetList::FromPlan(plan);
    WriteReport(
        DefaultReportFields(plan),
        [&](const TextSink& sink) { list.writeLines(0, list.size(), sink, kLineEnd); }, out.sink(),
        kLineEnd);
    return out.finish();
}

int PrintTable(const SubnetPlan& plan, ListFormat format)
{
    Output out;
    // A plan's octets are checked numbers and it keeps two host bits, so it always has a network.
    WriteSubnetTable(NetworkOf(plan).value(), format, out.sink(), kLineEnd);
    return out.finish();
}

int PrintList(const SubnetPlan& plan)
{
    Output out;
    const SubnetList list = SubnetList::FromPlan(plan);
    list.writeLines(0, list.size(), out.sink(), kLineEnd);
    return out.finish();
}

// `--format NAME` or `--format=NAME`, anywhere after the command, at most once; the other
// arguments are left in `positional` in their order.
std::optional<std::string> TakeFormat(Args args, std::vector<std::string_view>& positional,
                                      ListFormat& format)
{
    constexpr std::string_view option = "--format";
    bool seen = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::string_view name;
        if (args[k] == option) {
            if (k + 1 == args.size())
                return "--format needs text, csv or json / --format 后须给出 text、csv 或 json";
            name = args[++k];
        } else if (args[k].starts_with("--format=")) {
            name = args[k].substr(option.size() + 1);
        } else {
            positional.push_back(args[k]);
            continue;
        }
        if (seen)
            return "--format given twice / --format 重复";
        seen = true;
        const auto parsed = ParseListFormat(name);
        if (!parsed)
            return "unknown format / 未知格式: " + std::string(name);
        format = *parsed;
    }
    return std::nullopt;
}

// plan and list: the same planner, then the report, the bare list or the subnet table.
int PlanOrListCommand(Args args, bool report)
{
    std::vector<std::string_view> positional;
    ListFormat format = ListFormat::Text;
    if (const auto problem = TakeFormat(args, positional, format))
        return UsageError(*problem);
    if (positional.size() != 4)
        return UsageError(report ? "plan takes O1 O2 O3 COUNT" : "list takes O1 O2 O3 COUNT");
    SubnetPlan plan;
    if (const int status = Plan(positional[0], positional[1], positional[2], positional[3], plan);
        status >= 0)
        return status;
    if (format != ListFormat::Text)
        return PrintTable(plan, format);
    return report ? PrintReport(plan) : PrintList(plan);
}

int ReverseCommand(Args args)
{
    if (args.size() != 8)
        return UsageError("reverse takes A1 A2 A3 A4 M1 M2 M3 M4");
    ReverseInput in{Four(args.first(4)), Four(args.subspan(4))};
    in.address[3] = "0";
    const auto counted = CountFromMask(in);
    if (const auto* refused = std::get_if<Refusal>(&counted))
        return Refuse(refused->message);
    SubnetPlan plan;
    const std::string count = std::to_string(std::get<std::uint32_t>(counted));
    if (const int status = Plan(in.address[0], in.address[1], in.address[2], count, plan);
        status >= 0)
        return status;
    return PrintReport(plan);
}

// Prints the three rows of the converter window as they stand after a conversion.
int PrintMaskRows(const std::array<std::string, 4>& decimal,
                  const std::array<std::string, 4>& binary, std::string_view prefix)
{
    Output out;
    out.line(Join(decimal));
    out.line(Join(binary));
    out.line(prefix);
    return out.finish();
}

int MaskCommand(Args args)
{
    if (!args.empty() && args[0] == "--binary") {
        if (args.size() != 5)
            return UsageError("mask --binary takes B1 B2 B3 B4");
        const auto inputs = Four(args.subspan(1));
        const MaskResults r = ConvertBinaryRow(inputs, {});
        return PrintMaskRows(r.decimal, inputs, r.prefix);
    }
    if (!args.empty() && args[0] == "--prefix") {
        if (args.size() != 2)
            return UsageError("mask --prefix takes N");
        if (args[1].empty())
            return Refuse(msg::EnterPrefix);
        const MaskResults r = ConvertPrefixRow(args[1], {});
        // The prefix box stays in view over its result box, so the row shows what was typed.
        return PrintMaskRows(r.decimal, r.binary, args[1]);
    }
    if (args.size() != 4)
        return UsageError("mask takes D1 D2 D3 D4, --binary B1 B2 B3 B4 or --prefix N");
    const DecimalRowOutcome r = ConvertDecimalRow(Four(args), {});
    return PrintMaskRows(r.inputs, r.results.binary, r.results.prefix);
}

int NumberCommand(Args args)
{
    const bool binary = !args.empty() && args[0] == "--binary";
    if (args.size() != (binary ? 2u : 1u))
        return UsageError("number takes N or --binary B");
    const std::string_view text = args.back();
    const NumberOutcome outcome = binary ? ConvertNumber(NumberMode::Binary, "", text)
                                         : ConvertNumber(NumberMode::Decimal, text, "");
    if (const auto* refused = std::get_if<NumberRefusal>(&outcome))
        return Refuse(refused->message);
    if (std::holds_alternative<NoNumber>(outcome))
        return UsageError(binary ? "B must be binary digits / B 须为二进制数字"
                                 : "N must be a whole decimal number / N 须为十进制整数");
    Output out;
    out.line(std::get<NumberResult>(outcome).text);
    return out.finish();
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> all(argv + 1, argv + argc);
    if (all.empty())
        return UsageError("no command / 缺少命令");
    const std::string_view command = all.front();
    const Args args = Args(all).subspan(1);
    if (command == "--help" || command == "-h" || command == "help") {
        Output out;
        out.write(kHelp);
        return out.finish();
    }
    if (command == "plan")
        return PlanOrListCommand(args, true);
    if (command == "list")
        return PlanOrListCommand(args, false);
    if (command == "reverse")
        return ReverseCommand(args);
    if (command == "mask")
        return MaskCommand(args);
    if (command == "number")
        return NumberCommand(args);
    return UsageError("unknown command / 未知命令: " + std::string(command));
}
