/*
 * Picks the archive at start and wires the program's windows together: the splash, then the main,
 * archive and working windows, each created on first need and kept for the run. The splash's
 * signals first create the main window hidden and later show it. The main window reaches the other
 * windows only through signals handled here, and each show function creates its window once, then
 * shows, raises and activates it. The archive session and its keeper are shared by the windows
 * that read or write the archive.
 */
#include "program.h"

#include "ui/archive/archive_choice.h"
#include "ui/common/messages.h"
#include "ui/common/qt_translations.h"

#include <QLocale>

namespace {

// --archive for this run, else the practice's server chosen last, else the file.
std::unique_ptr<Archive> archiveAt(const QString &location)
{
    QString password;
    // A location that parses as a server address opens that server, with the password read from
    // the same address.
    if (const auto server = serverAddressFromUri(location, &password))
        return std::make_unique<Archive>(*server, password);
    // Only when no location is given is the remembered server tried, and it is opened without a
    // password.
    if (location.isEmpty())
        if (const auto server = rememberedServer())
            return std::make_unique<Archive>(*server);
    // Anything else is a file path: the location itself, or the default file when it is empty.
    return std::make_unique<Archive>(location.isEmpty() ? Archive::defaultPath() : location);
}

} // namespace

Program::Program(const QString &archive) : m_archive(archiveAt(archive))
{
    useQtTranslations(QLocale());
    // The first signal only creates the main window, hidden; the second shows it, creating it
    // there if the first never came.
    QObject::connect(&m_splash, &frmSplash::mainWindowWanted, &m_splash, [this] { mainWindow(); });
    QObject::connect(&m_splash, &frmSplash::handedOver, &m_splash,
                     [this] { mainWindow()->show(); });
    m_splash.show();
}

Form1 *Program::mainWindow()
{
    // Later calls return the same window, so the connections below are made only once.
    if (m_mainWindow)
        return m_mainWindow.get();
    m_mainWindow = std::make_unique<Form1>();
    Form1 *form = m_mainWindow.get();
    QObject::connect(form, &Form1::keepWanted, form,
                     [this, form](const QString &name, const KeptAssessment &assessment) {
                         // Saved again, it is said to be there already.
                         m_keeper.keep(
                             form, name, assessment,
                             [form, takenAt = assessment.takenAt](const Archive::Kept &kept) {
                                 // takenAt was captured when keeping was asked, so the main window
                                 // is told the time of the assessment that was sent, even if it
                                 // has moved on since.
                                 form->keptAs(kept.assessmentId, takenAt);
                             });
                     });
    QObject::connect(form, &Form1::archiveWanted, form, [this] { showArchiveWindow(); });
    QObject::connect(form, &Form1::workingWanted, form, [this] { showWorkingWindow(); });
    QObject::connect(
        form, &Form1::planWanted, form,
        [this](const assessment::SubjectData &subject, const QDateTime &developedAt,
               qint64 assessmentId) { showPlanWindow(subject, developedAt, assessmentId); });
    // The working follows the development on screen.
    QObject::connect(form, &Form1::developmentChanged, form, [this, form] {
        // Only a working window already open is refreshed; none is created here.
        if (m_workingWindow)
            m_workingWindow->showWorking(form->developedSubject());
    });
    return form;
}

void Program::showArchiveWindow()
{
    if (!m_archiveWindow) {
        m_archiveWindow = std::make_unique<frmArchivio>(m_archive, m_keeper);
        QObject::connect(m_archiveWindow.get(), &frmArchivio::assessmentOpened,
                         m_archiveWindow.get(),
                         [this](const KeptSubject &subject, const KeptAssessment &assessment) {
                             // Opening an assessment from the archive creates the main window if
                             // needed, brings it forward and develops the kept subject and
                             // assessment there.
                             Form1 *form = mainWindow();
                             form->show();
                             form->raise();
                             form->activateWindow();
                             form->developKept(subject, assessment);
                         });
    }
    m_archiveWindow->show();
    m_archiveWindow->raise();
    m_archiveWindow->activateWindow();
}

void Program::showWorkingWindow()
{
    if (!m_workingWindow)
        m_workingWindow = std::make_unique<frmCalcolo>();
    // Each call shows the development now on the main window, creating that window if it does not
    // exist yet.
    m_workingWindow->showWorking(mainWindow()->developedSubject());
    m_workingWindow->show();
    m_workingWindow->raise();
    m_workingWindow->activateWindow();
}
