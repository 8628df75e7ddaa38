#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "plan/Plan.h"

namespace quorvel {

// A plan in the words of the systems engineers feed it to: IP address managers' import files
// and DHCP servers' configurations. Each is a pure function of the plan, so that the
// command-line tool and the window write the same bytes.

// What NetBox is told of free space: nothing (it computes free space itself), or a prefix
// marked reserved, so that nobody allocates from it.
enum class FreeSpaceExport { Omit, Reserved };

// NetBox's prefix import CSV: `prefix,status,vlan,description,comments`. Roots and groups are
// containers; an allocated block keeps its status (active when it has none); the name goes into
// the description and the note into the comments. The VLAN column refers to VLANs by id, so the
// VLAN CSV must be imported first.
std::string NetBoxPrefixesCsv(const Plan& plan, FreeSpaceExport freeSpace);

// NetBox's VLAN import CSV: `vid,name,status,description`, one row per distinct VLAN id and
// name, named after the blocks that use it, in the order of the ids.
std::string NetBoxVlansCsv(const Plan& plan);

// phpIPAM's subnet import CSV: `section,subnet,mask,description,vlan`, the root's name (or its
// network when unnamed) as the section, the mask as a prefix length. Free space is left out:
// phpIPAM computes it.
std::string PhpIpamSubnetsCsv(const Plan& plan);

// A complete Kea configuration, `Dhcp4` or `Dhcp6`: one subnet per block of that family with a
// pool, identified by a number that follows from the block's network alone, so that a subnet
// keeps its leases when the plan around it changes.
std::string KeaConfig(const Plan& plan, Family family);

// dnsmasq's configuration lines: a `dhcp-range` per pool and, for IPv4, a `dhcp-option` with
// the router, both tied by a tag made from the block's name and network.
std::string DnsmasqConfig(const Plan& plan);

// How many blocks of the family (both when nullopt) have a pool the DHCP exports write.
std::size_t DhcpPoolCount(const Plan& plan, std::optional<Family> family);

} // namespace quorvel
