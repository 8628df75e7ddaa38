/*
 * Builds the program's window icon from six PNG resources, 16 to 128 pixels square, read either by
 * a worker thread started early or directly on first use. StartReadingAppIcon leaves a future in a
 * function-local static. The one-time initializer in AppIcon takes that future over when it is
 * valid, or reads the files itself otherwise, then caches the finished QIcon. AppIconPicture skips
 * the cache and reads the 128 picture on each call.
 */
#include "AppIcon.h"

#include <QImage>
#include <QString>

#include <array>
#include <future>
#include <system_error>

#include "PngImage.h"

namespace quorvel {

namespace {

constexpr std::array kIconSizes{16, 24, 32, 48, 64, 128};
using IconImages = std::array<QImage, kIconSizes.size()>;

QString IconPath(int size)
{
    // A size of 48, for example, gives ":/appicon/48.png" in the Qt resources.
    return QStringLiteral(":/appicon/%1.png").arg(size);
}

IconImages ReadIconImages()
{
    IconImages images;
    for (std::size_t k = 0; k < kIconSizes.size(); ++k)
        images[k] = PngImage(IconPath(kIconSizes[k]));
    return images;
}

std::future<IconImages>& PendingImages()
{
    static std::future<IconImages> pending;
    return pending;
}

} // namespace

void StartReadingAppIcon()
{
    try {
        // When no thread can be started, std::async throws and the future stays invalid, which
        // AppIcon checks.
        PendingImages() = std::async(std::launch::async, ReadIconImages);
    } catch (const std::system_error&) {
        // No thread to spare: AppIcon() reads them itself.
    }
}

QIcon AppIcon()
{
    // The window manager is given every size.
    static const QIcon icon = [] {
        std::future<IconImages>& pending = PendingImages();
        // The static initializer runs once, so get() is called at most once; it blocks until the
        // worker has finished reading.
        const IconImages images = pending.valid() ? pending.get() : ReadIconImages();
        QIcon pictures;
        for (const QImage& image : images)
            pictures.addPixmap(QPixmap::fromImage(image));
        return pictures;
    }();
    return icon;
}

QPixmap AppIconPicture()
{
    return QPixmap::fromImage(PngImage(IconPath(128)));
}

} // namespace quorvel
