#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "FastOutput.h"
#include "ListFormat.h"
#include "address/IpNetwork.h"

namespace quorvel::cli {

// csv and json records of the classless commands with one set of field names: a json object per
// record, or a csv line whose columns are the same fields in the same order (RFC 4180, CR LF).
// Values are written straight into the output, so a list of any length streams.
class RecordWriter {
public:
    RecordWriter(FastOutput& out, ListFormat format, std::span<const std::string_view> fields);

    void header();      // csv: the names line; json: nothing
    void beginList();   // json: "[" and the line end; csv: the header
    void beginRecord(); // json: "{", after a comma when it is not the first of a list
    void endRecord();   // json: "}"; csv: CR LF
    // json: the closing "]", then a line end unless the list is a value inside an object.
    void endList(bool nested = false);

    void address(const IpAddress& address);
    void address(const std::optional<IpAddress>& address); // null or an empty csv field
    void network(const IpNetwork& network);                // "a/p"
    // A small number that is no count (a prefix length): a json number.
    void number(uint128 value);
    // A count of addresses, hosts or subnets: json gives it as a string of decimal digits, as
    // counts reach 2^128 and a json reader's numbers lose digits beyond 2^53; csv as it is.
    void count(const AddressCount& count);
    void count(uint128 count);
    void text(std::string_view text);
    void null();
    // The next field's name (json) or separator (csv), for a value the caller writes itself.
    void name();

private:
    void escaped(std::string_view text);

    FastOutput& m_out;
    ListFormat m_format;
    std::span<const std::string_view> m_fields;
    std::size_t m_field = 0;
    bool m_firstRecord = true;
};

// A json string, escaped (the text is valid UTF-8).
void PutJsonString(FastOutput& out, std::string_view text);

} // namespace quorvel::cli
