#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classful/Planner.h"

namespace quorvel {

// What the results report reads from the main window at the moment of saving: captions of the
// labels as they stand and the texts of the boxes, all UTF-8.
struct ReportFields {
    std::string title;                          // the main window's caption
    std::string label2, label3, label7, label5; // address, "是", class, "类IP地址"
    std::string label9, text5;                  // count asked for
    std::string label6, text6;                  // mask
    std::string label4, text7;                  // hosts per subnet
    std::string label11, text8;                 // subnet bits
    std::string label12, text9;                 // real number of subnets
    std::string label13, text10;                // host bits
    std::string label14, text11;                // hosts per subnet
};

// The fields as the main window holds them right after showing this plan: its caption, the
// labels' own captions and the plan's values.
ReportFields DefaultReportFields(const SubnetPlan& plan);

// The report's lines before the list (lines 1 to 18), without line ends.
std::vector<std::string> ReportHead(const ReportFields& f);
// The report's last line, without its line end.
std::string ReportTail();

// The whole report: head lines, then the list text as it is (its own CR LFs), then CR LF, then
// the tail line. Every line is ended by lineEnd. The list text is pulled through listText so that
// a 4-million-line list is streamed, never held twice.
using TextSink = std::function<void(std::string_view)>;
void WriteReport(const ReportFields& f, const std::function<void(const TextSink&)>& listText,
                 const TextSink& sink, std::string_view lineEnd = "\r\n");

} // namespace quorvel
