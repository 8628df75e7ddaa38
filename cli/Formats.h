#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "ListFormat.h"
#include "classful/SubnetLookup.h"

namespace quorvel {

// Every subnet of the network, one record each: number (from 1), network, prefix, first host,
// last host, broadcast, with numeric addresses.
//   Csv: RFC 4180, a header line, CR LF after every line whatever the platform.
//   Json: one array, one object per line, lines ended by jsonLineEnd.
// The text is assembled in a fixed buffer and handed to sink in chunks of at most 64 KiB, so
// four million subnets need no more memory than one. Text is not a table and writes nothing.
using ChunkSink = std::function<void(std::string_view)>;
void WriteSubnetTable(const PlannedNetwork& network, ListFormat format, const ChunkSink& sink,
                      std::string_view jsonLineEnd = "\n");

} // namespace quorvel
