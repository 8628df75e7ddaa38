// The HTTP downloader as a module of its own, loaded on the first download: Qt Network and the
// Kerberos, GSSAPI and proxy libraries it brings took a fifth of the program's start-up before
// the first drawing, for an update check that most runs never make.

#include <QtGlobal>

#include "HttpDownloader.h"
#include "HttpModule.h"

extern "C" Q_DECL_EXPORT quorvel::IDownloader* quorvel_new_http_downloader()
{
    return new quorvel::HttpDownloader();
}
