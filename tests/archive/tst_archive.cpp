/*
 * Covers the life of a file archive. It checks when the file is created and with what permissions,
 * how assessments and names read back, and how older schema versions are migrated. It also checks
 * the refusal of foreign, damaged or newer files, copying and restoring, and saves on read-only or
 * full filesystems. init gives every test a new temporary folder. archivePath points into a data
 * subfolder that init does not create, so each test can see whether the archive makes it. Most
 * refusals are proved by comparing a checksum of the file before and after. writeUnsoundFile
 * builds the bad files shared by two data-driven tests, and rowOf flattens a kept assessment into
 * one comparable string.
 */
#include "archive/record_columns.h"
#include "archive/schema.h"
#include "archive_fixture.h"
#include "holding_session.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

class TestArchive : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void nothingWrittenBeforeTheFirstSave();
    void keptAsDeveloped();
    void namesakesStaySeparate();
    void deletedDataGone();
    void renamed();
    void migratesFromEachOlderVersion_data();
    void migratesFromEachOlderVersion();
    void foreignOrDamagedFilesUntouched_data();
    void foreignOrDamagedFilesUntouched();
    void restoreRefusesUnsoundFiles_data();
    void restoreRefusesUnsoundFiles();
    void newerVersionReadOnly();
    void copyAndRestore();
    void copyPrivateFromTheStart();
    void archiveFromEitherRelease_data();
    void archiveFromEitherRelease();
    void readOnlyFolder();
    void fullDisk();

private:
    // The data subfolder does not exist until an archive creates it.
    QString archivePath() const { return m_folder->filePath("data/archivio.sqlite"); }
    // Replaced in each init; the previous QTemporaryDir is destroyed then, which removes its
    // folder along with it.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestArchive::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestArchive::nothingWrittenBeforeTheFirstSave()
{
    Archive archive(archivePath());
    // Opening a missing archive reports Absent and creates neither the file nor its folder; the
    // check below confirms the folder is still absent.
    QCOMPARE(archive.open(), ArchiveState::Absent);
    QVERIFY(archive.subjects().isEmpty());
    QVERIFY(!QFileInfo::exists(QFileInfo(archivePath()).path()));

    QCOMPARE(archive.keep(0, "Rossi Mario", developedAssessment()).outcome, WriteOutcome::Done);
    QCOMPARE(archive.state(), ArchiveState::Ready);
    // Masking with 0x0777 keeps Qt's user, group and other flags and drops the owner flags. The
    // file must allow read and write for the user and nothing for group or others.
    QCOMPARE(QFileInfo(archivePath()).permissions() & 0x0777,
             QFileDevice::ReadUser | QFileDevice::WriteUser);
    // The folder also needs the user's execute bit so it can be entered, but still nothing for
    // group or others.
    QCOMPARE(QFileInfo(QFileInfo(archivePath()).path()).permissions() & 0x0777,
             QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    // A new file is stamped with the current schema version as its user_version.
    QCOMPARE(peek(archivePath(), "PRAGMA user_version").toInt(), schema::currentVersion());
}

void TestArchive::keptAsDeveloped()
{
    Archive archive(archivePath());
    // Texts use comma decimals and are expected back exactly as typed, not reformatted.
    KeptAssessment child = developedAssessment("1,30", "28,5", "9");
    // Two weeks later than the adult's visit, so it sorts first when assessments are returned
    // newest first.
    child.takenAt = child.takenAt.addDays(14);
    // Leading, trailing and repeated spaces in the name are expected to collapse to "Rossi Mario".
    const auto first = archive.keep(0, "  Rossi   Mario ", developedAssessment());
    const auto second = archive.keep(first.subjectId, "", child);
    QCOMPARE(second.outcome, WriteOutcome::Done);

    // Read back by another archive on the same file, as after a restart.
    Archive again(archivePath());
    // A second Archive on the same file must find it Ready and read back what the first one wrote.
    QCOMPARE(again.open(), ArchiveState::Ready);
    const auto subjects = again.subjects();
    QCOMPARE(subjects.size(), 1);
    QCOMPARE(subjects[0].name, QString("Rossi Mario"));
    // The subject's summary counts both assessments and takes its last date from the child's later
    // visit.
    QCOMPARE(subjects[0].assessments, 2);
    QCOMPARE(subjects[0].lastAssessed, child.takenAt);
    const auto kept = again.assessmentsOf(first.subjectId);
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept[0].id, second.assessmentId); // newest first
    QCOMPARE(kept[0].heightText, QString("1,30"));
    QCOMPARE(kept[0].weightText, QString("28,5"));
    QCOMPARE(kept[0].ageText, QString("9"));
    QCOMPARE(*kept[0].figures.activityFactor, 1.43); // LARN's for a growing child
    QVERIFY(!kept[0].figures.hipsCm);                // and no adult's circumference
    QVERIFY(kept[0].figures.whoClass.empty());
    const auto &figures = kept[1].figures;
    // Exact comparisons: the figures must come back with the same values they were saved with, not
    // recomputed into slightly different ones.
    QCOMPARE(figures.bodyMassIndex, 24.22);
    QCOMPARE(figures.weightClass, std::string("in Normopeso"));
    QCOMPARE(*figures.activityFactor, 1.55);
    QCOMPARE(figures.dailyEnergyKcal, 2621.05);
    QCOMPARE(figures.carbohydratesKcal, 1703.68);
    QCOMPARE(figures.fatsGrams, 72.81);
    QCOMPARE(figures.hipsCm, 91.0);
    QCOMPARE(figures.whoClass, std::string("Normopeso"));
    QCOMPARE(kept[1].programVersion, QString(NUTRIVO_VERSION));
    // Comparing the kept figures with freshly developed ones finds no difference.
    QVERIFY(assessment::changedFigures(figures, developedAssessment().figures, italian()).empty());
}

void TestArchive::namesakesStaySeparate()
{
    Archive archive(archivePath());
    // Each keep with id 0 makes a new subject, even when the name differs only in case from an
    // existing one.
    archive.keep(0, "Rossi Mario", developedAssessment());
    archive.keep(0, "ROSSI MARIO", developedAssessment());
    QCOMPARE(archive.subjects().size(), 2);
    // sameName ignores case and extra spaces, as in this pair, while a different letter still
    // counts as a different name.
    QVERIFY(sameName("rossi  mario ", "Rossi Mario"));
    QVERIFY(!sameName("Rossi Maria", "Rossi Mario"));
}

void TestArchive::deletedDataGone()
{
    Archive archive(archivePath());
    // An unusual name and weight, so the later byte search cannot match anything else in the file.
    const auto kept = archive.keep(0, "Zyxwvut Qponmlk", developedAssessment("1.83", "71.9"));
    archive.keep(0, "Bianchi Anna", developedAssessment());
    // A non-empty checksum shows the file exists before its raw bytes are read.
    QVERIFY(checksum(archivePath()).size() > 0);
    QFile before(archivePath());
    QVERIFY(before.open(QIODevice::ReadOnly) && before.readAll().contains("Zyxwvut Qponmlk"));

    // Deletes through a fresh snapshot of the subject, so the call is not refused as stale.
    QCOMPARE(archive.removeSubject(seenSubject(archive, kept.subjectId)), WriteOutcome::Done);
    QCOMPARE(archive.subjects().size(), 1);
    // Only Bianchi's assessment remains.
    QCOMPARE(peek(archivePath(), "SELECT COUNT(*) FROM assessments").toInt(), 1);
    QFile after(archivePath());
    QVERIFY(after.open(QIODevice::ReadOnly));
    const QByteArray bytes = after.readAll();
    // Deleted data must be gone from the file's bytes, not just hidden from queries.
    QVERIFY(!bytes.contains("Zyxwvut Qponmlk"));
    QVERIFY(!bytes.contains("71.9"));
}

void TestArchive::renamed()
{
    Archive archive(archivePath());
    const auto kept = archive.keep(0, "Rossi Mario", developedAssessment());
    // Renaming applies the same space trimming as saving.
    QCOMPARE(archive.rename(seenSubject(archive, kept.subjectId), " Rossi  Mario Luigi "),
             WriteOutcome::Done);
    QCOMPARE(archive.subjects().value(0).name, QString("Rossi Mario Luigi"));
    QCOMPARE(archive.assessmentsOf(kept.subjectId).size(), 1);
}

void TestArchive::migratesFromEachOlderVersion_data()
{
    QTest::addColumn<int>("version");
    // One row for every version from 1 up to, but not including, the current one.
    for (int version = 1; version < schema::currentVersion(); ++version)
        QTest::addRow("version %d", version) << version;
}

// A file of each older version, written here as that version wrote it.
void TestArchive::migratesFromEachOlderVersion()
{
    QFETCH(int, version);
    // The archive would normally create this folder; the file is written directly here, so the
    // test creates it first.
    QDir().mkpath(QFileInfo(archivePath()).path());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(archivePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Runs the schema's steps up to the given version, so the file has exactly the tables that
        // version had.
        for (int step = 0; step < version; ++step) {
            for (const QString &statement : schema::steps().at(step))
                QVERIFY(query.exec(statement));
        }
        // Stamps the file with an application id and with the old version as its user_version, so
        // it opens as an archive of that version.
        QVERIFY(query.exec("PRAGMA application_id = 1316320370"));
        QVERIFY(query.exec(QString("PRAGMA user_version = %1").arg(version)));
        QVERIFY(query.exec(
            "INSERT INTO subjects (id, name, sex) VALUES (7, 'Verdi Luca', 'Maschile')"));
        // The first version's columns, which every later one keeps.
        QStringList firstColumns;
        // Each entry has the form "name TYPE...", and the first space-separated word is the column
        // name. The column list therefore holds only names, as the INSERT needs.
        for (const QString &column : schema::firstAssessmentColumns().split(','))
            firstColumns << column.trimmed().section(' ', 0, 0);
        // Every row below fills only the first version's columns, so the same statement works
        // whatever version the file is at.
        const QString into =
            QString("INSERT INTO assessments (id, subject_id, %1) ").arg(firstColumns.join(", "));
        QVERIFY(query.exec(
            into +
            "VALUES (3, 7, '2025-01-02T09:30:00Z', '1.80', '80', '45',"
            " 'Moderata', 'Grassa', 71.5, 24.69, 'in Normopeso', 1826, 1.78, 3250.28, 325.03,"
            " 81.26, 812.57, 90.29, 2112.68, 528.17, 96, 74, 60, '1.0.0')"));
        // A boy of 10 and an infant, kept with an adult's class and Lorentz's weight.
        QVERIFY(query.exec(
            into +
            "VALUES (4, 7, '2025-01-03T09:30:00Z', '1.40', '38', '10',"
            " 'Moderata', 'Normale', 42.5, 19.39, 'in Sottopeso', 1322.6, 1.65, 2182.29, 218.23,"
            " 54.56, 545.57, 60.62, 1418.49, 354.62, 76, 55, 46, '1.0.0')"));
        // An infant of 1 year, kept with a negative ideal weight, no activity factor and zeroed
        // requirements.
        QVERIFY(query.exec(
            into +
            "VALUES (5, 7, '2025-01-04T09:30:00Z', '0.75', '9', '1',"
            " 'Leggera', 'Normale', -6.25, 16, 'in Sottopeso', 504.5, NULL, 0, 0, 0, 0, 0, 0, 0,"
            " 43, 22, 25, '1.0.0')"));
        // An adult of 80 cm, kept with Lorentz's -2.5 kg.
        QVERIFY(query.exec(
            into + "VALUES (6, 7, '2024-12-01T09:30:00Z', '0.80', '10', '40',"
                   " 'Leggera', 'Normale', -2.5, 15.63, 'in Sottopeso', 916, 1.55, 1419.8, 141.98,"
                   " 35.5, 354.95, 39.44, 922.87, 230.72, 46, 25, 26, '1.0.0')"));
        // The connection is closed before its handle goes out of scope, and removed only after
        // that scope ends, so the migration below can open the file alone.
        db.close();
    }
    QSqlDatabase::removeDatabase("older");

    // Opening the older file migrates it in place to the current version.
    Archive archive(archivePath());
    QCOMPARE(archive.open(), ArchiveState::Ready);
    QCOMPARE(peek(archivePath(), "PRAGMA user_version").toInt(), schema::currentVersion());
    // The migrated file must also have the index on assessments by subject.
    QCOMPARE(peek(archivePath(), "SELECT COUNT(*) FROM sqlite_master WHERE name = "
                                 "'assessments_by_subject'")
                 .toInt(),
             1);
    // Whatever steps it took, its tables are the ones the records read and write.
    const auto columns = [this](const char *table) {
        // Reads a table's column names in their declared order, separated by commas.
        return peek(archivePath(),
                    QString("SELECT group_concat(name, ',') FROM pragma_table_info('%1')")
                        .arg(table))
            .toString()
            .split(',');
    };
    // Every table must end up with exactly the columns the record code uses, in the same order,
    // whatever migration path was taken.
    QCOMPARE(columns("assessments"),
             QStringList({"id", "subject_id"}) + record_columns::assessments());
    QCOMPARE(columns("access_log"), QStringList("id") + record_columns::accessLog());
    // Only the two columns after subjects' id are checked.
    QCOMPARE(columns("subjects").mid(1, 2), record_columns::subjects());
    QCOMPARE(columns("plans"), QStringList({"id", "assessment_id"}) + record_columns::plans());
    QCOMPARE(columns("plan_foods"), QStringList({"id", "plan_id"}) + record_columns::planFoods());
    QCOMPARE(columns("practice_foods"), QStringList("id") + record_columns::practiceFoods());
    // Newest first: kept[0] is id 5 (4 Jan), kept[1] is id 4 (3 Jan), kept[2] is id 3 (2 Jan) and
    // kept[3] is id 6 (1 Dec 2024).
    const auto kept = archive.assessmentsOf(7);
    QCOMPARE(kept.size(), 4);
    // No body weighs 0 or less: an adult's ideal weight kept so is none.
    QVERIFY(!kept[3].figures.idealWeightKg);
    // The adult of 80 cm and 10 kg gets its WHO class computed on reading, though the old row had
    // none.
    QCOMPARE(kept[3].figures.whoClass, std::string("Sottopeso grave"));
    // The stored UTC time is returned as local time.
    QCOMPARE(kept[2].takenAt,
             QDateTime(QDate(2025, 1, 2), QTime(9, 30), QTimeZone::utc()).toLocalTime());
    QCOMPARE(kept[2].activity, assessment::ActivityLevel::Moderata);
    QCOMPARE(kept[2].figures.dailyEnergyKcal, 3250.28);
    // A visit kept by an older Nutrivo takes a plan.
    assessment::MealPlan plan;
    // A plan is saved against the migrated visit, which proves the plans tables exist and point at
    // migrated assessments.
    plan.targets = {3250.28, 0.9, 80, 30};
    plan.rows = {{assessment::Meal::Pranzo, *assessment::listedFoodNamed("Riso"), 100}};
    // The plan is stored with the migrated assessment's id and read back by that id.
    QCOMPARE(archive.keepPlan(kept[2].id, plan), WriteOutcome::Done);
    QCOMPARE(archive.planOf(kept[2].id).plan->rows.at(0).food.name, std::string("Riso"));
    // Id 3 keeps its stored ideal weight and class, with no z score for an adult.
    QCOMPARE(*kept[2].figures.idealWeightKg, 71.5);
    QCOMPARE(kept[2].figures.weightClass, std::string("in Normopeso"));
    QVERIFY(!kept[2].figures.bmiZ);
    // The children's figures read again from their inputs, never an adult's.
    QCOMPARE(kept[1].figures.weightClass, std::string("in Sovrappeso"));
    // The boy of 10 loses his stored adult class "in Sottopeso" and is classed from his inputs
    // instead.
    QCOMPARE(*kept[1].figures.idealWeightKg, 32.69);
    QCOMPARE(*kept[1].figures.bmiZ, 1.22);
    QCOMPARE(*kept[1].figures.bmiCentile, 88.9);
    // The infant is classed by age, with no ideal weight and no z score.
    QCOMPARE(kept[0].figures.weightClass, std::string("in età < 2 anni"));
    QVERIFY(!kept[0].figures.idealWeightKg);
    QVERIFY(!kept[0].figures.bmiZ);
    // Nor an adult's circumferences, nor a child's requirement of 0; an adult
    // kept before has WHO's class.
    QVERIFY(!kept[1].figures.hipsCm && !kept[1].figures.thighsCm);
    // The infant's zeroed requirements from the old row are replaced by figures computed from the
    // inputs.
    QCOMPARE(*kept[0].figures.activityFactor, 1.35);
    QCOMPARE(*kept[0].figures.dailyEnergyKcal, 681.08);
    QCOMPARE(*kept[0].figures.carbohydratesGrams, 110.68);
    // The adult from the old version keeps its WHO class and its hips circumference.
    QCOMPARE(kept[2].figures.whoClass, std::string("Normopeso"));
    QCOMPARE(*kept[2].figures.hipsCm, 96.0);
    // The new table takes an infant without an ideal weight, a requirement or
    // a circumference, and keeps an adult's WHO class.
    QCOMPARE(archive.keep(7, "Verdi Luca", developedAssessment("0.65", "7", "0")).outcome,
             WriteOutcome::Done);
    // Newest first, so value(0) is the visit just saved.
    const assessment::ShownFigures infant = archive.assessmentsOf(7).value(0).figures;
    // Aged "0", the infant's save stores no ideal weight, requirement or circumference.
    QVERIFY(!infant.idealWeightKg && !infant.dailyEnergyKcal && !infant.proteinsGrams &&
            !infant.hipsCm);
    // Exactly one row has both energy and waist empty: the infant just saved.
    QCOMPARE(peek(archivePath(), "SELECT COUNT(*) FROM assessments WHERE daily_energy_kcal IS NULL"
                                 " AND waist_cm IS NULL")
                 .toInt(),
             1);
    // A fresh adult save, the only row aged 30, stores its WHO class in the migrated column.
    QCOMPARE(archive.keep(7, "Verdi Luca", developedAssessment()).outcome, WriteOutcome::Done);
    QCOMPARE(
        peek(archivePath(), "SELECT who_class FROM assessments WHERE age_text = '30'").toString(),
        QString("Normopeso"));
    // Who saved the older visits is not known; the new one's is.
    QCOMPARE(kept[2].savedBy, QString());
    // The new save names the system user; migrated rows keep an empty saver.
    QCOMPARE(archive.assessmentsOf(7).value(0).savedBy, systemUser());
    // The older version's copy, kept whole before the change.
    QCOMPARE(archive.migrationCopy(),
             m_folder->filePath(QString("data/archivio.versione-%1.sqlite").arg(version)));
    // The migration copy keeps the old user_version and the original data, and is private to the
    // user like the archive itself.
    QCOMPARE(peek(archive.migrationCopy(), "PRAGMA user_version").toInt(), version);
    QCOMPARE(peek(archive.migrationCopy(), "SELECT name FROM subjects").toString(),
             QString("Verdi Luca"));
    QCOMPARE(QFileInfo(archive.migrationCopy()).permissions() & 0x0777,
             QFileDevice::ReadUser | QFileDevice::WriteUser);
}

void TestArchive::foreignOrDamagedFilesUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ArchiveState>("state");
    // Text and another program's database are reported as not an archive, while a damaged or
    // truncated archive is reported as Damaged.
    QTest::newRow("text") << "text" << ArchiveState::NotAnArchive;
    QTest::newRow("another program's database") << "foreign" << ArchiveState::NotAnArchive;
    QTest::newRow("damaged archive") << "damaged" << ArchiveState::Damaged;
    QTest::newRow("cut archive") << "cut" << ArchiveState::Damaged;
}

namespace {

// A file of the kind at path: text, another program's database, or an
// archive damaged or cut short.
void writeUnsoundFile(const QString &kind, const QString &path)
{
    // The folder is created first, since none of the three ways of writing creates it.
    QDir().mkpath(QFileInfo(path).path());
    if (kind == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Cognome;Nome\nRossi;Mario\n");
    } else if (kind == "foreign") {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // A valid SQLite file whose only table is unrelated to the archive.
        QSqlQuery(db).exec("CREATE TABLE notes (text TEXT)");
        db.close();
        // The handle is reset before removeDatabase, so the connection is no longer in use when it
        // is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("foreign");
    } else {
        {
            // Two hundred subjects make the file large enough that halving it or overwriting its
            // early pages damages real table data. The scope closes the archive before the raw
            // edits below.
            Archive archive(path);
            for (int i = 0; i < 200; ++i)
                archive.keep(0, QStringLiteral("Soggetto %1").arg(i), developedAssessment());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (kind == "cut") {
            // Cuts the file to half its size.
            file.resize(file.size() / 2);
        } else {
            file.seek(4096); // the tables' first pages
            // Overwrites 8192 bytes starting at offset 4096 with a fixed byte.
            file.write(QByteArray(8192, '\x5a'));
        }
    }
}

} // namespace

void TestArchive::foreignOrDamagedFilesUntouched()
{
    QFETCH(QString, kind);
    QFETCH(ArchiveState, state);
    writeUnsoundFile(kind, archivePath());
    // The checksum is taken before the archive touches the file, so any write at all would show up
    // below.
    const QByteArray before = checksum(archivePath());

    Archive archive(archivePath());
    QCOMPARE(archive.open(), state);
    // Saves and copies are both refused whatever kind of unsound file was found.
    QCOMPARE(archive.keep(0, "Rossi Mario", developedAssessment()).outcome, WriteOutcome::Refused);
    QCOMPARE(archive.saveCopy(m_folder->filePath("copia.sqlite")), WriteOutcome::Refused);
    // Closed before the second checksum, so it covers the file with no connection open.
    archive.close();
    QCOMPARE(checksum(archivePath()), before);
    // The static inspect reaches the same verdict as open, without needing an Archive instance.
    QCOMPARE(Archive::inspect(archivePath()), state);
}

void TestArchive::restoreRefusesUnsoundFiles_data()
{
    // Reuses the same four kinds of file; only the kind column is read by the test.
    foreignOrDamagedFilesUntouched_data();
}

// Only a sound archive replaces the one in use; anything else leaves it as it was.
void TestArchive::restoreRefusesUnsoundFiles()
{
    QFETCH(QString, kind);
    // The unsound file is the restore source; the archive in use is a sound one.
    const QString source = m_folder->filePath("copia.sqlite");
    writeUnsoundFile(kind, source);
    Archive archive(archivePath());
    archive.keep(0, "Rossi Mario", developedAssessment());
    // Closed before the checksum, and closed again after the refused restore, so both checksums
    // read the file with no connection open.
    archive.close();
    const QByteArray before = checksum(archivePath());
    QCOMPARE(archive.restoreFrom(source), WriteOutcome::Refused);
    archive.close();
    QCOMPARE(checksum(archivePath()), before);
    // Nothing else may appear in the data folder: no replaced copy and no partial file.
    QCOMPARE(QDir(QFileInfo(archivePath()).path()).entryList(QDir::Files),
             QStringList{"archivio.sqlite"});
}

void TestArchive::newerVersionReadOnly()
{
    {
        Archive archive(archivePath());
        archive.keep(0, "Rossi Mario", developedAssessment());
    }
    {
        // A raw connection sets user_version above anything the program knows.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
        db.setDatabaseName(archivePath());
        QVERIFY(db.open());
        QSqlQuery(db).exec("PRAGMA user_version = 99");
        db.close();
    }
    // Removed after the scope ends, so no handle is still alive.
    QSqlDatabase::removeDatabase("newer");
    const QByteArray before = checksum(archivePath());

    Archive archive(archivePath());
    // A file from a newer version opens read-only rather than being refused.
    QCOMPARE(archive.open(), ArchiveState::ReadOnlyNewer);
    QCOMPARE(archive.subjects().size(), 1); // still read
    const KeptSubject subject = archive.subjects().value(0);
    // Saving, deleting and renaming are all refused.
    QCOMPARE(archive.keep(subject.id, "", developedAssessment()).outcome, WriteOutcome::Refused);
    QCOMPARE(archive.removeSubject(subject), WriteOutcome::Refused);
    QCOMPARE(archive.rename(subject, "Altro"), WriteOutcome::Refused);
    archive.close();
    QCOMPARE(checksum(archivePath()), before);
    // Unlike a migration, a newer file gets no copy made, because it is never changed.
    QVERIFY(!QFileInfo::exists(m_folder->filePath("data/archivio.versione-99.sqlite")));
}

void TestArchive::copyAndRestore()
{
    Archive archive(archivePath());
    archive.keep(0, "Rossi Mario", developedAssessment());
    const QString copy = m_folder->filePath("copia.sqlite");
    // The copy is a valid archive, and no partial file named after it is left behind.
    QCOMPARE(archive.saveCopy(copy), WriteOutcome::Done);
    QCOMPARE(Archive::inspect(copy), ArchiveState::Ready);
    QVERIFY(!QFileInfo::exists(m_folder->filePath(".copia.sqlite.part")));
    // A second subject that the restore below must undo.
    archive.keep(0, "Bianchi Anna", developedAssessment());
    QCOMPARE(archive.subjects().size(), 2);

    QString replaced;
    // replaced receives the path where the archive in use was kept before being overwritten.
    QCOMPARE(archive.restoreFrom(copy, &replaced), WriteOutcome::Done);
    QCOMPARE(archive.state(), ArchiveState::Ready);
    // After the restore, only the copied subject remains.
    QCOMPARE(archive.subjects().size(), 1);
    QCOMPARE(archive.subjects().value(0).name, QString("Rossi Mario"));
    // The restored file is private to the user like a newly created one.
    QCOMPARE(QFileInfo(archivePath()).permissions() & 0x0777,
             QFileDevice::ReadUser | QFileDevice::WriteUser);
    // The archive it replaced is kept whole beside it.
    QVERIFY(replaced.startsWith(m_folder->filePath("data/archivio.sostituito-")));
    // The replaced file still holds both subjects.
    QCOMPARE(peek(replaced, "SELECT COUNT(*) FROM subjects").toInt(), 2);

    // A file that is no archive is refused, and nothing moves.
    QFile text(m_folder->filePath("note.sqlite"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not an archive");
    text.close();
    // Taken after the successful restore, so it covers the archive as restored.
    const QByteArray before = checksum(archivePath());
    QCOMPARE(archive.restoreFrom(text.fileName()), WriteOutcome::Refused);
    QCOMPARE(checksum(archivePath()), before);
}

// Another Nutrivo holds the file while a copy waits to read it: the copy's
// partial file is already there, the user's alone, and so is the copy, under
// the usual umask.
void TestArchive::copyPrivateFromTheStart()
{
    Archive archive(archivePath());
    archive.keep(0, "Rossi Mario", developedAssessment());
    const QString copyPath = m_folder->filePath("copia.sqlite");
    const QString part = m_folder->filePath(".copia.sqlite.part");
    // The helper's connection factory opens the same archive file, and its BEGIN EXCLUSIVE
    // statement takes SQLite's exclusive lock. It is also given the copy's partial-file path.
    HoldingSession other(
        [&](const QString &name) {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
            db.setDatabaseName(archivePath());
            return db;
        },
        {"BEGIN EXCLUSIVE"}, part);
    // The hold must be in place before the copy starts, otherwise the copy would not have to wait.
    QVERIFY(other.held());
    // With a 022 umask, a file created with default permissions would be readable by group and
    // others. The copy must still end up at 0600, and the old mask is put back right after.
    const mode_t mask = ::umask(022);
    const WriteOutcome outcome = archive.saveCopy(copyPath);
    ::umask(mask);
    // finish ends the hold and returns the modes it gathered. A single 0600 in the set means every
    // one of them was owner read and write only.
    const QSet<uint> modes = other.finish();
    QCOMPARE(outcome, WriteOutcome::Done);
    QCOMPARE(modes, QSet<uint>{0600});
    // The finished copy also has user read and write only.
    QCOMPARE(QFile::permissions(copyPath) & 0x0777, QFile::ReadUser | QFile::WriteUser);
}

namespace {

// An assessment as kept, every input, time and figure to the last bit.
QString rowOf(const QString &name, const KeptAssessment &kept)
{
    // Numbers use 'g' with 17 digits so any difference in a double shows up. Missing values become
    // a sentinel; bmiZ uses 99 because a z score can be below zero.
    const assessment::ShownFigures &f = kept.figures;
    return QStringList{name,
                       captionOf(kept.sex),
                       kept.takenAt.toUTC().toString(Qt::ISODate),
                       kept.heightText,
                       kept.weightText,
                       kept.ageText,
                       QString::number(f.idealWeightKg.value_or(-1), 'g', 17),
                       QString::number(f.bodyMassIndex, 'g', 17),
                       QString::fromStdString(f.weightClass),
                       QString::number(f.dailyEnergyKcal.value_or(-1), 'g', 17),
                       QString::number(f.bmiZ.value_or(99), 'g', 17),
                       QString::number(f.bmiCentile.value_or(-1), 'g', 17)}
        .join('|');
}

} // namespace

void TestArchive::archiveFromEitherRelease_data()
{
    QTest::addColumn<QString>("file");
    // Two prepared files, each expected to hold the same sample visits.
    QTest::newRow("written on Debian 12") << "archivio-debian12.sqlite";
    QTest::newRow("written on Debian 13") << "archivio-debian13.sqlite";
}

// The same archive serves both releases: a file the program wrote on each is
// read here as it was kept, and takes a save.
void TestArchive::archiveFromEitherRelease()
{
    QFETCH(QString, file);
    QDir().mkpath(QFileInfo(archivePath()).path());
    // The prepared file is copied in so the test never alters the original.
    QVERIFY(QFile::copy(QStringLiteral(NUTRIVO_TEST_DATA "/") + file, archivePath()));
    // Owner read and write, so the archive can open the file and save to it.
    QFile::setPermissions(archivePath(), QFile::ReadOwner | QFile::WriteOwner);
    Archive archive(archivePath());
    // A prepared file must open as Ready, with no refusal.
    QCOMPARE(archive.open(), ArchiveState::Ready);
    // Flattens every kept assessment and sorts the result, so the order of subjects and visits
    // does not matter.
    const auto rows = [&] {
        QStringList rows;
        for (const KeptSubject &subject : archive.subjects()) {
            for (const KeptAssessment &kept : archive.assessmentsOf(subject.id))
                rows << rowOf(subject.name, kept);
        }
        rows.sort();
        return rows;
    };
    QStringList expected;
    // The expected rows come from the same sample visits, passed through keptSample.
    for (const SampleVisit &visit : sampleVisits())
        expected << rowOf(visit.name, keptSample(visit));
    expected.sort();
    QCOMPARE(rows(), expected);

    KeptSubject rossi;
    // Finds Rossi Mario by name, because ids in the prepared file are not known to the test.
    for (const KeptSubject &subject : archive.subjects()) {
        if (subject.name == "Rossi Mario")
            rossi = subject;
    }
    QCOMPARE(archive.keep(rossi.id, "", developedAssessment()).outcome, WriteOutcome::Done);
    // Three assessments means the file held two for Rossi and the new save was added to them.
    QCOMPARE(archive.assessmentsOf(rossi.id).size(), 3);
    // Exactly one row more than the samples, the save just made.
    QCOMPARE(rows().size(), expected.size() + 1);
}

// A read-only place: as root, where permissions do not hold, a read-only mount.
void TestArchive::readOnlyFolder()
{
    const QString folder = QFileInfo(archivePath()).path();
    QDir().mkpath(folder);
    // Root ignores permission bits, so for root a read-only tmpfs is mounted over the folder
    // instead.
    if (isRoot()) {
        QCOMPARE(QProcess::execute("mount", {"-t", "tmpfs", "-o", "ro,size=1m", "tmpfs", folder}),
                 0);
    } else {
        // Otherwise the folder loses its write permission, so nothing can be created inside it.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    Archive archive(archivePath());
    // The first save reports Unwritable and leaves no file behind.
    QCOMPARE(archive.keep(0, "Rossi Mario", developedAssessment()).outcome,
             WriteOutcome::Unwritable);
    QVERIFY(!QFileInfo::exists(archivePath()));
    // Unmounting, or giving back write permission, lets the temporary folder be removed
    // afterwards.
    if (isRoot())
        QProcess::execute("umount", {folder});
    else
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
}

void TestArchive::fullDisk()
{
    // Mounting a filesystem of a chosen size needs root.
    if (!isRoot())
        QSKIP("a small filesystem of its own needs root");
    const QString folder = QFileInfo(archivePath()).path();
    QDir().mkpath(folder);
    // A 96 KiB tmpfs fills after a limited number of saves.
    QCOMPARE(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=96k", "tmpfs", folder}), 0);
    int confirmed = 0;
    WriteOutcome outcome = WriteOutcome::Done;
    {
        Archive archive(archivePath());
        // Keeps saving until the first outcome other than Done, with 2000 as an upper bound;
        // confirmed counts only the saves reported as Done.
        for (int i = 0; i < 2000 && outcome == WriteOutcome::Done; ++i) {
            outcome = archive.keep(0, QStringLiteral("Soggetto %1").arg(i), developedAssessment())
                          .outcome;
            confirmed += outcome == WriteOutcome::Done;
        }
    }
    // Read while the tmpfs is still mounted, since unmounting discards its files. The inner scope
    // has already closed the archive.
    const QVariant kept = peek(archivePath(), "SELECT COUNT(*) FROM assessments");
    const QString check = peek(archivePath(), "PRAGMA integrity_check").toString();
    QProcess::execute("umount", {folder});
    // The save that stopped the loop must report DiskFull.
    QCOMPARE(outcome, WriteOutcome::DiskFull);
    QVERIFY(confirmed > 10);
    // Every save reported Done is in the file and the failed one left nothing, so the count equals
    // confirmed. Integrity must still be ok.
    QCOMPARE(kept.toInt(), confirmed);
    QCOMPARE(check, QString("ok"));
}

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
