#include "classful/Report.h"

#include "text/Messages.h"
#include "text/Utf8Text.h"

namespace quorvel {

namespace {

constexpr const char* kEmDash = "—"; // U+2014; two bytes (A1 AA) once written as GBK
constexpr const char* kListHeading = "以下是所有子网:";
constexpr const char* kNoMinusTwoRemark = "（本程序在计算子网时不减2，即启用子网位全0和全1）";
constexpr std::size_t kPrintZoneWidth = 14;

std::string Dashes(int count)
{
    std::string line;
    for (int i = 0; i < count; ++i)
        line += kEmDash;
    return line;
}

// Pads the line with spaces to the next print zone. Columns are counted in characters of the
// Unicode text, so the remark lines up the same whatever encoding the file is written in (counted
// in GBK bytes, each Chinese character would take two columns). A line that already ends on a
// zone boundary still gets a whole zone of spaces: the jump always writes at least one.
void JumpToNextZone(std::string& line)
{
    const std::size_t used = CodePointCount(line);
    const std::size_t next = (used / kPrintZoneWidth + 1) * kPrintZoneWidth;
    line.append(next - used, ' ');
}

} // namespace

ReportFields DefaultReportFields(const SubnetPlan& plan)
{
    ReportFields f;
    f.title = msg::MainCaption;
    f.label2 = plan.address;
    f.label3 = msg::LabelIs;
    f.label7 = std::string(1, plan.classLetter);
    f.label5 = msg::LabelClassAddress;
    f.label9 = msg::LabelCountWanted;
    f.text5 = plan.countText;
    f.label6 = msg::LabelMask;
    f.text6 = plan.mask;
    f.label4 = msg::LabelMostHosts;
    f.text7 = std::to_string(plan.hostsPerSubnet);
    f.label11 = msg::LabelSubnetBits;
    f.text8 = std::to_string(plan.subnetBits);
    f.label12 = msg::LabelRealCount;
    f.text9 = std::to_string(plan.subnetCount);
    f.label13 = msg::LabelHostBits;
    f.text10 = std::to_string(plan.hostBits);
    f.label14 = msg::LabelHostsEach;
    f.text11 = std::to_string(plan.hostsPerSubnet);
    return f;
}

std::vector<std::string> ReportHead(const ReportFields& f)
{
    const std::string wide = Dashes(32);
    const std::string narrow = Dashes(8);
    std::string realCount = f.label12 + f.text9;
    JumpToNextZone(realCount);
    realCount += kNoMinusTwoRemark;
    return {
        wide,
        wide,
        f.title,
        wide,
        wide,
        f.label2 + f.label3 + f.label7 + f.label5,
        f.label9 + f.text5,
        f.label6 + f.text6,
        f.label4 + f.text7,
        f.label11 + f.text8,
        realCount,
        f.label13 + f.text10,
        f.label14 + f.text11,
        wide,
        narrow,
        narrow,
        kListHeading,
        narrow,
    };
}

std::string ReportTail()
{
    return Dashes(8);
}

void WriteReport(const ReportFields& f, const std::function<void(const TextSink&)>& listText,
                 const TextSink& sink, std::string_view lineEnd)
{
    for (const std::string& line : ReportHead(f)) {
        sink(line);
        sink(lineEnd);
    }
    // The list's own last line end and this one leave an empty line before the tail, also when
    // the list is empty.
    if (listText)
        listText(sink);
    sink(lineEnd);
    sink(ReportTail());
    sink(lineEnd);
}

} // namespace quorvel
