/*
 * Words for address-set problems, registry statistics lines and output templates: a Chinese table
 * for the windows and an English switch for the command-line tool. Both fill the problem's values
 * by number, so one code's values must read right in both sentences.
 */
#include "Catalogue.h"
#include "DomainWords.h"
#include "Fill.h"
#include "WindowSentences.h"

// Address sets, registry files and output templates: the windows' Chinese and the command-line
// tool's English, one sentence per problem code.
namespace quorvel::words {

namespace {

using enum ProblemCode;

// WindowText tries this table third, after the classful and address tables.
constexpr WindowSentence kWindowSentences[] = {
    {TemplateUnknownField, "模板中的字段 {%1} 不存在；可用 {network} {prefix} {cidr} {mask} "
                           "{wildcard} {first} {last} {size}"},
    {TemplateUnclosedField, "模板中“%1”的“{”没有对应的“}”"},
    {RangeReversed, "范围 %1 - %2 的起始地址大于结束地址"},
    {RangeMixedFamilies, "范围 %1 - %2 的两端不是同一类地址"},
    {DelegatedFieldInvalid, "注册机构分配记录的 %1 字段“%2”无效"},
    {DelegatedBlockOutside, "注册机构分配记录从 %1 起的 %2 个地址超出 IPv4 地址空间"},
    {NetworkHasHostBits, "%1 的主机位不为 0，它所在的网络是 %2"},
};

} // namespace

std::optional<std::string> SetWindowText(const Problem& problem)
{
    return FindWindowSentence(kWindowSentences, problem);
}

std::optional<std::string> SetCliText(const Problem& problem)
{
    const char* sentence = nullptr;
    switch (problem.code) {
    case TemplateUnknownField:
        sentence = Tr("the template names an unknown field {%1}; the fields are {network} {prefix} "
                      "{cidr} {mask} "
                      "{wildcard} {first} {last} {size}");
        break;
    case TemplateUnclosedField:
        sentence = Tr("the \"{\" of \"%1\" in the template is never closed");
        break;
    case RangeReversed:
        sentence = Tr("the range %1 - %2 starts above its end");
        break;
    case RangeMixedFamilies:
        sentence = Tr("the range %1 - %2 mixes IPv4 and IPv6");
        break;
    case DelegatedFieldInvalid:
        sentence = Tr("the %1 field \"%2\" of a registry statistics line is not valid");
        break;
    case DelegatedBlockOutside:
        sentence =
            Tr("the %2 addresses from %1 of a registry statistics line leave the IPv4 space");
        break;
    case NetworkHasHostBits:
        sentence = Tr("%1 has host bits set; the network that holds it is %2");
        break;
    // Codes of other domains get nothing here, before Fill.
    default:
        return std::nullopt;
    }
    return Fill(sentence, problem.values);
}

} // namespace quorvel::words
