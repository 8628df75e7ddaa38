#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <string_view>

#include "address/IpAddress.h"

namespace quorvel::planner {

// A result as rows of cells, read on demand so that a table is never held twice. The columns
// are those of the command-line tool; `header` names them for people (the copy pasted into a
// spreadsheet), `fieldNames` as the tool does (the CSV file).
struct ExportTable {
    QStringList header;
    QStringList fieldNames;
    qint64 rows = 0;
    // The exact number of rows when it may exceed what `rows` holds, as a split into 2^64
    // subnets; zero means `rows` is exact.
    AddressCount exactRows;
    std::function<QStringList(qint64 row)> row;
};

// The command-line tool's field names (classless/FieldNames.h) as the export's `fieldNames`.
inline QString FieldName(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

inline QStringList FieldList(std::span<const std::string_view> names)
{
    QStringList list;
    for (const std::string_view name : names)
        list << FieldName(name);
    return list;
}

// Copy and save build the whole text in memory; beyond this many rows the command-line tool,
// which streams, is the better way.
inline constexpr qint64 MaxExportRows = 100000;

// Tab-separated, a header row first, LF after every line: what spreadsheets take from a paste.
QString ToTsv(const ExportTable& table);

// RFC 4180: fields with a comma, quote or line break are quoted, quotes doubled, CR LF line ends.
QByteArray ToCsv(const ExportTable& table);

// Writes the bytes to a temporary file beside `path` and only then replaces `path` with it, so
// that a failed save leaves the old file whole. Empty on success, else the reason in Chinese.
QString SaveWhole(const QString& path, const QByteArray& bytes);

} // namespace quorvel::planner
