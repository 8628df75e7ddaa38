#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

#include "FakeServices.h"
#include "PlannerWindow.h"

namespace quorvel::testing {

// A window's child by its object name; a missing one is said in the log before the test fails
// on the null pointer.
template <typename T> T* Child(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qWarning("no child %s", name);
    return child;
}

// A new planning window for every test, on fresh fakes, with settings and kept lists in a folder
// of the test program's own, never the user's. A test class derives from it and calls
// isolate() in initTestCase, openWindow() in init and closeWindow() in cleanup.
class PlannerWindowFixture {
protected:
    bool isolate(const char* testName)
    {
        if (!m_settingsDir.isValid())
            return false;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
        // Lists too long for the settings are kept in the data folder: the test's own as well.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_settingsDir.filePath(QStringLiteral("data"))));
        QCoreApplication::setOrganizationName(QStringLiteral("QuorvelTest"));
        QCoreApplication::setApplicationName(QString::fromLatin1(testName));
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            .startsWith(m_settingsDir.path());
    }

    // The window shown and active, as the user finds it after 工具 → 子网规划….
    bool openWindow()
    {
        QSettings().clear();
        m_fakes = std::make_unique<FakeServices>();
        m_window = std::make_unique<PlannerWindow>(m_fakes->services());
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_window->show();
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window.get());
    }

    void closeWindow()
    {
        m_window.reset();
        m_fakes.reset();
    }

    QTemporaryDir m_settingsDir;
    std::unique_ptr<FakeServices> m_fakes;
    std::unique_ptr<PlannerWindow> m_window;
};

} // namespace quorvel::testing
