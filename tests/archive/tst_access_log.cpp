/*
 * Checks that the archive writes one access-log row for each reading or change of a subject's
 * data, on both a local SQLite file and a PostgreSQL database. It also checks how the server's
 * roles and rules guard that log. initTestCase starts a single PostgresServer for the whole case.
 * Each server test then takes a fresh database from preparedDatabase, so rows, grants and triggers
 * from one test never reach another. The Archive under test does its work, and the rows helper
 * then reads the log through a separate connection of its own. For the server, that helper
 * connects as superuser, so what it reports does not depend on the role being tested.
 */
#include "archive/record_columns.h"
#include "archive/schema.h"
#include "archive/server_schema.h"
#include "archive_fixture.h"
#include "postgres_server.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QtTest>

// The access log on both stores: every reading and change of a subject's data
// leaves its row in the same transaction, nobody using Nutrivo rewrites it,
// and an action the log refuses is not done.
class TestAccessLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void everyActionLeavesItsRow_data();
    void everyActionLeavesItsRow();
    void transferLoggedUnderTheServersIds();
    void rolledBackSaveLeavesNoRow();
    void dietitiansOnlyAddToIt();
    void roleWithoutTheLogRefused();
    void ownerPrunesOnlyPastTheKeepingPeriod();

private:
    // Every row of the log as "action subject_id role workstation", oldest first.
    QStringList rows(const QString &where, const QString &columns = "action, subject_id");

    // Created once in initTestCase and shared by every test function; per-test isolation comes
    // from preparedDatabase, not from a new server.
    std::unique_ptr<PostgresServer> m_server;
    // Lives as long as the test object, so all file-based archives and copies share one folder;
    // each test uses its own file name (archivio, copia-file, copia-server, personale,
    // senza-registro) to keep them apart.
    QTemporaryDir m_files;
};

void TestAccessLog::initTestCase()
{
    // Set before any archive is built, so every QLocale created afterwards in these tests uses the
    // same locale.
    QLocale::setDefault(italianLocale());
    m_server = std::make_unique<PostgresServer>();
    // QSKIP in initTestCase skips the whole test case, so no test runs against a server that did
    // not start.
    if (!m_server->isRunning())
        QSKIP(qPrintable(m_server->whyNot()));
}

void TestAccessLog::init()
{
    // Qt clears failOnWarning after each test function, so it is registered again before every
    // test; a stray warning from the SQL or socket classes then fails that test.
    QTest::failOnWarning(QRegularExpression("^(QSqlQuery|QSocketNotifier|QSqlDatabase)"));
}

// Opens and closes a fresh connection on each call, so it never shares state with the Archive
// being tested. If the database cannot be opened, the result is an empty list, which the callers'
// comparisons then catch.
QStringList TestAccessLog::rows(const QString &where, const QString &columns)
{
    const QString name = "log-rows";
    QStringList found;
    {
        // The store is chosen only by the path's suffix: a path ending in .sqlite is read as a
        // file, and anything else is taken as a database name on the test server.
        const bool file = where.endsWith(".sqlite");
        QSqlDatabase db = QSqlDatabase::addDatabase(file ? "QSQLITE" : "QPSQL", name);
        db.setDatabaseName(where);
        if (file) {
            // Read-only, so inspecting a file archive cannot alter the file the test is about to
            // compare.
            db.setConnectOptions("QSQLITE_OPEN_READONLY");
        } else {
            // Reaches the server through its socket folder and port as the superuser, so every row
            // is visible whatever role wrote it.
            db.setHostName(m_server->socketFolder());
            db.setPort(m_server->port());
            db.setUserName(PostgresServer::superuser());
        }
        if (db.open()) {
            QSqlQuery query(db);
            // The columns are placed into the query verbatim, so a caller may pass expressions as
            // well as names. Ordering by id gives insertion order, oldest first.
            query.exec(QString("SELECT %1 FROM access_log ORDER BY id").arg(columns));
            while (query.next()) {
                QStringList values;
                for (int i = 0; i < query.record().count(); ++i)
                    values << query.value(i).toString();
                // Values are joined with single spaces, and actions themselves contain spaces, so
                // each line is compared as a whole string and never split again.
                found << values.join(' ');
            }
        }
        // The inner scope ends before removeDatabase, so no QSqlDatabase handle is still alive
        // when the connection is removed. Removing it while in use would make Qt warn, and init
        // turns such warnings into failures.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}

void TestAccessLog::everyActionLeavesItsRow_data()
{
    QTest::addColumn<QString>("store");
    // The same sequence of actions runs once on a file archive and once on a server archive, and
    // both must produce identical log contents.
    QTest::newRow("file") << "file";
    QTest::newRow("server") << "server";
}

void TestAccessLog::everyActionLeavesItsRow()
{
    QFETCH(QString, store);
    const QString where =
        store == "file" ? m_files.filePath("archivio.sqlite") : m_server->preparedDatabase();
    // Both stores are opened through the same Archive type, differing only in how the location is
    // given.
    Archive archive = store == "file" ? Archive(where) : Archive(m_server->address(where));
    archive.open();
    // A subject id of 0 creates a new subject; a later keep with an existing id and an empty name
    // adds another assessment to that subject.
    const auto rossi = archive.keep(0, "Rossi Mario", developedAssessment());
    const auto again = archive.keep(rossi.subjectId, "", developedAssessment("1.70", "72"));
    const auto bianchi = archive.keep(0, "Bianchi Anna", developedAssessment());
    const qint64 r = rossi.subjectId, b = bianchi.subjectId;
    // Asking with Access::Viewed writes one "consultazione valutazioni" row; the plain call on the
    // next line writes none, which is why the expected list holds that action only once.
    QCOMPARE(archive.assessmentsOf(r, Access::Viewed).size(), 2);
    QCOMPARE(archive.assessmentsOf(r).size(), 2); // a window's refresh
    QCOMPARE(archive.logAccess(Access::Opened, {r}), WriteOutcome::Done);
    QCOMPARE(archive.logAccess(Access::CoursePrinted, {r}), WriteOutcome::Done);
    // One call for two subjects writes two rows, in the order the ids are given: b first, then r.
    QCOMPARE(archive.logAccess(Access::Exported, {b, r}), WriteOutcome::Done);
    const KeptSubject seen = seenSubject(archive, r);
    // The first rename with this snapshot succeeds; the second reuses the now outdated snapshot,
    // returns Stale and must add nothing to the log.
    QCOMPARE(archive.rename(seen, "Rossi Mario Luigi"), WriteOutcome::Done);
    QCOMPARE(archive.rename(seen, "Rossi Luigi"), WriteOutcome::Stale); // no row
    // Removing the same assessment twice follows the same pattern: the second call finds it gone,
    // returns Stale and writes no row.
    QCOMPARE(archive.removeAssessment(again.assessmentId), WriteOutcome::Done);
    QCOMPARE(archive.removeAssessment(again.assessmentId), WriteOutcome::Stale); // no row
    // Copying writes one "copia dell'archivio" row per subject. Those rows appear between the ten
    // rows above and the final deletion.
    QCOMPARE(archive.saveCopy(m_files.filePath("copia-" + store + ".sqlite")), WriteOutcome::Done);
    QCOMPARE(archive.removeSubject(seenSubject(archive, r)), WriteOutcome::Done);

    // Builds "action id", matching the default "action, subject_id" columns that rows returns.
    const auto row = [](const char *action, qint64 id) {
        return QString("%1 %2").arg(action).arg(id);
    };
    QStringList copied = {row("copia dell'archivio", b), row("copia dell'archivio", r)};
    QStringList expected = {row("salvataggio valutazione", r),
                            row("salvataggio valutazione", r),
                            row("salvataggio valutazione", b),
                            row("consultazione valutazioni", r),
                            row("apertura valutazione", r),
                            row("stampa andamento", r),
                            row("esportazione CSV", b),
                            row("esportazione CSV", r),
                            row("cambio nome", r),
                            row("eliminazione valutazione", r)};
    QStringList logged = rows(where);
    // The copy logs its subjects in the order it reads them.
    std::sort(logged.begin() + expected.size(), logged.end() - 1);
    // Expected is assembled as ten fixed rows, then the two copy rows sorted the same way as the
    // copy's part of logged, then the deletion, for thirteen in all.
    std::sort(copied.begin(), copied.end());
    expected << copied << row("eliminazione soggetto", r);
    QCOMPARE(logged, expected);

    // Who and from where, as this session and machine; never a subject's name.
    const QString who = store == "file" ? systemUser() : PostgresServer::superuser();
    // Role and workstation come first in these lines, so the prefix check covers exactly those two
    // fields.
    for (const QString &line : rows(where, "role, workstation, action, subject_id")) {
        QVERIFY2(line.startsWith(who + ' ' + thisWorkstation() + ' '), qPrintable(line));
        QVERIFY2(!line.contains("Rossi") && !line.contains("Bianchi"), qPrintable(line));
    }
    // A deleted subject's rows stay, newest first, and the saves name who made them.
    const auto gone = archive.accessesOf(r);
    // Ten of the thirteen rows concern r: two saves, one view, one opening, one printing, one
    // export, one rename, one assessment deletion, one copy and the subject deletion.
    QCOMPARE(gone.size(), 10);
    QCOMPARE(gone.first().action, QString("eliminazione soggetto"));
    QCOMPARE(gone.last().action, QString("salvataggio valutazione"));
    // The newest row must carry a time within a minute of now, so the log's timestamps follow the
    // real clock.
    QVERIFY(qAbs(gone.first().at.secsTo(QDateTime::currentDateTime())) < 60);
    // Bianchi's assessment reports the session's own user as saver: the system user for a file,
    // the superuser on the server.
    QCOMPARE(archive.assessmentsOf(b).value(0).savedBy, who);
}

// Rows moved from a personal file are logged under the ids the server gave
// them, and saved by whoever moved them.
void TestAccessLog::transferLoggedUnderTheServersIds()
{
    // The personal file is never opened explicitly; keep creates it on the first save.
    Archive personal(m_files.filePath("personale.sqlite"));
    personal.keep(0, "Rossi Mario", developedAssessment());
    personal.keep(0, "Bianchi Anna", developedAssessment());
    const QString database = m_server->preparedDatabase();
    Archive server(m_server->address(database));
    server.open();
    server.keep(0, "Verdi Luca", developedAssessment());
    // Moves every subject of the personal file into the server archive.
    const Archive::Transfer transfer = server.takeIn(personal, {}, {});
    QCOMPARE(transfer.outcome, WriteOutcome::Done);
    QStringList expected;
    for (const KeptSubject &subject : server.subjects()) {
        // Verdi Luca was already on the server, so only the two moved subjects expect a transfer
        // row, each under the id the server assigned.
        if (subject.name != "Verdi Luca")
            expected << QString("trasferimento nello studio %1").arg(subject.id);
        // Every subject's first assessment, whether moved or saved directly on the server, must
        // name the superuser who ran this session.
        QCOMPARE(server.assessmentsOf(subject.id).value(0).savedBy, PostgresServer::superuser());
    }
    std::sort(expected.begin(), expected.end());
    // The first row is the direct save of Verdi Luca; dropping it leaves only the transfer rows.
    // Both lists are sorted because the order in which subjects are moved is not fixed.
    QStringList logged = rows(database).mid(1);
    std::sort(logged.begin(), logged.end());
    QCOMPARE(logged, expected);
}

// The save's row goes with the save: a commit the server refuses leaves
// neither the assessment nor its row.
void TestAccessLog::rolledBackSaveLeavesNoRow()
{
    const QString database = m_server->preparedDatabase();
    Archive archive(m_server->address(database));
    archive.open();
    const qint64 id = archive.keep(0, "Rossi Mario", developedAssessment()).subjectId;
    // The trigger function fails unconditionally whenever it runs.
    QVERIFY(m_server->exec(database, "CREATE FUNCTION refused() RETURNS trigger LANGUAGE plpgsql"
                                     " AS $$ BEGIN RAISE EXCEPTION 'refused at commit'; END $$"));
    // Because the trigger is deferred, the insert itself succeeds and the failure comes only at
    // commit. The save and its log row therefore both get written, and only the transaction's
    // rollback can remove them.
    QVERIFY(m_server->exec(database, "CREATE CONSTRAINT TRIGGER at_commit AFTER INSERT ON"
                                     " assessments DEFERRABLE INITIALLY DEFERRED FOR EACH ROW"
                                     " EXECUTE FUNCTION refused()"));
    // Any outcome other than Done is accepted, since the point is what remains afterwards.
    QVERIFY(archive.keep(id, "", developedAssessment()).outcome != WriteOutcome::Done);
    // Only the first save's row survives; the refused save's row went back with its transaction.
    QCOMPARE(rows(database), QStringList{QString("salvataggio valutazione %1").arg(id)});
    QCOMPARE(archive.assessmentsOf(id).size(), 1);
}

// A dietitian's role adds rows, always under its own name and the server's
// time, and can neither change nor remove one.
void TestAccessLog::dietitiansOnlyAddToIt()
{
    const QString database = m_server->preparedDatabase();
    // The role name includes the database name because PostgreSQL roles are shared by the whole
    // server, so names from different tests never collide.
    const QString role = "dietista_" + database;
    QVERIFY(m_server->exec(
        database,
        QString("CREATE ROLE %1 LOGIN IN ROLE %2").arg(role, server_schema::dietitiansRole)));
    Archive archive(m_server->address(database, role));
    QCOMPARE(archive.open(), ArchiveState::Ready);
    const qint64 id = archive.keep(0, "Rossi Mario", developedAssessment()).subjectId;
    // The archive records the connected role as the saver.
    QCOMPARE(archive.assessmentsOf(id).value(0).savedBy, role);

    const QString name = "as-dietitian";
    QStringList refused;
    {
        // A raw connection as the dietitian role, bypassing the archive, so the server's own
        // permissions are what gets tested.
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
        db.setHostName(m_server->socketFolder());
        db.setPort(m_server->port());
        db.setDatabaseName(database);
        db.setUserName(role);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Six statements try to change, empty, drop or bypass the log, or to rewrite who saved an
        // assessment. Each error code is collected to compare afterwards.
        for (const QString &statement :
             {QString("UPDATE access_log SET role = 'altro'"), QString("DELETE FROM access_log"),
              QString("TRUNCATE access_log"), QString("DROP TABLE access_log"),
              QString("ALTER TABLE access_log DISABLE TRIGGER ALL"),
              QString("UPDATE assessments SET saved_by = 'altro'")}) { // kept as saved
            if (!query.exec(statement))
                refused << query.lastError().nativeErrorCode();
        }
        // A row sent with another name and time is written with the true ones.
        QVERIFY(query.exec(QString("INSERT INTO access_log (at, role, workstation, action,"
                                   " subject_id) VALUES ('2000-01-01', 'altro', 'x', 'y', %1)")
                               .arg(id)));
        // Copies an existing assessment with saved_by replaced by a literal 'altro', to show the
        // server overrides the saver on insert as well.
        QVERIFY(query.exec(
            QString("INSERT INTO assessments (subject_id, %1) SELECT subject_id,"
                    " %2 FROM assessments LIMIT 1")
                .arg(record_columns::assessments().join(", "),
                     record_columns::assessments().join(", ").replace("saved_by", "'altro'"))));
        db.close();
    }
    // Runs after the scope above has ended, so the connection handle is already gone when it is
    // removed.
    QSqlDatabase::removeDatabase(name);
    // Exactly five of the six statements must fail, all with the same native error code. The
    // checks below show that the one that runs leaves both the log and saved_by unchanged.
    QCOMPARE(refused, QStringList(5, "42501"));
    // Two rows exist, the archive's save and the forged insert, and both carry the role's own name
    // and a time in the current year instead of the year 2000 that was sent.
    QCOMPARE(rows(database, "role, date_trunc('year', at) = date_trunc('year', now())"),
             QStringList({role + " true", role + " true"}));
    QCOMPARE(archive.assessmentsOf(id).value(0).savedBy, role);
    // Both the original assessment and the copy that sent 'altro' name the role as saver.
    QCOMPARE(archive.assessmentsOf(id).value(1).savedBy, role);
}

// A role that may change the subjects but not add to the log does neither:
// nothing is saved, shown, renamed, deleted or copied.
void TestAccessLog::roleWithoutTheLogRefused()
{
    const QString database = m_server->preparedDatabase();
    Archive owner(m_server->address(database));
    owner.open();
    const qint64 id = owner.keep(0, "Rossi Mario", developedAssessment()).subjectId;
    // A separate role name from the dietitian test, also tied to this database.
    const QString role = "senza_registro_" + database;
    // The role can still change subjects through the dietitians' grants. It loses only the right
    // to insert into the log, but may still read it.
    for (const QString &statement :
         {QString("CREATE ROLE %1 LOGIN IN ROLE %2").arg(role, server_schema::dietitiansRole),
          QString("REVOKE INSERT ON access_log FROM %1").arg(server_schema::dietitiansRole),
          QString("GRANT SELECT ON access_log TO %1").arg(server_schema::dietitiansRole)})
        QVERIFY(m_server->exec(database, statement));
    Archive archive(m_server->address(database, role));
    QCOMPARE(archive.open(), ArchiveState::Ready);
    // Saving to an existing subject and creating a new one both fail as Unlogged, since the save
    // cannot write its row.
    QCOMPARE(archive.keep(id, "", developedAssessment()).outcome, WriteOutcome::Unlogged);
    QCOMPARE(archive.keep(0, "Bianchi Anna", developedAssessment()).outcome,
             WriteOutcome::Unlogged);
    const auto read = archive.assessmentsOf(id, Access::Viewed);
    // A logged read fails too: it returns nothing and is flagged as unlogged.
    QVERIFY(read.failed && read.unlogged && read.isEmpty());
    QCOMPARE(archive.logAccess(Access::Opened, {id}), WriteOutcome::Unlogged);
    // Listing subjects is not itself logged, so a snapshot for the rename and deletions can still
    // be taken.
    const KeptSubject seen = seenSubject(archive, id);
    QCOMPARE(archive.rename(seen, "Altro Nome"), WriteOutcome::Unlogged);
    // The assessment id is taken from the owner's archive, because this role's logged read returns
    // nothing.
    const qint64 assessment = owner.assessmentsOf(id).value(0).id;
    QCOMPARE(archive.removeAssessment(assessment), WriteOutcome::Unlogged);
    QCOMPARE(archive.removeSubject(seen), WriteOutcome::Unlogged);
    const QString copy = m_files.filePath("senza-registro.sqlite");
    QCOMPARE(archive.saveCopy(copy), WriteOutcome::Unlogged);
    // No copy file may be left behind when the copy cannot be logged.
    QVERIFY(!QFileInfo::exists(copy));

    // The owner still sees the single subject under its original name, with its one assessment and
    // the one log row from its own save.
    QCOMPARE(owner.subjects().size(), 1);
    QCOMPARE(owner.subjects().value(0).name, QString("Rossi Mario"));
    QCOMPARE(owner.assessmentsOf(id).size(), 1);
    QCOMPARE(rows(database).size(), 1);
}

// The README's pruning, as the tables' owner: what is older than 24 months
// goes, and nothing newer, whoever asks.
void TestAccessLog::ownerPrunesOnlyPastTheKeepingPeriod()
{
    const QString database = m_server->preparedDatabase();
    Archive archive(m_server->address(database));
    archive.open();
    const qint64 id = archive.keep(0, "Rossi Mario", developedAssessment()).subjectId;
    // A row from three years ago, written past the server's own clock.
    QVERIFY(m_server->exec(
        database, QString("DO $$ BEGIN PERFORM set_config('session_replication_role',"
                          " 'replica', true); INSERT INTO access_log (at, role, workstation,"
                          " action, subject_id) VALUES (now() - interval '36 months', 'rossi',"
                          " 'pc', 'consultazione valutazioni', %1); END $$")
                      .arg(id)));
    QCOMPARE(rows(database).size(), 2);
    // Each of the two refused statements below is expected to produce one warning carrying the
    // keeping-period message, so the message is registered twice.
    for (int refused = 0; refused < 2; ++refused)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("si conserva per 24 mesi\n"));
    // Deleting without a cutoff would take recent rows too, so it is refused; so is any update to
    // the log.
    QVERIFY(!m_server->exec(database, "DELETE FROM access_log"));
    QVERIFY(!m_server->exec(database, "UPDATE access_log SET workstation = 'altro'"));
    // A cutoff of exactly 24 months is allowed, and it removes only the 36-month-old row.
    QVERIFY(
        m_server->exec(database, "DELETE FROM access_log WHERE at < now() - interval '24 months'"));
    QCOMPARE(rows(database), QStringList({"salvataggio valutazione " + QString::number(id)}));
}

QTEST_GUILESS_MAIN(TestAccessLog)
#include "tst_access_log.moc"
