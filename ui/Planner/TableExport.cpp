/*
 * Turns an ExportTable into tab-separated text for pasting or CSV bytes for a file, and writes
 * bytes to disk through QSaveFile. Both formats pull each row through table.row as the text is
 * built. The TSV starts with the people's header and the CSV with the tool's field names.
 */
#include "TableExport.h"

#include <QSaveFile>

namespace quorvel::planner {

namespace {

// A tab or line break inside a cell would split it; none of our cells holds one, but a pasted
// name could.
QString TsvCell(QString cell)
{
    // The TSV here has no quoting, so each tab, CR and LF becomes a space: "a\tb" is written as "a
    // b".
    cell.replace(QLatin1Char('\t'), QLatin1Char(' '));
    cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
    cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return cell;
}

QByteArray CsvCell(const QString& cell)
{
    // A cell with no comma, quote, CR or LF goes out bare. Otherwise each quote is doubled and the
    // whole cell is quoted, so x"y becomes "x""y".
    QByteArray bytes = cell.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r') &&
        !bytes.contains('\n'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

void AppendCsvLine(QByteArray& out, const QStringList& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        out += CsvCell(cells[i]);
    }
    out += "\r\n";
}

} // namespace

QString ToTsv(const ExportTable& table)
{
    QString out;
    auto line = [&out](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                out += QLatin1Char('\t');
            out += TsvCell(cells[i]);
        }
        out += QLatin1Char('\n');
    };
    line(table.header);
    // Only `rows` bounds the loop; exactRows is not read here.
    for (qint64 r = 0; r < table.rows; ++r)
        line(table.row(r));
    return out;
}

QByteArray ToCsv(const ExportTable& table)
{
    QByteArray out;
    AppendCsvLine(out, table.fieldNames);
    for (qint64 r = 0; r < table.rows; ++r)
        AppendCsvLine(out, table.row(r));
    return out;
}

QString SaveWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("无法写入 %1：%2").arg(path, file.errorString());
    // On a short write, errorString is taken before cancelWriting so the reason survives. The
    // temporary file is then dropped and the target is untouched.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return QStringLiteral("写入 %1 失败：%2").arg(path, reason);
    }
    // The target is replaced only at commit, which can itself fail and is reported the same way.
    if (!file.commit())
        return QStringLiteral("保存 %1 失败：%2").arg(path, file.errorString());
    return QString();
}

} // namespace quorvel::planner
