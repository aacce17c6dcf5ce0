// The report window: what it copies from the main window, and printing with
// no printer reachable.

#include "message_catcher.h"
#include "ui/form1_driver.h"
#include "ui/report/form2.h"
#include "ui/report/printed_page.h"

#include <QFileDialog>
#include <QMenu>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

// Runs the main window with its report window (Form2) through Form1Fixture. HOME and
// XDG_CONFIG_HOME point into m_home, so saved PDFs and any file-dialog settings land there and can
// be checked.
class TestForm2 : public QObject, private Form1Fixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void designCaptionsBeforeActivation();
    void activationRefresh_data();
    void activationRefresh();
    void secondActivationAfterNewDevelopment();
    void changedAfterDevelopmentNotPrinted_data();
    void changedAfterDevelopmentNotPrinted();
    void gramTextWithoutG();
    void closedReportIsBuiltAnew();
    void noPrinterSavesPdf();
    void noPrinterOk();
    void pdfNotWritten();
    void savePdfFromReport_data();
    void savePdfFromReport();
    void proposedPdfName_data();
    void proposedPdfName();
    void noRefreshComingBack_data();
    void noRefreshComingBack();

private:
    QWidget *openReport();
    void developMan();
    // Saves through the file dialog, choosing "Salva come PDF..." where a
    // message offers it; the name the dialog proposed comes back.
    QString savingAs(const QString &pdf, const std::function<void()> &action,
                     QList<ShownMessage> *messages = nullptr);

    // Lives for the whole run; cleanup empties it of PDFs between cases.
    QTemporaryDir m_home;
};

void TestForm2::initTestCase()
{
    registerFontSubstitutes();
    QVERIFY(m_home.isValid());
    // Set before any case opens a file dialog, so the dialog proposes names in this folder.
    qputenv("HOME", m_home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(".config").toLocal8Bit());
}

void TestForm2::init()
{
    QVERIFY(openForm());
}

void TestForm2::cleanup()
{
    // Only top-level PDFs are removed. The checks on written files in noPrinterSavesPdf and
    // noPrinterOk need none left by an earlier case.
    for (const QString &pdf : QDir(m_home.path()).entryList({"*.pdf"}))
        QFile::remove(m_home.filePath(pdf));
    closeForm();
}

void TestForm2::developMan()
{
    // Height, weight, age, then Option1, Option3 and Option7, which the report shows as Maschile,
    // Leggera and Normale.
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    // A valid development shows no message.
    QCOMPARE(answeringMessages([this] { m_driver->press("Command1"); }).size(), 0);
}

QWidget *TestForm2::openReport()
{
    m_driver->press("Command2");
    QWidget *report = nullptr;
    // qWaitFor's default timeout bounds the wait. The report counts as open only once the active
    // window is the one named Form2.
    const bool active = QTest::qWaitFor([&] {
        report = QApplication::activeWindow();
        return report && report->objectName() == "Form2";
    });
    return active ? report : nullptr;
}

QString TestForm2::savingAs(const QString &pdf, const std::function<void()> &action,
                            QList<ShownMessage> *messages)
{
    QString proposedName;
    answeringDialogs(action, [&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (messages)
                *messages << ShownMessage{box->windowTitle(), box->text(), box->icon(), {}};
            // OK is pressed unless the box also offers saving as PDF.
            QAbstractButton *press = box->button(QMessageBox::Ok);
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == "Salva come PDF...")
                    press = button;
            }
            press->click();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            // Read before chooseFile changes the selection, so this is the name the dialog
            // proposed.
            proposedName = dialog->selectedFiles().value(0);
            chooseFile(dialog, pdf);
        }
    });
    // Stays empty when no file dialog appeared, as when printing is refused.
    return proposedName;
}

static QString caption(QWidget *report, const char *name)
{
    return report->findChild<QLabel *>(name)->text();
}

void TestForm2::designCaptionsBeforeActivation()
{
    // Built directly, never shown or activated, so its labels keep their design-time captions.
    Form2 report(m_form.get());
    QCOMPARE(caption(&report, "Label6"), QString("label6"));
    QCOMPARE(caption(&report, "Label34"), QString("Label34"));
    QVERIFY(report.findChild<QWidget *>("Label2_0"));
    QVERIFY(report.findChild<QWidget *>("Label2_1"));
}

void TestForm2::activationRefresh_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("kcal");
    // Only these three kcal figures follow the locale's separators; the other labels use fixed dot
    // decimals in either locale. They add up to the 2621.05 of Label34, in shares of 10 %, 25 %
    // and 65 %. Divided by 4, 9 and 4 they give the grams: 262.11 / 4 = 65.53, 655.26 / 9 = 72.81
    // and 1703.68 / 4 = 425.92.
    QTest::newRow("italian") << italianLocale()
                             << QStringList{"262,11 Kcal", "655,26 Kcal", "1.703,68 Kcal"};
    QTest::newRow("english") << englishLocale()
                             << QStringList{"262.11 Kcal", "655.26 Kcal", "1,703.68 Kcal"};
}

void TestForm2::activationRefresh()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, kcal);
    QLocale::setDefault(locale);
    developMan();
    QWidget *report = openReport();
    QVERIFY(report);

    const QList<std::pair<const char *, QString>> expected = {
        {"Label12", "Rossi Mario"},
        {"Label14", "Maschile"},
        {"Label16", "Leggera"},
        {"Label18", "Normale"},
        {"Label20", "30"},
        {"Label39", "1.70"},
        {"Label23", "70.00 Kg"},
        {"Label25", " 65 Kg"},
        {"Label27", "in Normopeso"},
        {"Label32", " 91 cm"},
        {"Label30", " 70 cm"},
        {"Label52", " 56 cm"},
        {"Label34", " 2621.05 Kcal/giorno"},
        {"Label41", kcal[0]},
        {"Label43", " 65.53 g"},
        {"Label45", kcal[1]},
        {"Label46", " 72.81 g"},
        {"Label47", kcal[2]},
        {"Label48", " 425.92 g"},
        {"Label6", locale.toString(QDate::currentDate(), QLocale::ShortFormat)},
    };
    for (const auto &[name, text] : expected)
        QCOMPARE(caption(report, name), text);
    // The locale's long time format without its time-zone letter. Only validity is checked, since
    // the time changes from run to run.
    const QTime printedTime =
        QTime::fromString(caption(report, "Label8").trimmed(),
                          locale.timeFormat(QLocale::LongFormat).remove('t').trimmed());
    QVERIFY2(printedTime.isValid(), qPrintable(caption(report, "Label8")));
}

void TestForm2::secondActivationAfterNewDevelopment()
{
    developMan();
    QWidget *report = openReport();
    QVERIFY(showActive(m_form.get()));
    // A second subject is developed while the report stays open.
    m_driver->enter("1.60", "55", "25", {"Option2", "Option4", "Option6"});
    m_driver->type("Text1", "Bianchi Anna");
    answeringMessages([this] { m_driver->press("Command1"); });
    // Activating the report again is what brings in the new development.
    QVERIFY(showActive(report));

    QCOMPARE(caption(report, "Label12"), QString("Bianchi Anna"));
    QCOMPARE(caption(report, "Label14"), QString("Femminile"));
    QCOMPARE(caption(report, "Label16"), QString("Moderata"));
    QCOMPARE(caption(report, "Label18"), QString("Magra"));
    QCOMPARE(caption(report, "Label25"), QString(" 55 Kg"));
    QCOMPARE(caption(report, "Label34"), QString(" 2139.38 Kcal/giorno"));
    QCOMPARE(caption(report, "Label43"), QString(" 53.49 g"));
}

void TestForm2::changedAfterDevelopmentNotPrinted_data()
{
    QTest::addColumn<QString>("change");
    // Each row changes an input after developing. "height refused" sets a height that developing
    // then rejects with one message.
    QTest::newRow("new form") << "Command5";
    QTest::newRow("sex") << "Option2";
    QTest::newRow("age") << "Text4";
    QTest::newRow("height refused") << "Text3";
}

// The page keeps the development true to its inputs; neither window prints
// once the main window's boxes or options no longer hold them.
void TestForm2::changedAfterDevelopmentNotPrinted()
{
    QFETCH(QString, change);
    developMan();
    QWidget *report = openReport();
    QVERIFY(showActive(m_form.get()));
    if (change == "Command5")
        m_driver->press("Command5");
    else if (change == "Option2")
        m_driver->choose({"Option2"});
    else if (change == "Text4")
        m_driver->type("Text4", "65");
    else {
        m_driver->type("Text3", "2.35");
        QCOMPARE(answeringMessages([this] { m_driver->press("Command1"); }).size(), 1);
    }
    QVERIFY(showActive(report));
    // The page still shows the first development, whatever the change.
    for (const auto &[name, text] :
         {std::pair{"Label14", "Maschile"}, std::pair{"Label20", "30"},
          std::pair{"Label39", "1.70"}, std::pair{"Label27", "in Normopeso"},
          std::pair{"Label34", " 2621.05 Kcal/giorno"}})
        QCOMPARE(caption(report, name), QString(text));

    const ShownMessage refused{
        "Stampa sviluppo",
        "I dati sono stati cambiati dopo lo sviluppo: premere \"SVILUPPA ...\" per sviluppare "
        "di nuovo, poi stampare. Non è stato stampato nulla.",
        QMessageBox::Warning,
        {"OK"}};
    const auto printing = answeringMessages(
        [&] { QTest::mouseClick(report->findChild<QPushButton *>("Command1"), Qt::LeftButton); });
    QCOMPARE(printing.size(), 1);
    QCOMPARE(printing[0].title, refused.title);
    QCOMPARE(printing[0].text, refused.text);
    QCOMPARE(printing[0].icon, refused.icon);
    QList<ShownMessage> saving;
    // The first action of the report saves as PDF. Refused, it shows the same warning and no file
    // dialog, so the proposed name is empty.
    QCOMPARE(savingAs(
                 m_home.filePath("no.pdf"), [&] { report->actions().at(0)->trigger(); }, &saving),
             QString());
    QCOMPARE(saving.size(), 1);
    QCOMPARE(saving[0].text, refused.text);
    QVERIFY(!QFile::exists(m_home.filePath("no.pdf")));

    if (change == "Command5")
        return; // "Stampa sviluppo" is off on a blank form
    QVERIFY(showActive(m_form.get()));
    // The main window's print button refuses too.
    const auto fromMain = answeringMessages([this] { m_driver->press("Command2"); });
    QCOMPARE(fromMain.size(), 1);
    QCOMPARE(fromMain[0].text, refused.text);
    // Developed again, the page follows and prints.
    if (change == "Text3")
        m_driver->type("Text3", "1.70");
    QCOMPARE(answeringMessages([this] { m_driver->press("Command1"); }).size(), 0);
    QVERIFY(showActive(report));
    QCOMPARE(caption(report, "Label34") == " 2621.05 Kcal/giorno", change == "Text3");
}

void TestForm2::gramTextWithoutG()
{
    developMan();
    // Given text with no unit, the report appends "g" with no space.
    m_driver->label("Label49")->setText("65,5");
    QWidget *report = openReport();
    QCOMPARE(caption(report, "Label43"), QString("65,5g"));
}

void TestForm2::closedReportIsBuiltAnew()
{
    developMan();
    // QPointer becomes null once the widget is deleted, which the poll below waits for.
    QPointer<QWidget> first = openReport();
    first->findChild<QLabel *>("Label54")->setText("changed");
    first->close();
    QTRY_VERIFY(first.isNull());
    QVERIFY(showActive(m_form.get()));
    QWidget *second = openReport();
    QVERIFY(second);
    // A fresh report has its design caption again, not the "changed" text set on the closed one.
    QCOMPARE(caption(second, "Label54"), QString("Riepilogo stampato da Nutrivo"));
    QCOMPARE(caption(second, "Label34"), QString(" 2621.05 Kcal/giorno"));
}

void TestForm2::noPrinterSavesPdf()
{
    developMan();
    QWidget *report = openReport();
    QPushButton *print = report->findChild<QPushButton *>("Command1");
    const QString pdf = m_home.filePath("riepilogo.pdf");

    QList<ShownMessage> messages;
    QString proposedName;
    answeringDialogs(
        [&] { QTest::mouseClick(print, Qt::LeftButton); },
        [&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                QStringList buttons;
                for (QAbstractButton *button : box->buttons())
                    buttons << button->text();
                messages << ShownMessage{box->windowTitle(), box->text(), box->icon(), buttons};
                // While the warning is up, the print button is still shown.
                QVERIFY(print->isVisible());
                for (QAbstractButton *button : box->buttons()) {
                    if (button->text() == "Salva come PDF...")
                        button->click();
                }
            } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                proposedName = dialog->selectedFiles().value(0);
                chooseFile(dialog, pdf);
            }
        });

    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QString("Stampa sviluppo"));
    QCOMPARE(messages[0].text,
             QString("Nessuna stampante disponibile: il riepilogo non è stato stampato."));
    QCOMPARE(messages[0].icon, QMessageBox::Warning);
    QCOMPARE(messages[0].buttons.size(), 2);
    QVERIFY(messages[0].buttons.contains("Salva come PDF..."));
    QVERIFY(messages[0].buttons.contains("OK"));
    // The proposed file name is built from the subject's name.
    QCOMPARE(QFileInfo(proposedName).fileName(), QString("Nutrivo - Rossi Mario.pdf"));
    QVERIFY(print->isVisible());

    QCOMPARE(pdfPageCount(pdf), 1);
    print->hide();
    // Grabbed without the button, which the printed page must leave out.
    const QImage window = report->grab().toImage();
    print->show();
    const QImage withButton = report->grab().toImage();
    // Rendered at 150 dpi and cropped to the part that is not white paper.
    const QImage printed = printedArea(pdfFirstPage(pdf, 150));
    const double difference = pageDifference(printed, window);
    qInfo("printed page differs from the window in %.2f %% of its pixels, with the button in "
          "%.2f %%",
          difference * 100, pageDifference(printed, withButton) * 100);
    QVERIFY(difference < 0.01);
    // The page must look more like the window without the button than with it, so the button is
    // not printed.
    QVERIFY(pageDifference(printed, withButton) > difference);

    // Drawn as text and lines: small, searchable, with no picture of the page.
    QVERIFY2(QFileInfo(pdf).size() <= 100 * 1024,
             qPrintable(QString::number(QFileInfo(pdf).size())));
    QCOMPARE(pdfPictures(pdf), QStringList());
    const QString text = pdfText(pdf).simplified();
    for (const QLabel *value : report->findChildren<QLabel *>()) {
        // Right-aligned or bold labels hold the values and headings, so their text must be
        // searchable in the PDF.
        if (value->alignment() & Qt::AlignRight || value->font().bold())
            QVERIFY2(text.contains(value->text().simplified()), qPrintable(value->text()));
    }
    // Nothing but the PDF is written: no settings of the file dialog either.
    QStringList written;
    // Hidden files and subfolders are included, so settings written by the file dialog would show
    // up here.
    for (QDirIterator file(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         file.hasNext();)
        written << file.next();
    QCOMPARE(written, QStringList{pdf});
}

void TestForm2::pdfNotWritten()
{
    developMan();
    QWidget *report = openReport();
    // A folder nobody may write into, root included.
    const QString pdf = "/proc/riepilogo.pdf";
    QList<ShownMessage> messages;
    savingAs(
        pdf, [&] { QTest::keySequence(report, QKeySequence::Save); }, &messages);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QString("Stampa sviluppo"));
    QCOMPARE(messages[0].text, QString("Il file PDF non è stato salvato: controllare la cartella "
                                       "scelta e riprovare."));
    QCOMPARE(messages[0].icon, QMessageBox::Warning);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(report->findChild<QPushButton *>("Command1")->isVisible());
}

void TestForm2::savePdfFromReport_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<QLocale>("locale");
    // Italian defaults to A4 and English to Letter.
    QTest::addColumn<QString>("paper"); // as pdfinfo gives it
    QTest::newRow("Ctrl+S, A4") << false << italianLocale() << "595 x 842 pts (A4)";
    QTest::newRow("context menu, Letter") << true << englishLocale() << "612 x 792 pts (letter)";
}

void TestForm2::savePdfFromReport()
{
    QFETCH(bool, fromMenu);
    QFETCH(QLocale, locale);
    QFETCH(QString, paper);
    QLocale::setDefault(locale);
    developMan();
    QWidget *report = openReport();
    QStringList menu;
    QTimer chooseFromMenu;
    // A timer firing every 5 ms watches for the context menu, since the menu runs its own loop
    // until an entry is chosen. It records the entries, then Down and Return choose the save
    // entry.
    connect(&chooseFromMenu, &QTimer::timeout, [&] {
        if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *action : popup->actions())
                menu << action->text();
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        }
    });
    chooseFromMenu.start(5);

    const QString pdf = m_home.filePath("inviato.pdf");
    const QString proposed = savingAs(pdf, [&] {
        if (!fromMenu)
            return QTest::keySequence(report, QKeySequence::Save);
        QWidget *page = report->findChild<QLabel *>("Label12");
        // The right click is sent to a label on the page. The menu it opens is the one the timer
        // answers.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                page->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(page, &click);
    });
    QCOMPARE(QFileInfo(proposed).fileName(), QString("Nutrivo - Rossi Mario.pdf"));
    QCOMPARE(pdfPageCount(pdf), 1);
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(-1);
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(
        details.contains(QRegularExpression("Page size: +" + QRegularExpression::escape(paper))),
        qPrintable(details));
    // Centred on the paper: as much white on the left as on the right.
    const QImage page = pdfFirstPage(pdf, 150);
    const QRect printed = printedRect(page);
    // Centred within 2 px at 150 dpi, comparing the white margins on the left and right.
    QVERIFY2(qAbs(printed.left() - (page.width() - 1 - printed.right())) <= 2,
             qPrintable(QStringLiteral("%1 px left, %2 px right")
                            .arg(printed.left())
                            .arg(page.width() - 1 - printed.right())));
    if (fromMenu)
        QCOMPARE(menu, (QStringList{"Salva come PDF...", "Come si calcola..."}));
}

void TestForm2::proposedPdfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("plain") << "Rossi Mario"
                           << "Nutrivo - Rossi Mario.pdf";
    // Leading and trailing blanks are dropped and an empty name leaves only "Nutrivo". Slashes,
    // backslashes, tabs and control characters become "-". A leading dot becomes "-", so ".
    // .profilo" after trimming gives "-profilo", and "../../.bashrc" gives "---..-.bashrc".
    QTest::newRow("blank") << "   "
                           << "Nutrivo.pdf";
    QTest::newRow("slash") << "Rossi/Bianchi"
                           << "Nutrivo - Rossi-Bianchi.pdf";
    QTest::newRow("parent folders") << "../../.bashrc"
                                    << "Nutrivo - ---..-.bashrc.pdf";
    QTest::newRow("backslash") << "Rossi\\Bianchi"
                               << "Nutrivo - Rossi-Bianchi.pdf";
    QTest::newRow("hidden") << " .profilo"
                            << "Nutrivo - -profilo.pdf";
    QTest::newRow("control") << "Rossi\tMario\x01"
                             << "Nutrivo - Rossi-Mario-.pdf";
}

void TestForm2::proposedPdfName()
{
    QFETCH(QString, name);
    QFETCH(QString, proposed);
    developMan();
    QWidget *report = openReport();
    // The box is changed without developing again, and the proposed name still follows it.
    m_driver->box("Text1")->setText(name);
    const QString offered =
        savingAs(m_home.filePath("x.pdf"), [&] { QTest::keySequence(report, QKeySequence::Save); });
    // The dialog opens in HOME, so the whole proposed path lies in m_home.
    QCOMPARE(offered, m_home.filePath(proposed));
}

void TestForm2::noRefreshComingBack_data()
{
    QTest::addColumn<bool>("fromOwnMessage");
    QTest::newRow("another application") << false;
    QTest::newRow("its own message box") << true;
}

// Only the program's other windows bring the main window's values anew.
void TestForm2::noRefreshComingBack()
{
    QFETCH(bool, fromOwnMessage);
    developMan();
    QWidget *report = openReport();
    // A change the report must not pick up when it is merely activated again.
    m_driver->box("Text1")->setText("Bianchi Anna");
    if (fromOwnMessage) {
        // Printing with no printer shows a warning, answered with OK. Closing it makes the report
        // active again.
        answeringMessages([&] { report->findChild<QPushButton *>("Command1")->click(); }, "OK");
    } else {
        // Qt 6.7 renamed the call that tells the program its windows lost the focus.
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
        QWindowSystemInterface::handleFocusWindowChanged<
            QWindowSystemInterface::SynchronousDelivery>(nullptr);
#else
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            nullptr);
#endif
        // With no window of the program active, showing the report activates it from outside the
        // program.
        QVERIFY(!QApplication::activeWindow());
        QVERIFY(showActive(report));
    }
    QCOMPARE(QApplication::activeWindow(), report);
    // Neither way of coming back refreshes the report from the main window.
    QCOMPARE(caption(report, "Label12"), QString("Rossi Mario"));
}

void TestForm2::noPrinterOk()
{
    developMan();
    QWidget *report = openReport();
    QPushButton *print = report->findChild<QPushButton *>("Command1");
    const auto messages = answeringMessages([&] { print->click(); }, "OK");
    QCOMPARE(messages.size(), 1);
    QVERIFY(print->isVisible());
    // Answering OK writes no PDF.
    QCOMPARE(QDir(m_home.path()).entryList({"*.pdf"}), QStringList());
}

QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
