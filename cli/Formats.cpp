/*
 * Writes a classful network's whole subnet table as csv or json in chunks. Each format is a
 * RecordShape: the constant text between a record's fields, built once with the prefix length
 * already inside. WriteRecords fills one 64 KiB buffer, putting numbers and dotted quads between
 * those pieces, and hands the buffer to the sink whenever fewer than kRecordMax bytes remain. Json
 * differs from csv only in its head, its tail and the cut that drops the last record's comma.
 */
#include "Formats.h"

#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>

#include "FieldText.h"
#include "address/OctetText.h"
#include "classless/FieldNames.h"

namespace quorvel {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
// Longer than any record: the JSON one is at most about 150 bytes.
constexpr std::size_t kRecordMax = 512;

char* Put(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* PutNumber(char* out, std::size_t value)
{
    // Twenty bytes hold any 64-bit size_t in decimal.
    return std::to_chars(out, out + 20, value).ptr;
}

// The fields of one record and what lies between them; the prefix length is the same on every
// record and is baked into the text that follows the network.
struct RecordShape {
    std::string open, afterNumber, afterNetwork, afterFirst, afterLast, close;
};

RecordShape CsvShape(int prefix)
{
    RecordShape shape{"", ",", ",", ",", ",", "\r\n"};
    shape.afterNetwork.append(std::to_string(prefix)).append(",");
    return shape;
}

RecordShape JsonShape(int prefix, std::string_view lineEnd)
{
    using cli::JsonKey;
    constexpr auto& f = fields::kClassfulSubnet;
    RecordShape shape;
    shape.open = JsonKey("{", f[0]);
    shape.afterNumber = JsonKey(",", f[1], "\"");
    // Closes the network's string, writes the prefix as a bare number, then opens the first host's
    // string.
    shape.afterNetwork = JsonKey("\",", f[2], std::to_string(prefix));
    shape.afterNetwork.append(JsonKey(",", f[3], "\""));
    shape.afterFirst = JsonKey("\",", f[4], "\"");
    shape.afterLast = JsonKey("\",", f[5], "\"");
    // Every record ends in a comma and the line end; WriteRecords cuts them off the last one.
    shape.close.append("\"},").append(lineEnd);
    return shape;
}

// Fills a fixed buffer with records and passes it on whenever another record might not fit.
void WriteRecords(const PlannedNetwork& network, const RecordShape& shape, std::string_view head,
                  std::string_view tail, std::size_t tailCut, const ChunkSink& sink)
{
    const auto buffer = std::make_unique<char[]>(kChunkSize);
    char* const begin = buffer.get();
    // Checking against this mark before each record leaves kRecordMax bytes, enough for the record
    // that follows.
    char* const flushAt = begin + kChunkSize - kRecordMax;
    char* out = Put(begin, head);

    const std::uint32_t size = network.blockSize();
    const std::size_t count = network.subnetCount();
    for (std::size_t i = 0; i < count; ++i) {
        if (out > flushAt) {
            sink(std::string_view(begin, static_cast<std::size_t>(out - begin)));
            out = begin;
        }
        // Subnet i starts i block sizes above the base: with blocks of 64, the third record (i =
        // 2) starts at base | 128.
        const std::uint32_t start = network.base | static_cast<std::uint32_t>(i) * size;
        out = Put(out, shape.open);
        out = PutNumber(out, i + 1);
        out = Put(out, shape.afterNumber);
        out = PutDottedQuad(out, start);
        out = Put(out, shape.afterNetwork);
        out = PutDottedQuad(out, start + 1);
        out = Put(out, shape.afterFirst);
        // First host is start + 1, last host is two below the next block, and broadcast is one
        // below it.
        out = PutDottedQuad(out, start + size - 2);
        out = Put(out, shape.afterLast);
        out = PutDottedQuad(out, start + size - 1);
        out = Put(out, shape.close);
    }
    // The last record's separator is not wanted before the closing text (JSON's trailing comma).
    out -= tailCut;
    out = Put(out, tail);
    // The last chunk is always sent, however short.
    sink(std::string_view(begin, static_cast<std::size_t>(out - begin)));
}

} // namespace

std::optional<ListFormat> ParseListFormat(std::string_view name)
{
    // Only these exact lowercase names are recognised.
    if (name == "text")
        return ListFormat::Text;
    if (name == "csv")
        return ListFormat::Csv;
    if (name == "json")
        return ListFormat::Json;
    return std::nullopt;
}

void WriteSubnetTable(const PlannedNetwork& network, ListFormat format, const ChunkSink& sink,
                      std::string_view jsonLineEnd)
{
    const int prefix = network.prefixLength();
    switch (format) {
    case ListFormat::Csv:
        // Csv has a header line and no closing text, so nothing is cut.
        WriteRecords(network, CsvShape(prefix), cli::CsvHeaderLine(fields::kClassfulSubnet), "", 0,
                     sink);
        break;
    case ListFormat::Json: {
        const std::string head = std::string("[").append(jsonLineEnd);
        const std::string tail = std::string(jsonLineEnd).append("]").append(jsonLineEnd);
        WriteRecords(network, JsonShape(prefix, jsonLineEnd), head, tail, 1 + jsonLineEnd.size(),
                     sink);
        break;
    }
    case ListFormat::Text:
        // Text is no table format here; the sink is never called.
        break;
    }
}

} // namespace quorvel
