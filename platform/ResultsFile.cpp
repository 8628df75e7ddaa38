#include "ResultsFile.h"

#include <QSaveFile>

#include <cerrno>

#include "SubnetList.h"

namespace quorvel {

namespace {

// Large enough that a 64 MB list goes out in few system calls, small enough to stay in cache.
constexpr qsizetype kWriteBlock = 256 * 1024;

} // namespace

SaveResult SaveResultsFile(const QString& path, const ReportFields& fields, const SubnetList& list,
                           TextEncoding encoding)
{
    QSaveFile file(path);
    // Our own blocks are big; Qt's buffer in front of them would only copy each byte once more.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};

    TextEncoder encoder(encoding);
    QByteArray block;
    block.reserve(kWriteBlock * 2);
    bool failed = false;
    QString reason;
    auto flush = [&] {
        if (!failed && !block.isEmpty()) {
            // A full disk shows as a short write without an error of the file's own.
            errno = 0;
            if (file.write(block.constData(), block.size()) != block.size()) {
                failed = true;
                reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                              : qt_error_string(errno);
            }
        }
        block.resize(0);
    };

    WriteReport(
        fields, [&list](const TextSink& sink) { list.writeText(sink); },
        [&](std::string_view text) {
            if (failed)
                return;
            encoder.encode(text, block);
            if (block.size() >= kWriteBlock)
                flush();
        });
    encoder.finish(block);
    flush();

    if (failed) {
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

} // namespace quorvel
