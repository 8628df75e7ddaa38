#include "StartUp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "AppIcon.h"
#include "ControlTable.h"
#include "LegacyWindowName.h"
#include "ProgramStyle.h"

namespace quorvel {

void SetUpApplication(QApplication& app)
{
    QApplication::setStyle(new ProgramStyle);

    // Only the face changes: the windows' controls set their own 9 pt, and what the windows do
    // not size themselves keeps the desktop's size.
    QFont font = QApplication::font();
    font.setFamily(WindowFont().family());
    QApplication::setFont(font);

    // The interface is Chinese whatever the system's language, so Qt's own words (the text
    // boxes' context menu, the file dialog's buttons) are too; without the translations
    // installed they stay English.
    auto* qtWords = new QTranslator(&app);
    if (qtWords->load(QStringLiteral("qtbase_zh_CN"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtWords);
    else
        delete qtWords;

    KeepLegacyWindowNamesReadable(app);
}

void SetApplicationIcon()
{
    QApplication::setWindowIcon(AppIcon());
}

} // namespace quorvel
