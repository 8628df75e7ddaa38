/*
 * Tests that plan tables import into a plan hierarchy, using two tables of cases. The first table
 * gives input text and the expected plan. The second gives input text and the expected problem
 * code, line and values. Describe renders a plan as indented text, so an expected plan can be
 * compared as one string. The last two tests export a plan with PlanCsvText and import it back,
 * and feed lines one at a time to a PlanImporter before calling finish.
 */
#include <gtest/gtest.h>

#include "plan/PlanCsv.h"
#include "plan/PlanEdit.h"
#include "plan/PlanImport.h"
#include "plan/PlanRows.h"

namespace quorvel {
namespace {

// std::get throws bad_variant_access when the text does not parse as a network, which gtest
// reports as a failure of the test using it.
IpNetwork Net(const char* text)
{
    return std::get<AddressInNetwork>(ParseNetwork(text)).network;
}

// The plan's rows, one a line: indent by depth, the network, then each tag that is set.
std::string Describe(const Plan& plan)
{
    std::string out;
    // The expected strings in the tables follow the order in which ForEachPlanRow visits rows,
    // parents before their children.
    ForEachPlanRow(plan, kNoBlock, [&](const PlanRow& row) {
        const BlockTags& tags = *row.tags;
        out += std::string(row.depth * 2, ' ') + FormatNetwork(row.network);
        if (!tags.name.empty()) {
            out += " [" + tags.name + "]";
        }
        if (tags.vlan != 0) {
            out += " vlan=" + std::to_string(tags.vlan);
        }
        if (tags.status != BlockStatus::None) {
            // The status is printed as its enum's integer, so an expected "status=2" depends on
            // the order of BlockStatus's values.
            out += " status=" + std::to_string(static_cast<int>(tags.status));
        }
        if (tags.gateway) {
            out += " gw=" + FormatAddress(*tags.gateway);
        }
        if (tags.dhcp) {
            // An automatic pool prints as "auto"; an explicit pool prints as its first and last
            // address joined by "-".
            out += tags.dhcp->automatic ? std::string(" dhcp=auto")
                                        : " dhcp=" + FormatAddress(tags.dhcp->first) + "-" +
                                              FormatAddress(tags.dhcp->last);
        }
        if (tags.colour) {
            // The Chinese-header case gives "#3366CC" and expects "#3366cc", so ColourText writes
            // lower-case hex.
            out += " colour=" + ColourText(*tags.colour);
        }
        if (!tags.note.empty()) {
            out += " note=" + tags.note;
        }
        out += "\n";
    });
    return out;
}

// One import that must succeed; "what" only documents the case, because the suite names cases by
// index.
struct ImportCase {
    const char* what;
    const char* text;
    ImportSource source;
    std::vector<const char*> roots;
    const char* plan;                 // the rows expected
    std::vector<std::string> ignored; // the columns reported as ignored
};

class ImportReads : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportReads, RebuildsTheHierarchyWithTheTags)
{
    const ImportCase& c = GetParam();
    // Roots start empty and are filled from the case; an empty list gives the importer no roots.
    ImportOptions options{c.source, {}};
    for (const char* root : c.roots) {
        options.roots.push_back(Net(root));
    }
    const ImportResult result = ImportPlan(c.text, options);
    // The streamed message is evaluated only when the assertion fails, so std::get<Problem> runs
    // only when the result holds a Problem.
    ASSERT_TRUE(std::holds_alternative<ImportedPlan>(result))
        << static_cast<int>(std::get<Problem>(result).code) << " line "
        << std::get<Problem>(result).line;
    const ImportedPlan& imported = std::get<ImportedPlan>(result);
    // Consistency is checked separately, so a plan that prints right but breaks an invariant still
    // fails.
    EXPECT_TRUE(IsConsistent(imported.plan));
    EXPECT_EQ(Describe(imported.plan), c.plan);
    EXPECT_EQ(imported.ignoredColumns, c.ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ImportReads,
    testing::Values(
        ImportCase{"rows out of order, both families, a group rebuilt by containment",
                   "name,network,vlan\r\n"
                   "Office,10.0.1.0/24,10\r\n"
                   "Lab,2001:db8:1::/48,\r\n"
                   "Site,10.0.0.0/21,\r\n"
                   "Core,10.0.0.0/24,20\r\n",
                   ImportSource::Auto,
                   {},
                   "10.0.0.0/21 [Site]\n"
                   "  10.0.0.0/24 [Core] vlan=20\n"
                   "  10.0.1.0/24 [Office] vlan=10\n"
                   "  10.0.2.0/23\n"
                   "  10.0.4.0/22\n"
                   "2001:db8:1::/48 [Lab]\n",
                   {}},
        ImportCase{"Chinese header, semicolons, gateway and pools, a second root",
                   "网段;名称;VLAN;备注;网关;DHCP;颜色\n"
                   "192.168.0.0/25;办公;5;三楼;192.168.0.5;auto;#3366CC\n"
                   "192.168.0.128/25;访客;;;;192.168.0.140-192.168.0.200;\n"
                   "172.16.0.0/30;互联;;;172.16.0.1;;\n",
                   ImportSource::Auto,
                   {},
                   "172.16.0.0/30 [互联]\n"
                   "192.168.0.0/25 [办公] vlan=5 gw=192.168.0.5 dhcp=auto colour=#3366cc "
                   "note=三楼\n"
                   "192.168.0.128/25 [访客] dhcp=192.168.0.140-192.168.0.200\n",
                   {}},
        ImportCase{"tabs, a quoted note over two lines, an unknown column, blank lines",
                   "Subnet\tName\tOwner\tNote\n"
                   "\n"
                   "10.9.0.0/16\tA\tops\t\"two\n"
                   "lines, \"\"quoted\"\"\"\n"
                   "\t\t\t\n",
                   ImportSource::Auto,
                   {},
                   "10.9.0.0/16 [A] note=two\nlines, \"quoted\"\n",
                   {"Owner"}},
        ImportCase{"NetBox prefixes: containers, statuses, the name in the description",
                   "prefix,vrf,status,vlan,description,comments\n"
                   "10.1.0.0/17,,active,100,Beijing,\"main \"\"site\"\"\"\n"
                   "10.0.0.0/15,,container,,Corp,\n"
                   "10.1.128.0/17,,reserved,,,\n",
                   ImportSource::Auto,
                   {},
                   "10.0.0.0/15 [Corp]\n"
                   "  10.0.0.0/16\n"
                   "  10.1.0.0/17 [Beijing] vlan=100 note=main \"site\"\n"
                   "  10.1.128.0/17 status=2\n",
                   {"vrf"}},
        ImportCase{"phpIPAM subnets with dotted and counted masks, the section as the group",
                   "Section,Subnet,Mask,Description,VLAN\n"
                   "Customers,10.0.1.0,255.255.255.0,Shop,7\n"
                   "Customers,10.0.0.0,255.255.252.0,,\n"
                   "Customers,10.0.2.0,23,Cafe,\n",
                   ImportSource::Auto,
                   {},
                   "10.0.0.0/22 [Customers]\n"
                   "  10.0.0.0/24\n"
                   "  10.0.1.0/24 [Shop] vlan=7\n"
                   "  10.0.2.0/23 [Cafe]\n",
                   {}},
        ImportCase{"roots given on the command line hold the rows",
                   "cidr,name\n10.0.0.64/26,B\n2001:db8::/33,V6\n",
                   ImportSource::Csv,
                   {"2001:db8::/32", "10.0.0.0/24"},
                   "10.0.0.0/24\n"
                   "  10.0.0.0/26\n"
                   "  10.0.0.64/26 [B]\n"
                   "  10.0.0.128/25\n"
                   "2001:db8::/32\n"
                   "  2001:db8::/33 [V6]\n"
                   "  2001:db8:8000::/33\n",
                   {}}),
    [](const testing::TestParamInfo<ImportCase>& info) {
        // gtest parameter names may hold only letters, digits and underscores, so the index is
        // used instead of "what", and reordering the cases renames them.
        return "case" + std::to_string(info.index);
    });

struct RefusalCase {
    const char* what;
    const char* text;
    ImportSource source;
    std::vector<const char*> roots;
    ProblemCode code;
    std::size_t line;
    std::vector<std::string> values; // empty: not compared
};

class ImportRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(ImportRefuses, WithTheLineAndTheReason)
{
    const RefusalCase& c = GetParam();
    ImportOptions options{c.source, {}};
    for (const char* root : c.roots) {
        options.roots.push_back(Net(root));
    }
    const ImportResult result = ImportPlan(c.text, options);
    // If the import wrongly succeeds, the plan it built is printed; std::get<0> assumes
    // ImportedPlan is the variant's first alternative.
    ASSERT_TRUE(std::holds_alternative<Problem>(result)) << Describe(std::get<0>(result).plan);
    const Problem& problem = std::get<Problem>(result);
    EXPECT_EQ(problem.code, c.code);
    EXPECT_EQ(problem.line, c.line);
    // Cases that leave values empty check only the code and the line.
    if (!c.values.empty()) {
        EXPECT_EQ(problem.values, c.values);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ImportRefuses,
    testing::Values(
        RefusalCase{"host bits",
                    "network\n10.0.0.0/24\n10.0.1.1/24\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::NetworkHasHostBits,
                    3,
                    {"10.0.1.1/24", "10.0.1.0/24"}},
        RefusalCase{"an unreadable network",
                    "network,name\n10.0.0.0/24,a\n10.0.0.300/24,b\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::Ipv4OctetAbove255,
                    3,
                    {}},
        RefusalCase{"the same network twice, both lines",
                    "network\n10.0.0.0/24\n10.0.2.0/24\n10.0.0.0/24\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::ImportDuplicateNetwork,
                    4,
                    {"10.0.0.0/24", "2"}},
        RefusalCase{"a VLAN out of range",
                    "network,vlan\n10.0.0.0/24,4095\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::PlanVlanOutOfRange,
                    2,
                    {"4095"}},
        RefusalCase{"a VLAN that is no number",
                    "network,vid\n\n10.0.0.0/24,ten\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::ImportFieldInvalid,
                    3,
                    {"vid", "ten"}},
        RefusalCase{"a gateway outside its block",
                    "网络,网关\n10.0.0.0/24,10.0.1.1\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::PlanGatewayNotAHost,
                    2,
                    {"10.0.1.1", "10.0.0.0/24"}},
        RefusalCase{"a pool over the broadcast address",
                    "network,dhcp\n10.0.0.0/24,10.0.0.10-10.0.0.255\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::PlanPoolNotInHosts,
                    2,
                    {"10.0.0.10-10.0.0.255", "10.0.0.0/24"}},
        RefusalCase{"a pool over the gateway",
                    "network,gateway,dhcp\n10.0.0.0/24,10.0.0.50,10.0.0.10-10.0.0.100\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::PlanPoolHoldsGateway,
                    2,
                    {}},
        RefusalCase{"an automatic pool in a block too small for one",
                    "network,dhcp\n10.0.0.0/29,auto\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::PlanPoolNotInHosts,
                    2,
                    {"auto", "10.0.0.0/29"}},
        RefusalCase{"no network column",
                    "name,vlan\nA,1\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::ImportNoNetworkColumn,
                    1,
                    {"name,vlan"}},
        RefusalCase{"a row outside the roots given",
                    "network\n10.0.0.0/25\n10.1.0.0/24\n",
                    ImportSource::Auto,
                    {"10.0.0.0/16"},
                    ProblemCode::ImportOutsideRoots,
                    3,
                    {"10.1.0.0/24"}},
        RefusalCase{"a quote left open, at the line it opened on",
                    "network,note\n10.0.0.0/24,ok\n10.0.1.0/24,\"open\nstill open\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::ImportUnclosedQuote,
                    3,
                    {}},
        RefusalCase{"text after a closing quote",
                    "network,name\n10.0.0.0/24,\"a\"b\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::ImportTextAfterQuote,
                    2,
                    {"2"}},
        RefusalCase{"more fields than the header",
                    "network,name\n10.0.0.0/24,a,b\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::ImportTooManyFields,
                    2,
                    {"3", "2"}},
        RefusalCase{"a status neither NetBox nor phpIPAM knows",
                    "prefix,status\n10.0.0.0/24,planned\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::ImportFieldInvalid,
                    2,
                    {"status", "planned"}},
        RefusalCase{"an empty network field",
                    "network,name\n,a\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::ImportNetworkMissing,
                    2,
                    {}},
        RefusalCase{"a network without its prefix",
                    "network\n10.0.0.0\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::Ipv4NetworkWithoutPrefix,
                    2,
                    {}},
        RefusalCase{
            "nothing at all", "\n\n", ImportSource::Auto, {}, ProblemCode::ImportNoHeader, 0, {}},
        RefusalCase{"a header and no rows",
                    "network,name\n",
                    ImportSource::Auto,
                    {},
                    ProblemCode::ImportNoRows,
                    0,
                    {}},
        RefusalCase{"NetBox asked for, a plain table given",
                    "network,name\n10.0.0.0/8,a\n",
                    ImportSource::NetBox,
                    {},
                    ProblemCode::ImportMissingColumn,
                    1,
                    {"NetBox", "prefix"}},
        RefusalCase{"phpIPAM asked for without a mask column",
                    "section,subnet\nA,10.0.0.0/8\n",
                    ImportSource::PhpIpam,
                    {},
                    ProblemCode::ImportMissingColumn,
                    1,
                    {"phpIPAM", "mask"}}),
    [](const testing::TestParamInfo<RefusalCase>& info) {
        // Named by index for the same reason as the success table.
        return "case" + std::to_string(info.index);
    });

// The plan's own CSV imports back to the same plan: the computed columns are known as such,
// the gateway it shows for every block is no tag, and free space comes back as free space.
TEST(ImportRoundTrip, ThePlanCsvImportsToTheSamePlan)
{
    Plan plan;
    AddRoot(plan, Net("10.0.0.0/16"));
    AddRoot(plan, Net("2001:db8::/48"));
    SplitBlockTo(plan, plan.findByNetwork(Net("10.0.0.0/16")), 18);
    SplitBlockTo(plan, plan.findByNetwork(Net("10.0.64.0/18")), 20);
    SplitBlockTo(plan, plan.findByNetwork(Net("2001:db8::/48")), 49);
    BlockTags site;
    // The comma, the quotes and the non-ASCII text in the name, and the newline in the note, make
    // the export quote fields and the import undo that quoting.
    site.name = "北京, \"HQ\"";
    site.note = "line one\nline two";
    site.colour = 0x3366cc;
    SetBlockTags(plan, plan.findByNetwork(Net("10.0.64.0/18")), site);
    BlockTags office;
    office.name = "Office";
    // 4094 is the highest VLAN kept here; the refusal table shows 4095 is rejected with
    // PlanVlanOutOfRange.
    office.vlan = 4094;
    SetBlockTags(plan, plan.findByNetwork(Net("10.0.80.0/20")), office);
    BlockTags v6;
    v6.name = "v6 lab";
    SetBlockTags(plan, plan.findByNetwork(Net("2001:db8:0:8000::/49")), v6);

    // Default options mean the importer detects the source itself and is given no roots.
    const ImportResult back = ImportPlan(PlanCsvText(plan, kNoBlock), {});
    ASSERT_TRUE(std::holds_alternative<ImportedPlan>(back));
    // Comparing the text first gives a readable difference on failure; operator== then also checks
    // whatever Describe does not print.
    EXPECT_EQ(Describe(std::get<ImportedPlan>(back).plan), Describe(plan));
    EXPECT_TRUE(std::get<ImportedPlan>(back).plan == plan);
    // Every column PlanCsvText writes must be known to the importer, including the computed ones,
    // or it would be listed here.
    EXPECT_TRUE(std::get<ImportedPlan>(back).ignoredColumns.empty());
}

// Lines fed one by one, as the command-line tool reads a stream, give what the whole text gives.
TEST(ImportRoundTrip, LinesFedOneByOneReadAsTheWholeText)
{
    // Without a name column the note column holds the names, as NetBox's description does.
    const char* lines[] = {"network,note", "10.0.0.0/24,\"a", "b\"", "10.0.1.0/24,c"};
    // Default options, as in the whole-text round trip.
    PlanImporter importer({});
    std::size_t number = 0;
    for (const char* line : lines) {
        ASSERT_TRUE(importer.feed(line, ++number));
    }
    // The note column is used for names here, so it is not reported as ignored.
    EXPECT_EQ(importer.ignoredColumns().size(), 0u);
    // The plan is built only by finish, after every line has been fed.
    ImportResult result = importer.finish();
    ASSERT_TRUE(std::holds_alternative<ImportedPlan>(result));
    EXPECT_EQ(Describe(std::get<ImportedPlan>(result).plan),
              "10.0.0.0/24 [a\nb]\n10.0.1.0/24 [c]\n");
}

} // namespace
} // namespace quorvel
