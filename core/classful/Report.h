#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classful/Planner.h"

namespace quorvel {

// What the results report shows of a plan, all UTF-8: each value with the caption shown before
// it. The window fills them from what it shows at the moment of saving, captions included.
struct ReportFields {
    std::string title; // the main window's caption
    // The address line: the address, the word before the class, the class letter, the word after.
    std::string address, isCaption, addressClass, classCaption;
    std::string countWantedCaption, countWanted; // the number of subnets asked for, as typed
    std::string maskCaption, mask;               // dotted decimal
    std::string mostHostsCaption, mostHosts;     // hosts per subnet
    std::string subnetBitsCaption, subnetBits;   // bits borrowed from the host part
    std::string subnetCountCaption, subnetCount; // the real number of subnets, 2^bits
    std::string hostBitsCaption, hostBits;       // bits left for hosts
    std::string hostsEachCaption, hostsEach;     // hosts per subnet again
};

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
