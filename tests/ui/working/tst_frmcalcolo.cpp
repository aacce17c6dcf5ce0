/*
 * Drives the whole program through ProgramFixture to check the "Come si calcola" window:
 * cmdCalcolo stays disabled until a development exists, the text follows each new development, and
 * it clears when a development fails or Command5 is pressed. It must be reachable by Tab and
 * Space, by Enter, and from the report's context menu. Growth-reference subjects are checked for
 * their wording. The PDF export is read back for page count, absence of images and key lines. Each
 * test gets a fresh program from init, ended again in cleanup.
 */
#include "locales.h"
#include "message_catcher.h"
#include "program_fixture.h"
#include "report/printed_page.h"
#include "ui/program.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QTextBrowser>
#include <QtTest>

// "Come si calcola" through the program's own wiring: reached by mouse, by
// keyboard and from the report, following the development, and on paper.
class TestFrmCalcolo : public QObject, private ProgramFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void followsTheDevelopment_data();
    void followsTheDevelopment();
    void growingSubjectsOnTheReference_data();
    void growingSubjectsOnTheReference();
    void reachedByKeyboardAndFromTheReport();
    void savedAsPdf();

private:
    void develop(const QString &weight);
    QString working() const;
};

void TestFrmCalcolo::initTestCase()
{
    QVERIFY(keepToTheTestFolder());
}

void TestFrmCalcolo::init()
{
    QVERIFY(startProgram());
}

void TestFrmCalcolo::cleanup()
{
    endProgram();
}

// Enters height 1.70, the given weight and age 30 with three option buttons, then presses Command1
// to run the development; calling it again replaces the previous one.
void TestFrmCalcolo::develop(const QString &weight)
{
    m_driver->enter("1.70", weight, "30", {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
}

// Gives an empty string while the program has no working window yet, so contains() checks fail
// instead of dereferencing null.
QString TestFrmCalcolo::working() const
{
    frmCalcolo *window = m_program->workingWindow();
    return window ? window->findChild<QTextBrowser *>("txtCalcolo")->toPlainText() : QString();
}

void TestFrmCalcolo::followsTheDevelopment_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("metabolism");
    QTest::addColumn<QString>("again");
    // Only the decimal separator follows the default locale; the words stay Italian in both rows.
    // At 70 kg, 11.6 × 70 + 879 = 812 + 879 = 1691; at 75.5 kg, 875.8 + 879 = 1754.8.
    QTest::newRow("Italian") << italianLocale() << "Maschi, 30-59 anni: 11,6 × 70 + 879 = 1691"
                             << "Maschi, 30-59 anni: 11,6 × 75,5 + 879 = 1754,8";
    QTest::newRow("English") << englishLocale() << "Maschi, 30-59 anni: 11.6 × 70 + 879 = 1691"
                             << "Maschi, 30-59 anni: 11.6 × 75.5 + 879 = 1754.8";
}

void TestFrmCalcolo::followsTheDevelopment()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, metabolism);
    QFETCH(QString, again);
    // Set before any text is built, because it changes every QLocale constructed afterwards.
    QLocale::setDefault(locale);
    QVERIFY(!m_driver->button("cmdCalcolo")->isEnabled());
    develop("70");
    QVERIFY(m_driver->button("cmdCalcolo")->isEnabled());
    m_driver->press("cmdCalcolo");
    QVERIFY(m_program->workingWindow() && m_program->workingWindow()->isVisible());
    QVERIFY2(working().contains(metabolism), qPrintable(working()));
    QVERIFY(working().contains("Metabolismo basale: 1691 Kcal/giorno"));
    QVERIFY(working().trimmed().endsWith("non sostituiscono il parere di un medico o di un "
                                         "dietista."));

    // With the window already open, a new development refreshes its text without pressing
    // cmdCalcolo again, and the old figure must be gone.
    develop("75.5");
    QVERIFY2(working().contains(again), qPrintable(working()));
    QVERIFY(!working().contains(metabolism));

    // A development that stops leaves nothing to explain, and so does "NUOVO ...".
    m_driver->enter("2.50", "70", "30", {"Option1", "Option3", "Option7"});
    // The failing development raises messages, which answeringMessages dismisses so the press can
    // return.
    answeringMessages([this] { m_driver->press("Command1"); });
    QVERIFY(working().contains("Nessuno sviluppo da spiegare"));
    develop("70");
    QVERIFY(working().contains(metabolism));
    // Pressing Command5 clears the text the same way and leaves cmdPdf disabled.
    m_driver->press("Command5");
    QVERIFY(working().contains("Nessuno sviluppo da spiegare"));
    QVERIFY(!m_program->workingWindow()->findChild<QPushButton *>("cmdPdf")->isEnabled());
}

void TestFrmCalcolo::growingSubjectsOnTheReference_data()
{
    QTest::addColumn<QStringList>("subject"); // height, weight, age
    QTest::addColumn<QString>("shown");
    // A 10-year-old is placed at the middle of his year, 10 × 12 + 6 = 126 months, and the LMS
    // values shown are that month's; 16 years gives 16 × 12 + 6 = 198.
    QTest::newRow("boy of 10")
        << QStringList{"1.40", "38", "10"}
        << "19,39 per Maschi, 126 mesi (OMS 2007): L -1,771, M 16,6786, S 0,10823";
    QTest::newRow("boy of 16") << QStringList{"1.75", "60", "16"}
                               << "per Maschi, 198 mesi (OMS 2007)";
    // Adult row: 70 / 1.70² = 24.22 is judged on the adult limits, and only the half-year note is
    // absent.
    QTest::newRow("man of 40") << QStringList{"1.70", "70", "40"}
                               << "con i limiti dell'OMS 24,22 dà Normopeso";
}

void TestFrmCalcolo::growingSubjectsOnTheReference()
{
    QFETCH(QStringList, subject);
    QFETCH(QString, shown);
    m_driver->enter(subject[0], subject[1], subject[2], {"Option1", "Option3", "Option7"});
    m_driver->press("Command1");
    m_driver->press("cmdCalcolo");
    QVERIFY2(working().contains(shown), qPrintable(working()));
    // Every row, the adult included, must mention the Growth Reference.
    QCOMPARE(working().contains("Growth Reference 5-19 anni (2007): indice"), true);
    QCOMPARE(working().contains("la metà dell'anno"), subject[2] != "40");
}

void TestFrmCalcolo::reachedByKeyboardAndFromTheReport()
{
    develop("70");
    // Tab from "Salva nell'archivio" reaches it; Space presses it.
    m_driver->button("cmdSalva")->setFocus();
    QTest::keyClick(m_program->mainWindow(), Qt::Key_Tab);
    QCOMPARE(m_driver->focusName(), QString("cmdCalcolo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(m_program->workingWindow() && m_program->workingWindow()->isVisible());
    // QTRY_ waits, since showing and activating the window go through the event loop.
    QTRY_COMPARE(QApplication::activeWindow(), m_program->workingWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!m_program->workingWindow()->isVisible());
    // Enter presses a focused button in this window too.
    QVERIFY(showActive(m_program->mainWindow()));
    m_driver->button("cmdCalcolo")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(QApplication::activeWindow(), m_program->workingWindow());
    m_program->workingWindow()->findChild<QPushButton *>("cmdChiudi")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!m_program->workingWindow()->isVisible());

    // The report's context menu, second entry.
    QWidget *report = m_driver->openReport();
    QVERIFY(report);
    // The context menu runs its own event loop inside sendEvent, so keys can only reach it from a
    // timer firing within that loop; every 5 ms it looks for an active QMenu and presses Down,
    // Down, Return.
    QTimer chooseFromMenu;
    connect(&chooseFromMenu, &QTimer::timeout, [&] {
        if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        }
    });
    chooseFromMenu.start(5);
    QWidget *page = report->findChild<QLabel *>("Label12");
    // A mouse-reason event sent straight to Label12, at local (5, 5) with the matching global
    // position.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            page->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(page, &click);
    QTRY_VERIFY(m_program->workingWindow()->isVisible());
    QVERIFY(working().contains("11,6 × 70 + 879 = 1691"));
}

void TestFrmCalcolo::savedAsPdf()
{
    develop("70");
    m_driver->press("cmdCalcolo");
    const QString pdf = m_data.filePath("calcolo.pdf");
    QString proposed;
    // Each modal that appears during the click is handed to the second function; only a file
    // dialog is answered, first recording the name it proposes, then choosing the test folder's
    // path.
    answeringDialogs(
        [this] { m_program->workingWindow()->findChild<QPushButton *>("cmdPdf")->click(); },
        [&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
                chooseFile(dialog, pdf);
            }
        });
    QCOMPARE(proposed, QString("Nutrivo - calcolo Rossi Mario.pdf"));
    QCOMPARE(pdfPageCount(pdf), 1);
    // No images: the text is drawn as text, which is what lets pdfText read it below.
    QVERIFY(pdfPictures(pdf).isEmpty());
    // simplified() collapses line breaks and runs of spaces, so phrases that wrap in the PDF still
    // match.
    const QString text = pdfText(pdf).simplified();
    // Ideal weight: (170 − 100) − (170 − 150) ÷ 4 = 70 − 5 = 65. Protein grams are 262.11 ÷ 4 =
    // 65.53, and that row expects a dot there but a comma for the Kcal.
    for (const char *shown :
         {"Come si calcola", "Rossi Mario", "11,6 × 70 + 879 = 1691 Kcal/giorno",
          "(170 − 100) − (170 − 150) ÷ 4 = 65 Kg",
          "Protidi: 262,11 Kcal, 65.53 g di Protidi/giorno", "Riferimenti", "LARN"})
        QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
}

// A full QApplication is created here, because these tests show and activate real windows.
QTEST_MAIN(TestFrmCalcolo)
#include "tst_frmcalcolo.moc"
