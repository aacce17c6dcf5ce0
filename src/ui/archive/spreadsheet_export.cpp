/*
 * Exports assessments to a CSV file, for one subject or the whole archive. exportSpreadsheet asks
 * the scope only when a subject is selected, then has coursesOf read the subjects' assessments on
 * the archive's side. writeChosen then checks the reading, asks for a file name, logs the export
 * as an access for each subject with assessments, and only after a logged Done writes the file.
 * The then callback gets a sentence to show on success and an empty string on every other path.
 */
#include "spreadsheet_export.h"

#include "archive_texts.h"
#include "archive_wait.h"
#include "ui/common/messages.h"
#include "ui/report/pdf_file.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString title = QStringLiteral("Esporta CSV");

enum class Scope { Subject, Archive, None };

// Both buttons have AcceptRole, so the answer is told by which button was clicked; Annulla or
// closing the box gives None.
Scope askScope(QWidget *parent, const KeptSubject &subject)
{
    QMessageBox box(QMessageBox::Question, title,
                    QStringLiteral("Esportare le valutazioni di %1 o quelle dell'intero archivio?")
                        .arg(subject.name),
                    QMessageBox::NoButton, parent);
    QPushButton *one =
        box.addButton(QStringLiteral("Solo %1").arg(subject.name), QMessageBox::AcceptRole);
    QPushButton *all = box.addButton(QStringLiteral("Tutto l'archivio"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    box.setDefaultButton(one);
    box.exec();
    return box.clickedButton() == one   ? Scope::Subject
           : box.clickedButton() == all ? Scope::Archive
                                        : Scope::None;
}

} // namespace

SpreadsheetFormat spreadsheetFormatOf(const QLocale &locale)
{
    // "dd/MM/yy" and "M/d/yy" become "dd/MM/yyyy" and "MM/dd/yyyy": a
    // spreadsheet reads both, and a year of two digits is a guess.
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // Years go first: the "yyyy" they become contains no M or d for the next two replacements to
    // touch.
    date.replace(QRegularExpression("y+"), "yyyy");
    date.replace(QRegularExpression("M+"), "MM");
    date.replace(QRegularExpression("d+"), "dd");
    // The time is always appended in 24-hour form, whatever the locale; the decimal mark is handed
    // over as a std::string.
    return spreadsheetFormat(locale.decimalPoint().toStdString(), date + " HH:mm");
}

namespace {

// The subjects' courses, read in one go where the archive lives; failed
// when any reading did not finish.
Archive::Reading<SubjectCourse> coursesOf(Archive &archive, std::optional<KeptSubject> onlySubject)
{
    Archive::Reading<SubjectCourse> courses;
    Archive::Reading<KeptSubject> subjects;
    // A single subject is taken as the caller saw it, without reading the archive's subject list.
    if (onlySubject)
        subjects << *onlySubject;
    else
        subjects = archive.subjects();
    courses.failed = subjects.failed;
    // In the order the archive window lists them.
    std::sort(subjects.begin(), subjects.end(), [](const KeptSubject &a, const KeptSubject &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    // Stops at the first failed reading; that course is still added, but a failed result is never
    // written by writeChosen.
    for (const KeptSubject &subject : std::as_const(subjects)) {
        if (courses.failed)
            break;
        const Archive::Reading<KeptAssessment> assessments = archive.assessmentsOf(subject.id);
        courses.failed = assessments.failed;
        courses << SubjectCourse{subject, assessments};
    }
    return courses;
}

} // namespace

namespace {

void writeChosen(QWidget *parent, ArchiveSession &archive, const KeptSubject *selected,
                 const Archive::Reading<SubjectCourse> &courses,
                 const std::function<void(const QString &)> &then)
{
    // Counts assessments before anything else, so an empty export is caught before the file
    // dialog.
    qsizetype count = 0;
    for (const SubjectCourse &course : courses)
        count += course.assessments.size();
    // Never a file with part of the archive in it.
    if (courses.failed) {
        showWarning(parent, title,
                    QStringLiteral("L'archivio non ha risposto durante la lettura: il file non è "
                                   "stato scritto. Riprovare più tardi."));
        return then(QString());
    }
    if (count == 0) {
        showInformation(parent, title, QStringLiteral("Non ci sono valutazioni da esportare."));
        return then(QString());
    }
    // A single subject's name gives the proposed file name; the whole archive gets a name with
    // today's ISO date.
    const QString proposed = selected ? proposedFileName(selected->name, "csv")
                                      : QStringLiteral("Nutrivo - archivio %1.csv")
                                            .arg(QDate::currentDate().toString(Qt::ISODate));
    const QString fileName = askSaveFile(parent, QStringLiteral("Esporta CSV"), proposed,
                                         QStringLiteral("File CSV (*.csv)"));
    if (fileName.isEmpty())
        return then(QString());
    // Each subject in the file is an access to their data, logged before it is written.
    QList<qint64> exported;
    for (const SubjectCourse &course : courses) {
        if (!course.assessments.isEmpty())
            exported << course.subject.id;
    }
    // The file is written only after the log took the access; a refused log leaves no file.
    askArchive(
        parent, title, archive,
        [exported](Archive &kept) { return kept.logAccess(Access::Exported, exported); },
        [parent, &archive, courses, count, fileName, then](WriteOutcome logged) {
            if (logged != WriteOutcome::Done) {
                showNotice(parent, title, failureNotice(logged, archive.place().filePath));
                return then(QString());
            }
            // The format follows the current default locale, so decimal marks and dates match the
            // user's spreadsheet.
            if (!writeSpreadsheet(fileName, courses, spreadsheetFormatOf(QLocale()))) {
                showWarning(parent, title,
                            QStringLiteral("Il file CSV non è stato salvato: controllare la "
                                           "cartella scelta e riprovare."));
                return then(QString());
            }
            const QString where = QDir::toNativeSeparators(fileName);
            // One assessment and many have separate wording: 5 gives "Esportate 5 valutazioni in"
            // the native path.
            then(count == 1
                     ? QStringLiteral("Esportata 1 valutazione in %1").arg(where)
                     : QStringLiteral("Esportate %1 valutazioni in %2").arg(count).arg(where));
        });
}

} // namespace

void exportSpreadsheet(QWidget *parent, ArchiveSession &archive, const KeptSubject *selected,
                       const std::function<void(const QString &)> &then)
{
    // With nothing selected the whole archive is exported without a question.
    const Scope scope = selected ? askScope(parent, *selected) : Scope::Archive;
    if (scope == Scope::None)
        return then(QString());
    const std::optional<KeptSubject> onlySubject =
        scope == Scope::Subject ? std::optional(*selected) : std::nullopt;
    askArchive(
        parent, title, archive,
        [onlySubject](Archive &kept) { return coursesOf(kept, onlySubject); },
        [parent, &archive, onlySubject, then](const Archive::Reading<SubjectCourse> &courses) {
            // The pointer points into the lambda's own copy of the subject, valid for the length
            // of this call.
            writeChosen(parent, archive, onlySubject ? &*onlySubject : nullptr, courses, then);
        });
}
