/*
 * Turns an import problem into a sentence two ways: a Chinese table searched by code for the
 * window, and an English switch over the same codes for the command-line tool. Both fill the
 * problem's values into numbered places, so a code's %1 and %2 must mean the same values in both
 * sentences. A code of another domain yields nothing from either, so a caller can try the next
 * domain's words.
 */
#include "Catalogue.h"
#include "DomainWords.h"
#include "Fill.h"
#include "WindowSentences.h"

// Plans imported from tables: the window's Chinese and the command-line tool's English, one
// sentence per problem code. The line the problem was found on is said by the caller.
namespace quorvel::words {

namespace {

using enum ProblemCode;

// One entry per import code; FindWindowSentence scans front to back and takes the first match, so
// a repeated code would leave its later sentence unused.
constexpr WindowSentence kWindowSentences[] = {
    {ImportNoHeader, "缺少标题行：第一行应写出各列的名称"},
    {ImportNoNetworkColumn, "标题行“%1”中没有网络列（network、prefix、subnet、网络、网段或子网）"},
    {ImportMissingColumn, "这不是 %1 导出的表格：缺少 %2 列"},
    {ImportUnclosedQuote, "引号开始的字段直到文件末尾都没有结束"},
    {ImportTextAfterQuote, "第 %1 个字段的右引号后还有文字"},
    {ImportTooManyFields, "这一行有 %1 个字段，标题行只有 %2 个"},
    {ImportNetworkMissing, "网络列是空的"},
    {ImportFieldInvalid, "%1 列的值“%2”无效"},
    {ImportDuplicateNetwork, "%1 重复，第 %2 行已有"},
    {ImportOutsideRoots, "%1 不在指定的任何根网络之内"},
    {ImportNoRows, "表格只有标题行，没有网络"},
    {ImportTooManyRows, "行数超过上限 %1"},
    {ImportTooManyBlocks, "生成的块超过上限 %1 个"},
    {ImportRowTooLong, "这一行超过 %1 字节"},
};

} // namespace

// WindowText asks this table only after the classful, address, set and plan tables give nothing.
std::optional<std::string> ImportWindowText(const Problem& problem)
{
    return FindWindowSentence(kWindowSentences, problem);
}

std::optional<std::string> ImportCliText(const Problem& problem)
{
    // Each sentence is written out inside Tr(), where the catalogue's extraction finds it.
    const char* sentence = nullptr;
    // Each case only picks the pattern; the single Fill below puts the values in, e.g.
    // ImportTooManyFields with {"7", "5"} reads "the row has 7 fields, the header only 5".
    switch (problem.code) {
    case ImportNoHeader:
        sentence = Tr("no header row: the first line must name the columns");
        break;
    case ImportNoNetworkColumn:
        sentence = Tr("the header \"%1\" names no network column (network, prefix, subnet, "
                      "cidr, 网络, 网段 or 子网)");
        break;
    case ImportMissingColumn:
        sentence = Tr("not a table exported by %1: the column %2 is missing");
        break;
    case ImportUnclosedQuote:
        sentence = Tr("a quoted field is still open at the end of the input");
        break;
    case ImportTextAfterQuote:
        sentence = Tr("text after the closing quote of field %1");
        break;
    case ImportTooManyFields:
        sentence = Tr("the row has %1 fields, the header only %2");
        break;
    case ImportNetworkMissing:
        sentence = Tr("the network field is empty");
        break;
    case ImportFieldInvalid:
        sentence = Tr("the %1 value \"%2\" is not valid");
        break;
    case ImportDuplicateNetwork:
        sentence = Tr("%1 is given twice, first on line %2");
        break;
    case ImportOutsideRoots:
        sentence = Tr("%1 is inside none of the roots given");
        break;
    case ImportNoRows:
        sentence = Tr("the table has a header and no rows");
        break;
    case ImportTooManyRows:
        sentence = Tr("more than %1 rows");
        break;
    case ImportTooManyBlocks:
        sentence = Tr("the rows would make more than %1 blocks");
        break;
    case ImportRowTooLong:
        sentence = Tr("the row is longer than %1 bytes");
        break;
    // Codes of other domains leave here with nothing, before Fill is reached.
    default:
        return std::nullopt;
    }
    // A value with no place in the pattern is not shown, and a place with no value stays as
    // written.
    return Fill(sentence, problem.values);
}

} // namespace quorvel::words
