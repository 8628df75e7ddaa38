/*
 * Turns pasted or opened lists of networks, ranges and registry records into a minimal CIDR list
 * per address family, with an exclusion list subtracted and an optional country filter applied to
 * registry records. Reading, set arithmetic and file loading run in m_job. Its body works on
 * copies of the inputs and returns a closure that then updates the widgets. A separate m_scan job
 * tallies the countries the lists hold, so the filter's combo box can offer them. The result is
 * kept in SummaryModel as a shared, read-only list, which the copy actions and the export table
 * hold by pointer rather than copy. Inputs, templates and the chosen country are saved to
 * QSettings and restored from it.
 */
#include "SummaryTab.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <map>
#include <optional>

#include "common/BackgroundJob.h"
#include "Clipboard.h"
#include "Dialogs.h"
#include "FieldMessage.h"
#include "KeptText.h"
#include "NetworkListEdit.h"
#include "PlannerText.h"
#include "SummaryModel.h"
#include "address/DottedQuad.h"
#include "address/WideBits.h"
#include "classless/FieldNames.h"
#include "sets/AddressSet.h"
#include "sets/RouteTemplate.h"
#include "sets/SetLines.h"
#include "text/LineSplitter.h"

namespace quorvel::planner {

namespace {

// Pasted text is bounded: more lines than this in a field are refused rather than read.
constexpr std::size_t MaxLines = 2'000'000;
// The registries' delegated statistics run to some 40 MB; a file past this is refused unread.
constexpr qint64 MaxFileBytes = qint64{128} << 20;
// Only this many unreadable lines are quoted in the message; the rest are only counted in
// Reading::problemCount.
constexpr int ProblemsShown = 5;

// What a router's configuration wants, one line a network. The two families' routes are
// different commands, so each preset has a line for each.
struct Preset {
    // Shown in the preset combo box; its index there is one past the entry's index here, as item 0
    // is the "预设…" item.
    const char* name;
    // IPv4 and IPv6 line templates in RouteTemplate's field syntax, filled into the two template
    // fields together.
    const char* v4;
    const char* v6;
};
// The first entry is also the starting text of both template fields.
constexpr Preset Presets[] = {
    {"华为/H3C", "ip route-static {network} {mask} 10.0.0.1",
     "ipv6 route-static {network} {prefix} 2001:db8::1"},
    {"Cisco", "ip route {network} {mask} 10.0.0.1", "ipv6 route {cidr} 2001:db8::1"},
    {"Linux", "ip route add {cidr} via 10.0.0.1", "ip -6 route add {cidr} via 2001:db8::1"},
};

// Upper-cases ASCII letters only, so country codes compare regardless of case; every other byte,
// UTF-8 included, passes unchanged.
std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Ranges gathered per family in line order, possibly overlapping, until AddressSet::FromRanges
// makes a set of them.
struct Ranges {
    std::vector<AddressRange> v4;
    std::vector<AddressRange> v6;
};

// The input and exclusion passes share one Reading, so problem counts and country tallies run
// across both fields. Only the input's ranges go into `ranges`; the exclusions go into a separate
// Ranges.
struct Reading {
    Ranges ranges;
    QStringList problems; // the first few, by field and line number
    // Every unreadable line, those past ProblemsShown included.
    std::size_t problemCount = 0;
    std::size_t kept = 0; // lines that held addresses and passed the country filter
    // Set when either field runs past MaxLines lines; compute then shows no result at all.
    bool tooLong = false;
    std::map<std::string, std::size_t> countries; // registry records by country, all of them
};

// One line in any notation the command-line tool reads; the plain "a.b.c.d/n" that makes up
// most long lists is read by the quick path first.
std::optional<std::variant<SetLine, Problem>> ReadLine(std::string_view line)
{
    std::uint32_t plain = 0;
    int prefix = 0;
    if (ReadPlainIpv4Network(line, plain, prefix)) {
        const IpNetwork block = NetworkOf({Family::V4, plain}, prefix);
        return SetLine{Family::V4, {block.address.value, LastAddress(block).value}, {}, {}};
    }
    // An empty result here is skipped by ReadLines: it is neither kept nor counted as a problem.
    return ReadSetLine(line);
}

// Reads one field's lines into `reading`, telling progress between `from` and `to` (thousandths)
// and giving up as soon as the computation is not wanted. A country filter keeps the registry
// records of that country; the other notations carry no country and are always kept. What is
// to be taken away is read unfiltered: an exclusion holds whatever it lists.
bool ReadLines(const QByteArray& text, const QString& field, const std::string& country,
               Ranges& into, Reading& reading, JobControl& control, int from, int to)
{
    const std::string_view all(text.constData(), static_cast<std::size_t>(text.size()));
    // Counts each line's terminator as well, so done follows the byte offset into the text and
    // approaches all.size() by the last line.
    std::size_t done = 0; // bytes read, for the progress bar
    bool cancelled = false;
    // Returning false from the callback stops the walk early, for a cancel or for too many lines.
    ForEachLine(all, [&](std::string_view line, std::size_t number) {
        // The check comes before the line is read. Past MaxLines the walk stops and only tooLong
        // is set; compute then refuses the whole result rather than summarising part of it.
        if (number > MaxLines) {
            reading.tooLong = true;
            return false;
        }
        done += line.size() + 1;
        if (auto read = ReadLine(line)) {
            // The problem takes its line number within this field. Only the first ProblemsShown
            // are formatted, each prefixed with the field's name (empty for the input list), while
            // problemCount counts them all.
            if (auto* problem = std::get_if<Problem>(&*read)) {
                problem->line = number;
                if (reading.problemCount++ < ProblemsShown)
                    reading.problems << field + Qs(*problem);
            } else {
                const SetLine& set = std::get<SetLine>(*read);
                // Codes are tallied upper-cased whether or not the line passes the filter, so the
                // combo box lists every country present, not only the chosen one.
                const std::string code = Upper(set.country);
                if (!code.empty())
                    ++reading.countries[code];
                // The country filters registry records only; a plain network always stays.
                if (!set.registry || country.empty() || code == country) {
                    (set.family == Family::V4 ? into.v4 : into.v6).push_back(set.range);
                    // Counts lines, not addresses. The filter value comes from the combo box's
                    // item data, which holds the same upper-cased code this tally produced, so the
                    // comparison is exact.
                    ++reading.kept;
                }
            }
        }
        // Every 4096th line (line numbers whose low 12 bits are zero), the job checks for a cancel
        // and reports progress, which keeps the per-line cost down on lists of millions of lines.
        if ((number & 0xFFF) == 0) {
            if (control.cancelled()) {
                cancelled = true;
                return false;
            }
            // Maps the share of bytes read into [from, to]. For example, from 600 to 800 with half
            // the bytes read gives 700.
            control.setProgress(from + static_cast<int>((to - from) * static_cast<double>(done) /
                                                        static_cast<double>(all.size())));
        }
        return true;
    });
    // False only for a cancel; a reading that was too long still returns true and is reported
    // through reading.tooLong.
    return !cancelled;
}

// What remains of one family, and how many addresses there were before.
struct FamilyCounts {
    // Kept per family read, even one whose every address was excluded, so its line in the report
    // can say so.
    Family family = Family::V4;
    AddressCount before;
    AddressCount after;
};

// The code followed by the record count in full-width parentheses. showCountries cuts the code
// back out at the first U+FF08 to make the item's data, so this format and that cut must agree.
QString CountryItem(const std::string& code, std::size_t records)
{
    return QStringLiteral("%1（%2 条）").arg(Qs(code)).arg(records);
}

QString FamilyName(Family family)
{
    return family == Family::V4 ? QStringLiteral("IPv4") : QStringLiteral("IPv6");
}

} // namespace

// m_job runs both compute and openFile, and the progress row follows only m_job. The country scan
// has its own job, m_scan, and shows no progress.
SummaryTab::SummaryTab(const Services& services, QWidget* parent)
    : PlannerTab(parent), m_services(services), m_input(new NetworkListEdit),
      m_exclude(new NetworkListEdit), m_countryLabel(new QLabel(QStringLiteral("国家/地区(&G)："))),
      m_country(new QComboBox), m_message(new FieldMessage), m_progress(new QProgressBar),
      m_cancel(new QPushButton(QStringLiteral("取消(&X)"))), m_supernet(new QLabel),
      m_model(new SummaryModel(this)), m_result(new QTableView), m_presets(new QComboBox),
      m_template(new QLineEdit), m_template6(new QLineEdit), m_templateMessage(new FieldMessage),
      m_job(new BackgroundJob(this)), m_scan(new BackgroundJob(this))
{
    // Each list field says when it holds a long paste, with a button that lets it go.
    const auto listField = [this](NetworkListEdit* edit, const char* name, const char* heldName,
                                  const char* releaseName, const QString& releaseText,
                                  const QString& hint) {
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(hint);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        edit->setTabChangesFocus(true);
        // The tab's eventFilter turns Ctrl+Enter in either list into compute.
        edit->installEventFilter(this);
        edit->setToolTip(QStringLiteral("Ctrl+Enter 计算"));
        auto* held = new QLabel;
        held->setObjectName(QString::fromLatin1(heldName));
        held->setWordWrap(true);
        held->setVisible(false);
        auto* release = new QPushButton(releaseText);
        release->setObjectName(QString::fromLatin1(releaseName));
        release->setVisible(false);
        connect(release, &QPushButton::clicked, edit, &NetworkListEdit::releasePaste);
        // A count of zero hides the label and the release button again, as after releasePaste.
        connect(edit, &NetworkListEdit::heldChanged, this, [held, release](qsizetype lines) {
            held->setText(
                QStringLiteral("已粘贴 %1 行，这里只显示前 %2 行；按“清除列表”后可以重新输入。")
                    .arg(lines)
                    .arg(NetworkListEdit::LinesShown));
            held->setVisible(lines > 0);
            release->setVisible(lines > 0);
        });
        // A list read at length can be let go before it has come, as a held one can.
        connect(edit, &NetworkListEdit::readingStarted, held, [held, release] {
            held->setText(QStringLiteral("正在读取列表…"));
            held->setVisible(true);
            release->setVisible(true);
        });
        // Countries are scanned once neither field is still reading, since scanCountries returns
        // at once while one is; the scan then sees both lists whole.
        connect(edit, &NetworkListEdit::readingEnded, this, [this] {
            if (!m_input->isReading() && !m_exclude->isReading())
                scanCountries();
        });
        // A paste changes the lists' contents, so the countries are looked for again.
        connect(edit, &NetworkListEdit::pasted, this, &SummaryTab::scanCountries);
        auto* row = new QHBoxLayout;
        row->addWidget(held, 1);
        row->addWidget(release);
        return row;
    };
    QHBoxLayout* const inputHeld = listField(
        m_input, "summaryInput", "summaryHeld", "summaryRelease", QStringLiteral("清除列表(&R)"),
        QStringLiteral("每行一个网络、地址、范围（A-B）或地区互联网注册机构的分配记录，例如\n"
                       "10.0.0.0/24\n10.0.1.0-10.0.1.255\n# 以 # 开头的行是注释"));
    QHBoxLayout* const excludeHeld =
        listField(m_exclude, "summaryExclude", "summaryExcludeHeld", "summaryExcludeRelease",
                  QStringLiteral("清除排除列表(&U)"),
                  QStringLiteral("要去掉的网络、地址或范围，每行一个，例如\n10.0.0.128/25"));

    m_country->setObjectName(QStringLiteral("summaryCountry"));
    m_country->setToolTip(
        QStringLiteral("网络列表中只汇总所选国家或地区的分配记录；其他写法的行和排除列表不受影响"));
    m_countryLabel->setBuddy(m_country);
    // Hidden until showCountries finds at least one country in the lists.
    m_countryLabel->setVisible(false);
    m_country->setVisible(false);
    m_message->setObjectName(QStringLiteral("summaryMessage"));
    m_progress->setObjectName(QStringLiteral("summaryProgress"));
    m_cancel->setObjectName(QStringLiteral("summaryCancel"));
    m_supernet->setObjectName(QStringLiteral("summarySupernet"));
    m_supernet->setWordWrap(true);
    m_supernet->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_result->setObjectName(QStringLiteral("summaryResult"));
    m_result->setModel(m_model);
    // Every row the same height, so no row is measured, even with a million blocks.
    m_result->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_result->verticalHeader()->setDefaultSectionSize(m_result->fontMetrics().height() + 6);
    m_result->horizontalHeader()->setStretchLastSection(true);
    m_result->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table instead of moving between its cells, following the order set at the end
    // of the constructor.
    m_result->setTabKeyNavigation(false);

    m_presets->setObjectName(QStringLiteral("summaryPresets"));
    m_presets->setAccessibleName(QStringLiteral("模板预设"));
    m_presets->addItem(QStringLiteral("预设…"));
    for (const Preset& preset : Presets)
        m_presets->addItem(QString::fromUtf8(preset.name));
    // Index 0 is the "预设…" item, so preset k sits at index k + 1. After both templates are filled,
    // the combo box goes back to item 0, so the same preset can be chosen again to undo edits.
    connect(m_presets, &QComboBox::activated, this, [this](int index) {
        if (index <= 0 || index > static_cast<int>(std::size(Presets)))
            return;
        m_template->setText(QString::fromUtf8(Presets[index - 1].v4));
        m_template6->setText(QString::fromUtf8(Presets[index - 1].v6));
        m_presets->setCurrentIndex(0);
        m_template->setFocus();
    });
    m_template->setObjectName(QStringLiteral("summaryTemplate"));
    m_template->setMaxLength(1000);
    m_template->setText(QString::fromUtf8(Presets[0].v4));
    m_template6->setObjectName(QStringLiteral("summaryTemplate6"));
    m_template6->setMaxLength(1000);
    m_template6->setText(QString::fromUtf8(Presets[0].v6));
    for (QLineEdit* edit : {m_template, m_template6}) {
        edit->setToolTip(QStringLiteral(
            "可用字段 {network} {prefix} {cidr} {mask} {wildcard} {first} {last} {size}；"
            "留空则不复制这一族的网络"));
        // An edit clears a template error from the last copy.
        connect(edit, &QLineEdit::textEdited, m_templateMessage, &FieldMessage::clear);
        // Enter in either template field copies, just as the button does.
        connect(edit, &QLineEdit::returnPressed, this, &SummaryTab::copyWithTemplate);
    }
    m_templateMessage->setObjectName(QStringLiteral("summaryTemplateMessage"));

    const auto button = [](const QString& text, const char* name) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* const compute = button(QStringLiteral("计算(&C)"), "summaryCompute");
    QPushButton* const open = button(QStringLiteral("打开文件(&O)…"), "summaryOpen");
    QPushButton* const copy = button(QStringLiteral("复制(&I)"), "summaryCopy");
    copy->setToolTip(QStringLiteral("每行一个网络"));
    QPushButton* const copyWireGuard =
        button(QStringLiteral("复制为 WireGuard AllowedIPs(&W)"), "summaryCopyWireGuard");
    QPushButton* const copyTemplate =
        button(QStringLiteral("按模板复制(&T)"), "summaryCopyTemplate");
    connect(compute, &QPushButton::clicked, this, &SummaryTab::compute);
    connect(open, &QPushButton::clicked, this, &SummaryTab::openFile);
    connect(copy, &QPushButton::clicked, this, &SummaryTab::copyNetworks);
    connect(copyWireGuard, &QPushButton::clicked, this, &SummaryTab::copyWireGuard);
    connect(copyTemplate, &QPushButton::clicked, this, &SummaryTab::copyWithTemplate);
    // Shows the progress bar and cancel button while m_job runs, for both computing and opening a
    // file.
    QHBoxLayout* const progressRow = ShowWhileRunning(m_job, m_progress, m_cancel);

    auto* inputLabel = new QLabel(QStringLiteral("网络列表(&L)："));
    inputLabel->setBuddy(m_input);
    auto* excludeLabel = new QLabel(QStringLiteral("排除(&E)："));
    excludeLabel->setBuddy(m_exclude);
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(inputLabel);
    leftLayout->addWidget(m_input, 3);
    leftLayout->addLayout(inputHeld);
    leftLayout->addWidget(excludeLabel);
    leftLayout->addWidget(m_exclude, 1);
    leftLayout->addLayout(excludeHeld);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_countryLabel);
    buttonRow->addWidget(m_country);
    buttonRow->addStretch(1);
    buttonRow->addWidget(open);
    buttonRow->addWidget(compute);
    leftLayout->addLayout(buttonRow);

    auto* templateLabel = new QLabel(QStringLiteral("IPv4 模板(&M)："));
    templateLabel->setBuddy(m_template);
    auto* template6Label = new QLabel(QStringLiteral("IPv6 模板(&6)："));
    template6Label->setBuddy(m_template6);
    auto* templateRow = new QGridLayout;
    templateRow->addWidget(templateLabel, 0, 0);
    templateRow->addWidget(m_template, 0, 1);
    templateRow->addWidget(m_presets, 0, 2);
    templateRow->addWidget(template6Label, 1, 0);
    templateRow->addWidget(m_template6, 1, 1);
    templateRow->setColumnStretch(1, 1);
    auto* copyRow = new QHBoxLayout;
    copyRow->addWidget(copy);
    copyRow->addWidget(copyWireGuard);
    copyRow->addWidget(copyTemplate);
    copyRow->addStretch(1);
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(new QLabel(QStringLiteral("最小 CIDR 列表：")));
    rightLayout->addWidget(m_result, 1);
    rightLayout->addWidget(m_supernet);
    rightLayout->addLayout(copyRow);
    rightLayout->addLayout(templateRow);
    rightLayout->addWidget(m_templateMessage);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_message);
    layout->addLayout(progressRow);
    // Focus given to the tab goes to the network list first.
    setFocusProxy(m_input);
    // Tab follows the reading order: the lists, the filter and the buttons under them, then
    // the result and what to do with it.
    setTabOrder(m_input, m_exclude);
    // The country box keeps its place in the order even while it is hidden.
    setTabOrder(m_exclude, m_country);
    setTabOrder(m_country, open);
    setTabOrder(open, compute);
    setTabOrder(compute, m_result);
    setTabOrder(m_result, copy);
    setTabOrder(copy, copyWireGuard);
    setTabOrder(copyWireGuard, copyTemplate);
    setTabOrder(copyTemplate, m_template);
    setTabOrder(m_template, m_presets);
    setTabOrder(m_presets, m_template6);
}

SummaryTab::~SummaryTab() = default;

void SummaryTab::compute()
{
    // A list still being read is read again here, off the window's thread, rather than waited for.
    NetworkListEdit::Reader input = m_input->listReader();
    // Readers are taken here, on the window's side, and moved into the job. Each gives its field's
    // bytes when called and may give nothing.
    NetworkListEdit::Reader excluded = m_exclude->listReader();
    // The selected item's data: empty for "全部", otherwise an upper-cased country code as tallied
    // by ReadLines.
    const std::string country = m_country->currentData().toString().toStdString();
    m_job->start([this, input = std::move(input), excluded = std::move(excluded),
                  country](JobControl& control) -> BackgroundJob::Deliver {
        // A reader that gives nothing counts as an empty field. The cancel check after both reads
        // keeps a cancelled read from being summarised as empty.
        const QByteArray text = input(&control).value_or(QByteArray());
        const QByteArray exclusions = excluded(&control).value_or(QByteArray());
        if (control.cancelled())
            return {};
        Reading reading;
        Ranges taken;
        // Whitespace-only exclusions count as none. This decides the progress split and whether
        // each family's line reports what was left after exclusion.
        const bool excluding = !exclusions.trimmed().isEmpty();
        // Progress runs 0 to 600 for the input and 600 to 800 for the exclusions, or 0 to 800 for
        // the input when there are none; 800 to 1000 is left for the set work. Exclusions are read
        // with no country, so they are never filtered, and their problems are prefixed with the
        // field's name.
        if (!ReadLines(text, QString(), country, reading.ranges, reading, control, 0,
                       excluding ? 600 : 800) ||
            !ReadLines(exclusions, QStringLiteral("排除列表"), std::string(), taken, reading,
                       control, 600, 800))
            return {};
        // Refuses without touching the model, so the previous result stays in the table.
        if (reading.tooLong)
            return [this] {
                m_message->refuse(QStringLiteral("每个列表最多 %1 行，请分批粘贴。").arg(MaxLines));
            };
        QStringList problems = reading.problems;
        // A closing line gives the full count when not every problem was quoted. For example, 12
        // unreadable lines show 5 quoted lines and then a count of 12.
        if (reading.problemCount > static_cast<std::size_t>(reading.problems.size()))
            problems << QStringLiteral("……共有 %1 行无法读取。").arg(reading.problemCount);
        QStringList found;
        // std::map keeps the codes in sorted order, so the combo box lists countries
        // alphabetically, as the scan does.
        for (const auto& [code, records] : reading.countries)
            found << CountryItem(code, records);

        // Each family on its own, IPv4 first: a list of both is two lists.
        auto summaries = std::make_shared<SummaryModel::Summaries>();
        std::vector<FamilyCounts> counts;
        // Pointers into reading.ranges let each family's ranges be moved into its set rather than
        // copied.
        const std::pair<Family, std::vector<AddressRange>*> families[] = {
            {Family::V4, &reading.ranges.v4}, {Family::V6, &reading.ranges.v6}};
        for (const auto& [family, ranges] : families) {
            // A family with no ranges gets neither a count nor a summary.
            if (ranges->empty())
                continue;
            const AddressSet all = AddressSet::FromRanges(family, std::move(*ranges));
            // Only the same family's exclusions are taken away; an IPv6 exclusion never touches
            // IPv4.
            const AddressSet left =
                Difference(all, AddressSet::FromRanges(
                                    family, std::move(family == Family::V4 ? taken.v4 : taken.v6)));
            counts.push_back({family, all.size(), left.size()});
            // When everything was excluded, the family keeps its entry in counts but gets no
            // summary. The delivery below relies on exactly this when it walks the two lists side
            // by side.
            if (left.empty())
                continue;
            Summary summary;
            summary.networks = Networks(left);
            // The lowest and highest remaining addresses; the supernet is the one block that holds
            // both.
            const uint128 first = left.ranges().front().first;
            const uint128 last = left.ranges().back().last;
            summary.supernet =
                NetworkOf({family, first}, FamilyBits(family) - BitWidth(first ^ last));
            // Addresses the supernet covers beyond those remaining. For example, a /22 (1024
            // addresses) over 768 remaining addresses adds 256.
            summary.extra = AddressesIn(summary.supernet) - counts.back().after;
            summaries->push_back(std::move(summary));
        }
        control.setProgress(1000);
        // The model gets a pointer to const, so the vector the job built cannot change once it is
        // shown.
        return [this, summaries = std::shared_ptr<const SummaryModel::Summaries>(summaries),
                problems, counts, excluding, found] {
            // Rebuilt from this computation's tally, which matches the scan's, so showCountries
            // usually finds nothing to change.
            showCountries(found);
            m_model->setSummaries(summaries);
            m_result->resizeColumnsToContents();
            QStringList lines;
            // Index into summaries. It advances only for families that have one, keeping it
            // aligned with counts even when a family was excluded entirely.
            std::size_t s = 0;
            for (const FamilyCounts& count : counts) {
                QString line =
                    QStringLiteral("%1：%2 个地址").arg(FamilyName(count.family), Qs(count.before));
                if (excluding)
                    line += QStringLiteral("，排除后剩 %1 个").arg(Qs(count.after));
                // All of this family was excluded. compute pushed no summary for it, so s must not
                // advance here.
                if (count.after == AddressCount{}) {
                    line += QStringLiteral("，没有剩下的网络");
                } else {
                    const Summary& summary = (*summaries)[s++];
                    line += QStringLiteral("，汇总为 %1 个网络；覆盖全部的超网：%2，比汇总多 %3 "
                                           "个地址")
                                .arg(summary.networks.size())
                                .arg(Qs(FormatNetwork(summary.supernet)), Qs(summary.extra));
                }
                lines << line + QStringLiteral("。");
            }
            // Only when neither family had any range: empty lists, or every line filtered or
            // unreadable.
            if (counts.empty())
                lines << QStringLiteral("列表中没有网络。");
            m_supernet->setText(lines.join(QLatin1Char('\n')));
            // Lines that could not be read do not stop the result; they are reported alongside it.
            if (problems.isEmpty())
                m_message->clear();
            else
                m_message->refuse(problems.join(QLatin1Char('\n')) +
                                  QStringLiteral("\n其余的行已汇总。"));
        };
    });
}

void SummaryTab::openFile()
{
    // Without a dialog service there is nothing to ask with, and nothing happens.
    if (!m_services.dialogs)
        return;
    const std::optional<QString> path = m_services.dialogs->askOpenFileName(
        this, QStringLiteral("打开网络列表"), QString(),
        // Registries name their delegated statistics without a suffix: every file comes first.
        {QStringLiteral("所有文件 (*)"), QStringLiteral("文本文件 (*.txt *.csv)")});
    if (!path)
        return;
    const QString name = QFileInfo(*path).fileName();
    // Shown while the job reads and replaced by the job's own message when it ends; a cancel
    // delivers nothing and leaves this note in place.
    m_message->note(QStringLiteral("正在读取 %1…").arg(name));
    m_job->start([this, path = *path, name](JobControl& control) -> BackgroundJob::Deliver {
        QFile file(path);
        // The open error is read inside the job and captured by value for the message.
        if (!file.open(QIODevice::ReadOnly))
            return [this, name, reason = file.errorString()] {
                m_message->refuse(QStringLiteral("无法读取 %1：%2").arg(name, reason));
            };
        const qint64 size = file.size();
        // Checked against the size at opening, before any byte is read. 128 << 20 bytes is shown
        // as 128 MB by shifting back by 20.
        if (size > MaxFileBytes)
            return [this, name] {
                m_message->refuse(
                    QStringLiteral("%1 超过 %2 MB，无法打开。").arg(name).arg(MaxFileBytes >> 20));
            };
        QByteArray text;
        text.reserve(size);
        // Read in pieces, so that progress shows and a cancel is seen; a file that grows while
        // it is read stops at the limit all the same.
        constexpr qint64 Piece = 1 << 20;
        // The test comes before each piece, so text can pass the limit by up to one piece (1 MiB);
        // the check after the loop catches that.
        while (!file.atEnd() && text.size() <= MaxFileBytes) {
            const QByteArray piece = file.read(Piece);
            // An empty piece with an error is a failed read; an empty piece without one ends the
            // loop as the end of the file.
            if (piece.isEmpty() && file.error() != QFileDevice::NoError)
                return [this, name, reason = file.errorString()] {
                    m_message->refuse(QStringLiteral("无法读取 %1：%2").arg(name, reason));
                };
            if (piece.isEmpty())
                break;
            text += piece;
            if (control.cancelled())
                return {};
            // Progress against the size seen at opening; an empty file shows 0.
            control.setProgress(size > 0 ? static_cast<int>(1000 * text.size() / size) : 0);
        }
        if (text.size() > MaxFileBytes)
            return [this, name] {
                m_message->refuse(
                    QStringLiteral("%1 超过 %2 MB，无法打开。").arg(name).arg(MaxFileBytes >> 20));
            };
        // A UTF-8 byte order mark is dropped, so the first line reads as a network rather than as
        // a problem.
        if (text.startsWith("\xEF\xBB\xBF"))
            text.remove(0, 3);
        // Counted in the job, so the window does not walk a large file's lines itself.
        const qsizetype lines = NetworkListEdit::LineCount(text);
        return [this, name, text = std::move(text), lines] {
            // The text goes into the field as a held list; nothing is computed until the user
            // asks.
            m_input->holdText(text, lines);
            m_message->note(QStringLiteral("已读入 %1；按“计算”汇总。").arg(name));
            m_input->setFocus();
        };
    });
}

void SummaryTab::scanCountries()
{
    // The list still being read is scanned when it has come.
    if (m_input->isReading() || m_exclude->isReading())
        return;
    // The fields' whole text, including a held list that shows only its first lines.
    QByteArray text = m_input->listText();
    QByteArray exclusions = m_exclude->listText();
    // Registry records are the only lines with '|': most pastes are looked at no further.
    if (!text.contains('|') && !exclusions.contains('|')) {
        // An empty list resets the filter to "全部" and hides it, so a country no longer present
        // cannot filter unseen.
        showCountries({});
        return;
    }
    // Works on copies of the texts, so later edits to the fields do not reach a scan already
    // running.
    m_scan->start([this, text = std::move(text), exclusions = std::move(exclusions)](
                      JobControl& control) -> BackgroundJob::Deliver {
        std::map<std::string, std::size_t> countries;
        for (const QByteArray* list : {&text, &exclusions}) {
            const std::string_view all(list->constData(), static_cast<std::size_t>(list->size()));
            bool cancelled = false;
            ForEachLine(all, [&](std::string_view line, std::size_t number) {
                // Checks for a cancel every 4096th line, as ReadLines does.
                if ((number & 0xFFF) == 0 && control.cancelled()) {
                    cancelled = true;
                    return false;
                }
                // Lines without '|' are passed over without parsing. Like the parsing lines, this
                // stops the walk once MaxLines lines have been seen.
                if (line.find('|') == std::string_view::npos)
                    return number < MaxLines;
                // Counts as ReadLines counts: records with a country, upper-cased. A later compute
                // therefore produces the same list.
                if (auto read = ReadSetLine(line))
                    if (const auto* set = std::get_if<SetLine>(&*read);
                        set && !set->country.empty())
                        ++countries[Upper(set->country)];
                return number < MaxLines;
            });
            // A cancelled scan delivers nothing, and the combo box stays as it was.
            if (cancelled)
                return {};
        }
        QStringList found;
        for (const auto& [code, records] : countries)
            found << CountryItem(code, records);
        return [this, found] { showCountries(found); };
    });
}

void SummaryTab::showCountries(const QStringList& found)
{
    QStringList shown;
    // Starts at 1 to pass over "全部", which every rebuilt box puts first.
    for (int i = 1; i < m_country->count(); ++i)
        shown << m_country->itemText(i);
    // Rebuilds only on a change and keeps the choice by its code. For example, loadInputs leaves a
    // single item reading just "CN"; the scan's "CN（40 条）" differs from it, so the box is rebuilt
    // and findData("CN") selects it again. A code that vanished falls back to "全部".
    if (found != shown) {
        const QString chosen = m_country->currentData().toString();
        m_country->clear();
        m_country->addItem(QStringLiteral("全部"), QString());
        for (const QString& item : found)
            m_country->addItem(item, item.left(item.indexOf(QChar(0xFF08))));
        const int again = m_country->findData(chosen);
        m_country->setCurrentIndex(again < 0 ? 0 : again);
    }
    // Shown only while the lists hold registry records with a country.
    m_countryLabel->setVisible(!found.isEmpty());
    m_country->setVisible(!found.isEmpty());
}

bool SummaryTab::haveResult()
{
    const std::shared_ptr<const SummaryModel::Summaries>& summaries = m_model->summaries();
    // A null list means nothing has been computed yet; an empty one means a computation found no
    // networks. Each gets its own message.
    if (!summaries || SummaryModel::RowCount(*summaries) == 0) {
        m_message->refuse(summaries ? QStringLiteral("结果中没有网络，没有可复制的内容。")
                                    : QStringLiteral("还没有汇总结果：请先计算。"));
        return false;
    }
    // Without a clipboard service the copy is dropped without a message.
    return m_services.clipboard != nullptr;
}

void SummaryTab::copyNetworks()
{
    if (!haveResult())
        return;
    // Made when pasted: a million blocks cost nothing until then.
    m_services.clipboard->replaceTextOnDemand([summaries = m_model->summaries()] {
        QByteArray text;
        for (const Summary& summary : *summaries)
            for (const IpNetwork& network : summary.networks)
                text += QByteArray::fromStdString(FormatNetwork(network)) + '\n';
        return text;
    });
    // Counts blocks of both families, as many as the pasted lines.
    m_message->note(
        QStringLiteral("已复制 %1 个网络。").arg(SummaryModel::RowCount(*m_model->summaries())));
}

void SummaryTab::copyWireGuard()
{
    if (!haveResult())
        return;
    // One line, as a peer's section of wg-quick's file takes it and as the command writes it.
    m_services.clipboard->replaceTextOnDemand([summaries = m_model->summaries()] {
        QByteArray text("AllowedIPs = ");
        bool first = true;
        for (const Summary& summary : *summaries)
            for (const IpNetwork& network : summary.networks) {
                if (!first)
                    text += ", ";
                first = false;
                text += QByteArray::fromStdString(FormatNetwork(network));
            }
        return text + '\n';
    });
    m_message->note(QStringLiteral("已复制 WireGuard AllowedIPs。"));
}

void SummaryTab::copyWithTemplate()
{
    // The templates are read before anything is copied, so a mistyped field costs no paste. An
    // empty template leaves its family out: IPv4 syntax never reaches an IPv6 network.
    std::array<std::optional<RouteTemplate>, 2> templates; // IPv4, IPv6
    // Index k is the same in both arrays: 0 for IPv4, 1 for IPv6.
    const std::array<QLineEdit*, 2> edits{m_template, m_template6};
    for (std::size_t k = 0; k < edits.size(); ++k) {
        if (edits[k]->text().isEmpty())
            continue;
        // A faulty template puts focus on its field and returns before the clipboard is touched.
        auto read = RouteTemplate::Read(edits[k]->text().toStdString());
        if (const auto* problem = std::get_if<Problem>(&read)) {
            m_templateMessage->refuse(Qs(*problem));
            edits[k]->setFocus();
            return;
        }
        templates[k] = std::get<RouteTemplate>(std::move(read));
    }
    // Cleared only once both templates read, so a template error is shown even when there is no
    // result yet.
    m_templateMessage->clear();
    if (!haveResult())
        return;
    const std::shared_ptr<const SummaryModel::Summaries> summaries = m_model->summaries();
    std::size_t lines = 0;
    QStringList leftOut;
    for (const Summary& summary : *summaries) {
        if (summary.networks.empty())
            continue;
        // A summary holds one family only, so its first block tells which template applies.
        const bool v4 = summary.networks.front().address.family == Family::V4;
        if (templates[v4 ? 0 : 1])
            lines += summary.networks.size();
        else
            leftOut << (v4 ? QStringLiteral("IPv4") : QStringLiteral("IPv6"));
    }
    // The templates are captured by value, so edits to the fields after copying do not change what
    // is pasted.
    m_services.clipboard->replaceTextOnDemand([summaries, templates] {
        std::string text;
        for (const Summary& summary : *summaries)
            for (const IpNetwork& network : summary.networks) {
                const auto& lineTemplate = templates[network.address.family == Family::V4 ? 0 : 1];
                if (!lineTemplate)
                    continue;
                lineTemplate->AppendTo(text, network);
                text += '\n';
            }
        return QByteArray::fromStdString(text);
    });
    // Counts only blocks of families that have a template; the others are named after the count.
    QString note = QStringLiteral("已按模板复制 %1 行。").arg(lines);
    if (!leftOut.isEmpty())
        note += QStringLiteral("%1 网络没有模板，未复制。").arg(leftOut.join(QStringLiteral("、")));
    m_message->note(note);
}

bool SummaryTab::eventFilter(QObject* watched, QEvent* event)
{
    // Enter starts a new line in a list; Ctrl+Enter computes.
    if ((watched == m_input || watched == m_exclude) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Enter computes from either list; plain Enter, and every other key, goes on to the
        // field as usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ControlModifier)) {
            compute();
            return true;
        }
    }
    return PlannerTab::eventFilter(watched, event);
}

ExportTable SummaryTab::exportTable() const
{
    // As the command-line tool writes it: one row per block, the supernet and the addresses it
    // adds on every row.
    ExportTable table;
    // The supernet and its extra addresses repeat on every row of their family, since each family
    // has its own.
    table.header = {QStringLiteral("网络"), QStringLiteral("超网"),
                    QStringLiteral("超网多出的地址数")};
    table.fieldNames = FieldList(fields::kSummary);
    // With no result yet, the table has a header and field names but no rows.
    if (const std::shared_ptr<const SummaryModel::Summaries>& summaries = m_model->summaries()) {
        table.rows = static_cast<qint64>(SummaryModel::RowCount(*summaries));
        // The row function holds the shared list, so an export keeps reading the result it began
        // with.
        table.row = [summaries](qint64 row) {
            const auto [summary, block] =
                SummaryModel::At(*summaries, static_cast<std::size_t>(row));
            return QStringList{Qs(FormatNetwork(summary->networks[block])),
                               Qs(FormatNetwork(summary->supernet)), Qs(summary->extra)};
        };
    }
    return table;
}

void SummaryTab::saveInputs(QSettings& settings) const
{
    KeepText(settings, QStringLiteral("summary/networks"), m_input->listText());
    KeepText(settings, QStringLiteral("summary/exclusions"), m_exclude->listText());
    settings.setValue(QStringLiteral("summary/template"), m_template->text());
    settings.setValue(QStringLiteral("summary/template6"), m_template6->text());
    // Saves the country code (the item's data), or an empty string for "全部".
    settings.setValue(QStringLiteral("summary/country"), m_country->currentData().toString());
}

void SummaryTab::loadInputs(const QSettings& settings)
{
    const auto load = [&settings](NetworkListEdit* edit, const QString& key) {
        // A list held from before is dropped first, so a restored list never sits beside an old
        // one.
        edit->releasePaste();
        // A list kept in a file may run to a hundred megabytes: the window opens while it is
        // read, the field saying so.
        if (const std::optional<QString> path = KeptFile(settings, key)) {
            // The reader gets a JobControl pointer that may be null; a null one never counts as
            // cancelled.
            edit->readList([path = *path](const JobControl* control) {
                return ReadKeptFile(path, [control] { return control && control->cancelled(); });
            });
            return;
        }
        std::optional<QByteArray> text = KeptText(settings, key);
        // A missing or empty setting leaves the field as it is.
        if (!text || text->isEmpty())
            return;
        // Small lists go into the field as editable text; a list reaching HeldFromBytes bytes or
        // HeldFromLines line breaks is held instead.
        if (text->size() < NetworkListEdit::HeldFromBytes &&
            text->count('\n') < NetworkListEdit::HeldFromLines)
            edit->pasteText(QString::fromUtf8(*text));
        else
            edit->holdText(std::move(*text));
    };
    // The country chosen last time is chosen again once the scan of the lists finds it.
    const QString country = settings.value(QStringLiteral("summary/country")).toString();
    // A lone item for the saved code makes it the current choice before any scan has run. Its text
    // differs from any scanned item, so showCountries rebuilds the box and chooses the code again
    // if the lists still hold it.
    if (!country.isEmpty()) {
        m_country->clear();
        m_country->addItem(QStringLiteral("全部"), QString());
        m_country->addItem(country, country);
        m_country->setCurrentIndex(1);
    }
    load(m_input, QStringLiteral("summary/networks"));
    load(m_exclude, QStringLiteral("summary/exclusions"));
    const QString lineTemplate = settings.value(QStringLiteral("summary/template")).toString();
    // An empty saved IPv4 template keeps the preset, unlike the IPv6 one below.
    if (!lineTemplate.isEmpty())
        m_template->setText(lineTemplate);
    // An empty IPv6 template is a choice (leave IPv6 out); only a setting never written keeps
    // the preset.
    if (settings.contains(QStringLiteral("summary/template6")))
        m_template6->setText(settings.value(QStringLiteral("summary/template6")).toString());
    // Empty lists are not pasted, and a country they no longer hold must not filter unseen.
    scanCountries();
}

} // namespace quorvel::planner
