/*
 * Drives the archive window end to end over a freshly seeded archive: init empties the store,
 * keeps two subjects (one with three assessments, one with one), starts the program and opens the
 * archive window from the main window. Each test then clicks the window's buttons while answering
 * and answeringDialogs close the message boxes and file dialogs they open. Results are checked in
 * the window's controls, in the PDF and CSV files written, and through a second Archive that
 * reader() opens on the same store. initTestCase chooses the file or a PostgreSQL server once;
 * cleanup destroys the program so no test sees another's windows.
 */
#include "archive_fixture.h"
#include "csv_reader.h"
#include "form1_driver.h"
#include "message_catcher.h"
#include "postgres_server.h"
#include "report/printed_page.h"
#include "ui/program.h"
#include "ui/trend/trend_view.h"

#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QTableView>
#include <QToolTip>
#include <QtTest>
#include <sys/stat.h>

// A subject's course through the archive window: the trend beside the table,
// the printed page, and the spreadsheet file. On the file, or with
// NUTRIVO_TEST_STORE=server on a PostgreSQL server the suite starts.
class TestCourse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void trendBesideTheTable();
    void coursePageSavedAsPdf();
    void spreadsheetInTheUsersSettings_data();
    void spreadsheetInTheUsersSettings();
    void growingSubjectKept();
    void accessesLoggedAndShown();

private:
    // QAbstractItemModel::match stops at its first hit here, so the size check fails only when no
    // row starts with subject, not when several do; the wait lets the window finish reading the
    // chosen subject.
    void select(const QString &subject);
    // The archive the window shows, opened beside it.
    std::unique_ptr<Archive> reader() const;
    // Runs action, answering questions with answer and file dialogs with fileName;
    // returns the name the file dialog proposed.
    QString answering(const std::function<void()> &action, const QString &answer,
                      const QString &fileName);
    // Looks up a child of the archive window by object name and type; findChild gives null when no
    // such child exists.
    template <typename T>
    T *control(const char *name) const
    {
        return m_window->findChild<T *>(name);
    }

    // Also exported as XDG_DATA_HOME, so data the program keeps under that variable lands here and
    // is removed with the folder.
    QTemporaryDir m_data;
    // Null unless NUTRIVO_TEST_STORE=server; null makes every test use the archive file instead.
    std::unique_ptr<PostgresServer> m_server;
    // Reset in cleanup, so the next init builds a new program and windows over the reseeded store.
    std::unique_ptr<Program> m_program;
    // Set again in every init from the new program.
    frmArchivio *m_window = nullptr;
    // Empty on the file; reader() and the seeding in init both open this database.
    QString m_database;
    // Cleared by each call to answering, so it holds only the boxes of the last action.
    QList<ShownMessage> m_messages;
};

namespace {

// Starts with '=' and holds a quote and a semicolon, the Italian separator; the spreadsheet is
// expected to show it with a leading apostrophe, and select finds it by the prefix "=D".
const QString otherName = QStringLiteral("=D\"Amico; Anna");

// Fixed height and age, so only weight and sex vary; every assessment is dated at 09:30. At 84 kg
// the index is 84 / 1.70² = 84 / 2.89 = 29.07, the figure the tooltip and the page expect.
KeptAssessment assessedOn(const QDate &day, const char *weight, assessment::Sex sex)
{
    using namespace assessment;
    const SubjectData subject{
        "", "1.70", weight, "30", sex, ActivityLevel::Moderata, Constitution::Normale};
    return keptFrom(subject, develop(subject, italian()), QDateTime(day, QTime(9, 30)));
}

// Files the program writes must carry neither bit, which the umask in initTestCase would otherwise
// leave set.
const QFile::Permissions othersMayRead = QFile::ReadGroup | QFile::ReadOther;

} // namespace

void TestCourse::initTestCase()
{
    QVERIFY(m_data.isValid());
    // The files a user shares are made under the usual umask.
    umask(022);
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    // Points printing at a socket that does not exist, so no printer is found and printing falls
    // back to the warning the tests answer.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    if (qgetenv("NUTRIVO_TEST_STORE") == "server") {
        m_server = std::make_unique<PostgresServer>();
        // Without a server the whole suite is skipped rather than run on the file.
        if (!m_server->isRunning())
            QSKIP(qPrintable(m_server->whyNot()));
    }
}

void TestCourse::init()
{
    QLocale::setDefault(italianLocale());
    // Removes the folder of the default archive file, so no file from the previous test survives.
    QDir(QFileInfo(Archive::defaultPath()).path()).removeRecursively();
    m_database = m_server ? m_server->preparedDatabase() : QString();
    const QString &database = m_database;
    {
        // Scoped so the seeding Archive is destroyed before the Program opens the same store.
        const auto made = m_server ? std::make_unique<Archive>(m_server->address(database))
                                   : std::make_unique<Archive>(Archive::defaultPath());
        Archive &archive = *made;
        // Only the server archive is opened before keeping; the file archive is kept into
        // directly.
        if (m_server)
            archive.open();
        // Zero asks keep for a new subject; the id it returns is fed back, so all three visits
        // belong to one subject.
        qint64 rossi = 0;
        const std::pair<QDate, const char *> visits[] = {
            {QDate(2026, 9, 1), "84"}, {QDate(2026, 9, 15), "82.5"}, {QDate(2026, 11, 10), "77.9"}};
        for (const auto &[day, weight] : visits)
            rossi =
                archive
                    .keep(rossi, "Rossi Mario", assessedOn(day, weight, assessment::Sex::Maschile))
                    .subjectId;
        // The whole-archive export is expected to begin with this subject's row.
        archive.keep(0, otherName,
                     assessedOn(QDate(2026, 10, 2), "61", assessment::Sex::Femminile));
    }
    m_program =
        m_server ? std::make_unique<Program>(m_server->uri(database)) : std::make_unique<Program>();
    // Stopping the splash timer and hiding the splash lets the main window be shown and activated
    // at once.
    m_program->splash().findChild<QTimer *>("Timer1")->stop();
    m_program->splash().hide();
    QVERIFY(showActive(m_program->mainWindow()));
    answeringMessages(
        [this] { m_program->mainWindow()->findChild<QPushButton *>("cmdArchivio")->click(); });
    m_window = m_program->archiveWindow();
    QVERIFY(m_window && showActive(m_window));
    // Twenty seconds leave room for a server's first read of the list.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->awaitingArchive(), 20000);
    // Only the server's status text contains "dello studio", confirming the window uses the store
    // this run chose.
    QCOMPARE(control<QLabel>("lblStato")->text().contains("dello studio"), bool(m_server));
}

void TestCourse::cleanup()
{
    m_program.reset();
}

void TestCourse::select(const QString &subject)
{
    auto *list = control<QListView>("lstSoggetti");
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                       subject, 1, Qt::MatchStartsWith);
    QCOMPARE(found.size(), 1);
    list->setCurrentIndex(found.first());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->awaitingArchive(), 20000);
}

QString TestCourse::answering(const std::function<void()> &action, const QString &answer,
                              const QString &fileName)
{
    // Stays empty when the action opens no file dialog.
    QString proposed;
    m_messages.clear();
    answeringDialogs(action, [&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_messages << ShownMessage{box->windowTitle(), box->text(), box->icon(), {}};
            QAbstractButton *press = box->button(QMessageBox::Ok);
            for (QAbstractButton *button : box->buttons()) {
                m_messages.last().buttons << button->text();
                if (button->text() == answer)
                    press = button;
            }
            press->click();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            // Read before chooseFile types over the name field, so it is the name the program
            // proposed.
            proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            chooseFile(dialog, fileName);
        }
    });
    return proposed;
}

void TestCourse::trendBesideTheTable()
{
    select("Rossi Mario");
    auto *trend = control<TrendView>("vistaAndamento");
    auto *table = control<QTableView>("tblValutazioni");
    // One point per kept assessment of the subject.
    QCOMPARE(trend->trend().points.size(), 3);
    // The newest assessment, first in the table, is the trend's last point.
    QCOMPARE(table->currentIndex().row(), 0);
    // Points run oldest first, so table row 0, the newest, is point 2 and row 1 is point 1.
    QCOMPARE(trend->highlighted(), 2);
    table->setCurrentIndex(table->model()->index(1, 0));
    QCOMPARE(trend->highlighted(), 1);

    // The pointer on the oldest point names it; a click chooses its row.
    const QPoint oldest = trend->layout().weightAt.first().toPoint();
    QTest::mouseMove(trend, oldest);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(),
             QString("01/09/26 09:30: peso 84,00 Kg (ideale 65,00 Kg), IMC 29,07 in Sovrappeso"));
    QTest::mouseClick(trend, Qt::LeftButton, {}, oldest);
    // The oldest assessment is the table's last row.
    QCOMPARE(table->currentIndex().row(), 2);
    QCOMPARE(table->model()->index(2, 1).data().toString(), QString("84,00"));

    select("=D");
    QCOMPARE(trend->trend().points.size(), 1);
    // The one-point trend carries the other subject's sex.
    QCOMPARE(trend->trend().sex, assessment::Sex::Femminile);
}

void TestCourse::coursePageSavedAsPdf()
{
    select("Rossi Mario");
    const QString pdf = m_data.filePath("andamento.pdf");
    // The no-printer warning is answered with the PDF button, then the file dialog is given pdf.
    const QString proposed = answering(
        [this] { control<QPushButton>("cmdStampaAndamento")->click(); }, "Salva come PDF...", pdf);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].title, QString("Stampa andamento"));
    QCOMPARE(m_messages[0].text,
             QString("Nessuna stampante disponibile: l'andamento non è stato stampato."));
    QCOMPARE(m_messages[0].icon, QMessageBox::Warning);
    // Proposed from the chosen subject's name.
    QCOMPARE(proposed, QString("Nutrivo - andamento Rossi Mario.pdf"));

    QCOMPARE(pdfPageCount(pdf), 1);
    QCOMPARE(QFileInfo(pdf).permissions() & othersMayRead, QFile::Permissions());
    // The page is expected to hold text only, with no embedded pictures.
    QVERIFY(pdfPictures(pdf).isEmpty());
    const QString text = pdfText(pdf).simplified();
    for (const char *shown :
         {"Rossi Mario", "Sesso: Maschile - 3 valutazioni", "10/11/26 09:30", "15/09/26 09:30",
          "01/09/26 09:30", "84,00", "29,07", "in Sovrappeso", "Indice di massa corporea"})
        QVERIFY2(text.contains(shown), shown);
    // Newest first.
    QVERIFY(text.indexOf("10/11/26 09:30") < text.indexOf("01/09/26 09:30"));
}

void TestCourse::spreadsheetInTheUsersSettings_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("firstDate");
    QTest::addColumn<int>("rows");
    // Only the chosen subject gives three rows, newest first; the whole archive gives four,
    // starting with the other subject. English uses ',' and puts the month first.
    QTest::newRow("Italian, the subject")
        << italianLocale() << "Solo Rossi Mario" << QChar(';') << "10/11/2026 09:30" << 3;
    QTest::newRow("Italian, the archive")
        << italianLocale() << "Tutto l'archivio" << QChar(';') << "02/10/2026 09:30" << 4;
    QTest::newRow("English, the archive")
        << englishLocale() << "Tutto l'archivio" << QChar(',') << "10/02/2026 09:30" << 4;
}

void TestCourse::spreadsheetInTheUsersSettings()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, answer);
    QFETCH(QChar, separator);
    QFETCH(QString, firstDate);
    QFETCH(int, rows);
    // init restores the Italian default before the next test.
    QLocale::setDefault(locale);
    select("Rossi Mario");
    // Named after the data row, so rows write separate files.
    const QString csv = m_data.filePath(QTest::currentDataTag() + QString(".csv"));
    const QString proposed =
        answering([this] { control<QPushButton>("cmdEsporta")->click(); }, answer, csv);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].icon, QMessageBox::Question);
    // The whole-archive name carries today's date in ISO form.
    QCOMPARE(proposed, rows == 3 ? QString("Nutrivo - Rossi Mario.csv")
                                 : QStringLiteral("Nutrivo - archivio %1.csv")
                                       .arg(QDate::currentDate().toString(Qt::ISODate)));
    QCOMPARE(QFileInfo(csv).permissions() & othersMayRead, QFile::Permissions());
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const ReadCsv read = readCsv(file.readAll(), separator);
    // Header row plus one row per exported assessment.
    QVERIFY(read.byteOrderMark);
    QCOMPARE(read.rows.size(), 1 + rows);
    QCOMPARE(read.rows[1][0], firstDate);
    // The leading apostrophe keeps a name starting with '=' from being read as a formula.
    QCOMPARE(read.rows[1][1], rows == 3 ? QString("Rossi Mario") : "'" + otherName);
    // The oldest of the subject last; a weight with decimals in the user's mark.
    QCOMPARE(read.rows.last()[6], QString("84"));
    // "77,9" in Italian, "77.9" in English.
    const QString decimalWeight = "77" + locale.decimalPoint() + "9";
    QVERIFY(std::any_of(read.rows.begin(), read.rows.end(),
                        [&](const QStringList &row) { return row.value(6) == decimalWeight; }));
    // The status line reports the count and the path written.
    QCOMPARE(control<QLabel>("lblStato")->text(),
             QStringLiteral("Esportate %1 valutazioni in %2").arg(rows).arg(csv));
}

// A boy of 10 saved from the main window: his class, z and centile from the
// growth reference in the table, the trend, the page and the spreadsheet.
void TestCourse::growingSubjectKept()
{
    // Fills the main window's fields (name, height, weight, age) and options, develops with
    // Command1, then saves with cmdSalva, answering its messages with OK.
    Form1Driver driver(m_program->mainWindow());
    driver.type("Text1", "Bruni Marco");
    driver.type("Text3", "1.40");
    driver.type("Text2", "38");
    driver.type("Text4", "10");
    driver.choose({"Option1", "Option3", "Option7"});
    driver.press("Command1");
    answeringMessages([&] { driver.press("cmdSalva"); });
    // Two seeded subjects plus the new one.
    QTRY_VERIFY(control<QListView>("lstSoggetti")->model()->rowCount() == 3);
    select("Bruni Marco");
    auto *table = control<QTableView>("tblValutazioni");
    QCOMPARE(table->model()->index(0, 3).data().toString(), QString("in Sovrappeso"));
    // The server's role, or on the personal file the system's user.
    const QString savedBy = m_server ? PostgresServer::superuser() : systemUser();
    QCOMPARE(table->model()->index(0, 5).data().toString(), savedBy);
    const TrendView *trend = control<TrendView>("vistaAndamento");
    QCOMPARE(trend->trend().points.size(), 1);
    // The growth reference's overweight bound for this boy lies below 20, under his index of 38 /
    // 1.40² = 38 / 1.96 = 19.39.
    QVERIFY(trend->layout().classBounds.value(0)->sovrappeso < 20);

    const QString pdf = m_data.filePath("crescita.pdf");
    answering([this] { control<QPushButton>("cmdStampaAndamento")->click(); }, "Salva come PDF...",
              pdf);
    QVERIFY(pdfText(pdf).contains("in Sovrappeso"));

    const QString csv = m_data.filePath("crescita.csv");
    answering([this] { control<QPushButton>("cmdEsporta")->click(); }, "Solo Bruni Marco", csv);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const ReadCsv read = readCsv(file.readAll(), ';');
    QCOMPARE(read.rows.size(), 2);
    // 19,39 is the same index as above, written with the Italian decimal mark.
    QCOMPARE(read.rows[1].mid(9, 3), (QStringList{"32,69", "19,39", "in Sovrappeso"}));
    QCOMPARE(read.rows[1].mid(24), (QStringList{"1,22", "88,9", savedBy, ""}));
}

std::unique_ptr<Archive> TestCourse::reader() const
{
    // A second Archive on the same store, opened beside the window's own.
    auto archive = m_server ? std::make_unique<Archive>(m_server->address(m_database))
                            : std::make_unique<Archive>(Archive::defaultPath());
    archive->open();
    return archive;
}

// Each look at a subject's data from the window leaves its row, once, and the
// subject's log lists them, newest first, on screen and on paper.
void TestCourse::accessesLoggedAndShown()
{
    const auto archive = reader();
    const Archive::Reading<KeptSubject> subjects = archive->subjects();
    QCOMPARE(subjects.size(), 2);
    // The order of subjects is not assumed; each is picked by name.
    const KeptSubject rossi = subjects.at(subjects.at(0).name == "Rossi Mario" ? 0 : 1);
    const KeptSubject other = subjects.at(subjects.at(0).name == "Rossi Mario" ? 1 : 0);
    const auto actions = [&](const KeptSubject &subject) {
        QStringList logged;
        for (const LoggedAccess &access : archive->accessesOf(subject.id))
            logged << access.action;
        return logged;
    };

    // Two looks at the first subject and one at the other, each logged once as "consultazione
    // valutazioni".
    select("Rossi Mario");
    select("=D");
    select("Rossi Mario");
    // Read again, as after another workstation's change: not a new look.
    m_window->reload();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->awaitingArchive(), 20000);
    // Opening the chosen assessment logs "apertura valutazione".
    answeringMessages([this] { control<QPushButton>("cmdApri")->click(); });
    // OK closes the no-printer warning without writing a PDF, yet the print is still logged.
    answering([this] { control<QPushButton>("cmdStampaAndamento")->click(); }, "OK", QString());
    // A whole-archive export logs one row for each subject it writes.
    answering([this] { control<QPushButton>("cmdEsporta")->click(); }, "Tutto l'archivio",
              m_data.filePath("registro.csv"));
    // The three saves made in init, the oldest entries.
    const QStringList saved(3, "salvataggio valutazione");
    // Newest first: five looks and actions after the three saves, the eight rows the log window
    // shows below.
    QCOMPARE(actions(rossi),
             QStringList({"esportazione CSV", "stampa andamento", "apertura valutazione",
                          "consultazione valutazioni", "consultazione valutazioni"}) +
                 saved);
    QCOMPARE(actions(other), QStringList({"esportazione CSV", "consultazione valutazioni",
                                          "salvataggio valutazione"}));

    control<QPushButton>("cmdRegistro")->click();
    QWidget *log = nullptr;
    // The log window is a child of the archive window and is polled until visible.
    QTRY_VERIFY((log = m_window->findChild<QWidget *>("frmRegistro")) && log->isVisible());
    QCOMPARE(log->findChild<QLabel *>("lblSoggetto")->text(),
             QStringLiteral("Accessi ai dati di Rossi Mario (cod. %1), il più recente in alto:")
                 .arg(rossi.id));
    const QAbstractItemModel *rows = log->findChild<QTableView *>("tblRegistro")->model();
    QCOMPARE(rows->rowCount(), 8);
    const QString who = m_server ? PostgresServer::superuser() : systemUser();
    QCOMPARE(rows->index(0, 1).data().toString(), who);
    QCOMPARE(rows->index(0, 2).data().toString(), thisWorkstation());
    QCOMPARE(rows->index(0, 3).data().toString(), QString("esportazione CSV"));
    // The time column begins with today's date in the locale's short form.
    QVERIFY(rows->index(0, 0).data().toString().startsWith(
        QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));

    const QString pdf = m_data.filePath("registro.pdf");
    // The PDF button opens only a file dialog, so every modal handed here is a QFileDialog.
    answeringDialogs(
        [&] { log->findChild<QPushButton *>("cmdPdf")->click(); },
        [&](QWidget *dialog) { chooseFile(qobject_cast<QFileDialog *>(dialog), pdf); });
    QCOMPARE(pdfPageCount(pdf), 1);
    QCOMPARE(QFileInfo(pdf).permissions() & othersMayRead, QFile::Permissions());
    const QString text = pdfText(pdf).simplified();
    for (const QString &shown : {QString("Rossi Mario"), QString("8 accessi registrati"),
                                 QString("stampa andamento"), who, QString("Pagina 1 di 1")})
        QVERIFY2(text.contains(shown), qPrintable(shown));
    // Newest first on paper as on screen.
    QVERIFY(text.indexOf("esportazione CSV") < text.indexOf("salvataggio valutazione"));
}

QTEST_MAIN(TestCourse)
#include "tst_course.moc"
