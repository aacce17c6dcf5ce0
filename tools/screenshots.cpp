// Saves the pictures of the windows that the README shows. Run it under
// xvfb-run from the top of the repository: build/tools/screenshots docs [locale]
#include "archive/archive.h"
#include "ui/accesslog/access_log_pages.h"
#include "ui/archive/archive_keeper.h"
#include "ui/archive/frmarchivio.h"
#include "ui/archive/server_dialog.h"
#include "ui/common/fonts.h"
#include "ui/common/qt_translations.h"
#include "ui/common/regional.h"
#include "ui/information/frmlogin.h"
#include "ui/main/form1.h"
#include "ui/plan/frmpiano.h"
#include "ui/plan/plan_page.h"
#include "ui/report/page_printer.h"
#include "ui/startup/frmsplash.h"
#include "ui/trend/course_page.h"
#include "ui/working/frmcalcolo.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Sets the main form's four text boxes and checks three radio buttons, each looked up by object
// name and used without a null check, so every name must exist in the form. The defaults are the
// first subject, and the boy later passes his own values.
void typeSubject(Form1 &form, const char *name = "Rossi Mario", const char *height = "1.70",
                 const char *weight = "70", const char *age = "30")
{
    // The lambda's own parameter hides the function's name: inside box it is a widget's object
    // name, while setText(name) below passes the subject's name.
    const auto box = [&](const char *name) { return form.findChild<QLineEdit *>(name); };
    box("Text1")->setText(name);
    box("Text3")->setText(height);
    box("Text2")->setText(weight);
    box("Text4")->setText(age);
    // Checking an auto-exclusive radio button unchecks its siblings, so each of these three
    // becomes the only choice in its group.
    for (const char *name : {"Option1", "Option3", "Option7"})
        form.findChild<QRadioButton *>(name)->setChecked(true);
}

void waitForTheArchive()
{
    // Polls until the session has no answers due, giving up after sixty seconds with a warning
    // only, so the caller still saves a picture, possibly before the data is shown.
    if (!QTest::qWaitFor([] { return ArchiveSession::answersDue() == 0; }, 60000))
        qWarning("the archive did not answer");
}

// Once the archive has answered, and the window has painted what it read.
void save(QWidget &window, const QString &folder, const QString &name)
{
    waitForTheArchive();
    // The short wait lets queued paint events run after the answers arrive, so the grab shows the
    // read data.
    QTest::qWait(300);
    // grab renders the widget into a pixmap, and the image format follows the .png suffix of the
    // name.
    window.grab().save(QDir(folder).filePath(name));
}

// An archive of a few subjects, Rossi Mario seen every two weeks.
void fillArchive(Archive &archive)
{
    using namespace assessment;
    // Develops one assessment from fixed height, age, activity and constitution, keeps it dated
    // when, and returns the subject id the archive reports.
    const auto keep = [&](qint64 subject, const char *name, Sex sex, const char *weight,
                          const QDateTime &when) {
        const SubjectData data{
            name, "1.70", weight, "30", sex, ActivityLevel::Moderata, Constitution::Normale};
        return archive
            .keep(subject, name, keptFrom(data, develop(data, separatorsOf(QLocale())), when))
            .subjectId;
    };
    const QDateTime first(QDate(2026, 9, 1), QTime(9, 30));
    qint64 rossi = 0;
    const char *weights[] = {"84", "82.5", "81", "79.8", "78.6", "77.9"};
    // Each call feeds back the id from the one before, starting from 0, so all six weights join
    // one subject, 14 days apart: the last visit is 70 days after the first.
    for (int visit = 0; visit < 6; ++visit)
        rossi =
            keep(rossi, "Rossi Mario", Sex::Maschile, weights[visit], first.addDays(14 * visit));
    // Passing 0 here, as for Rossi's first visit, gives Bianchi and Verdi a single visit each, 20
    // and 35 days after Rossi's first.
    keep(0, "Bianchi Anna", Sex::Femminile, "61", first.addDays(20));
    keep(0, "Verdi Luca", Sex::Maschile, "74", first.addDays(35));
}

// A boy seen every half year from 15 to 18: his classes follow his age.
qint64 keepGrowingBoy(Archive &archive)
{
    using namespace assessment;
    // Each row is age, height and weight in that order; the SubjectData below takes height, weight
    // and age, so the columns are picked out of order on purpose.
    const char *visits[][3] = {{"15", "1.66", "66"}, {"15", "1.69", "68"}, {"16", "1.72", "69"},
                               {"16", "1.74", "70"}, {"17", "1.75", "70"}, {"17", "1.76", "71"},
                               {"18", "1.76", "71"}};
    qint64 id = 0;
    const QDateTime first(QDate(2024, 10, 1), QTime(16, 0));
    // Seven visits 182 days apart: the last is 1092 days after the first, at age 18.
    for (int visit = 0; visit < 7; ++visit) {
        const SubjectData data{"Neri Paolo",         visits[visit][1], visits[visit][2],
                               visits[visit][0],     Sex::Maschile,    ActivityLevel::Moderata,
                               Constitution::Normale};
        id = archive
                 .keep(id, "Neri Paolo",
                       keptFrom(data, develop(data, separatorsOf(QLocale())),
                                first.addDays(182 * visit)))
                 .subjectId;
    }
    return id;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerFontSubstitutes();
    const QString folder = argc > 1 ? argv[1] : ".";
    // The locale must be the default before any window is built, because every QLocale() below,
    // for separators, translations and printed pages, reads it.
    QLocale::setDefault(QLocale(argc > 2 ? argv[2] : "it_IT"));
    useQtTranslations(QLocale());

    Form1 form;
    form.show();
    save(form, folder, "form1-start.png");
    typeSubject(form);
    form.findChild<QPushButton *>("Command1")->click();
    // Command1 develops the typed subject; the second picture shows the form after it.
    save(form, folder, "form1-developed.png");

    frmCalcolo working;
    working.showWorking(assessment::SubjectData{
        "Rossi Mario", "1.70", "70", "30", assessment::Sex::Maschile,
        assessment::ActivityLevel::Leggera, assessment::Constitution::Normale});
    working.show();
    save(working, folder, "frmcalcolo.png");

    // The plan of a woman of 45, as "Proponi" makes it, and her page.
    frmPiano plan;
    const assessment::SubjectData woman{"Bianchi Anna",
                                        "1.65",
                                        "72",
                                        "45",
                                        assessment::Sex::Femminile,
                                        assessment::ActivityLevel::Moderata,
                                        assessment::Constitution::Normale};
    // planSubjectOf gives something dereferenced with *, so it must hold a value for this subject.
    const PlanSubject planned = *planSubjectOf(woman, QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    plan.openPlan(planned);
    plan.findChild<QPushButton *>("cmdProponi")->click();
    auto *planTable = plan.findChild<QTableView *>("tblPiano");
    // Selects row 4, column 1 of the proposed plan so a selected cell appears in the picture; the
    // plan must have at least five rows.
    planTable->setCurrentIndex(planTable->model()->index(4, 1));
    plan.show();
    save(plan, folder, "frmpiano.png");
    const QString planPdf = QDir(folder).filePath("piano.pdf");
    saveAsPdf(planPages(planned, plan.plan(), assessment::listedFoods(), QLocale()), planPdf);
    // pdftoppm turns the PDF into one PNG at 60 dpi; -singlefile writes only the first page, named
    // after the prefix with no page number. If the tool fails, execute just returns an error code
    // and the run goes on.
    QProcess::execute("pdftoppm", {"-r", "60", "-png", "-singlefile", planPdf,
                                   QDir(folder).filePath("piano-pagina")});
    QFile::remove(planPdf);

    form.findChild<QPushButton *>("Command2")->click();
    // The report is taken as the top-level widget named Form2, falling back to the active window
    // if none has that name.
    QWidget *report = QApplication::activeWindow();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "Form2")
            report = window;
    }
    save(*report, folder, "form2-report.png");

    // The printed page, as the PDF printer receives it.
    QPushButton *print = report->findChild<QPushButton *>("Command1");
    // The print button is hidden while drawing so it does not appear on the page, and shown again
    // afterwards.
    print->hide();
    const QString pdf = QDir(folder).filePath("form2-page.pdf");
    saveAsPdf({drawingOf(report)}, pdf);
    print->show();
    QProcess::execute("pdftoppm", {"-r", "60", "-png", "-singlefile", pdf,
                                   QDir(folder).filePath("form2-printed")});
    QFile::remove(pdf);

    // A boy of 7: his class from the growth reference, his day from LARN.
    report->close();
    // The pause lets the close take effect before Command2 opens a new report.
    QTest::qWait(100);
    typeSubject(form, "Bruni Marco", "1.25", "32", "7");
    form.findChild<QPushButton *>("Command1")->click();
    save(form, folder, "form1-ragazzo.png");
    working.showWorking(assessment::SubjectData{
        "Bruni Marco", "1.25", "32", "7", assessment::Sex::Maschile,
        assessment::ActivityLevel::Leggera, assessment::Constitution::Normale});
    save(working, folder, "frmcalcolo-ragazzo.png");
    form.findChild<QPushButton *>("Command2")->click();
    // Every top-level widget named Form2 is saved under the same file name, so the last one found
    // wins.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "Form2")
            save(*window, folder, "form2-ragazzo.png");
    }

    // The splash window mid-way, and the information window with every letter.
    frmSplash splash;
    // Stopping the timer and ticking by hand puts the window in the same state on every run.
    splash.findChild<QTimer *>("Timer1")->stop();
    for (int tick = 0; tick < 10; ++tick)
        splash.tick();
    save(splash, folder, "frmsplash.png");
    frmLogin information;
    information.findChild<QTimer *>("Timer2")->stop();
    information.show();
    for (int tick = 0; tick < 5; ++tick)
        information.tick();
    save(information, folder, "frmlogin.png");

    QTemporaryDir data;
    // The temporary directory and its database are removed when data goes out of scope at the end
    // of main.
    Archive archive(QDir(data.path()).filePath("archivio.sqlite"));
    fillArchive(archive);
    keepGrowingBoy(archive);
    // The session opens its own Archive on the same file, so it reads what fillArchive and
    // keepGrowingBoy wrote.
    ArchiveSession session(std::make_unique<Archive>(archive.filePath()));
    ArchiveKeeper keeper(session);
    frmArchivio archiveWindow(session, keeper);
    archiveWindow.show();
    waitForTheArchive();
    auto *subjects = archiveWindow.findChild<QListView *>("lstSoggetti");
    subjects->setCurrentIndex(subjects->model()->index(2, 0)); // Rossi Mario
    save(archiveWindow, folder, "frmarchivio.png");
    // Who saw and changed his data, as he is shown it.
    archiveWindow.findChild<QPushButton *>("cmdRegistro")->click();
    waitForTheArchive();
    // If no child is named frmRegistro, no picture is saved and nothing is closed.
    if (auto *accessLog = archiveWindow.findChild<QWidget *>("frmRegistro")) {
        save(*accessLog, folder, "frmregistro.png");
        accessLog->close();
    }

    // Rossi Mario's course on paper.
    KeptSubject rossi;
    // If no subject has this name, rossi stays default-constructed and the pages below are built
    // from it.
    for (const KeptSubject &subject : archive.subjects()) {
        if (subject.name == "Rossi Mario")
            rossi = subject;
    }
    const QString course = QDir(folder).filePath("andamento.pdf");
    // A fixed date is passed, so the page prints the same day on every run.
    saveAsPdf({coursePage(rossi, archive.assessmentsOf(rossi.id), QLocale(), QDate(2026, 11, 20))},
              course);
    QProcess::execute("pdftoppm", {"-r", "60", "-png", "-singlefile", course,
                                   QDir(folder).filePath("andamento-pagina")});
    QFile::remove(course);
    const QString accessLog = QDir(folder).filePath("registro.pdf");
    saveAsPdf(accessLogPages(rossi, archive.accessesOf(rossi.id), QLocale(), QDate(2026, 11, 20)),
              accessLog);
    QProcess::execute("pdftoppm", {"-r", "60", "-png", "-singlefile", accessLog,
                                   QDir(folder).filePath("registro-pagina")});
    QFile::remove(accessLog);
    // Typing in the search box filters the list; save then waits for the archive's answers.
    archiveWindow.findChild<QLineEdit *>("txtCerca")->setText("bi");
    save(archiveWindow, folder, "frmarchivio-cerca.png");

    archiveWindow.findChild<QLineEdit *>("txtCerca")->setText("neri");
    QTest::qWait(300);
    // After the search for "neri", row 0 is the first subject left in the list.
    subjects->setCurrentIndex(subjects->model()->index(0, 0));
    save(archiveWindow, folder, "frmarchivio-crescita.png");

    // "Archivio dello studio...", as a practice would fill it in.
    ServerDialog server(ServerAddress{"archivio.studio.lan", 5432, "nutrivo", "dietista1",
                                      "/etc/nutrivo/studio-ca.crt"},
                        &archiveWindow);
    // The dialog is shown already filled from the address passed to it, as a child of the archive
    // window.
    server.show();
    save(server, folder, "archivio-studio.png");
    // main returns without app.exec(), so the only event processing is done by the waits above.
    return 0;
}
