/*
 * Checks the CSV export by turning kept assessments into bytes with spreadsheetBytes and parsing
 * them back with readCsv, the way a spreadsheet program would read the file. Two formats are built
 * once and used by every test: an Italian one with a comma decimal mark and day-first dates, and
 * an English one with a point and month-first dates. readBack checks the encoding, the 28-column
 * header and whole data rows at several ages. namesKeptAsText checks that awkward names come back
 * as one cell, and that formula-like ones get a leading apostrophe. failedWriteLeavesTheOldFile
 * checks that a write that runs out of disk space leaves the earlier file as it was.
 */
#include "archive/spreadsheet_file.h"
#include "archive_fixture.h"
#include "csv_reader.h"

#include <QProcess>
#include <QtTest>

// The spreadsheet file read back as a spreadsheet would read it.
class TestSpreadsheetFile : public QObject
{
    Q_OBJECT

private slots:
    void readBack_data();
    void readBack();
    void namesKeptAsText_data();
    void namesKeptAsText();
    void failedWriteLeavesTheOldFile();
};

namespace {

// spreadsheetFormat receives only a decimal mark and a date pattern, yet readBack finds ';' as
// this format's field separator and ',' as the English one's, so a decimal comma never collides
// with the separator.
const SpreadsheetFormat italianFormat = spreadsheetFormat(",", "dd/MM/yyyy HH:mm");
const SpreadsheetFormat englishFormat = spreadsheetFormat(".", "MM/dd/yyyy HH:mm");

// Every course uses subject code 17, which is why each expected row has "17" in its third cell;
// only the name and the assessments vary.
SubjectCourse courseOf(const QString &name, QList<KeptAssessment> assessments)
{
    KeptSubject subject;
    subject.id = 17;
    subject.name = name;
    return {subject, assessments};
}

// Row 0 is the header and row 1 the first assessment; value() returns an empty list for a row that
// is missing, so a short output fails on the size check instead of reading out of range.
QStringList readRow(const QList<SubjectCourse> &courses, const SpreadsheetFormat &format, int row)
{
    const ReadCsv read = readCsv(spreadsheetBytes(courses, format), format.fieldSeparator);
    return read.rows.value(row);
}

} // namespace

// Each case gives the format, the age text passed to developedAssessment and the leading cells
// expected; height "1.70" and weight "70.5" are fixed in readBack. The two adult rows differ only
// in the decimal mark and in the day/month order of the date.
void TestSpreadsheetFile::readBack_data()
{
    QTest::addColumn<bool>("italianSettings");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QStringList>("cells"); // from "Data" to "Glucidi (g)", as read
    // Height is given as "1.70" but read back as "1,7": the cell is reformatted with the chosen
    // decimal mark, and the trailing zero is dropped.
    QTest::newRow("Italian") << true << "30" << QStringList{"08/12/2026 11:15",
                                                            "Rossi Mario",
                                                            "17",
                                                            "Maschile",
                                                            "30",
                                                            "1,7",
                                                            "70,5",
                                                            "Leggera",
                                                            "Normale",
                                                            "65",
                                                            "24,39",
                                                            "in Normopeso",
                                                            "1696,8",
                                                            "1,55",
                                                            "2630,04",
                                                            "263",
                                                            "65,75",
                                                            "657,51",
                                                            "73,06",
                                                            "1709,53",
                                                            "427,38"};
    // The same figures as the Italian row, with decimal points, and the date with the month first
    // as the English pattern puts it.
    QTest::newRow("English") << false << "30" << QStringList{"12/08/2026 11:15",
                                                             "Rossi Mario",
                                                             "17",
                                                             "Maschile",
                                                             "30",
                                                             "1.7",
                                                             "70.5",
                                                             "Leggera",
                                                             "Normale",
                                                             "65",
                                                             "24.39",
                                                             "in Normopeso",
                                                             "1696.8",
                                                             "1.55",
                                                             "2630.04",
                                                             "263",
                                                             "65.75",
                                                             "657.51",
                                                             "73.06",
                                                             "1709.53",
                                                             "427.38"};
    // LARN's factor for a growing child, no ideal circumference; the class,
    // ideal weight, z and centile from the growth reference.
    QTest::newRow("age 9")
        << true << "9"
        << QStringList{
               "08/12/2026 11:15", "Rossi Mario", "17",    "Maschile", "9",    "1,7", "70,5",
               "Leggera",          "Normale",     "46,91", "24,39",    "Obeso"};
    // Under 1 year no requirement and no split: empty cells, not zeros.
    QTest::newRow("age 0") << true << "0"
                           << QStringList{"08/12/2026 11:15",
                                          "Rossi Mario",
                                          "17",
                                          "Maschile",
                                          "0",
                                          "1,7",
                                          "70,5",
                                          "Leggera",
                                          "Normale",
                                          "",
                                          "24,39",
                                          "in età < 2 anni",
                                          "4163,75",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          ""};
}

// Builds one assessment for the given age, formats it, parses it back and checks fixed positions:
// cells 21 to 23 hold the circumferences, 24 and 25 the BMI z-score and centile, 26 the role, and
// the last cell the WHO class.
void TestSpreadsheetFile::readBack()
{
    QFETCH(bool, italianSettings);
    QFETCH(QString, age);
    QFETCH(QStringList, cells);
    const SpreadsheetFormat format = italianSettings ? italianFormat : englishFormat;
    // The figures are passed as text with a decimal point, whatever the format chosen; only the
    // output follows the format.
    KeptAssessment kept = developedAssessment("1.70", "70.5", qPrintable(age));
    // A role is anyone's choice of text, a formula's start included.
    kept.savedBy = QStringLiteral("-dietista");
    const QList<SubjectCourse> courses = {courseOf("Rossi Mario", {kept})};
    const ReadCsv read = readCsv(spreadsheetBytes(courses, format), format.fieldSeparator);

    // readCsv reports whether the bytes begin with a byte order mark and whether every line ends
    // in CRLF; both must hold for either format.
    QVERIFY(read.byteOrderMark);
    QVERIFY(read.crlfOnly);
    QCOMPARE(format.fieldSeparator, QChar(italianSettings ? ';' : ','));
    QCOMPARE(read.rows.size(), 2);
    const QStringList header = read.rows[0];
    QCOMPARE(header.mid(0, 9), (QStringList{"Data", "Cognome e nome", "Codice soggetto", "Sesso",
                                            "Età (anni)", "Altezza (metri)", "Peso reale (Kg)",
                                            "Attività fisica", "Costituzione corporea"}));
    // The header is checked in two slices, the first 9 names and the last 4; the columns between
    // them are reached by name (the LAF column) or by position.
    QCOMPARE(header.size(), 28);
    QCOMPARE(header.mid(24),
             (QStringList{"Punteggio z IMC", "Centile IMC", "Salvata da", "Classe OMS"}));
    // A figure that is not given still takes a cell, as the empty strings of the age 0 row show,
    // so every data row is as wide as the header.
    QCOMPARE(read.rows[1].size(), header.size());
    // Only as many cells as the case lists are compared: 21 for most rows, but 12 for age 9, whose
    // later figures are checked one by one below.
    QCOMPARE(read.rows[1].mid(0, cells.size()), cells);
    // 18 is the age from which circumferences and the WHO class are filled in; the cases at 9 and
    // 0 expect those cells to be empty.
    const bool adult = age.toInt() >= 18;
    // The LAF is checked only at age 9, where it is 1,43; that case uses only the Italian format,
    // hence the comma.
    if (age == "9")
        QCOMPARE(read.rows[1][header.indexOf("Livello di attività fisica (LAF)")], QString("1,43"));
    const QStringList circumferences =
        adult ? QStringList{"91", "70", "56"} : QStringList{"", "", ""};
    QCOMPARE(read.rows[1].mid(21, 3), circumferences);
    // The growth z-score and centile exist only for the age 9 case; both the adult and the infant
    // leave these two cells empty.
    const QStringList growth = age == "9" ? QStringList{"2,86", "99,8"} : QStringList{"", ""};
    QCOMPARE(read.rows[1].mid(24, 2), growth);
    // The role begins with '-', so it is written with a leading apostrophe, and a spreadsheet
    // keeps it as text instead of reading a formula.
    QCOMPARE(read.rows[1][26], QStringLiteral("'-dietista"));
    QCOMPARE(read.rows[1].last(), adult ? QString("Normopeso") : QString());
}

// Each case pairs a name with the cell expected back. Quotes, separators, line breaks and accents
// come back unchanged. Text beginning with '=', '+', '-', '@', a tab or a carriage return gets an
// apostrophe in front.
void TestSpreadsheetFile::namesKeptAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell");
    QTest::newRow("separators and quotes") << "D\"Amico; Rossi, \"Mario\""
                                           << "D\"Amico; Rossi, \"Mario\"";
    // A CRLF inside the name must stay inside one quoted cell; if it ended the record, the row
    // would be split and would not have 28 cells.
    QTest::newRow("line break") << "Rossi\r\nMario"
                                << "Rossi\r\nMario";
    QTest::newRow("formula") << "=HYPERLINK(\"x\";\"y\")"
                             << "'=HYPERLINK(\"x\";\"y\")";
    QTest::newRow("plus") << "+39 333 1234567"
                          << "'+39 333 1234567";
    QTest::newRow("minus") << "-2+3"
                           << "'-2+3";
    QTest::newRow("at") << "@SOMMA(1;2)"
                        << "'@SOMMA(1;2)";
    QTest::newRow("tab") << "\t=1"
                         << "'\t=1";
    QTest::newRow("carriage return") << "\r=1"
                                     << "'\r=1";
    QTest::newRow("accents") << "Società Àlù"
                             << "Società Àlù";
}

// Each name is run through both formats because their separators differ: a name holding both ';'
// and ',' tests the quoting for each. The size check shows that no cell was split, and the date
// check shows the row is still aligned.
void TestSpreadsheetFile::namesKeptAsText()
{
    QFETCH(QString, name);
    QFETCH(QString, cell);
    for (const SpreadsheetFormat &format : {italianFormat, englishFormat}) {
        const QStringList row = readRow({courseOf(name, {developedAssessment()})}, format, 1);
        QCOMPARE(row.size(), 28);
        QCOMPARE(row[1], cell);
        QCOMPARE(row[0],
                 QString(format.decimalMark == "," ? "08/12/2026 11:15" : "12/08/2026 11:15"));
    }
}

// A disk that fills up half-way: the file that was there stays as it was.
void TestSpreadsheetFile::failedWriteLeavesTheOldFile()
{
    // isRoot comes from the fixture; mounting a filesystem needs root, so without it the test is
    // skipped, not failed.
    if (!isRoot())
        QSKIP("a small filesystem of its own needs root");
    QTemporaryDir folder;
    // A 64 KiB tmpfs mounted over the temporary folder gives a disk that fills part way through
    // the write.
    QCOMPARE(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder.path()}),
             0);
    const QString target = folder.filePath("Nutrivo.csv");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("before");
    old.close();

    // 2000 identical assessments; the test relies on their rows not fitting in 64 KiB.
    QList<KeptAssessment> many(2000, developedAssessment());
    const bool written = writeSpreadsheet(target, {courseOf("Rossi Mario", many)}, italianFormat);
    QByteArray content;
    {
        QFile after(target);
        after.open(QIODevice::ReadOnly);
        content = after.readAll();
    }
    // Hidden files are listed too, so any temporary file the failed write left behind would show
    // up next to the target.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    // Unmounting comes before every check: a failing QVERIFY returns from the function, and the
    // mount would otherwise stay in place.
    QProcess::execute("umount", {folder.path()});
    QVERIFY(!written);
    QCOMPARE(content, QByteArray("before"));
    QCOMPARE(left, QStringList{"Nutrivo.csv"});
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestSpreadsheetFile)
#include "tst_spreadsheet_file.moc"
