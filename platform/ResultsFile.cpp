#include "ResultsFile.h"

#include <cstring>

#include "Gb18030.h"
#include "NativePath.h"
#include "ReplacingFile.h"
#include "TextEncoding.h"
#include "WindowText.h"
#include "text/SaveFailure.h"

namespace quorvel {

namespace {

// Large enough that a 64 MB list goes out in few system calls, small enough to stay in cache.
constexpr qsizetype kWriteBlock = 256 * 1024;

} // namespace

QString SaveFailureText(int errorNumber)
{
    if (const auto reason = SaveFailureReason(errorNumber))
        return QString::fromStdString(WindowText(*reason));
    // The C library speaks the locale's character set, which need not be UTF-8.
    const QByteArray text(std::strerror(errorNumber));
    if (SystemTextEncoding() == TextEncoding::Gbk)
        return QString::fromStdString(DecodeGb18030(text));
    return QString::fromLocal8Bit(text);
}

SaveResult SaveResultsFile(const QString& path, const std::function<void(const ByteSink&)>& produce)
{
    ReplacingFile file(NativeFilePath(path, SystemTextEncoding()));
    if (!file.open())
        return {false, SaveFailureText(file.error())};

    QByteArray block;
    block.reserve(kWriteBlock * 2);
    // The file keeps the first failure and refuses every write after it.
    auto flush = [&] {
        if (!block.isEmpty())
            file.write(block.constData(), std::size_t(block.size()));
        block.resize(0);
    };
    produce([&](QByteArrayView bytes) {
        if (file.error() != 0)
            return;
        block.append(bytes);
        if (block.size() >= kWriteBlock)
            flush();
    });
    flush();

    if (file.error() != 0 || !file.commit())
        return {false, SaveFailureText(file.error())};
    return {true, {}};
}

} // namespace quorvel
