/*
 * Drives the main window and the archive window as a user would, and checks what appears on
 * screen, in message boxes and in the archive file read back through peek. Each test gets a fresh
 * Program over an emptied archive folder: init builds it and cleanup destroys it. Archive contents
 * are often kept beforehand through Archive directly, in a block that closes before the window
 * reads the file. Boxes and dialogs a step raises are answered and recorded by answeringMessages
 * and answeringDialogs, so a test acts inside the lambda and then inspects the returned list.
 * Data-driven cases pair a _data method with its test through QTest columns.
 */
#include "archive_fixture.h"
#include "form1_driver.h"
#include "message_catcher.h"
#include "ui/program.h"

#include <QInputDialog>
#include <QListView>
#include <QProcess>
#include <QTableView>
#include <QtTest>

// Saving from the main window and the archive window, through the program's
// own wiring, with the archive in a temporary data folder.
class TestFrmArchivio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void savedAndAskedAboutNamesakes_data();
    void savedAndAskedAboutNamesakes();
    void saveNeedsANameAndADevelopment();
    void refusedSavesKeepTheDevelopment_data();
    void refusedSavesKeepTheDevelopment();
    void foundAsOneTypes();
    void openedAssessmentDevelopedAgain();
    void deletedAndRenamed();
    void usedByKeyboardAlone();
    void reopenedAssessmentIsTheKeptOne();
    void editedAfterDevelopingRefusesTheSave_data();
    void editedAfterDevelopingRefusesTheSave();
    void namesakesToldApart();
    void fitsASmallScreenAndGrows();
    void statusLineCountsWhatIsFound();
    void qtDialogsInTheUsersLanguage_data();
    void qtDialogsInTheUsersLanguage();
    void disabledButtonsLookDisabled();

private:
    // The archive file's location comes from Archive::defaultPath, which initTestCase checks lies
    // inside the temporary data folder.
    QString archivePath() const { return Archive::defaultPath(); }
    // Fills the main window with one fixed set of inputs, develops it and saves; answer picks the
    // button for any question the save asks, and every message shown is kept in m_messages for the
    // caller.
    void developAndSave(const QString &weight, const QString &answer = QString());
    // Presses the archive button and hands back the window only once it is shown active and its
    // reading has settled; otherwise null, which callers check with QVERIFY.
    frmArchivio *openArchiveWindow();
    // The archive window with the subject of that row of its list selected.
    frmArchivio *openWithSubject(int row);
    // Finds a child by object name and type; Qt's findChild gives null when nothing matches, so a
    // renamed control fails the test that uses it.
    template <typename T>
    T *control(QWidget *window, const char *name) const
    {
        return window->findChild<T *>(name);
    }

    // Temporary folder used as the user's data folder; removed with its contents when the test
    // object is destroyed.
    QTemporaryDir m_data;
    // A new Program per test, so no window state carries over between tests.
    std::unique_ptr<Program> m_program;
    // Driver over the current program's main window; it must go before m_program, whose window it
    // points at.
    std::unique_ptr<Form1Driver> m_driver;
    // Messages recorded by the last developAndSave, in the order they were shown.
    QList<ShownMessage> m_messages;
};

void TestFrmArchivio::initTestCase()
{
    // Without a valid temporary folder the environment set below would point at nothing usable.
    QVERIFY(m_data.isValid());
    // Set before any Program exists, so the default archive path is resolved inside the temporary
    // folder rather than in the user's own data.
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    // Every later removal and write relies on the archive path having followed the variable.
    QVERIFY(archivePath().startsWith(m_data.path()));
    // Expected texts and numbers are Italian, e.g. weights shown with a decimal comma.
    QLocale::setDefault(italianLocale());
}

void TestFrmArchivio::init()
{
    // Removes the archive's whole folder, not just the file, so nothing from the previous test
    // carries over.
    QDir(QFileInfo(archivePath()).path()).removeRecursively();
    m_program = std::make_unique<Program>();
    // The splash would show and activate the main window in the middle of a test.
    m_program->splash().findChild<QTimer *>("Timer1")->stop();
    m_program->splash().hide();
    // Created only once the splash is out of the way, bound to this program's main window.
    m_driver = std::make_unique<Form1Driver>(m_program->mainWindow());
    // Tests type into the main window, so it has to be shown and active first.
    QVERIFY(showActive(m_program->mainWindow()));
}

void TestFrmArchivio::cleanup()
{
    // Driver first: it refers to the main window that destroying m_program deletes.
    m_driver.reset();
    m_program.reset();
}

void TestFrmArchivio::developAndSave(const QString &weight, const QString &answer)
{
    // Height, weight and age as typed, with a fixed baseline of three options; other tests vary
    // activity and sex by choosing other options.
    m_driver->enter("1.70", weight, "30", {"Option1", "Option3", "Option7"});
    // Command1 develops; saving needs a development.
    m_driver->press("Command1");
    m_messages = answeringMessages([this] { m_driver->press("cmdSalva"); }, answer);
}

frmArchivio *TestFrmArchivio::openArchiveWindow()
{
    answeringMessages([this] { m_driver->press("cmdArchivio"); });
    frmArchivio *window = m_program->archiveWindow();
    // The conditions short-circuit, so archiveSettled is waited for only on a window that was
    // found and activated.
    return window && showActive(window) && archiveSettled() ? window : nullptr;
}

frmArchivio *TestFrmArchivio::openWithSubject(int row)
{
    frmArchivio *window = openArchiveWindow();
    if (window) {
        auto *list = control<QListView>(window, "lstSoggetti");
        // Changing the current index makes the window read that subject's assessments, which
        // archiveSettled then waits for.
        list->setCurrentIndex(list->model()->index(row, 0));
        // A reading that never settles is reported as a null window, the same as a missing one.
        if (!archiveSettled())
            return nullptr;
    }
    return window;
}

static KeptAssessment keptOn(const QDateTime &takenAt, const char *weight)
{
    // Height fixed; only the weight and the time taken vary between kept assessments.
    KeptAssessment kept = developedAssessment("1.70", weight);
    // Overriding the time lets tests control the dates shown and the order of a subject's
    // assessments.
    kept.takenAt = takenAt;
    return kept;
}

void TestFrmArchivio::savedAndAskedAboutNamesakes_data()
{
    // answer: button pressed at the second save's namesake question; subjects and assessments:
    // rows expected in the archive afterwards.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("subjects");
    QTest::addColumn<int>("assessments");
    // Same person: the second assessment joins the first subject, one subject with two
    // assessments.
    QTest::newRow("the same person") << "Stessa persona" << 1 << 2;
    // Different person: a second subject with the same name, one assessment each.
    QTest::newRow("another person") << "Persona diversa" << 2 << 2;
    // Cancel: the second save keeps nothing, leaving the first save's one subject and one
    // assessment.
    QTest::newRow("cancelled") << "Annulla" << 1 << 1;
}

void TestFrmArchivio::savedAndAskedAboutNamesakes()
{
    QFETCH(QString, answer);
    QFETCH(int, subjects);
    QFETCH(int, assessments);
    // The first save finds no namesake, so only the confirmation is shown.
    developAndSave("70");
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].title, QString("Salva nell'archivio"));
    QCOMPARE(m_messages[0].text,
             QString("La valutazione di Rossi Mario è stata salvata nell'archivio."));
    QCOMPARE(m_messages[0].icon, QMessageBox::Information);
    // The development stays on screen.
    QVERIFY(m_driver->shown("Frame2"));
    // The developed figures are still shown after saving.
    QCOMPARE(m_driver->caption("Label34"), QString(" 2621.05 Kcal/giorno"));

    // Same name, another weight: the second save raises the namesake question.
    developAndSave("75", answer);
    // On cancel only the question is shown, so just one message is certain.
    QVERIFY(m_messages.size() >= 1);
    QCOMPARE(m_messages[0].icon, QMessageBox::Question);
    QVERIFY2(m_messages[0].text.startsWith("Nell'archivio c'è già \"Rossi Mario\", valutato "
                                           "l'ultima volta il "),
             qPrintable(m_messages[0].text));
    QVERIFY(m_messages[0].text.endsWith("È la stessa persona?"));
    // All three answers must be offered whichever one the case presses.
    for (const char *button : {"Stessa persona", "Persona diversa", "Annulla"})
        QVERIFY(m_messages[0].buttons.contains(button));
    // Counts read straight from the archive file, independent of the window.
    QCOMPARE(peek(archivePath(), "SELECT COUNT(*) FROM subjects").toInt(), subjects);
    QCOMPARE(peek(archivePath(), "SELECT COUNT(*) FROM assessments").toInt(), assessments);
}

void TestFrmArchivio::saveNeedsANameAndADevelopment()
{
    // Before any development there is nothing to save.
    QVERIFY(!m_driver->button("cmdSalva")->isEnabled());
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    // The name is cleared after filling, so the development happens but the save lacks a name.
    m_driver->box("Text1")->clear();
    m_driver->press("Command1");
    QVERIFY(m_driver->button("cmdSalva")->isEnabled());
    // Ctrl+S on the main window, to show the shortcut reaches the same save.
    const auto shown = answeringMessages(
        [this] { QTest::keyClick(m_program->mainWindow(), Qt::Key_S, Qt::ControlModifier); });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text,
             QString("Per salvare nell'archivio occorre il cognome e nome del soggetto."));
    // Focus lands in the name field so the user can type it at once.
    QCOMPARE(m_driver->focusName(), QString("Text1"));
    // A refused save does not even create the archive file.
    QVERIFY(!QFileInfo::exists(archivePath()));

    // Ctrl+S saves as the button does; "NUOVO ..." leaves nothing to save.
    m_driver->type("Text1", "Bianchi Anna");
    answeringMessages(
        [this] { QTest::keyClick(m_program->mainWindow(), Qt::Key_S, Qt::ControlModifier); });
    // The first save into an empty archive creates the file with this one subject.
    QCOMPARE(peek(archivePath(), "SELECT name FROM subjects").toString(), QString("Bianchi Anna"));
    // Command5 is "NUOVO ...", which clears the development.
    m_driver->press("Command5");
    QVERIFY(!m_driver->button("cmdSalva")->isEnabled());
}

void TestFrmArchivio::refusedSavesKeepTheDevelopment_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("text");
    // Both cases make the save fail; text is the part of the error message expected.
    QTest::newRow("a read-only folder") << "read-only"
                                        << "Non è possibile scrivere";
    QTest::newRow("a file that is no archive") << "foreign"
                                               << "non è un archivio di Nutrivo";
}

void TestFrmArchivio::refusedSavesKeepTheDevelopment()
{
    QFETCH(QString, place);
    QFETCH(QString, text);
    const QString folder = QFileInfo(archivePath()).path();
    QDir().mkpath(folder);
    // foreign: a file at the archive path whose contents are not an archive.
    if (place == "foreign") {
        QFile file(archivePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("appunti");
    } else if (isRoot()) {
        QCOMPARE(QProcess::execute("mount", {"-t", "tmpfs", "-o", "ro,size=1m", "tmpfs", folder}),
                 0);
    } else {
        // The owner may read and enter the folder but not create the archive file in it.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Checksum of whatever is at the path, possibly nothing, compared after the save to show
    // nothing was written.
    const QByteArray before = checksum(archivePath());
    developAndSave("70");
    // Writing is allowed again before any check, so a failing check does not leave a folder that
    // init cannot remove.
    if (place != "foreign") {
        if (isRoot())
            QProcess::execute("umount", {folder});
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
    QVERIFY(!m_messages.isEmpty());
    // The error is the last message, after any earlier ones the save showed.
    const ShownMessage &last = m_messages.last();
    QCOMPARE(last.title, QString("Salva nell'archivio"));
    QCOMPARE(last.icon, QMessageBox::Critical);
    QVERIFY2(last.text.contains(text), qPrintable(last.text));
    // Neither case may change the bytes at the archive path.
    QCOMPARE(checksum(archivePath()), before);
    QVERIFY(m_driver->shown("Frame2"));
    // The save stays possible for another try.
    QVERIFY(m_driver->button("cmdSalva")->isEnabled());
}

void TestFrmArchivio::foundAsOneTypes()
{
    {
        // Kept directly and closed at the end of the block, before the window reads the file.
        Archive archive(archivePath());
        for (const char *name : {"Rossi Mario", "Bianchi Anna", "Bianco Luca", "Verdi Giò"})
            archive.keep(0, name, developedAssessment());
    }
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Archivio valutazioni"));
    auto *list = control<QListView>(window, "lstSoggetti");
    QCOMPARE(list->model()->rowCount(), 4);
    QVERIFY(list->model()->index(0, 0).data().toString().startsWith("Bianchi Anna (")); // by name
    // The search ignores case: upper-case letters still match the two names sharing that start.
    QTest::keyClicks(control<QLineEdit>(window, "txtCerca"), "BIANC");
    QCOMPARE(list->model()->rowCount(), 2);
    // keyClicks appends to the text already typed, and one more letter narrows the two matches to
    // one.
    QTest::keyClicks(control<QLineEdit>(window, "txtCerca"), "o");
    QCOMPARE(list->model()->rowCount(), 1);
    QVERIFY(list->model()->index(0, 0).data().toString().startsWith("Bianco Luca ("));
}

void TestFrmArchivio::openedAssessmentDevelopedAgain()
{
    // Weight stored with a decimal comma, as it may be typed.
    KeptAssessment changed = developedAssessment("1.70", "70,5");
    // Energy set apart from what the inputs develop to, so the message can show the value kept
    // then beside today's.
    changed.figures.dailyEnergyKcal = 2600;
    {
        Archive archive(archivePath());
        archive.keep(0, "Rossi Mario", changed);
    }
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    control<QListView>(window, "lstSoggetti")
        ->setCurrentIndex(control<QListView>(window, "lstSoggetti")->model()->index(0, 0));
    QVERIFY(archiveSettled());
    auto *table = control<QTableView>(window, "tblValutazioni");
    QCOMPARE(table->model()->rowCount(), 1);
    // Column 1 holds the weight, with two decimals and a comma.
    QCOMPARE(table->model()->index(0, 1).data().toString(), QString("70,50"));
    const auto shown = answeringMessages(
        [&] { QTest::mouseClick(control<QPushButton>(window, "cmdApri"), Qt::LeftButton); });
    QCOMPARE(m_driver->box("Text1")->text(), QString("Rossi Mario"));
    // Back in the main window the weight is written with a point.
    QCOMPARE(m_driver->box("Text2")->text(), QString("70.5"));
    QVERIFY(m_driver->option("Option1")->isChecked());
    QVERIFY(m_driver->option("Option7")->isChecked());
    QVERIFY(m_driver->shown("Frame2"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QString("Valutazione archiviata"));
    // The kept figure is labelled "allora" (then), for comparison with the new development.
    QVERIFY2(shown[0].text.contains("\nFabbisogno energetico giornaliero: 2600 allora, "),
             qPrintable(shown[0].text));
    QVERIFY(!shown[0].text.contains("Peso ideale"));
}

void TestFrmArchivio::deletedAndRenamed()
{
    {
        Archive archive(archivePath());
        // keep returns the subject's id, used below to add a second assessment to the same subject
        // with an empty name.
        const auto kept = archive.keep(0, "Rossi Mario", developedAssessment());
        archive.keep(kept.subjectId, "", developedAssessment());
        archive.keep(0, "Bianchi Anna", developedAssessment());
    }
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    auto *list = control<QListView>(window, "lstSoggetti");
    // With the list sorted by name, this row is the subject with two assessments.
    list->setCurrentIndex(list->model()->index(1, 0)); // Rossi Mario
    QVERIFY(archiveSettled());
    // Clicks a button of the window, answering its box with answer, and returns the messages
    // shown.
    const auto press = [&](const char *name, const QString &answer) {
        return answeringMessages(
            [&] { QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton); }, answer);
    };
    // Cancelled first: nothing is deleted and all three assessments remain.
    const auto cancelled = press("cmdElimina", "Annulla");
    // The confirmation offers exactly delete and cancel.
    QCOMPARE(cancelled.value(0).buttons.size(), 2);
    QVERIFY(cancelled.value(0).buttons.contains("Elimina"));
    QCOMPARE(peek(archivePath(), "SELECT COUNT(*) FROM assessments").toInt(), 3);
    // Confirmed, one of the subject's two assessments goes, and the table then shows the one left.
    press("cmdElimina", "Elimina");
    QCOMPARE(peek(archivePath(), "SELECT COUNT(*) FROM assessments").toInt(), 2);
    QCOMPARE(control<QTableView>(window, "tblValutazioni")->model()->rowCount(), 1);

    answeringDialogs(
        [&] { QTest::mouseClick(control<QPushButton>(window, "cmdRinomina"), Qt::LeftButton); },
        [](QWidget *dialog) {
            // The dialog must start from the current name before the new one is typed.
            auto *input = qobject_cast<QInputDialog *>(dialog);
            QVERIFY(input);
            QCOMPARE(input->textValue(), QString("Rossi Mario"));
            input->setTextValue("Rossi Mario Luigi");
            input->accept();
        });
    // Subject id 1 is the first subject kept, the one just renamed.
    QCOMPARE(peek(archivePath(), "SELECT name FROM subjects WHERE id = 1").toString(),
             QString("Rossi Mario Luigi"));

    // Deleting the subject removes its remaining assessment too, leaving only the other subject's
    // one.
    const auto asked = press("cmdEliminaSoggetto", "Elimina");
    // The question names the subject by its new name and counts its assessments.
    QCOMPARE(asked.value(0).text, QString("Eliminare Rossi Mario Luigi e tutte le sue valutazioni "
                                          "(1)? Non si potranno recuperare."));
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(peek(archivePath(), "SELECT COUNT(*) FROM assessments").toInt(), 1);
}

void TestFrmArchivio::usedByKeyboardAlone()
{
    {
        Archive archive(archivePath());
        archive.keep(0, "Rossi Mario", developedAssessment());
    }
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    // The search field has focus first, so typing filters at once.
    QCOMPARE(window->focusWidget()->objectName(), QString("txtCerca"));
    QTest::keyClicks(window->focusWidget(), "ros");
    // Down from the search moves focus into the list and selects a subject, which starts reading
    // its assessments.
    QTest::keyClick(window->focusWidget(), Qt::Key_Down);
    QCOMPARE(window->focusWidget()->objectName(), QString("lstSoggetti"));
    QVERIFY(archiveSettled());
    // Tab goes from the list to the assessments table.
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    QCOMPARE(window->focusWidget()->objectName(), QString("tblValutazioni"));
    // Return on the table opens the current assessment in the main window.
    answeringMessages([&] { QTest::keyClick(window->focusWidget(), Qt::Key_Return); });
    // Text3 holds the height, filled from the opened assessment.
    QCOMPARE(m_driver->box("Text3")->text(), QString("1.70"));
    QVERIFY(m_driver->shown("Frame2"));
}

// An old visit opened again is that visit: dated when it was taken, and saved
// again only once an input changed and it was developed anew.
void TestFrmArchivio::reopenedAssessmentIsTheKeptOne()
{
    const QDateTime visit(QDate(2026, 10, 5), QTime(9, 40, 12));
    {
        Archive archive(archivePath());
        // Kept at a fixed time so the date and time labels can be checked against it.
        archive.keep(0, "Rossi Mario", keptOn(visit, "80"));
    }
    frmArchivio *window = openWithSubject(0);
    QVERIFY(window);
    answeringMessages(
        [&] { QTest::mouseClick(control<QPushButton>(window, "cmdApri"), Qt::LeftButton); });
    // Opening returns the user to the main window, which must be active for the steps that follow.
    QVERIFY(showActive(m_program->mainWindow()));
    // The main window shows a two-digit year and the time to the minute.
    QCOMPARE(m_driver->caption("Label51"), QString("05/10/26"));
    QCOMPARE(m_driver->caption("Label53"), QString("09:40"));
    // Command2 opens the printable report as a separate window, found as the active one that is
    // not the main window.
    m_driver->press("Command2");
    QWidget *report = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
        report = QApplication::activeWindow();
        return report && report != m_program->mainWindow();
    }));
    QCOMPARE(report->findChild<QLabel *>("Label6")->text(), QString("05/10/26"));
    // The report shows the seconds, which the main window leaves out.
    QCOMPARE(report->findChild<QLabel *>("Label8")->text(), QString("09:40:12"));
    report->close();
    QVERIFY(showActive(m_program->mainWindow()));

    // Unchanged, the opened assessment is recognised as already kept and nothing is added.
    const auto again = answeringMessages([this] { m_driver->press("cmdSalva"); }, "Stessa persona");
    QCOMPARE(again.size(), 1);
    QCOMPARE(again[0].icon, QMessageBox::Information);
    QCOMPARE(again[0].text, QString("La valutazione di Rossi Mario del 05/10/26 09:40 è già "
                                    "nell'archivio: non è stato salvato nulla di nuovo."));
    QCOMPARE(peek(archivePath(), "SELECT COUNT(*) FROM assessments").toInt(), 1);

    // A changed weight developed anew is a new assessment, dated now rather than at the old visit.
    m_driver->type("Text2", "78");
    m_driver->press("Command1");
    QVERIFY(m_driver->caption("Label51") != "05/10/26");
    answeringMessages([this] { m_driver->press("cmdSalva"); }, "Stessa persona");
    QCOMPARE(peek(archivePath(), "SELECT COUNT(*) FROM assessments").toInt(), 2);
    // Newest first, so the value read is the one just saved.
    QCOMPARE(peek(archivePath(), "SELECT weight_text FROM assessments ORDER BY taken_at DESC")
                 .toString(),
             QString("78"));
}

void TestFrmArchivio::editedAfterDevelopingRefusesTheSave_data()
{
    // box or option names what changes after developing; typed is the text put into box; refused
    // says whether the save must refuse.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("refused");
    QTest::newRow("weight") << "Text2"
                            << "78"
                            << "" << true;
    QTest::newRow("height") << "Text3"
                            << "1.72"
                            << "" << true;
    QTest::newRow("age") << "Text4"
                         << "31"
                         << "" << true;
    // Options change activity and sex without typing.
    QTest::newRow("activity") << ""
                              << ""
                              << "Option5" << true;
    QTest::newRow("sex") << ""
                         << ""
                         << "Option2" << true;
    // The same weight in another notation does not count as a change.
    QTest::newRow("the same weight with a comma") << "Text2"
                                                  << "80,0"
                                                  << "" << false;
    // The name is no input of the development, so changing it alone still saves.
    QTest::newRow("the name alone") << "Text1"
                                    << "Rossi Mario Luigi"
                                    << "" << false;
}

void TestFrmArchivio::editedAfterDevelopingRefusesTheSave()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, option);
    QFETCH(bool, refused);
    // Weight typed with a point and one decimal, so the comma row compares 80,0 with 80.0.
    m_driver->enter("1.70", "80.0", "30", {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
    if (!box.isEmpty())
        m_driver->type(qPrintable(box), typed);
    if (!option.isEmpty())
        m_driver->choose({qPrintable(option)});
    const auto shown = answeringMessages(
        [this] { QTest::keyClick(m_program->mainWindow(), Qt::Key_S, Qt::ControlModifier); });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QString("Salva nell'archivio"));
    if (refused) {
        QCOMPARE(shown[0].icon, QMessageBox::Warning);
        QCOMPARE(shown[0].text,
                 QString("I dati sono stati cambiati dopo lo sviluppo: premere \"SVILUPPA ...\" "
                         "per sviluppare di nuovo, poi salvare. Non è stato salvato nulla."));
        // The refusal comes before anything is written, so the archive file never appears.
        QVERIFY(!QFileInfo::exists(archivePath()));
        return;
    }
    QCOMPARE(shown[0].icon, QMessageBox::Information);
    // The weight is kept as developed, not as typed later.
    QCOMPARE(peek(archivePath(), "SELECT weight_text FROM assessments").toString(),
             QString("80.0"));
}

void TestFrmArchivio::namesakesToldApart()
{
    {
        Archive archive(archivePath());
        // Two subjects with one name, each made by keeping with subject id 0.
        archive.keep(0, "Rossi Mario", keptOn(QDateTime(QDate(2026, 3, 2), QTime(9, 0)), "90"));
        const auto second =
            archive.keep(0, "Rossi Mario", keptOn(QDateTime(QDate(2026, 5, 4), QTime(9, 0)), "70"));
        // An assessment older than the second subject's first, added to it, so its history begins
        // before its latest visit.
        archive.keep(second.subjectId, "", keptOn(QDateTime(QDate(2026, 1, 4), QTime(9, 0)), "72"));
    }
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    auto *list = control<QListView>(window, "lstSoggetti");
    // Two rows for two subjects, even with the same name.
    QCOMPARE(list->model()->rowCount(), 2);
    const QStringList rows = {list->model()->index(0, 0).data().toString(),
                              list->model()->index(1, 0).data().toString()};
    QVERIFY2(rows[0] != rows[1], qPrintable(rows.join('|')));
    // Each row tells its subject apart by latest visit, count, first visit and the subject's code.
    QVERIFY2(rows.contains("Rossi Mario (04/05/26; 2 valutazioni dal 04/01/26; cod. 2)"),
             qPrintable(rows.join('|')));
    QVERIFY2(rows.contains("Rossi Mario (02/03/26; 1 valutazione, il 02/03/26; cod. 1)"),
             qPrintable(rows.join('|')));
    // Closed so the main window can be activated for the save below.
    window->close();

    // The question names both, the latest first; the second answer files it under the older.
    QVERIFY(showActive(m_program->mainWindow()));
    // "(2)" picks the second one listed, the one with the older last visit, which is subject id 1.
    developAndSave("88", "Stessa persona (2)");
    // The question, then the confirmation.
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages[0].text,
             QString("Nell'archivio ci sono già 2 soggetti \"Rossi Mario\":\n"
                     "1. valutato l'ultima volta il 04/05/26 09:00, ultimo peso 70,00 kg, "
                     "2 valutazioni dal 04/01/26\n"
                     "2. valutato l'ultima volta il 02/03/26 09:00, ultimo peso 90,00 kg, "
                     "1 valutazione, il 02/03/26\n"
                     "È una di queste persone?"));
    QStringList buttons = m_messages[0].buttons;
    // Sorted, since the order of a box's buttons is not what is checked.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Annulla", "Persona diversa", "Stessa persona (1)",
                                   "Stessa persona (2)"}));
    // Subject 1 now holds its earlier assessment and the new one.
    QCOMPARE(peek(archivePath(), "SELECT COUNT(*) FROM assessments WHERE subject_id = 1").toInt(),
             2);
    // No third subject is made.
    QCOMPARE(peek(archivePath(), "SELECT COUNT(*) FROM subjects").toInt(), 2);
}

// Within a 1024 x 768 screen, and a larger window gives its room to the trend.
void TestFrmArchivio::fitsASmallScreenAndGrows()
{
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    // frameGeometry counts the window frame; the failure text gives the size without it.
    QVERIFY2(window->frameGeometry().width() <= 1024 && window->frameGeometry().height() <= 768,
             qPrintable(QString("%1 x %2").arg(window->width()).arg(window->height())));
    // Empty when every visible direct child lies inside the window and no two overlap; otherwise
    // names the first offence found.
    const auto laidOut = [window] {
        QList<QWidget *> controls;
        for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible())
                controls << child;
        }
        for (QWidget *control : controls) {
            if (!window->rect().contains(control->geometry()))
                return control->objectName() + " is cut";
            for (QWidget *other : controls) {
                if (other != control && other->geometry().intersects(control->geometry()))
                    return control->objectName() + " overlaps " + other->objectName();
            }
        }
        return QString();
    };
    QCOMPARE(laidOut(), QString());
    // The trend view's size before growing, for comparison after.
    const QSize trendBefore = control<QWidget>(window, "vistaAndamento")->size();
    window->resize(window->width() + 280, window->height() + 256);
    QCOMPARE(laidOut(), QString());
    // The whole increase goes to the trend view: 280 by 256 pixels more in each direction, nothing
    // for the other controls.
    QCOMPARE(control<QWidget>(window, "vistaAndamento")->size(), trendBefore + QSize(280, 256));
    // The close button's right edge stays lined up with the trend picture's.
    QCOMPARE(control<QWidget>(window, "cmdChiudi")->geometry().right(),
             control<QWidget>(window, "picAndamento")->geometry().right());
}

void TestFrmArchivio::statusLineCountsWhatIsFound()
{
    {
        Archive archive(archivePath());
        archive.keep(0, "Rossi Mario", developedAssessment());
    }
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    auto *status = control<QLabel>(window, "lblStato");
    // The path shown uses the platform's separators.
    const QString where = QDir::toNativeSeparators(archivePath());
    QCOMPARE(status->text(), "1 soggetto. Archivio: " + where);
    {
        Archive archive(archivePath());
        archive.keep(0, "Bianchi Anna", developedAssessment());
        archive.keep(0, "Verdi Luca", developedAssessment());
    }
    // Writes made outside the window appear only after reload; QTRY waits for the refreshed text.
    window->reload();
    QTRY_COMPARE(status->text(), "3 soggetti. Archivio: " + where);
    QTest::keyClicks(control<QLineEdit>(window, "txtCerca"), "ross");
    // "ross" matches one subject of three, so the status changes to a found-of-total form.
    QCOMPARE(status->text(), "Trovati 1 soggetto su 3. Archivio: " + where);
    // Backspace leaves "ros" and "zz" makes "roszz", which matches none: 0 of 3.
    QTest::keyClick(control<QLineEdit>(window, "txtCerca"), Qt::Key_Backspace);
    QTest::keyClicks(control<QLineEdit>(window, "txtCerca"), "zz");
    QCOMPARE(status->text(), "Trovati 0 soggetti su 3. Archivio: " + where);
}

void TestFrmArchivio::qtDialogsInTheUsersLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Italian") << italianLocale() << "Annulla";
    QTest::newRow("English") << englishLocale() << "Cancel";
}

void TestFrmArchivio::qtDialogsInTheUsersLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, cancel);
    // The program is rebuilt after the locale changes, so everything made at its start sees the
    // new default.
    cleanup();
    QLocale::setDefault(locale);
    init();
    {
        Archive archive(archivePath());
        archive.keep(0, "Rossi Mario", developedAssessment());
    }
    frmArchivio *window = openWithSubject(0);
    QVERIFY(window);
    QStringList buttons;
    answeringDialogs(
        [&] { QTest::mouseClick(control<QPushButton>(window, "cmdRinomina"), Qt::LeftButton); },
        [&](QWidget *dialog) {
            for (auto *button : dialog->findChildren<QPushButton *>())
                buttons << button->text().remove('&');
            // Rejected so nothing is renamed.
            qobject_cast<QDialog *>(dialog)->reject();
        });
    // Restored before the check, so a failure here does not leave English for later tests.
    QLocale::setDefault(italianLocale());
    QVERIFY2(buttons.contains(cancel), qPrintable(buttons.join('|')));
}

// A disabled button is drawn as the desktop draws one, not as an enabled one.
void TestFrmArchivio::disabledButtonsLookDisabled()
{
    // The darkest ink on the button: its caption's.
    const auto look = [](QWidget *button) {
        // Grey level of every pixel as the button paints now, 0 black to 255 white; the darkest
        // stands for its caption.
        const QImage image = button->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                darkest = qMin(darkest, qGray(image.pixel(x, y)));
        }
        return darkest;
    };
    // "Stampa sviluppo" is enabled at the start, and disabled by "NUOVO ...".
    m_driver->press("Command5");
    // Buttons that wait for a development: disabled after "NUOVO ...", enabled once developed.
    const QStringList waiting = {"Command2", "cmdSalva", "cmdCalcolo"};
    QList<int> before;
    for (const QString &name : waiting) {
        QVERIFY(!m_driver->button(qPrintable(name))->isEnabled());
        before << look(m_driver->button(qPrintable(name)));
    }
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
    m_program->mainWindow()->setFocus();
    for (int i = 0; i < waiting.size(); ++i) {
        QVERIFY(m_driver->button(qPrintable(waiting[i]))->isEnabled());
        // Enabled captions must be more than 40 grey levels darker than disabled ones: a disabled
        // darkest of 160 needs an enabled one below 120.
        QVERIFY2(look(m_driver->button(qPrintable(waiting[i]))) < before[i] - 40,
                 qPrintable(waiting[i]));
    }

    // In the archive window: the assessment's buttons with no subject selected.
    {
        Archive archive(archivePath());
        archive.keep(0, "Rossi Mario", developedAssessment());
    }
    frmArchivio *window = openArchiveWindow();
    QVERIFY(window);
    // These act on an assessment, so they stay disabled until a subject is selected.
    const char *assessmentButtons[] = {"cmdApri", "cmdElimina", "cmdStampaAndamento"};
    QList<int> unselected;
    for (const char *name : assessmentButtons) {
        QVERIFY(!control<QPushButton>(window, name)->isEnabled());
        unselected << look(control<QPushButton>(window, name));
    }
    auto *list = control<QListView>(window, "lstSoggetti");
    list->setCurrentIndex(list->model()->index(0, 0));
    QVERIFY(archiveSettled());
    // Compared in the order of assessmentButtons with the values grabbed before selecting.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(look(control<QPushButton>(window, assessmentButtons[i])) < unselected[i] - 40,
                 assessmentButtons[i]);
}

// QTEST_MAIN makes the QApplication the widgets need and runs each private slot as a test.
QTEST_MAIN(TestFrmArchivio)
#include "tst_frmarchivio.moc"
