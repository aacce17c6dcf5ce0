/*
 * Turns the kept assessments into a delimited text table, one row per assessment, subjects in the
 * order given, and writes it to a file. A fixed table of columns pairs each heading with a
 * function that reads a Row (subject, assessment and format) and returns either text or a number
 * that may be missing. spreadsheetBytes renders each value: text is neutralised against formulas,
 * numbers get the format's decimal mark, and a missing number gives an empty cell. It then quotes
 * the cells and joins them with the field separator. spreadsheetFormat chooses that separator from
 * the decimal mark so the two never clash, and writeSpreadsheet writes the bytes through a
 * QSaveFile.
 */
#include "spreadsheet_file.h"

#include "assessment/numbers.h"

#include <QSaveFile>
#include <functional>
#include <optional>
#include <variant>

namespace {

using assessment::ShownFigures;

// A spreadsheet runs a cell that begins with one of these as a formula; a
// leading apostrophe makes it text again.
QString neutralised(const QString &text)
{
    // Only the first character is checked: "=SUM" becomes "'=SUM", while "a=b" stays as it is.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // The isEmpty test comes first because front() must not be called on an empty string; empty
    // text stays empty.
    return !text.isEmpty() && formulaStarts.contains(text.front()) ? '\'' + text : text;
}

// Only references are held, so a Row must not outlive the course, assessment and format it was
// built from. In spreadsheetBytes each Row lives for one line.
struct Row
{
    const KeptSubject &subject;
    const KeptAssessment &kept;
    const SpreadsheetFormat &format;
};

// A cell holds text, or a number that may be missing.
using Value = std::variant<QString, std::optional<double>>;

// The position of a Column in the columns array is its position in the file, both in the heading
// line and in every row.
struct Column
{
    const char *heading;
    std::function<Value(const Row &)> value;
};

// Converts whatever type the member has to optional<double>: a plain double becomes a present
// number, and an optional member keeps its emptiness, which gives an empty cell.
template <typename Figure>
Value figure(Figure ShownFigures::*member, const Row &row)
{
    return std::optional<double>(row.kept.figures.*member);
}

// Wraps a figure that is always present, such as the age or the weight.
Value number(double value)
{
    return std::optional<double>(value);
}

// Headings and values come from the same entries, so every row has exactly as many cells as the
// heading line.
const Column columns[] = {
    {"Data", [](const Row &r) { return Value(r.kept.takenAt.toString(r.format.dateTimeFormat)); }},
    {"Cognome e nome", [](const Row &r) { return Value(r.subject.name); }},
    // Tells namesakes apart.
    {"Codice soggetto", [](const Row &r) { return Value(QString::number(r.subject.id)); }},
    {"Sesso", [](const Row &r) { return Value(QString(assessment::captionOf(r.kept.sex))); }},
    {"Età (anni)", [](const Row &r) { return number(r.kept.ageYears()); }},
    {"Altezza (metri)", [](const Row &r) { return number(r.kept.heightMetres()); }},
    {"Peso reale (Kg)", [](const Row &r) { return number(r.kept.weightKg()); }},
    {"Attività fisica",
     [](const Row &r) { return Value(QString(assessment::captionOf(r.kept.activity))); }},
    {"Costituzione corporea",
     [](const Row &r) { return Value(QString(assessment::captionOf(r.kept.build))); }},
    {"Peso ideale (Kg)", [](const Row &r) { return figure(&ShownFigures::idealWeightKg, r); }},
    {"Indice di massa corporea",
     [](const Row &r) { return figure(&ShownFigures::bodyMassIndex, r); }},
    {"Classe",
     [](const Row &r) { return Value(QString::fromStdString(r.kept.figures.weightClass)); }},
    {"Metabolismo basale (Kcal)",
     [](const Row &r) { return figure(&ShownFigures::basalMetabolismKcal, r); }},
    {"Livello di attività fisica (LAF)",
     [](const Row &r) { return figure(&ShownFigures::activityFactor, r); }},
    {"Fabbisogno energetico giornaliero (Kcal)",
     [](const Row &r) { return figure(&ShownFigures::dailyEnergyKcal, r); }},
    {"Protidi (Kcal)", [](const Row &r) { return figure(&ShownFigures::proteinsKcal, r); }},
    {"Protidi (g)", [](const Row &r) { return figure(&ShownFigures::proteinsGrams, r); }},
    {"Lipidi (Kcal)", [](const Row &r) { return figure(&ShownFigures::fatsKcal, r); }},
    {"Lipidi (g)", [](const Row &r) { return figure(&ShownFigures::fatsGrams, r); }},
    {"Glucidi (Kcal)", [](const Row &r) { return figure(&ShownFigures::carbohydratesKcal, r); }},
    {"Glucidi (g)", [](const Row &r) { return figure(&ShownFigures::carbohydratesGrams, r); }},
    {"Fianchi ideali (cm)", [](const Row &r) { return figure(&ShownFigures::hipsCm, r); }},
    {"Vita ideale (cm)", [](const Row &r) { return figure(&ShownFigures::waistCm, r); }},
    {"Cosce ideali (cm)", [](const Row &r) { return figure(&ShownFigures::thighsCm, r); }},
    // Last, so that the columns of earlier files keep their places; empty for
    // an adult and below 2 years.
    {"Punteggio z IMC", [](const Row &r) { return figure(&ShownFigures::bmiZ, r); }},
    {"Centile IMC", [](const Row &r) { return figure(&ShownFigures::bmiCentile, r); }},
    // Empty for an assessment kept before the access log.
    {"Salvata da", [](const Row &r) { return Value(r.kept.savedBy); }},
    // Empty below 18 years.
    {"Classe OMS",
     [](const Row &r) { return Value(QString::fromStdString(r.kept.figures.whoClass)); }},
};

// A cell is quoted only when it holds the separator, a double quote or a line break, and inner
// quotes are doubled. With ';', the cell Rossi; "Ugo" becomes "Rossi; ""Ugo""".
QString quoted(const QString &cell, QChar separator)
{
    const bool plain = !cell.contains(separator) && !cell.contains('"') && !cell.contains('\n') &&
                       !cell.contains('\r');
    return plain ? cell : '"' + QString(cell).replace('"', QStringLiteral("\"\"")) + '"';
}

// The separator goes between cells only, with none trailing, and every line ends in CR LF whatever
// the platform.
void appendLine(QString &out, const QStringList &cells, QChar separator)
{
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += separator;
        out += quoted(cells.at(i), separator);
    }
    out += QStringLiteral("\r\n");
}

} // namespace

// A decimal comma takes ';' as the field separator, since "1,5" would otherwise split into two
// cells; any other mark takes ','.
SpreadsheetFormat spreadsheetFormat(const std::string &decimalMark, const QString &dateTimeFormat)
{
    return {decimalMark == "," ? ';' : ',', decimalMark, dateTimeFormat};
}

QByteArray spreadsheetBytes(const QList<SubjectCourse> &courses, const SpreadsheetFormat &format)
{
    // Only the decimal mark is set; the other part of the Separators is left empty.
    const assessment::Separators numbers{format.decimalMark, ""};
    // Numbers are never neutralised, so a negative figure such as -1,2 stays a number and is not
    // turned into text.
    const auto cellText = [&](const Value &value) {
        if (const auto *text = std::get_if<QString>(&value))
            return neutralised(*text);
        const std::optional<double> &figure = std::get<std::optional<double>>(value);
        return figure ? QString::fromStdString(assessment::localNumberText(*figure, numbers))
                      : QString();
    };
    QStringList headings;
    for (const Column &column : columns)
        headings << column.heading;
    QString out;
    appendLine(out, headings, format.fieldSeparator);
    // Courses form the outer loop and their assessments the inner one; a subject with no
    // assessments adds no row.
    for (const SubjectCourse &course : courses) {
        for (const KeptAssessment &kept : course.assessments) {
            const Row row{course.subject, kept, format};
            QStringList cells;
            for (const Column &column : columns)
                cells << cellText(column.value(row));
            appendLine(out, cells, format.fieldSeparator);
        }
    }
    // A fixed three-byte prefix goes before the UTF-8 text.
    return "\xEF\xBB\xBF" + out.toUtf8();
}

bool writeSpreadsheet(const QString &fileName, const QList<SubjectCourse> &courses,
                      const SpreadsheetFormat &format)
{
    QSaveFile file(fileName);
    // If the file cannot be opened, false is returned and nothing is written.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Health data, like the archive: the user's alone whatever the umask. A
    // disk without permissions (a FAT stick) still takes the file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = spreadsheetBytes(courses, format);
    // A short write returns false before commit runs, and QSaveFile then discards its temporary
    // file, so any earlier file with that name is left untouched.
    return file.write(bytes) == bytes.size() && file.commit();
}
