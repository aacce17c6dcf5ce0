/*
 * Runs the same program wiring against a PostgreSQL server the suite starts, checking saving,
 * reading, refreshing and error reporting when the archive is shared between workstations. A test
 * usually makes its own database on m_server, keeps subjects there through an Archive acting as
 * another workstation (often m_other, opened by openOver), then starts a Program on that database
 * and drives its windows. Modal boxes and dialogs are answered inside answeringMessages,
 * answeringDialogs or givingPassword, which return what was shown. Server pauses and shortened
 * waits are undone by scope guards, and since window readings do not block, settled waits for them
 * before anything is checked.
 */
#include "archive/server_schema.h"
#include "archive_fixture.h"
#include "form1_driver.h"
#include "message_catcher.h"
#include "postgres_server.h"
#include "ui/archive/archive_choice.h"
#include "ui/archive/archive_texts.h"
#include "ui/program.h"
#include "ui/trend/trend_view.h"

#include <QElapsedTimer>
#include <QInputDialog>
#include <QListView>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

// The main window and the archive window through the program's own wiring,
// with the archive on a PostgreSQL server the suite starts itself.
class TestFrmArchivioServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void savedFoundRenamedAndDeleted();
    void unpreparedServerNamesThePreparation();
    void chosenInTheWindowAndRemembered();
    void personalArchiveTransferred();
    void refreshedByAnotherWorkstation();
    void refreshedAfterARestart_data();
    void refreshedAfterARestart();
    void namesakeMadeWhileTheQuestionWasOpen();
    void stoppedServerReportedAndSavedAgain();
    void cancelledSaveToldTruly_data();
    void cancelledSaveToldTruly();
    void olderProgramReadsANewerServer();
    void changedWhileTheDeleteWasAsked();
    void renameBesideColleagues();
    void outageNeverShownAsEmpty();
    void readAgainByItself();
    void refusalSaidInItalian();
    void exportNeverPartial();
    void roleWithoutTheLogNeitherReadsNorSaves();
    void passwordAskedOnceAtAStart();
    void failedChoiceKeepsTheArchiveInUse();

private:
    void startProgram(const QString &database, const QString &user = PostgresServer::superuser());
    // The program on a server as a role with a password, given when asked;
    // the password questions asked.
    int startWithPassword(const QString &database);
    frmArchivio *openArchiveWindow();
    // A prepared database with these subjects, saved there by another
    // workstation (m_other), and the program's archive window over it.
    frmArchivio *openOver(const QStringList &subjects);

    // Holds the data and configuration folders, and paths tests type into dialogs.
    QTemporaryDir m_data;
    // Started once in initTestCase; every test makes its own database on it.
    std::unique_ptr<PostgresServer> m_server;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<Form1Driver> m_driver;
    // Database made by openOver or a test, for use after the helper returns.
    QString m_database;
    // Another workstation's connection to the same database; reset in cleanup after the program.
    std::unique_ptr<Archive> m_other;
};

namespace {

// The window's readings answered, as far as the server's wait allows.
bool settled(const frmArchivio *window)
{
    // Polls until the window no longer awaits the archive, for up to 60 s; false if it never
    // settles in that time.
    return QTest::qWaitFor([window] { return !window->awaitingArchive(); }, 60000);
}

// Role made in initTestCase with the password below, which the program gets only through its
// password question.
const QString passwordRole = QStringLiteral("dietista_bianchi");
const QString rolePassword = QStringLiteral("Pane e sale 1");

// Runs action giving the password when asked, counting the questions, and
// answering every message with its default button.
QList<ShownMessage> givingPassword(const std::function<void()> &action, int &asked,
                                   const std::function<void(QWidget *)> &otherDialog = {})
{
    QList<ShownMessage> shown;
    // Each modal is sorted by type: message boxes recorded and answered, input dialogs counted as
    // password questions, anything else passed to otherDialog when one is given.
    answeringDialogs(action, [&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            shown << ShownMessage{box->windowTitle(), box->text(), box->icon(), {}};
            QAbstractButton *press = box->defaultButton();
            // A box without a default button is accepted instead.
            press ? press->click() : box->accept();
        } else if (auto *question = qobject_cast<QInputDialog *>(modal)) {
            ++asked;
            // A password question must hide what is typed.
            QCOMPARE(question->textEchoMode(), QLineEdit::Password);
            question->setTextValue(rolePassword);
            question->accept();
        } else if (otherDialog) {
            otherDialog(modal);
        }
    });
    return shown;
}

} // namespace

void TestFrmArchivioServer::initTestCase()
{
    // The personal archive lands in the temporary folder.
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    // The remembered server choice is written under this folder, so the run starts without one.
    qputenv("XDG_CONFIG_HOME", m_data.filePath("configuration").toLocal8Bit());
    // No password from libpq's own file: the user is the only source.
    qputenv("PGPASSFILE", m_data.filePath("pgpass").toLocal8Bit());
    QLocale::setDefault(italianLocale());
    m_server = std::make_unique<PostgresServer>();
    // With no PostgreSQL server the whole test case is skipped, giving the helper's reason.
    if (!m_server->isRunning())
        QSKIP(qPrintable(m_server->whyNot()));
    // The role that the password tests log in as.
    QVERIFY(m_server->addPasswordRole(passwordRole, rolePassword));
}

void TestFrmArchivioServer::init()
{
    // Nothing of the driver's reaches standard error in normal use.
    QTest::failOnWarning(QRegularExpression("^(QSqlQuery|QSocketNotifier|QSqlDatabase)"));
}

void TestFrmArchivioServer::cleanup()
{
    // Driver before program as it refers to the program's main window; the other workstation's
    // connection goes last.
    m_driver.reset();
    m_program.reset();
    m_other.reset();
}

void TestFrmArchivioServer::startProgram(const QString &database, const QString &user)
{
    // The program gets a server URI for database and user instead of the personal archive.
    m_program = std::make_unique<Program>(m_server->uri(database, user));
    // The splash's timer is stopped and the splash hidden, so it does not activate the main window
    // in the middle of a test.
    m_program->splash().findChild<QTimer *>("Timer1")->stop();
    m_program->splash().hide();
    m_driver = std::make_unique<Form1Driver>(m_program->mainWindow());
    QVERIFY(showActive(m_program->mainWindow()));
}

frmArchivio *TestFrmArchivioServer::openOver(const QStringList &subjects)
{
    // A database already holding the program's tables.
    m_database = m_server->preparedDatabase();
    m_other = std::make_unique<Archive>(m_server->address(m_database));
    // Kept open for the whole test, so the test can change the archive while the window watches.
    m_other->open();
    for (const QString &name : subjects)
        m_other->keep(0, name, developedAssessment());
    startProgram(m_database);
    // Opened after the subjects exist, so the first reading finds them.
    return openArchiveWindow();
}

frmArchivio *TestFrmArchivioServer::openArchiveWindow()
{
    answeringMessages([this] { m_driver->press("cmdArchivio"); });
    frmArchivio *window = m_program->archiveWindow();
    // Null when the window is missing, not active, or its reading never settles.
    return window && showActive(window) && settled(window) ? window : nullptr;
}

void TestFrmArchivioServer::savedFoundRenamedAndDeleted()
{
    // newDatabase has no tables; prepareServer makes them, an empty error meaning success.
    const QString database = m_server->newDatabase();
    QCOMPARE(server_schema::prepareServer(m_server->address(database)).error, QString());
    startProgram(database);
    // How the status line and messages name a database on the local machine.
    const QString where = "database " + database + " su questa macchina";

    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
    auto shown = answeringMessages([this] { m_driver->press("cmdSalva"); });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, "La valutazione di Rossi Mario è stata salvata nell'archivio dello "
                            "studio (" +
                                where + ").");
    // Nothing of the server archive goes to the personal file.
    QVERIFY(!QFileInfo::exists(Archive::defaultPath()));

    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    QCOMPARE(window->findChild<QLabel *>("lblStato")->text(),
             "1 soggetto. Archivio: dello studio, " + where);
    auto *list = window->findChild<QListView *>("lstSoggetti");
    QCOMPARE(list->model()->rowCount(), 1);
    list->setCurrentIndex(list->model()->index(0, 0));
    QVERIFY(settled(window));
    QCOMPARE(window->findChild<QTableView *>("tblValutazioni")->model()->rowCount(), 1);
    // Opened again from the server into the main window.
    m_driver->box("Text1")->setText("Altro Soggetto");
    m_driver->box("Text2")->setText("90");
    answeringMessages(
        [&] { QTest::mouseClick(window->findChild<QPushButton *>("cmdApri"), Qt::LeftButton); });
    QCOMPARE(m_driver->box("Text1")->text(), QString("Rossi Mario"));
    QCOMPARE(m_driver->box("Text2")->text(), QString("70"));
    QVERIFY(m_driver->shown("Frame2"));

    answeringDialogs(
        [&] { QTest::mouseClick(window->findChild<QPushButton *>("cmdRinomina"), Qt::LeftButton); },
        [](QWidget *dialog) {
            auto *input = qobject_cast<QInputDialog *>(dialog);
            input->setTextValue("Rossi Mario Luigi");
            input->accept();
        });
    // Reads the server on its own connection, to confirm the rename reached it.
    Archive reader(m_server->address(database));
    reader.open();
    QCOMPARE(reader.subjects().value(0).name, QString("Rossi Mario Luigi"));

    // Another workstation renames the subject: this window's delete of what
    // it read is refused, and the list shows the archive as it is.
    QCOMPARE(reader.rename(reader.subjects().value(0), "Rossi Luigi"), WriteOutcome::Done);
    const auto removeSubject = [&] {
        return answeringMessages(
            [&] {
                QTest::mouseClick(window->findChild<QPushButton *>("cmdEliminaSoggetto"),
                                  Qt::LeftButton);
            },
            "Elimina");
    };
    // Two messages: the confirmation, answered Elimina, then the refusal.
    shown = removeSubject();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].icon, QMessageBox::Warning);
    QCOMPARE(shown[1].text, "Nel frattempo un'altra postazione ha rinominato Rossi Mario Luigi "
                            "in Rossi Luigi: il soggetto non è stato eliminato.");
    QCOMPARE(reader.subjects().size(), 1);
    QCOMPARE(list->model()->rowCount(), 1);
    // After the refusal the list was read again: the new name, still selected.
    QVERIFY(list->currentIndex().data().toString().startsWith("Rossi Luigi ("));

    // The second try deletes what is now read, so only the confirmation is shown.
    shown = removeSubject();
    QCOMPARE(shown.size(), 1);
    QVERIFY(reader.subjects().isEmpty());
    QCOMPARE(list->model()->rowCount(), 0);
}

// A server without this version's tables: the user is told to have it
// prepared, and works with the personal archive meanwhile.
void TestFrmArchivioServer::unpreparedServerNamesThePreparation()
{
    // newDatabase has none of the program's tables.
    startProgram(m_server->newDatabase());
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
    // The wait cursor while the server is asked, never over a message.
    bool waitingOverMessage = false;
    // Polls every millisecond during the save, noting any moment the override cursor is set while
    // a message box is the active modal.
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        if (qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) &&
            QGuiApplication::overrideCursor())
            waitingOverMessage = true;
    });
    watch.start(1);
    const auto shown = answeringMessages([&] { m_driver->press("cmdSalva"); });
    watch.stop();
    // Said once; meanwhile the save goes to the personal archive.
    QCOMPARE(shown.size(), 2);
    // The first message is the error about the server.
    QCOMPARE(shown[0].icon, QMessageBox::Critical);
    QCOMPARE(shown[0].title, "Archivio dello studio");
    // The command on a line of its own, never broken at its hyphens.
    QVERIFY2(shown[0].text.contains("\nnutrivo --archive <indirizzo> --prepare-server\n") &&
                 shown[0].text.endsWith("\nIntanto Nutrivo usa l'archivio personale."),
             qPrintable(shown[0].text));
    QCOMPARE(shown[1].text,
             "La valutazione di Rossi Mario è stata salvata nell'archivio personale.");
    // The personal file really holds the save.
    Archive personal(Archive::defaultPath());
    QCOMPARE(personal.open(), ArchiveState::Ready);
    QCOMPARE(personal.subjects().size(), 1);
    // Removed so later tests start with no personal archive.
    QFile::remove(Archive::defaultPath());
    QVERIFY(!waitingOverMessage);
    // No wait cursor is left once the save is over.
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(m_driver->shown("Frame2"));
}

// "Archivio dello studio..." switches the window to the server and remembers
// it, without a password, for the next start; "Archivio personale" goes back.
void TestFrmArchivioServer::chosenInTheWindowAndRemembered()
{
    const QString database = m_server->newDatabase();
    QCOMPARE(server_schema::prepareServer(m_server->address(database)).error, QString());
    {
        // A server archive with one subject; the program below starts without a server, on the
        // empty personal archive.
        Archive archive(m_server->address(database));
        archive.open();
        archive.keep(0, "Verdi Anna", developedAssessment());
    }
    // No URI: the program uses the personal archive unless a choice file remembers a server.
    m_program = std::make_unique<Program>();
    m_program->splash().findChild<QTimer *>("Timer1")->stop();
    m_program->splash().hide();
    m_driver = std::make_unique<Form1Driver>(m_program->mainWindow());
    QVERIFY(showActive(m_program->mainWindow()));
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    auto *status = window->findChild<QLabel *>("lblStato");
    QVERIFY2(status->text().startsWith("L'archivio è vuoto"), qPrintable(status->text()));
    QVERIFY(!QFileInfo::exists(archiveChoicePath())); // nothing written before a choice

    // A host elsewhere without a certificate is refused before connecting.
    const auto fill = [](const QString &host, int port, const QString &database) {
        return [=](QWidget *dialog) {
            // Every Alt+letter of the dialog reaches its field.
            for (const QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->text().contains('&'))
                    QVERIFY2(label->buddy(), qPrintable(label->text()));
            }
            dialog->findChild<QLineEdit *>("txtServer")->setText(host);
            dialog->findChild<QSpinBox *>("txtPorta")->setValue(port);
            dialog->findChild<QLineEdit *>("txtDatabase")->setText(database);
            dialog->findChild<QLineEdit *>("txtUtente")->setText(PostgresServer::superuser());
            qobject_cast<QDialog *>(dialog)->accept();
        };
    };
    QList<ShownMessage> shown;
    answeringDialogs(
        [&] { QTest::mouseClick(window->findChild<QPushButton *>("cmdStudio"), Qt::LeftButton); },
        [&](QWidget *dialog) {
            // Besides the server dialog, any message box is recorded and accepted.
            if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                shown << ShownMessage{box->windowTitle(), box->text(), box->icon(), {}};
                box->accept();
            } else {
                // A host that is not local, with no certificate named.
                fill("studio.example", 5432, "nutrivo")(dialog);
            }
        });
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.contains("certificato"), qPrintable(shown[0].text));
    // The personal archive is still in use.
    QVERIFY(status->text().startsWith("L'archivio è vuoto"));

    // What was typed is there again, though it failed.
    QString offered;
    answeringDialogs(
        [&] { QTest::mouseClick(window->findChild<QPushButton *>("cmdStudio"), Qt::LeftButton); },
        [&](QWidget *dialog) {
            offered = dialog->findChild<QLineEdit *>("txtServer")->text();
            // The suite server's socket folder and port, on this machine, where no certificate is
            // required.
            fill(m_server->socketFolder(), m_server->port(), database)(dialog);
        });
    QCOMPARE(offered, QString("studio.example"));
    // The status switches to the server's database.
    QCOMPARE(status->text(),
             "1 soggetto. Archivio: dello studio, database " + database + " su questa macchina");
    // 0x0777 keeps the QFileDevice user, group and other flags; only user read and write may
    // remain, so no other account can read the remembered choice.
    QCOMPARE(QFileInfo(archiveChoicePath()).permissions() & 0x0777,
             QFileDevice::ReadUser | QFileDevice::WriteUser);
    // The remembered address names the chosen database; with none, the default ServerAddress's
    // database is compared and fails.
    QCOMPARE(rememberedServer().value_or(ServerAddress{}).database, database);

    // The next start opens the practice's archive.
    cleanup();
    // Started like the first program, without a URI, so the server comes from the choice file.
    m_program = std::make_unique<Program>();
    m_program->splash().findChild<QTimer *>("Timer1")->stop();
    m_program->splash().hide();
    m_driver = std::make_unique<Form1Driver>(m_program->mainWindow());
    QVERIFY(showActive(m_program->mainWindow()));
    window = openArchiveWindow();
    QVERIFY(window);
    QCOMPARE(window->findChild<QListView *>("lstSoggetti")->model()->rowCount(), 1);

    // Back to the personal archive: empty status and the choice file removed.
    QTest::mouseClick(window->findChild<QPushButton *>("cmdPersonale"), Qt::LeftButton);
    // QTRY, since the switch may finish after the click returns.
    QTRY_VERIFY(window->findChild<QLabel *>("lblStato")->text().startsWith("L'archivio è vuoto"));
    QVERIFY(!QFileInfo::exists(archiveChoicePath()));
    // Back on the personal file, the server is offered as it was typed.
    QStringList fields;
    answeringDialogs(
        [&] { QTest::mouseClick(window->findChild<QPushButton *>("cmdStudio"), Qt::LeftButton); },
        [&](QWidget *dialog) {
            for (const char *name : {"txtServer", "txtDatabase", "txtUtente"})
                fields << dialog->findChild<QLineEdit *>(name)->text();
            fields << QString::number(dialog->findChild<QSpinBox *>("txtPorta")->value());
            qobject_cast<QDialog *>(dialog)->reject();
        });
    // The three text fields in order, then the port.
    QCOMPARE(fields, QStringList({m_server->socketFolder(), database, PostgresServer::superuser(),
                                  QString::number(m_server->port())}));
}

// The personal archive into the server: the namesakes asked about, a cancel
// that leaves the server as it was, then the whole file moved.
void TestFrmArchivioServer::personalArchiveTransferred()
{
    // The server has two subjects; the personal archive three subjects with four assessments, two
    // of them sharing a name with a server subject.
    const QString database = m_server->preparedDatabase();
    {
        Archive server(m_server->address(database));
        server.open();
        server.keep(0, "Rossi Mario", developedAssessment());
        KeptAssessment woman = developedAssessment("1,60", "55");
        // This subject is kept as female in both archives.
        woman.sex = assessment::Sex::Femminile;
        server.keep(0, "Bianchi Anna", woman);
        Archive personal(Archive::defaultPath());
        personal.open();
        const qint64 rossi = personal.keep(0, "Rossi Mario", developedAssessment()).subjectId;
        // A second personal assessment for the first subject.
        personal.keep(rossi, "", developedAssessment("1,70", "72"));
        personal.keep(0, "Bianchi Anna", woman);
        // A name with an apostrophe and double quotes, carried into SQL and messages.
        personal.keep(0, "D'Amico \"Totò\"", developedAssessment());
    }
    // Checksum to show the transfer only reads the personal file.
    const QByteArray personalBefore = checksum(Archive::defaultPath());
    startProgram(database);
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    // Enabled while the server is in use and a personal archive exists.
    auto *transfer = window->findChild<QPushButton *>("cmdTrasferisci");
    QVERIFY(transfer->isEnabled());
    auto *status = window->findChild<QLabel *>("lblStato");
    const QString where = "Archivio: dello studio, database " + database + " su questa macchina";
    QCOMPARE(status->text(), "2 soggetti. " + where);

    // Each namesake's question is answered by what it says of them.
    const auto transferred = [&](bool cancelAtQuestion) {
        QList<ShownMessage> shown;
        answeringDialogs(
            [&] { QTest::mouseClick(transfer, Qt::LeftButton); },
            [&](QWidget *dialog) {
                auto *box = qobject_cast<QMessageBox *>(dialog);
                if (!box)
                    return;
                shown << ShownMessage{box->windowTitle(), box->text(), box->icon(), {}};
                QString press;
                if (box->text().startsWith("Trasferire"))
                    press = "Trasferisci";
                else if (cancelAtQuestion && box->text().startsWith("Dall'archivio"))
                    press = "Annulla";
                else if (box->text().startsWith("Dall'archivio personale: \"Rossi"))
                    press = "Stessa persona";
                else if (box->text().startsWith("Dall'archivio"))
                    press = "Persona diversa";
                // Falls back to OK; a box with neither is reported by a warning instead of being
                // answered.
                QAbstractButton *chosen = box->button(QMessageBox::Ok);
                for (QAbstractButton *button : box->buttons()) {
                    if (button->text() == press)
                        chosen = button;
                }
                if (chosen)
                    chosen->click();
                else
                    qWarning("unanswered: %s", qPrintable(box->text()));
            });
        return shown;
    };
    QList<ShownMessage> shown = transferred(true);
    // Confirmation, the first namesake question cancelled, and the cancellation notice: three.
    QCOMPARE(shown.size(), 3);
    // 3 subjects and 4 assessments, counted from the personal file.
    QCOMPARE(shown[0].text, "Trasferire 3 soggetti e 4 valutazioni dall'archivio personale "
                            "all'archivio dello studio (database " +
                                database +
                                " su questa macchina)? L'archivio personale resterà "
                                "com'è.");
    QCOMPARE(shown[2].text,
             "Trasferimento annullato: l'archivio dello studio non è stato modificato.");
    // The server is unchanged: still two subjects.
    QCOMPARE(status->text(), "2 soggetti. " + where);

    shown = transferred(false);
    // Confirmation, two namesake questions and the completion report.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown[0].title, "Trasferisci nell'archivio dello studio");
    // The two questions can come in either order, so the one naming that subject is picked.
    const QString rossi = shown[1].text.contains("Rossi") ? shown[1].text : shown[2].text;
    QVERIFY2(rossi.startsWith("Dall'archivio personale: \"Rossi Mario\", valutato l'ultima "
                              "volta il 08/12/26 11:15, ultimo peso 72,00 kg, 2 valutazioni dal "
                              "08/12/26.\nNell'archivio dello studio c'è già \"Rossi Mario\", "
                              "valutato l'ultima volta il 08/12/26 11:15, ultimo peso 70,00 kg"),
             qPrintable(rossi));
    QCOMPARE(shown[3].icon, QMessageBox::Information);
    QCOMPARE(shown[3].text, "Trasferimento completato: 3 soggetti (1 unito a un soggetto già "
                            "presente) e 4 valutazioni; conteggi e somme di controllo "
                            "corrispondono. L'archivio personale non è stato modificato.");
    // Two server subjects, plus the namesake kept as a different person and the subject with no
    // namesake: four.
    QCOMPARE(status->text(), "4 soggetti. " + where);
    Archive reader(m_server->address(database));
    reader.open();
    QMap<QString, int> assessments;
    // Sums by name, so two same-named subjects kept apart add into one entry: one server
    // assessment plus one transferred gives 2.
    for (const KeptSubject &subject : reader.subjects())
        assessments[subject.name] += subject.assessments;
    // The merged subject: one server assessment plus two transferred is 3.
    QCOMPARE(assessments, (QMap<QString, int>{
                              {"Rossi Mario", 3}, {"Bianchi Anna", 2}, {"D'Amico \"Totò\"", 1}}));
    QCOMPARE(reader.subjects().size(), 4);
    // Closes the program before the personal file's checksum is taken again.
    cleanup();
    QCOMPARE(checksum(Archive::defaultPath()), personalBefore);
    QFile::remove(Archive::defaultPath());
}

// Another workstation's saves and deletes reach the open window within a
// second, the search and the selection kept.
void TestFrmArchivioServer::refreshedByAnotherWorkstation()
{
    const QString database = m_server->preparedDatabase();
    Archive other(m_server->address(database));
    other.open();
    // Ids kept for the changes made later through this connection.
    const qint64 mario = other.keep(0, "Rossi Mario", developedAssessment()).subjectId;
    const qint64 paolo = other.keep(0, "Rossi Paolo", developedAssessment()).subjectId;
    other.keep(0, "Bianchi Anna", developedAssessment());
    startProgram(database);
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    auto *search = window->findChild<QLineEdit *>("txtCerca");
    auto *list = window->findChild<QListView *>("lstSoggetti");
    auto *status = window->findChild<QLabel *>("lblStato");
    QTest::keyClicks(search, "rossi");
    QCOMPARE(list->model()->rowCount(), 2);
    // Row 1 of the two filtered matches, checked below by name.
    list->setCurrentIndex(list->model()->index(1, 0));
    QVERIFY(settled(window));
    QVERIFY(list->currentIndex().data().toString().startsWith("Rossi Paolo"));

    QElapsedTimer clock;
    clock.start();
    // A new assessment for one match and a third matching subject, written by the other
    // workstation.
    other.keep(mario, "", developedAssessment("1,70", "69"));
    other.keep(0, "Rossi Anna", developedAssessment());
    // Nothing tells the window: the rows go from 2 to 3 only through its own refresh.
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 3, 60000);
    qInfo("another workstation's save shown after %lld ms", clock.elapsed());
    QCOMPARE(search->text(), QString("rossi"));
    QVERIFY(list->currentIndex().data().toString().startsWith("Rossi Paolo"));
    // 3 matches among 4 subjects in all.
    QVERIFY2(status->text().startsWith("Trovati 3 soggetti su 4."), qPrintable(status->text()));

    // seenSubject reads the subject as it now stands, so the delete matches its current state.
    QCOMPARE(other.removeSubject(seenSubject(other, paolo)), WriteOutcome::Done);
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 2, 60000);
    QVERIFY2(status->text().startsWith("Il soggetto selezionato è stato eliminato da un'altra "
                                       "postazione. Trovati 2 soggetti su 3."),
             qPrintable(status->text()));
    // Nothing selected in its place, and nobody's visits read for it.
    QVERIFY(!list->currentIndex().isValid());
    QVERIFY(settled(window));
    // No reading of the other subject's assessments is logged in place of the deleted selection.
    for (const LoggedAccess &access : other.accessesOf(mario))
        QVERIFY2(access.action != "consultazione valutazioni", qPrintable(access.action));
}

void TestFrmArchivioServer::refreshedAfterARestart_data()
{
    // Shutdown modes passed to the server's stop.
    QTest::addColumn<QString>("mode");
    QTest::newRow("fast") << "fast";
    QTest::newRow("immediate") << "immediate";
}

// The server restarted while the window stood idle: the window notices by
// itself, listens again on a new session, and shows the next change made
// elsewhere, and those made while it was away.
void TestFrmArchivioServer::refreshedAfterARestart()
{
    QFETCH(QString, mode);
    frmArchivio *window = openOver({"Rossi Mario"});
    QVERIFY(window);
    const QString database = m_database;
    auto *list = window->findChild<QListView *>("lstSoggetti");
    auto *status = window->findChild<QLabel *>("lblStato");
    QCOMPARE(list->model()->rowCount(), 1);

    // Restarted while the window is idle, so only its own checks can notice.
    QVERIFY(m_server->stop(mode));
    QVERIFY(m_server->start());
    QElapsedTimer clock;
    clock.start();
    // A new connection after the restart writes the change the window must show.
    Archive after(m_server->address(database));
    QCOMPARE(after.open(), ArchiveState::Ready);
    after.keep(0, "Bianchi Anna", developedAssessment());
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 2, 60000);
    qInfo("a save after a restart shown in %lld ms", clock.elapsed());
    QVERIFY2(status->text().startsWith("2 soggetti."), qPrintable(status->text()));
    clock.restart();
    // A second change after the first refresh shows the window keeps listening.
    after.keep(0, "Verdi Luca", developedAssessment());
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 3, 60000);
}

// The user says "Persona diversa" while another workstation makes a subject
// of the same name: the question comes again, with both namesakes.
void TestFrmArchivioServer::namesakeMadeWhileTheQuestionWasOpen()
{
    const QString database = m_server->preparedDatabase();
    Archive other(m_server->address(database));
    other.open();
    other.keep(0, "Rossi Mario", developedAssessment());
    startProgram(database);
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
    QList<ShownMessage> shown;
    answeringDialogs([this] { m_driver->press("cmdSalva"); },
                     [&](QWidget *dialog) {
                         auto *box = qobject_cast<QMessageBox *>(dialog);
                         shown << ShownMessage{box->windowTitle(), box->text(), box->icon(), {}};
                         // At the first question the other workstation makes an upper-case
                         // namesake, which still counts as the same name.
                         if (shown.size() == 1)
                             other.keep(0, "ROSSI MARIO", developedAssessment("1,70", "90"));
                         // Every box is answered with Persona diversa, or OK where that button is
                         // absent.
                         QAbstractButton *press = box->button(QMessageBox::Ok);
                         for (QAbstractButton *button : box->buttons()) {
                             if (button->text() == "Persona diversa")
                                 press = button;
                         }
                         press->click();
                     });
    // The first question, the second naming both namesakes, then the confirmation.
    QCOMPARE(shown.size(), 3);
    QVERIFY2(shown[0].text.startsWith("Nell'archivio c'è già \"Rossi Mario\""),
             qPrintable(shown[0].text));
    QVERIFY2(shown[1].text.startsWith("Nell'archivio ci sono già 2 soggetti \""),
             qPrintable(shown[1].text));
    QVERIFY(shown[2].text.startsWith("La valutazione di Rossi Mario è stata salvata"));
    // The first subject, the one made meanwhile and the new different person: three.
    QCOMPARE(other.subjects().size(), 3);
}

// The server stopped with its sockets open, as a network gone silent: each
// save says so within the server's wait, the development stays on screen,
// and once the server runs again the same save goes through.
void TestFrmArchivioServer::stoppedServerReportedAndSavedAgain()
{
    // The server's wait, shorter for the test.
    setServerWaitSeconds(2);
    // Restores the usual wait of 10 s when the test ends, failure included.
    const auto usualWait = qScopeGuard([] { setServerWaitSeconds(10); });
    const QString database = m_server->preparedDatabase();
    startProgram(database);
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
    // The first save succeeds, opening the session used below.
    QCOMPARE(answeringMessages([this] { m_driver->press("cmdSalva"); }).size(), 1);

    // pause stops the server with its sockets open; resume runs on any exit.
    QVERIFY(m_server->pause());
    const auto resume = qScopeGuard([this] { m_server->resume(); });
    const auto saveTimed = [this](qint64 &waited) {
        QElapsedTimer clock;
        clock.start();
        const auto shown = answeringMessages([this] { m_driver->press("cmdSalva"); });
        waited = clock.elapsed();
        return shown;
    };
    qint64 waited = 0;
    auto shown = saveTimed(waited);
    qInfo("a stopped server reported after %lld ms", waited);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, QMessageBox::Critical);
    QVERIFY2(shown[0].text.startsWith("Il server dell'archivio non risponde"),
             qPrintable(shown[0].text));
    // Still away: a new session is tried, within its own wait, and refused.
    shown = saveTimed(waited);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.startsWith("Non è possibile raggiungere l'archivio dello studio") &&
                 shown[0].text.endsWith("La valutazione non è stata salvata."),
             qPrintable(shown[0].text));
    qInfo("and a new session refused after %lld ms", waited);
    QVERIFY(m_driver->shown("Frame2"));
    QCOMPARE(m_driver->box("Text1")->text(), QString("Rossi Mario"));

    // After resume the same development is saved again; with the name already kept, the namesake
    // question comes first.
    QVERIFY(m_server->resume());
    shown = answeringMessages([this] { m_driver->press("cmdSalva"); }, "Stessa persona");
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[1].text.startsWith("La valutazione di Rossi Mario è stata salvata"),
             qPrintable(shown[1].text));
    Archive reader(m_server->address(database));
    reader.open();
    // The first save and this one.
    QCOMPARE(reader.subjects().value(0).assessments, 2);
}

void TestFrmArchivioServer::cancelledSaveToldTruly_data()
{
    // commitSent: whether the commit had reached the server when the user cancels.
    QTest::addColumn<bool>("commitSent");
    QTest::addColumn<QString>("told");
    QTest::newRow("server stopped") << false << "Il server dell'archivio non risponde";
    QTest::newRow("commit sent") << true << "Il server dell'archivio non ha confermato";
}

// A save the server keeps waiting: the windows go on painting, a small window
// says the server is slow and offers "Annulla", and what the user is told
// after it is what is known: not saved, or perhaps saved once the commit had
// gone.
void TestFrmArchivioServer::cancelledSaveToldTruly()
{
    QFETCH(bool, commitSent);
    QFETCH(QString, told);
    const QString database = m_server->preparedDatabase();
    startProgram(database);
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
    QCOMPARE(answeringMessages([this] { m_driver->press("cmdSalva"); }).size(), 1);
    const auto resume = qScopeGuard([this] { m_server->resume(); });
    if (commitSent) {
        // The commit itself waits on the server.
        QVERIFY(m_server->exec(database, "CREATE FUNCTION slow_commit() RETURNS trigger "
                                         "LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_sleep(3); "
                                         "RETURN NULL; END $$"));
        // Deferred to commit, so the insert succeeds and only the commit waits 3 s in pg_sleep.
        QVERIFY(m_server->exec(database, "CREATE CONSTRAINT TRIGGER slow_commit AFTER INSERT ON "
                                         "assessments DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
                                         "EXECUTE FUNCTION slow_commit()"));
    } else {
        // Otherwise the whole server stops answering.
        QVERIFY(m_server->pause());
    }

    // The window's own timers tick while the save waits: it never holds.
    qint64 longest = 0;
    int ticks = 0;
    QElapsedTimer sinceTick;
    QTimer tick;
    // Each tick records the longest gap since the previous one, showing whether the event loop was
    // held.
    connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.restart());
        ++ticks;
    });
    QString waitTitle;
    QTimer cancel;
    // Every 20 ms looks for the wait window; the first time, it notes the title, checks the text
    // and clicks Annulla, never again once waitTitle is set.
    connect(&cancel, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != "frmAttesa" || !waitTitle.isEmpty())
            return;
        waitTitle = modal->windowTitle();
        QVERIFY(modal->findChild<QLabel *>()->text().contains("lento a rispondere"));
        auto *button = modal->findChild<QPushButton *>();
        QCOMPARE(button->text(), QString("Annulla"));
        // Ticking stops at the cancel, so longest covers only the wait.
        tick.stop();
        button->click();
    });
    cancel.start(20);
    sinceTick.start();
    tick.start(10);
    // The press returns at once; the save goes on without it.
    bool pressReturnedFirst = false;
    const QList<ShownMessage> shown = answeringMessages(
        [&] {
            m_driver->press("cmdSalva");
            // Answers still due just after the press returned show the save was still running
            // then.
            pressReturnedFirst = ArchiveSession::answersDue() > 0;
        },
        "Stessa persona");
    QVERIFY(pressReturnedFirst);
    QCOMPARE(waitTitle, QString("Salva nell'archivio"));
    // At least two ticks during the wait show the timers kept running.
    QVERIFY2(ticks >= 2, qPrintable(QString::number(ticks)));
    qInfo("the window's longest pause while the save waited: %lld ms", longest);
    // The same person asked about first, once the server answers; the cancel
    // said as such, not as the server's wait run out.
    QCOMPARE(shown.size(), commitSent ? 2 : 1);
    // told tells "not answering" (nothing saved) from "did not confirm" (perhaps saved).
    QVERIFY2(shown.last().text.startsWith(told), qPrintable(shown.last().text));
    QVERIFY(m_driver->shown("Frame2"));
}

// The server's schema taken past this program's: the save says so once and
// keeps nothing, and the window reads the archive and changes nothing.
void TestFrmArchivioServer::olderProgramReadsANewerServer()
{
    const QString database = m_server->preparedDatabase();
    Archive other(m_server->address(database));
    other.open();
    other.keep(0, "Bianchi Anna", developedAssessment());
    // Schema version one past the one this program knows.
    QVERIFY(m_server->exec(database, QString("UPDATE nutrivo_schema SET version = %1")
                                         .arg(server_schema::currentVersion() + 1)));
    startProgram(database);
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
    // The save is refused with one warning.
    const auto shown = answeringMessages([this] { m_driver->press("cmdSalva"); });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
    QVERIFY2(shown[0].text.contains("preparato per una versione più recente di Nutrivo") &&
                 shown[0].text.endsWith("\nLa valutazione non è stata salvata."),
             qPrintable(shown[0].text));
    QVERIFY(m_driver->shown("Frame2"));

    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    // The window reads the archive but offers no changes.
    QVERIFY2(window->findChild<QLabel *>("lblStato")->text().endsWith(", in sola consultazione"),
             qPrintable(window->findChild<QLabel *>("lblStato")->text()));
    auto *list = window->findChild<QListView *>("lstSoggetti");
    QCOMPARE(list->model()->rowCount(), 1);
    list->setCurrentIndex(list->model()->index(0, 0));
    QVERIFY(settled(window));
    // Opening an assessment only reads, so it stays enabled.
    QVERIFY(window->findChild<QPushButton *>("cmdApri")->isEnabled());
    for (const char *change : {"cmdRinomina", "cmdEliminaSoggetto", "cmdElimina", "cmdTrasferisci"})
        QVERIFY2(!window->findChild<QPushButton *>(change)->isEnabled(), change);
    QCOMPARE(other.subjects().size(), 1);
    // Nothing was added by the refused save.
    QCOMPARE(other.subjects().value(0).assessments, 1);
}

// Another workstation saves for the subject while "Elimina" is asked, and the
// window reads the archive again under the question: the delete is of the
// subject as the user saw it, and refused.
void TestFrmArchivioServer::changedWhileTheDeleteWasAsked()
{
    const QString database = m_server->preparedDatabase();
    Archive other(m_server->address(database));
    other.open();
    const qint64 mario = other.keep(0, "Rossi Mario", developedAssessment()).subjectId;
    other.keep(0, "Bianchi Anna", developedAssessment());
    startProgram(database);
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    auto *list = window->findChild<QListView *>("lstSoggetti");
    auto *status = window->findChild<QLabel *>("lblStato");
    // That subject's row is found by name rather than assumed from the order.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->index(row, 0).data().toString().startsWith("Rossi Mario"))
            list->setCurrentIndex(list->model()->index(row, 0));
    }
    QVERIFY(settled(window));
    QList<ShownMessage> shown;
    answeringDialogs(
        [&] {
            QTest::mouseClick(window->findChild<QPushButton *>("cmdEliminaSoggetto"),
                              Qt::LeftButton);
        },
        [&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            shown << ShownMessage{box->windowTitle(), box->text(), box->icon(), {}};
            QAbstractButton *press = box->button(QMessageBox::Ok);
            // At the first box, the confirmation, the status is cleared, the other workstation
            // adds an assessment, and the wait ends when the window refills the status after
            // reading again.
            if (shown.size() == 1) {
                status->setText(QString());
                other.keep(mario, "", developedAssessment("1,70", "69"));
                QTRY_VERIFY_WITH_TIMEOUT(!status->text().isEmpty(), 60000);
                for (QAbstractButton *button : box->buttons()) {
                    if (button->text() == "Elimina")
                        press = button;
                }
            }
            // Later boxes, the refusal among them, get OK.
            press->click();
        });
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].text, "Nel frattempo un'altra postazione ha aggiunto una valutazione di "
                            "Rossi Mario: il soggetto non è stato eliminato.");
    // Both assessments remain.
    QCOMPARE(seenSubject(other, mario).assessments, 2);
    QCOMPARE(other.subjects().size(), 2);
}

// QTEST_MAIN defines main here; the member functions defined below still belong to the class.
QTEST_MAIN(TestFrmArchivioServer)
#include "tst_frmarchivio_server.moc"

// A colleague's new visit does not stand in a rename's way; a colleague's
// rename does, and the name typed is offered again over theirs.
void TestFrmArchivioServer::renameBesideColleagues()
{
    frmArchivio *window = openOver({"Rossi Mario"});
    QVERIFY(window);
    Archive &other = *m_other;
    // Id of the only subject.
    const qint64 mario = other.subjects().value(0).id;
    auto *list = window->findChild<QListView *>("lstSoggetti");
    list->setCurrentIndex(list->model()->index(0, 0));
    QVERIFY(settled(window));
    // A visit then a rename, both by the other workstation after the window read the subject.
    other.keep(mario, "", developedAssessment("1,70", "69"));
    other.rename(seenSubject(other, mario), "Rossi Mario Luigi");
    // Typed "Rossi Marco" over the name as read, then given again.
    QStringList offered;
    QList<ShownMessage> shown;
    answeringDialogs(
        [&] { QTest::mouseClick(window->findChild<QPushButton *>("cmdRinomina"), Qt::LeftButton); },
        [&](QWidget *dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                shown << ShownMessage{box->windowTitle(), box->text(), box->icon(), {}};
                box->accept();
                return;
            }
            auto *input = qobject_cast<QInputDialog *>(dialog);
            // The first dialog offers the name as read; the second, after the refusal, offers what
            // the user typed.
            offered << input->textValue();
            if (offered.size() == 1)
                input->setTextValue("Rossi Marco");
            input->accept();
        });
    QCOMPARE(offered, QStringList({"Rossi Mario", "Rossi Marco"}));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
    QCOMPARE(shown[0].text, "Nel frattempo un'altra postazione ha rinominato Rossi Mario in Rossi "
                            "Mario Luigi: il nome non è stato cambiato.");
    // The second accept renamed over the colleague's name.
    QCOMPARE(seenSubject(other, mario).name, QString("Rossi Marco"));

    // A visit added meanwhile: renamed at once.
    other.keep(mario, "", developedAssessment("1,70", "68"));
    answeringDialogs(
        [&] { QTest::mouseClick(window->findChild<QPushButton *>("cmdRinomina"), Qt::LeftButton); },
        [](QWidget *dialog) {
            auto *input = qobject_cast<QInputDialog *>(dialog);
            QVERIFY(input);
            input->setTextValue("Rossi Marco Aldo");
            input->accept();
        });
    QCOMPARE(seenSubject(other, mario).name, QString("Rossi Marco Aldo"));
    // The first assessment and the two added by the other workstation: three.
    QCOMPARE(seenSubject(other, mario).assessments, 3);
}

// A reading the stopped server never answers: the list read before stays,
// said to be not current, the visits are "not read", never "none"; "Riprova"
// (Alt+R) reads again once the server is back.
void TestFrmArchivioServer::outageNeverShownAsEmpty()
{
    frmArchivio *window = openOver({"Bianchi Anna", "Rossi Mario"});
    QVERIFY(window);
    auto *list = window->findChild<QListView *>("lstSoggetti");
    auto *table = window->findChild<QTableView *>("tblValutazioni");
    auto *status = window->findChild<QLabel *>("lblStato");
    // Retry button, hidden until a reading fails.
    auto *retry = window->findChild<QPushButton *>("cmdRiprova");
    // The trend view's accessible description says what it is showing.
    auto *trend = window->findChild<TrendView *>("vistaAndamento");
    list->setCurrentIndex(list->model()->index(0, 0));
    QVERIFY(settled(window));
    QCOMPARE(table->model()->rowCount(), 1);

    QVERIFY(m_server->pause());
    auto resume = qScopeGuard([this] { m_server->resume(); });
    // While the server keeps the reading waiting the window paints and says why.
    qint64 longest = 0;
    int ticks = 0;
    QElapsedTimer sinceTick;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.restart());
        ++ticks;
    });
    sinceTick.start();
    tick.start(10);
    // Another subject selected while paused: the table empties at once and the trend says it is
    // reading.
    list->setCurrentIndex(list->model()->index(1, 0));
    QCOMPARE(table->model()->rowCount(), 0);
    QCOMPARE(trend->accessibleDescription(), QString("Lettura delle valutazioni..."));
    // Waits up to 60 s for the status to say the server is slow.
    QTRY_COMPARE_WITH_TIMEOUT(status->text(),
                              QString("Il server dello studio è lento a rispondere: lettura in "
                                      "corso..."),
                              60000);
    // Still waiting at that point.
    QVERIFY(window->awaitingArchive());
    // Waits until the reading gives up.
    QVERIFY(settled(window));
    tick.stop();
    QVERIFY2(ticks >= 2, qPrintable(QString::number(ticks)));
    qInfo("the window's longest pause while the reading waited: %lld ms", longest);
    // The list read before is kept.
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(table->model()->rowCount(), 0);
    QCOMPARE(trend->accessibleDescription(),
             QString("Valutazioni non lette: l'archivio non ha risposto"));
    QVERIFY2(status->text().startsWith("L'archivio non ha risposto: l'elenco è quello letto alle "),
             qPrintable(status->text()));
    QVERIFY(retry && retry->isVisible());
    // The status text stays left of the retry button.
    QVERIFY(status->geometry().right() < retry->geometry().left());

    QVERIFY(m_server->resume());
    // The server is already resumed, so the guard is dropped.
    resume.dismiss();
    // A shortcut's click comes after the button is seen pressed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(table->model()->rowCount(), 1);
    QVERIFY2(status->text().startsWith("2 soggetti."), qPrintable(status->text()));
    QVERIFY(!retry->isVisible());
    // The selection is kept through the retry.
    QVERIFY(list->currentIndex().data().toString().startsWith("Rossi Mario"));
}

// A reading that failed is tried again by itself: once the server is back,
// the window catches up without the user, what changed meanwhile included.
void TestFrmArchivioServer::readAgainByItself()
{
    frmArchivio *window = openOver({"Rossi Mario"});
    QVERIFY(window);
    auto *list = window->findChild<QListView *>("lstSoggetti");
    auto *table = window->findChild<QTableView *>("tblValutazioni");
    auto *retry = window->findChild<QPushButton *>("cmdRiprova");
    QVERIFY(m_server->pause());
    auto resume = qScopeGuard([this] { m_server->resume(); });
    list->setCurrentIndex(list->model()->index(0, 0));
    // The reading fails while paused, which shows the retry button.
    QVERIFY(settled(window));
    QVERIFY(retry->isVisible());
    QVERIFY(m_server->resume());
    resume.dismiss();
    // Nobody listens on a session given up: only the window's own retry reads it.
    QCOMPARE(m_other->keep(0, "Bianchi Anna", developedAssessment()).outcome, WriteOutcome::Done);
    // Within 40 s the window reads again by itself, now finding two subjects.
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 2, 40000);
    QTRY_VERIFY(!retry->isVisible());
    QCOMPARE(table->model()->rowCount(), 1);
}

// A CA named for a server that takes no encrypted sessions: the message says
// what happened and what to do, libpq's English goes under "Dettagli".
void TestFrmArchivioServer::refusalSaidInItalian()
{
    startProgram(m_server->preparedDatabase());
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    // Certificate authority file path typed into the dialog.
    const QString authority = m_data.filePath("ca.crt");
    QList<ShownMessage> shown;
    QString details;
    answeringDialogs(
        [&] { QTest::mouseClick(window->findChild<QPushButton *>("cmdStudio"), Qt::LeftButton); },
        [&](QWidget *dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                shown << ShownMessage{box->windowTitle(), box->text(), box->icon(), {}};
                details = box->detailedText();
                box->accept();
                return;
            }
            dialog->findChild<QLineEdit *>("txtServer")->setText("localhost");
            dialog->findChild<QLineEdit *>("txtCertificato")->setText(authority);
            qobject_cast<QDialog *>(dialog)->accept();
        });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, QMessageBox::Critical);
    // The second line of the text explains the refusal in Italian.
    QCOMPARE(shown[0].text.section('\n', 1, 1),
             "Il server non accetta collegamenti cifrati: chi lo amministra deve attivarli.");
    QVERIFY2(details.contains("does not support SSL"), qPrintable(details));
    // libpq's own option name appears in neither text.
    QVERIFY2(!details.contains("sslmode") && !shown[0].text.contains("sslmode"),
             qPrintable(details));
    // The failed choice leaves the server archive in use.
    QVERIFY(window->findChild<QLabel *>("lblStato")->text().contains("dello studio"));

    // Nothing answers at a start: the status line says so in the two lines
    // it has, the window at its smallest.
    cleanup();
    // A server address where nothing listens, so the start reaches no server.
    m_program = std::make_unique<Program>("postgresql://nutrivo_owner@127.0.0.1:1/nutrivo");
    m_program->splash().findChild<QTimer *>("Timer1")->stop();
    m_program->splash().hide();
    m_driver = std::make_unique<Form1Driver>(m_program->mainWindow());
    QVERIFY(showActive(m_program->mainWindow()));
    window = openArchiveWindow();
    QVERIFY(window);
    // At its smallest, the status label is as narrow as it gets.
    window->resize(window->minimumSize());
    const auto *status = window->findChild<QLabel *>("lblStato");
    QCOMPARE(status->text(), "Archivio dello studio non raggiungibile (database nutrivo su "
                             "127.0.0.1:1): il server non risponde. Controllare che sia acceso e "
                             "raggiungibile da questa postazione, poi riprovare.");
    // The text's height at this width fits the label, so nothing is cut.
    QVERIFY(status->heightForWidth(status->width()) <= status->height());
}

// A role the log does not take: the subject's visits stay unshown and a save
// is refused, said so; nothing reaches the archive.
void TestFrmArchivioServer::roleWithoutTheLogNeitherReadsNorSaves()
{
    m_database = m_server->preparedDatabase();
    m_other = std::make_unique<Archive>(m_server->address(m_database));
    m_other->open();
    m_other->keep(0, "Bianchi Carla", developedAssessment());
    // Role name made unique per database.
    const QString role = "senza_registro_" + m_database;
    // The new role belongs to the dietitians role, which then loses insert on the access log.
    for (const QString &statement :
         {QString("CREATE ROLE %1 LOGIN IN ROLE %2").arg(role, server_schema::dietitiansRole),
          QString("REVOKE INSERT ON access_log FROM %1").arg(server_schema::dietitiansRole)})
        QVERIFY(m_server->exec(m_database, statement));
    startProgram(m_database, role);
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    auto *list = window->findChild<QListView *>("lstSoggetti");
    QCOMPARE(list->model()->rowCount(), 1);
    list->setCurrentIndex(list->model()->index(0, 0));
    QVERIFY(settled(window));
    // No assessments are shown when their reading cannot be logged.
    QCOMPARE(window->findChild<QTableView *>("tblValutazioni")->model()->rowCount(), 0);
    QCOMPARE(window->findChild<QLabel *>("lblStato")->text(), unloggedText());
    // Retry stays hidden: reading again would be refused the same way.
    QVERIFY(!window->findChild<QPushButton *>("cmdRiprova")->isVisible());

    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
    const auto shown = answeringMessages([this] { m_driver->press("cmdSalva"); });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QString("Salva nell'archivio"));
    QCOMPARE(shown[0].text, unloggedText());
    QCOMPARE(shown[0].icon, QMessageBox::Critical);
    // Nothing was saved.
    QCOMPARE(m_other->subjects().size(), 1);
}

// The server stops while the user answers the export's question: no file,
// and never "nothing to export".
void TestFrmArchivioServer::exportNeverPartial()
{
    frmArchivio *window = openOver({"Rossi Mario"});
    QVERIFY(window);
    auto *list = window->findChild<QListView *>("lstSoggetti");
    list->setCurrentIndex(list->model()->index(0, 0));
    QVERIFY(settled(window));
    // Resumes on exit, since the server is paused inside the dialog.
    auto resume = qScopeGuard([this] { m_server->resume(); });
    QList<ShownMessage> shown;
    answeringDialogs(
        [&] { QTest::mouseClick(window->findChild<QPushButton *>("cmdEsporta"), Qt::LeftButton); },
        [&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            // Only message boxes are expected, never a file dialog.
            QVERIFY2(box, "no file is asked for");
            shown << ShownMessage{box->windowTitle(), box->text(), box->icon(), {}};
            // Later boxes are accepted.
            if (shown.size() > 1) {
                box->accept();
                return;
            }
            // Paused while the scope question is open, so the reading after the answer gets no
            // reply.
            QVERIFY(m_server->pause());
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == "Tutto l'archivio")
                    button->click();
            }
        });
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].icon, QMessageBox::Warning);
    QCOMPARE(shown[1].text, "L'archivio non ha risposto durante la lettura: il file non è stato "
                            "scritto. Riprovare più tardi.");
}

int TestFrmArchivioServer::startWithPassword(const QString &database)
{
    startProgram(database, passwordRole);
    int asked = 0;
    // Opening the archive window is the first use of the server, where the password is asked.
    const QList<ShownMessage> shown =
        givingPassword([this] { m_driver->press("cmdArchivio"); }, asked);
    for (const ShownMessage &message : shown)
        qWarning("%s", qPrintable(message.text));
    // -1 when any message was shown, each one printed as a warning for the log.
    return shown.isEmpty() ? asked : -1;
}

// --archive names a role whose password libpq does not hold: asked once, at
// the first use, then kept for the run.
void TestFrmArchivioServer::passwordAskedOnceAtAStart()
{
    const QString database = m_server->preparedDatabase();
    // One question at the first opening.
    QCOMPARE(startWithPassword(database), 1);
    frmArchivio *window = m_program->archiveWindow();
    QVERIFY(window && showActive(window) && settled(window));
    QVERIFY2(window->findChild<QLabel *>("lblStato")->text().contains("dello studio"),
             qPrintable(window->findChild<QLabel *>("lblStato")->text()));

    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
    int askedAgain = 0;
    const QList<ShownMessage> shown =
        givingPassword([this] { m_driver->press("cmdSalva"); }, askedAgain);
    // Saving uses the kept password, with no further question.
    QCOMPARE(askedAgain, 0);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.contains("salvata nell'archivio dello studio"),
             qPrintable(shown[0].text));
    Archive check(m_server->address(database));
    QCOMPARE(check.open(), ArchiveState::Ready);
    // The one subject saved on the server.
    QCOMPARE(check.subjects().size(), 1);
}

// Another server that fails (a database without tables) leaves the archive
// in use as it was, its password with it: the next save goes there.
void TestFrmArchivioServer::failedChoiceKeepsTheArchiveInUse()
{
    const QString database = m_server->preparedDatabase();
    QCOMPARE(startWithPassword(database), 1);
    frmArchivio *window = m_program->archiveWindow();
    QVERIFY(window && showActive(window) && settled(window));
    // No tables, so choosing it fails.
    const QString unprepared = m_server->newDatabase();
    int asked = 0;
    QList<ShownMessage> shown = givingPassword(
        [&] { QTest::mouseClick(window->findChild<QPushButton *>("cmdStudio"), Qt::LeftButton); },
        asked,
        [&](QWidget *dialog) {
            dialog->findChild<QLineEdit *>("txtDatabase")->setText(unprepared);
            qobject_cast<QDialog *>(dialog)->accept();
        });
    // The new connection asks for the password once.
    QCOMPARE(asked, 1);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.endsWith("L'archivio in uso non è cambiato."),
             qPrintable(shown[0].text));
    // Nothing is remembered from a failed choice.
    QVERIFY(!rememberedServer());

    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
    // Same counter as before: it must stay at 1.
    shown = givingPassword([this] { m_driver->press("cmdSalva"); }, asked);
    QCOMPARE(asked, 1);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.contains("salvata nell'archivio dello studio"),
             qPrintable(shown[0].text));
    Archive check(m_server->address(database));
    QCOMPARE(check.open(), ArchiveState::Ready);
    // Saved into the first database.
    QCOMPARE(check.subjects().size(), 1);
}
