#pragma once

#include <QDir>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "FakeServices.h"
#include "MainWindow.h"

namespace quorvel::testing {

// The main window over scripted services, working in a fresh temporary directory so that the
// results file it saves lands where the test reads it. A test class derives from this, calls
// startMainWindow() from its init() and stopMainWindow() from its cleanup().
class MainWindowInTempDir : public QObject {
protected:
    // False when the directory could not be made or entered.
    bool startMainWindow()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_oldCwd = QDir::currentPath();
        if (!m_dir->isValid() || !QDir::setCurrent(m_dir->path()))
            return false;
        m_fakes = std::make_unique<FakeServices>();
        m_form = std::make_unique<MainWindow>(m_fakes->services());
        m_form->show();
        return true;
    }

    void stopMainWindow()
    {
        m_form.reset();
        m_fakes.reset();
        QDir::setCurrent(m_oldCwd);
        m_dir.reset();
    }

    // The first three octets and the count typed in, then 计算 clicked.
    void plan(const QString& o1, const QString& o2, const QString& o3, const QString& count)
    {
        m_form->firstOctetEdit->setText(o1);
        m_form->secondOctetEdit->setText(o2);
        m_form->thirdOctetEdit->setText(o3);
        m_form->subnetCountEdit->setText(count);
        QTest::mouseClick(m_form->computeButton, Qt::LeftButton);
    }

    std::unique_ptr<FakeServices> m_fakes;
    std::unique_ptr<MainWindow> m_form;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
};

} // namespace quorvel::testing
