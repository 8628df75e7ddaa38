// The classless readers on any pasted list: the one line splitter, the network and requirement
// line readers and the full-width reading. Every line is read or refused, never both; every
// refusal has a sentence in both programs' words and names its line; a network that is read
// reads back the same from its own text, and the fast path for plain IPv4 lines agrees with the
// full reader.

#include <string>
#include <variant>

#include "CliText.h"
#include "FuzzSupport.h"
#include "WindowText.h"
#include "address/DottedQuad.h"
#include "classless/PlanLines.h"
#include "text/FullWidth.h"
#include "text/LineSplitter.h"

namespace {

void CheckRefusal(quorvel::Problem problem, std::size_t line)
{
    problem.line = line;
    const std::string window = quorvel::WindowText(problem);
    FUZZ_CHECK(window.starts_with("第 " + std::to_string(line) + " 行："));
    FUZZ_CHECK(window.size() > ("第 " + std::to_string(line) + " 行：").size());
    FUZZ_CHECK(quorvel::CliText(problem).starts_with("line " + std::to_string(line) + ": "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvel;
    const std::string text = NarrowWidth(fuzz::AsText(data, size));
    FUZZ_CHECK(text.size() <= size);

    std::size_t lines = 0;
    ForEachLine(text, [&](std::string_view line, std::size_t number) {
        FUZZ_CHECK(number == ++lines);
        FUZZ_CHECK(line.find('\n') == std::string_view::npos);
        if (auto network = ReadNetworkLine(line)) {
            if (const auto* problem = std::get_if<Problem>(&*network)) {
                CheckRefusal(*problem, number);
            } else {
                const IpNetwork& read = std::get<IpNetwork>(*network);
                const auto again = ReadNetworkLine(FormatNetwork(read));
                FUZZ_CHECK(again && std::holds_alternative<IpNetwork>(*again));
                FUZZ_CHECK(std::get<IpNetwork>(*again) == read);
                std::uint32_t plain = 0;
                int prefix = 0;
                if (ReadPlainIpv4Network(line, plain, prefix))
                    FUZZ_CHECK(NetworkOf({Family::V4, plain}, prefix) == read);
            }
        }
        if (auto requirement = ReadRequirementLine(line)) {
            if (const auto* problem = std::get_if<Problem>(&*requirement))
                CheckRefusal(*problem, number);
            else
                FUZZ_CHECK(!(std::get<Requirement>(*requirement).hosts == AddressCount{}));
        }
        return true;
    });
    return 0;
}
