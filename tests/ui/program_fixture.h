#pragma once

// The whole program for a test, as it starts but for its splash: a data
// folder of its own, no printer, the main window shown and active in Italian.

#include "form1_driver.h"
#include "ui/program.h"

#include <QTemporaryDir>
#include <QTimer>
#include <memory>

class ProgramFixture
{
protected:
    // In initTestCase: the folders and the printer every case shares.
    bool keepToTheTestFolder()
    {
        if (!m_data.isValid())
            return false;
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        qputenv("HOME", m_data.path().toLocal8Bit());
        qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
        return true;
    }

    bool startProgram()
    {
        QLocale::setDefault(italianLocale());
        m_program = std::make_unique<Program>();
        m_program->splash().findChild<QTimer *>("Timer1")->stop();
        m_program->splash().hide();
        m_driver = std::make_unique<Form1Driver>(m_program->mainWindow());
        return showActive(m_program->mainWindow());
    }

    void endProgram()
    {
        m_driver.reset();
        m_program.reset();
    }

    QTemporaryDir m_data;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<Form1Driver> m_driver;
};
