#include "classful/Report.h"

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

std::vector<std::string> ReportHead(const ReportFields& f)
{
    const std::string wide = Dashes(32);
    const std::string narrow = Dashes(8);
    std::string realCount = f.subnetCountCaption + f.subnetCount;
    JumpToNextZone(realCount);
    realCount += kNoMinusTwoRemark;
    return {
        wide,
        wide,
        f.title,
        wide,
        wide,
        f.address + f.isCaption + f.addressClass + f.classCaption,
        f.countWantedCaption + f.countWanted,
        f.maskCaption + f.mask,
        f.mostHostsCaption + f.mostHosts,
        f.subnetBitsCaption + f.subnetBits,
        realCount,
        f.hostBitsCaption + f.hostBits,
        f.hostsEachCaption + f.hostsEach,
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
