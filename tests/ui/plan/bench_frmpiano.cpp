// What the plan window costs: opened, a keystroke in the food search over the
// whole list, the totals after an edit, and "Proponi". Each prints its median
// and longest over repeated runs; a median ten times past its goal fails.

#include "assessment/proposal.h"
#include "locales.h"
#include "ui/common/fonts.h"
#include "ui/plan/frmpiano.h"
#include "ui/plan/plan_table_model.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <functional>

class BenchFrmPiano : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowOpened();
    void keystrokeInTheSearch();
    void totalsAfterAnEdit();
    void proposed();
};

namespace {

// The woman of 45: 1.65 m, 72 kg, Moderata.
PlanSubject woman()
{
    const assessment::SubjectData subject{"Bianchi Anna",
                                          "1.65",
                                          "72",
                                          "45",
                                          assessment::Sex::Femminile,
                                          assessment::ActivityLevel::Moderata,
                                          assessment::Constitution::Normale};
    return *planSubjectOf(subject, QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
}

// Runs work times times; prints the median and the longest; fails past ten times the goal.
void measure(const char *what, double goalMs, int times, const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    qInfo("%s: median %.2f ms, longest %.2f ms (goal %.0f ms)", what, median, ms.back(), goalMs);
    QVERIFY2(median <= 10 * goalMs, what);
}

} // namespace

void BenchFrmPiano::initTestCase()
{
    registerFontSubstitutes();
    QLocale::setDefault(italianLocale());
}

void BenchFrmPiano::windowOpened()
{
    const PlanSubject subject = woman();
    measure("the plan window opened", 150, 20, [&] {
        frmPiano window;
        window.openPlan(subject);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    });
}

void BenchFrmPiano::keystrokeInTheSearch()
{
    frmPiano window;
    window.openPlan(woman());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *search = window.findChild<QLineEdit *>("txtCercaAlimento");
    // Each keystroke from the whole list to a letter's and back: the widest lists.
    int i = 0;
    measure("a keystroke in the food search", 16, 100,
            [&] { search->setText(i++ % 2 ? QString() : QStringLiteral("a")); });
}

void BenchFrmPiano::totalsAfterAnEdit()
{
    frmPiano window;
    window.openPlan(woman());
    window.findChild<QPushButton *>("cmdProponi")->click();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAbstractItemModel *rows = window.findChild<QTableView *>("tblPiano")->model();
    QVERIFY(rows->rowCount() > 10);
    int i = 0;
    measure("the totals after an edit", 5, 100, [&] {
        rows->setData(rows->index(i % rows->rowCount(), PlanTableModel::GramsColumn),
                      100.0 + i % 7);
        ++i;
    });
}

void BenchFrmPiano::proposed()
{
    frmPiano window;
    window.openPlan(woman());
    const assessment::MealPlan empty = window.plan();
    const assessment::ReferenceRanges ranges =
        assessment::referenceRanges(45, assessment::ActivityLevel::Moderata, 2386.86);
    measure("Proponi, the engine", 200, 20, [&] {
        QVERIFY(!assessment::propose(empty, ranges, assessment::listedFoods()).empty());
    });
    auto *propose = window.findChild<QPushButton *>("cmdProponi");
    measure("Proponi, the window", 200, 20, [&] {
        window.openPlan(woman());
        propose->click();
    });
}

QTEST_MAIN(BenchFrmPiano)
#include "bench_frmpiano.moc"
