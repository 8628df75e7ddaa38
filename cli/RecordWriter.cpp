/*
 * Streams csv or json records into a FastOutput in a fixed order of calls: beginList, then for
 * each record beginRecord, one value call per field in the order of the field names, and
 * endRecord, then endList. Every value call first goes through name(). name() uses the running
 * field index to write the json key or the csv comma, so values must come in field order and never
 * outnumber the names. m_firstRecord decides whether a json record is preceded by a comma and how
 * the closing bracket is placed.
 */
#include "RecordWriter.h"

namespace quorvel::cli {

RecordWriter::RecordWriter(FastOutput& out, ListFormat format,
                           std::span<const std::string_view> fields)
    : m_out(out), m_format(format), m_fields(fields)
{
}

void RecordWriter::header()
{
    if (m_format != ListFormat::Csv)
        return;
    for (std::size_t k = 0; k < m_fields.size(); ++k) {
        if (k > 0)
            m_out.put(',');
        m_out.put(m_fields[k]);
    }
    m_out.put("\r\n");
}

void RecordWriter::beginList()
{
    if (m_format == ListFormat::Json)
        m_out.put("[\n");
    else
        header();
}

void RecordWriter::beginRecord()
{
    m_out.room();
    // Resetting the index makes the next name() write the first key with no leading comma.
    m_field = 0;
    if (m_format != ListFormat::Json)
        return;
    if (!m_firstRecord)
        m_out.put(",\n");
    m_firstRecord = false;
    m_out.put('{');
}

void RecordWriter::endRecord()
{
    if (m_format == ListFormat::Json)
        m_out.put('}');
    else
        m_out.put("\r\n");
}

void RecordWriter::endList(bool nested)
{
    if (m_format != ListFormat::Json)
        return;
    // beginList already wrote "[\n", so an empty list closes as "[\n]". A filled one puts "]" on
    // its own line after the last record.
    m_out.put(m_firstRecord ? "]" : "\n]");
    if (!nested)
        m_out.put('\n');
}

void RecordWriter::name()
{
    // k indexes m_fields, so callers must write no more values than there are field names.
    const std::size_t k = m_field++;
    if (m_format == ListFormat::Json) {
        m_out.put(k == 0 ? "\"" : ",\"");
        m_out.put(m_fields[k]);
        m_out.put("\":");
    } else if (k > 0) {
        m_out.put(',');
    }
}

void RecordWriter::address(const IpAddress& address)
{
    name();
    if (m_format == ListFormat::Json)
        m_out.put('"');
    m_out.address(address);
    if (m_format == ListFormat::Json)
        m_out.put('"');
}

void RecordWriter::address(const std::optional<IpAddress>& address)
{
    // this-> selects the IpAddress overload. In csv, null() leaves an empty field after its comma.
    if (address)
        this->address(*address);
    else
        null();
}

void RecordWriter::network(const IpNetwork& network)
{
    name();
    if (m_format == ListFormat::Json)
        m_out.put('"');
    m_out.network(network);
    if (m_format == ListFormat::Json)
        m_out.put('"');
}

void RecordWriter::number(uint128 value)
{
    name();
    m_out.number(value);
}

void RecordWriter::count(const AddressCount& count)
{
    name();
    if (m_format == ListFormat::Json)
        m_out.put('"');
    m_out.count(count);
    if (m_format == ListFormat::Json)
        m_out.put('"');
}

void RecordWriter::count(uint128 count)
{
    this->count(AddressCount{count, false});
}

void RecordWriter::text(std::string_view text)
{
    name();
    escaped(text);
}

void RecordWriter::null()
{
    name();
    if (m_format == ListFormat::Json)
        m_out.put("null");
}

void RecordWriter::escaped(std::string_view text)
{
    if (m_format == ListFormat::Json) {
        PutJsonString(m_out, text);
        return;
    }
    // RFC 4180: a field holding a comma, a quote or a line break is quoted, quotes doubled.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        m_out.put(text);
        return;
    }
    // For example, a"b,c is written as "a""b,c": the whole field is quoted and each inner quote is
    // doubled.
    m_out.put('"');
    for (const char c : text) {
        if (c == '"')
            m_out.put('"');
        m_out.put(c);
    }
    m_out.put('"');
}

void PutJsonString(FastOutput& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out.put('"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.put('\\');
            out.put(c);
        } else if (byte < 0x20) {
            out.put("\\u00");
            out.put(kHex[byte >> 4]);
            out.put(kHex[byte & 0xF]);
        } else {
            out.put(c);
        }
    }
    out.put('"');
}

} // namespace quorvel::cli
