/*
 * Drives the meal-plan window end to end through a whole Program that ProgramFixture starts afresh
 * in init and ends in cleanup, with every case sharing the one data folder chosen in initTestCase.
 * Most cases first develop the same woman through the main window's driver (developWoman), then
 * press cmdPiano and reach the plan window's controls by object name through control() and cell().
 * The cases check the targets the window opens with, foods typed and deleted by keyboard, a
 * proposed day, the question asked once another subject is developed, the printed PDF, a plan kept
 * and reopened through the archive, and a practice food entered from a label. Slots run in the
 * order declared, so the cases that keep things in the archive come last.
 */
#include "locales.h"
#include "message_catcher.h"
#include "program_fixture.h"
#include "report/printed_page.h"
#include "ui/plan/plan_table_model.h"
#include "ui/plan/plan_totals_model.h"
#include "ui/program.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

// "Piano alimentare" through the program's own wiring: opened for the
// development on screen, made by keyboard, proposed, and on paper.
class TestFrmPiano : public QObject, private ProgramFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openedForTheDevelopment();
    void madeByKeyboard_data();
    void madeByKeyboard();
    void proposed();
    void anotherSubjectAsksFirst();
    void pageHoldsEveryFoodAndGram();
    void keptWithTheVisitAndOpenedAgain();
    void practiceFoodMadeFromALabel();

private:
    void developWoman();
    frmPiano *openPlan();
    template <typename T = QWidget>
    T *control(const char *name) const
    {
        // findChild searches the plan window's whole tree by object name, so a control nested in
        // layouts or group boxes is still found.
        T *found = m_program->planWindow()->findChild<T *>(name);
        // qFatal stops the whole run at once, so a wrong object name is reported by name instead
        // of surfacing as a null dereference in a later line.
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QString cell(const char *table, int row, int column) const
    {
        auto *view = control<QTableView>(table);
        // The display text is read as the model formats it, so figures come back with the default
        // locale's decimal separator, "10,4" in Italian and "10.4" in English.
        return view->model()->index(row, column).data().toString();
    }
};

void TestFrmPiano::initTestCase()
{
    // Points XDG_DATA_HOME and HOME at the fixture's temporary folder and CUPS_SERVER at a socket
    // that does not exist. It fails only when that folder could not be made.
    QVERIFY(keepToTheTestFolder());
}

void TestFrmPiano::init()
{
    // Each case gets a new Program in the Italian locale, with the splash timer stopped and the
    // main window shown and active.
    QVERIFY(startProgram());
}

void TestFrmPiano::cleanup()
{
    // The driver is released before the program because it works on the program's main window.
    endProgram();
}

// 45 years, 1,65 m, 72 kg, Moderata: 2386.86 kcal.
void TestFrmPiano::developWoman()
{
    // Arguments run height, weight, age, then the options. From the report tests, Option2 is the
    // female sex, Option4 is Moderata and Option7 is Normale.
    m_driver->enter("1.65", "72", "45", {"Option2", "Option4", "Option7"});
    // Command1 develops the inputs; the plan window takes its requirement from this development.
    m_driver->press("Command1");
}

frmPiano *TestFrmPiano::openPlan()
{
    m_driver->press("cmdPiano");
    frmPiano *window = m_program->planWindow();
    // Yields null when pressing cmdPiano showed a message instead of the window, so
    // QVERIFY(openPlan()) fails there.
    return window && window->isVisible() ? window : nullptr;
}

void TestFrmPiano::openedForTheDevelopment()
{
    // Before any development there is nothing to plan from, so the button starts disabled.
    QVERIFY(!m_driver->button("cmdPiano")->isEnabled());
    developWoman();
    QVERIFY(m_driver->button("cmdPiano")->isEnabled());
    QVERIFY(openPlan());
    // The energy target opens at the developed requirement quoted above developWoman.
    QCOMPARE(control<QDoubleSpinBox>("txtEnergia")->value(), 2386.86);
    QCOMPARE(control<QDoubleSpinBox>("txtProteine")->value(), 0.9);
    QCOMPARE(control<QDoubleSpinBox>("txtGrassi")->value(), 30.0);
    const QString protein = control<QLabel>("lblProteine")->text();
    // The figures use a comma because startProgram made Italian the default locale. Matching
    // substrings keeps the check independent of the wording around them.
    QVERIFY2(protein.contains("61,3 g") && protein.contains("68,06 kg") &&
                 protein.contains("IMC di 25"),
             qPrintable(protein));
    // A target outside LARN's range is said in words.
    control<QDoubleSpinBox>("txtGrassi")->setValue(38);
    // QDoubleSpinBox::setValue emits valueChanged at once, so the label is read without waiting.
    QVERIFY(control<QLabel>("lblGrassi")->text().contains("sopra l'intervallo LARN"));

    // An infant has no requirement to make meals of.
    m_driver->type("Text4", "0");
    m_driver->press("Command1");
    const QList<ShownMessage> shown = answeringMessages([this] { m_driver->press("cmdPiano"); });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QString("Piano alimentare"));
    QVERIFY(shown[0].text.contains("meno di un anno"));
    QCOMPARE(shown[0].icon, QMessageBox::Information);
}

void TestFrmPiano::madeByKeyboard_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("pasta80");
    QTest::addColumn<QStringList>("pasta100");
    // Each row holds the whole pasta row at 80 g, in column order, then its grams, kcal and
    // protein at 100 g. 297 is 371 × 0,8 = 296,8 rounded, and 10,4 is 13,0 × 0,8. Only the decimal
    // separator differs between the two locales.
    QTest::newRow("Italian") << italianLocale() << QStringList{"Pranzo", "Pasta di semola",
                                                               "80",     "297",
                                                               "10,4",   "1,2",
                                                               "59,7",   "2,6"}
                             << QStringList{"100", "371", "13,0"};
    QTest::newRow("English") << englishLocale() << QStringList{"Pranzo", "Pasta di semola",
                                                               "80",     "297",
                                                               "10.4",   "1.2",
                                                               "59.7",   "2.6"}
                             << QStringList{"100", "371", "13.0"};
}

void TestFrmPiano::madeByKeyboard()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, pasta80);
    QFETCH(QStringList, pasta100);
    // Replaces the Italian default that init set; the next case's init sets Italian again.
    QLocale::setDefault(locale);
    developWoman();
    QVERIFY(openPlan());
    // Keyboard events and focus need the plan window to be the active window.
    QVERIFY(showActive(m_program->planWindow()));

    auto *search = control<QLineEdit>("txtCercaAlimento");
    search->setFocus();
    // Typed one key at a time in mixed case; the list must narrow to exactly one food.
    QTest::keyClicks(search, "PASTA sem");
    auto *found = control<QListWidget>("lstAlimenti");
    QCOMPARE(found->count(), 1);
    // Index 2 is the meal the row then shows as "Pranzo".
    control<QComboBox>("cboPasto")->setCurrentIndex(2);
    // Return in the search box puts the one found food into the chosen meal, at the 80 g the row
    // data expects.
    QTest::keyClick(search, Qt::Key_Return);
    QStringList row;
    for (int column = 0; column < PlanTableModel::ColumnCount; ++column)
        row << cell("tblPiano", 0, column);
    QCOMPARE(row, pasta80);
    // Row 2 of the totals, the same index as the meal picked, carries the lunch's 297 kcal.
    QCOMPARE(cell("tblTotali", 2, PlanTotalsModel::KcalColumn), QString("297"));
    QVERIFY(control<QLabel>("lblAlternative")
                ->text()
                .startsWith("Invece di 80 g di Pasta di semola: oppure 82 g di Semola"));

    // Grams typed in place, where the food was put.
    auto *table = control<QTableView>("tblPiano");
    table->setFocus();
    // The new row leaves the current cell on the grams column; the typing below relies on this.
    QCOMPARE(table->currentIndex().column(), int(PlanTableModel::GramsColumn));
    QTest::keyClick(table, '1'); // a key on the cell starts its editor with it
    QWidget *editor = QApplication::focusWidget();
    // The editor, not the table, must hold the focus for the next keys to reach it.
    QVERIFY(editor && editor != table);
    // With the first key this makes "100".
    QTest::keyClicks(editor, "00");
    QTest::keyClick(editor, Qt::Key_Return); // committed once the view's queue runs
    QTRY_COMPARE(QStringList({cell("tblPiano", 0, PlanTableModel::GramsColumn),
                              cell("tblPiano", 0, PlanTableModel::KcalColumn),
                              cell("tblPiano", 0, PlanTableModel::ProteinColumn)}),
                 pasta100);
    // The day's total follows the single row, now 371.
    QCOMPARE(cell("tblTotali", PlanTotalsModel::dayRow, PlanTotalsModel::KcalColumn),
             QString("371"));

    // Delete takes the row away, and its figures with it.
    table->setFocus();
    // Delete acts on the current row, the only one there is.
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(table->model()->rowCount(), 0);
    QCOMPARE(cell("tblTotali", PlanTotalsModel::dayRow, PlanTotalsModel::KcalColumn), QString("0"));
}

void TestFrmPiano::proposed()
{
    developWoman();
    QVERIFY(openPlan());
    control<QPushButton>("cmdProponi")->click();
    // Only a lower bound on the rows is checked, so the exact foods proposed may change without
    // breaking the case.
    QVERIFY(control<QTableView>("tblPiano")->model()->rowCount() >= 8);
    QCOMPARE(cell("tblTotali", PlanTotalsModel::dayRow, PlanTotalsModel::StandingColumn),
             QString("in linea"));
    const QString day = control<QLabel>("lblEsito")->text();
    // Neither "sotto" (below) nor "sopra" (above) may appear in the day's outcome.
    QVERIFY2(!day.contains("sotto") && !day.contains("sopra"), qPrintable(day));

    // Every meal has its foods: nothing more to propose.
    QList<ShownMessage> shown =
        answeringMessages([this] { control<QPushButton>("cmdProponi")->click(); });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, QMessageBox::Information);
    QVERIFY(shown[0].text.contains("solo i pasti vuoti"));

    // Meals that do not make the whole day are refused, and said so.
    control<QSpinBox>("txtSpuntino")->setValue(10);
    QVERIFY(control<QLabel>("lblTotalePasti")->text().contains("devono fare 100 %"));
    shown = answeringMessages([this] { control<QPushButton>("cmdProponi")->click(); });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QString("Piano alimentare"));
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
    QVERIFY2(shown[0].text.contains("105 %"), qPrintable(shown[0].text));
}

void TestFrmPiano::anotherSubjectAsksFirst()
{
    developWoman();
    QVERIFY(openPlan());
    control<QPushButton>("cmdProponi")->click();
    // The proposed plan's row count, to show that cancelling keeps it.
    const int rows = control<QTableView>("tblPiano")->model()->rowCount();
    // A new weight, developed again, makes a different development from the one the plan was made
    // for.
    m_driver->type("Text2", "80");
    m_driver->press("Command1");
    // With no answer given, the question is cancelled, which the next check relies on.
    QList<ShownMessage> shown = answeringMessages([this] { m_driver->press("cmdPiano"); });
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.contains("andrà perso"));
    QCOMPARE(shown[0].icon, QMessageBox::Question);
    // Cancelled: the plan stays as it was.
    QCOMPARE(control<QTableView>("tblPiano")->model()->rowCount(), rows);
    // Answering "Inizia" drops the old plan and opens the window empty.
    shown = answeringMessages([this] { m_driver->press("cmdPiano"); }, "Inizia");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(control<QTableView>("tblPiano")->model()->rowCount(), 0);
}

void TestFrmPiano::pageHoldsEveryFoodAndGram()
{
    developWoman();
    QVERIFY(openPlan());
    control<QPushButton>("cmdProponi")->click();
    control<QPlainTextEdit>("txtNota")->setPlainText("Bere due litri d'acqua al giorno.");
    const QString pdf = m_data.filePath("piano.pdf");
    // Every modal shown during the click is handed to the lambda. Only a file dialog is answered,
    // with the chosen path.
    answeringDialogs([this] { control<QPushButton>("cmdPdf")->click(); },
                     [&](QWidget *modal) {
                         if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                             chooseFile(dialog, pdf);
                     });
    // The file may be written after the click returns, so its appearance is polled for up to a
    // minute.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 60000);
    // simplified() folds pdftotext's line breaks and runs of spaces into single spaces, so text
    // split over lines still matches.
    const QString text = pdfText(pdf).simplified();
    QVERIFY(pdfPageCount(pdf) >= 1 && pdfPageCount(pdf) <= 2);
    // The subject's name, which no case types.
    QVERIFY(text.contains("Rossi Mario"));
    QVERIFY(text.contains("Bere due litri d'acqua al giorno."));
    const auto *model = control<QTableView>("tblPiano")->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString line =
            QString("%1 g di %2")
                .arg(model->index(row, PlanTableModel::GramsColumn).data().toString(),
                     model->index(row, PlanTableModel::FoodColumn).data().toString());
        QVERIFY2(text.contains(line), qPrintable(line));
    }
}

// Kept with the visit, which is kept first; opened again from the archive after a
// restart as it was kept, its reading and its printing in the access log.
void TestFrmPiano::keptWithTheVisitAndOpenedAgain()
{
    developWoman();
    QVERIFY(openPlan());
    control<QPushButton>("cmdProponi")->click();
    control<QPlainTextEdit>("txtNota")->setPlainText("Camminare mezz'ora al giorno.");
    // The rows are copied before saving so they can be compared after the restart.
    const std::vector<assessment::PlanRow> made = m_program->planWindow()->plan().rows;
    const QList<ShownMessage> shown =
        answeringMessages([this] { control<QPushButton>("cmdSalvaPiano")->click(); });
    // One message means the visit itself was saved first, as the comment above the case says.
    QCOMPARE(shown.size(), 1); // the visit saved; the plan says so in its window
    QVERIFY(shown[0].text.contains("è stata salvata"));
    // The label changes after the save finishes, so it is polled.
    QTRY_VERIFY(control<QLabel>("lblSalvato")->text().startsWith("Salvato nell'archivio"));
    // Another run of the program: the visit opened from the archive, then its plan.
    endProgram();
    // The new program reads the same data folder, since the environment set in initTestCase still
    // holds.
    QVERIFY(startProgram());
    // A second, independent connection to the archive the program writes to.
    Archive archive(Archive::defaultPath());
    QCOMPARE(archive.open(), ArchiveState::Ready);
    const QList<KeptSubject> subjects = archive.subjects();
    QCOMPARE(subjects.size(), 1);
    const QList<KeptAssessment> visits = archive.assessmentsOf(subjects[0].id);
    QCOMPARE(visits.size(), 1);
    // Develops the kept visit in the main window, as choosing it from the archive would.
    m_program->mainWindow()->developKept(subjects[0], visits[0]);
    QVERIFY(archiveSettled());
    m_driver->press("cmdPiano");
    // The window may appear after the press returns, so it is polled.
    QTRY_VERIFY(m_program->planWindow() && m_program->planWindow()->isVisible());
    const assessment::MealPlan opened = m_program->planWindow()->plan();
    QCOMPARE(opened.rows.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i)
        QVERIFY(opened.rows[i].food == made[i].food && opened.rows[i].grams == made[i].grams);
    QCOMPARE(opened.note, std::string("Camminare mezz'ora al giorno."));

    const QString pdf = m_data.filePath("piano-archiviato.pdf");
    answeringDialogs([this] { control<QPushButton>("cmdPdf")->click(); },
                     [&](QWidget *modal) {
                         if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                             chooseFile(dialog, pdf);
                     });
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 60000);
    QStringList actions;
    // Every action logged for the subject, in whatever order the archive returns them.
    for (const LoggedAccess &access : archive.accessesOf(subjects[0].id))
        actions << access.action;
    QVERIFY2(actions.contains("salvataggio piano alimentare") &&
                 actions.contains("consultazione piano alimentare") &&
                 actions.contains("stampa piano alimentare"),
             qPrintable(actions.join(", ")));
}

// A food of the practice's own, from its label: refused while a figure cannot
// be, then kept in the archive and offered as the practice's.
void TestFrmPiano::practiceFoodMadeFromALabel()
{
    developWoman();
    // Saving the visit first makes the archive, where the practice food will be kept. Its messages
    // are answered with the default.
    answeringMessages([this] { m_driver->press("cmdSalva"); }); // the archive made
    QVERIFY(openPlan());
    QStringList refusals;
    // One handler fills the new-food dialog twice: first with sugars above carbohydrates, which is
    // refused, then with a valid figure.
    answeringDialogs([this] { control<QPushButton>("cmdNuovoAlimento")->click(); },
                     [&](QWidget *modal) {
                         const auto box = [&](const char *name) {
                             return modal->findChild<QLineEdit *>(name);
                         };
                         box("txtNomeAlimento")->setText("Pane di casa");
                         modal->findChild<QComboBox *>("cboGruppoAlimento")->setCurrentIndex(3);
                         box("txtKcal")->setText("250");
                         // Comma decimals, since the default locale is Italian.
                         box("txtProteine100")->setText("8,5");
                         box("txtGrassi100")->setText("2");
                         box("txtCarboidrati100")->setText("50");
                         box("txtZuccheri100")->setText("60");
                         // accept is called by name. On refusal the dialog stays open with its
                         // reason in lblRifiuto, ready for the second try.
                         QMetaObject::invokeMethod(modal, "accept");
                         refusals << modal->findChild<QLabel *>("lblRifiuto")->text();
                         box("txtZuccheri100")->setText("1,5");
                         QMetaObject::invokeMethod(modal, "accept");
                     });
    // Exactly one refusal, so the second accept went through.
    QCOMPARE(refusals, QStringList("Gli zuccheri superano i carboidrati."));
    auto *search = control<QLineEdit>("txtCercaAlimento");
    search->setText("pane di casa");
    auto *found = control<QListWidget>("lstAlimenti");
    // The list fills after the search text changes, so its count is polled.
    QTRY_COMPARE(found->count(), 1);
    // The suffix marks a food as the practice's own.
    QCOMPARE(found->item(0)->text(), QString("Pane di casa (dello studio)"));
    QVERIFY(control<QPushButton>("cmdModificaAlimento")->isEnabled());

    Archive archive(Archive::defaultPath());
    QCOMPARE(archive.open(), ArchiveState::Ready);
    const QList<assessment::Food> own = archive.practiceFoods();
    QCOMPARE(own.size(), 1);
    // Index 1 holds the protein typed as 8,5.
    QCOMPARE(own[0].per100g[1], 8.5);
    QCOMPARE(own[0].per100g[4], assessment::notGiven); // no fibre on the label
}

QTEST_MAIN(TestFrmPiano)
#include "tst_frmpiano.moc"
