#include "archive/server_schema.h"
#include "archive_fixture.h"
#include "postgres_server.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QtTest>

// The archive's records on both stores, the file and a PostgreSQL server the
// test starts itself, from one table of cases; then what only a server does.
class TestArchiveStores : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void records_data();
    void records();
    void plansKeptWithTheirFoods_data();
    void plansKeptWithTheirFoods();
    void oneSubjectFromWorkstationsAtOnce_data();
    void oneSubjectFromWorkstationsAtOnce();
    void staleChangesRefused_data();
    void staleChangesRefused();
    void namesAsTyped_data();
    void namesAsTyped();
    void preparedFromEmptyAndOlder_data();
    void preparedFromEmptyAndOlder();
    void newerSchemaReadOnly();
    void withoutTablesNamesThePreparation();
    void ordinaryRoleKeepsRowsNotTables();
    void remoteHostNeedsACertificate();
    void addressesAsLibpqReadsThem_data();
    void addressesAsLibpqReadsThem();
    void serverDownIsOffline();
    void sessionEndedByTheServer_data();
    void sessionEndedByTheServer();
    void unansweredServerGivenUp_data();
    void unansweredServerGivenUp();
    void unansweredCommitUnconfirmed();
    void othersChangesHeardOnANewSession();
    void notificationsNameNoOne();
    void timesKeptAsWritten();
    void confirmedSavesSurviveAnImmediateStop();
    void randomWorkFromSeveralWorkstations_data();
    void randomWorkFromSeveralWorkstations();
    void preparedFromTheCommandLine();
    void preparedOnlyByTheOwner();
    void preparedWithThePasswordTyped();

private:
    // An archive on that store, ready for a test of its own.
    std::unique_ptr<Archive> freshArchive(const QString &store);

    std::unique_ptr<PostgresServer> m_server;
    QTemporaryDir m_files;
    int m_fileCount = 0;
};

void TestArchiveStores::initTestCase()
{
    QLocale::setDefault(italianLocale());
    m_server = std::make_unique<PostgresServer>();
    if (!m_server->isRunning())
        QSKIP(qPrintable(m_server->whyNot()));
}

std::unique_ptr<Archive> TestArchiveStores::freshArchive(const QString &store)
{
    auto archive = store == "file"
                       ? std::make_unique<Archive>(
                             m_files.filePath(QString("archivio-%1.sqlite").arg(++m_fileCount)))
                       : std::make_unique<Archive>(m_server->address(m_server->preparedDatabase()));
    archive->open();
    return archive;
}

void TestArchiveStores::init()
{
    // Nothing of the driver's reaches standard error in normal use.
    QTest::failOnWarning(QRegularExpression("^(QSqlQuery|QSocketNotifier|QSqlDatabase)"));
}

void TestArchiveStores::records_data()
{
    QTest::addColumn<QString>("store");
    QTest::newRow("file") << "file";
    QTest::newRow("server") << "server";
}

// Kept as developed, newest first; namesakes apart; renamed; deleted with
// the subject's assessments.
void TestArchiveStores::records()
{
    QFETCH(QString, store);
    const auto archive = freshArchive(store);
    KeptAssessment child = developedAssessment("1,30", "28,5", "9");
    child.takenAt = child.takenAt.addDays(14);
    const auto first = archive->keep(0, "Rossi Mario", developedAssessment());
    QCOMPARE(first.outcome, WriteOutcome::Done);
    QCOMPARE(archive->state(), ArchiveState::Ready);
    const auto second = archive->keep(first.subjectId, "", child);
    QCOMPARE(second.outcome, WriteOutcome::Done);
    QCOMPARE(second.subjectId, first.subjectId);
    QVERIFY(second.assessmentId != first.assessmentId);

    const QList<KeptAssessment> kept = archive->assessmentsOf(first.subjectId);
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept[0].id, second.assessmentId); // newest first
    QCOMPARE(kept[0].takenAt, child.takenAt);
    QCOMPARE(kept[0].weightText, QString("28,5"));
    QCOMPARE(*kept[0].figures.activityFactor, 1.43); // LARN's for a growing child
    QVERIFY(!kept[0].figures.hipsCm);
    QVERIFY(assessment::changedFigures(kept[0].figures, child.figures, italian()).empty());
    QVERIFY(assessment::changedFigures(kept[1].figures, developedAssessment().figures, italian())
                .empty());
    QVERIFY(archive->holdsAssessment(first.assessmentId));

    const auto namesake = archive->keep(0, "rossi  mario", developedAssessment());
    QList<KeptSubject> subjects = archive->subjects();
    QCOMPARE(subjects.size(), 2);
    const auto subjectOf = [&](qint64 id) {
        for (const KeptSubject &subject : std::as_const(subjects)) {
            if (subject.id == id)
                return subject;
        }
        return KeptSubject{};
    };
    QCOMPARE(subjectOf(first.subjectId).assessments, 2);
    QCOMPARE(subjectOf(first.subjectId).lastAssessed, child.takenAt);
    QCOMPARE(subjectOf(first.subjectId).firstAssessed, developedAssessment().takenAt);
    QCOMPARE(subjectOf(first.subjectId).lastWeightText, QString("28,5"));
    QCOMPARE(subjectOf(namesake.subjectId).name, QString("rossi mario"));

    QCOMPARE(archive->rename(subjectOf(namesake.subjectId), "Rossi  Mario Luigi"),
             WriteOutcome::Done);
    QCOMPARE(archive->removeAssessment(first.assessmentId), WriteOutcome::Done);
    QVERIFY(!archive->holdsAssessment(first.assessmentId));
    QCOMPARE(archive->removeSubject(seenSubject(*archive, first.subjectId)), WriteOutcome::Done);
    subjects = archive->subjects();
    QCOMPARE(subjects.size(), 1);
    QCOMPARE(subjects[0].name, QString("Rossi Mario Luigi"));
    QVERIFY(archive->assessmentsOf(first.subjectId).isEmpty());
    QVERIFY(!archive->holdsAssessment(second.assessmentId));
}

void TestArchiveStores::plansKeptWithTheirFoods_data()
{
    records_data();
}

// A plan read back as kept, its foods as they were when it was kept; a
// practice's food seen from another workstation.
void TestArchiveStores::plansKeptWithTheirFoods()
{
    using namespace assessment;
    QFETCH(QString, store);
    const auto archive = freshArchive(store);
    const auto visit = archive->keep(0, "Rossi Mario", developedAssessment());
    QCOMPARE(visit.outcome, WriteOutcome::Done);

    Food bread{
        "Pane di Altamura", FoodGroup::Cereali, 50, {270, 9, 1.5, 55, 3, 2, notGiven, 500}, "", 0};
    QCOMPARE(archive->keepPracticeFood(bread), WriteOutcome::Done);
    QVERIFY(bread.isPracticeOwn());
    Food namesake = bread;
    namesake.practiceId = 0;
    QCOMPARE(archive->keepPracticeFood(namesake), WriteOutcome::Namesake);
    // Another workstation, or the same file opened again, sees the practice's food.
    const std::unique_ptr<Archive> other = store == "file"
                                               ? std::make_unique<Archive>(archive->filePath())
                                               : std::make_unique<Archive>(*archive->server());
    other->open();
    const QList<Food> seen = other->practiceFoods();
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen[0] == bread);

    MealPlan plan;
    plan.targets = {2386.86, 0.9, 68.06, 30};
    plan.shares = {15, 10, 40, 5, 30};
    plan.note = "Bere due litri d'acqua al giorno; niente sale aggiunto.";
    // Sheep's milk has no sugars in USDA's table: kept as not given, not as 0.
    plan.rows = {{Meal::Colazione, *listedFoodNamed("Latte di pecora"), 125},
                 {Meal::Pranzo, bread, 62.5},
                 {Meal::Pranzo, *listedFoodNamed("Pasta di semola"), 80}};
    QCOMPARE(archive->keepPlan(visit.assessmentId, plan), WriteOutcome::Done);

    // The food changed, then removed: the plan keeps what it was made with.
    Food changed = bread;
    changed.per100g[0] = 300;
    QCOMPARE(archive->keepPracticeFood(changed), WriteOutcome::Done);
    QCOMPARE(archive->removePracticeFood(bread.practiceId), WriteOutcome::Done);
    QCOMPARE(archive->removePracticeFood(bread.practiceId), WriteOutcome::Stale);

    const Archive::KeptPlan kept = other->planOf(visit.assessmentId, Access::PlanViewed);
    QVERIFY(kept.plan);
    QCOMPARE(kept.plan->targets.energyKcal, 2386.86);
    QCOMPARE(kept.plan->targets.proteinWeightKg, 68.06);
    QCOMPARE(kept.plan->shares, plan.shares);
    QCOMPARE(kept.plan->note, plan.note);
    QCOMPARE(kept.plan->rows.size(), plan.rows.size());
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        QCOMPARE(kept.plan->rows[i].meal, plan.rows[i].meal);
        QCOMPARE(kept.plan->rows[i].grams, plan.rows[i].grams);
        QVERIFY2(kept.plan->rows[i].food == plan.rows[i].food, plan.rows[i].food.name.c_str());
    }

    // Kept again, the plan is replaced, not added to.
    plan.rows.pop_back();
    QCOMPARE(archive->keepPlan(visit.assessmentId, plan), WriteOutcome::Done);
    QCOMPARE(archive->planOf(visit.assessmentId).plan->rows.size(), std::size_t(2));
    QStringList actions;
    for (const LoggedAccess &access : archive->accessesOf(visit.subjectId))
        actions << access.action;
    QCOMPARE(actions.count("salvataggio piano alimentare"), 2);
    QCOMPARE(actions.count("consultazione piano alimentare"), 1);

    // The plan goes with its visit; a visit gone takes no plan.
    QCOMPARE(archive->removeAssessment(visit.assessmentId), WriteOutcome::Done);
    const Archive::KeptPlan gone = archive->planOf(visit.assessmentId);
    QVERIFY(!gone.failed && !gone.plan);
    QCOMPARE(archive->keepPlan(visit.assessmentId, plan), WriteOutcome::Stale);
}

void TestArchiveStores::oneSubjectFromWorkstationsAtOnce_data()
{
    records_data();
}

// Eight workstations saving for a "Rossi Mario" none of them has yet, at the
// same instant: one makes the subject, the others are asked about it (and
// say it is the same person), never a silent pair of duplicates.
void TestArchiveStores::oneSubjectFromWorkstationsAtOnce()
{
    QFETCH(QString, store);
    const auto archive = freshArchive(store);
    archive->keep(0, "Bianchi Anna", developedAssessment());
    const QString target = archive->server() ? uriOf(*archive->server()) : archive->filePath();
    const QString start = QString::number(QDateTime::currentMSecsSinceEpoch() + 2000);
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < 8; ++i) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(ARCHIVE_WRITER, {target, "Rossi Mario", start});
    }
    QStringList said;
    for (const auto &writer : writers) {
        QVERIFY(writer->waitForFinished(-1));
        QCOMPARE(writer->exitCode(), 0);
        said << QString::fromUtf8(writer->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    QCOMPARE(said.count("created"), 1);
    QCOMPARE(said.count("joined"), 7);
    QList<KeptSubject> rossi;
    for (const KeptSubject &subject : archive->subjects()) {
        if (subject.name == "Rossi Mario")
            rossi << subject;
    }
    QCOMPARE(rossi.size(), 1);
    QCOMPARE(rossi[0].assessments, 8);
    qInfo("%lld asked again", qlonglong(said.count("asked again")));
}

void TestArchiveStores::staleChangesRefused_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("meanwhile");
    for (const char *store : {"file", "server"}) {
        for (const char *meanwhile :
             {"renamed", "deleted", "assessment saved", "assessment deleted"})
            QTest::addRow("%s, %s", store, meanwhile) << store << meanwhile;
    }
}

// Two workstations on one archive: a delete of the subject as this one read
// it, after the other changed them, is refused and leaves the other's change,
// as is a rename after the other's rename or delete; new assessments are
// taken from both.
void TestArchiveStores::staleChangesRefused()
{
    QFETCH(QString, store);
    QFETCH(QString, meanwhile);
    const auto here = freshArchive(store);
    const Archive::Kept first = here->keep(0, "Rossi Mario", developedAssessment());
    const Archive::Kept second = here->keep(first.subjectId, "", developedAssessment("1,70", "72"));
    const KeptSubject seen = seenSubject(*here, first.subjectId);
    const auto another = here->server() ? std::make_unique<Archive>(*here->server())
                                        : std::make_unique<Archive>(here->filePath());
    Archive &there = *another;
    QCOMPARE(there.open(), ArchiveState::Ready);

    const KeptSubject seenThere = seenSubject(there, first.subjectId);
    if (meanwhile == "renamed")
        QCOMPARE(there.rename(seenThere, "Rossi Mario Luigi"), WriteOutcome::Done);
    else if (meanwhile == "deleted")
        QCOMPARE(there.removeSubject(seenThere), WriteOutcome::Done);
    else if (meanwhile == "assessment saved")
        QCOMPARE(there.keep(first.subjectId, "", developedAssessment()).outcome,
                 WriteOutcome::Done);
    else
        QCOMPARE(there.removeAssessment(second.assessmentId), WriteOutcome::Done);
    const QList<KeptSubject> after = there.subjects();
    const qsizetype assessments = there.assessmentsOf(first.subjectId).size();

    QCOMPARE(here->removeSubject(seen), WriteOutcome::Stale);
    if (meanwhile == "assessment deleted")
        QCOMPARE(here->removeAssessment(second.assessmentId), WriteOutcome::Stale);
    // A rename stands only against another rename or the subject's deletion.
    const bool nameTouched = meanwhile == "renamed" || meanwhile == "deleted";
    QCOMPARE(here->rename(seen, "Bianchi Mario"),
             nameTouched ? WriteOutcome::Stale : WriteOutcome::Done);
    QCOMPARE(there.subjects().size(), after.size());
    QCOMPARE(there.subjects().value(0).name,
             nameTouched ? after.value(0).name : QString("Bianchi Mario"));
    QCOMPARE(there.assessmentsOf(first.subjectId).size(), assessments);

    // Saves need no version: both workstations' are taken, unless the
    // subject is gone.
    const Archive::Kept saved = here->keep(first.subjectId, "", developedAssessment());
    QCOMPARE(saved.outcome, meanwhile == "deleted" ? WriteOutcome::Stale : WriteOutcome::Done);
    if (meanwhile != "deleted") {
        QCOMPARE(there.keep(first.subjectId, "", developedAssessment()).outcome,
                 WriteOutcome::Done);
        QCOMPARE(there.assessmentsOf(first.subjectId).size(), assessments + 2);
        // And once read again, the subject can be changed.
        QCOMPARE(here->rename(seenSubject(*here, first.subjectId), "Bianchi Mario"),
                 WriteOutcome::Done);
    }
}

void TestArchiveStores::namesAsTyped_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("name");
    for (const char *store : {"file", "server"}) {
        QTest::addRow("%s, quotes", store) << store << "D'Amico \"Totò\"";
        QTest::addRow("%s, backslashes and ;", store) << store << "Rossi\\Bianchi; DROP TABLE x";
        QTest::addRow("%s, non-Latin letters", store) << store << "Παπαδόπουλος 李娜";
    }
}

void TestArchiveStores::namesAsTyped()
{
    QFETCH(QString, store);
    QFETCH(QString, name);
    const auto archive = freshArchive(store);
    QCOMPARE(archive->keep(0, name, developedAssessment()).outcome, WriteOutcome::Done);
    QCOMPARE(archive->subjects().value(0).name, name);
}

void TestArchiveStores::preparedFromEmptyAndOlder_data()
{
    QTest::addColumn<int>("from");
    for (int version = 0; version < server_schema::currentVersion(); ++version)
        QTest::addRow("version %d", version) << version;
}

// Every step from an empty database; from each older version, the steps after
// it, with what was kept there read as this version reads it.
void TestArchiveStores::preparedFromEmptyAndOlder()
{
    QFETCH(int, from);
    const QString database = m_server->newDatabase();
    for (int step = 0; step < from; ++step) {
        for (const QString &statement : server_schema::steps().at(step))
            QVERIFY(m_server->exec(database, statement));
    }
    if (from > 0) {
        QVERIFY(
            m_server->exec(database, QString("UPDATE nutrivo_schema SET version = %1").arg(from)));
        QVERIFY(m_server->exec(database, "INSERT INTO subjects (name, sex) VALUES ('Verdi Anna', "
                                         "'Femminile')"));
        // A girl of 6, kept with an adult's class and Lorentz's weight.
        QVERIFY(m_server->exec(
            database,
            "INSERT INTO assessments VALUES (DEFAULT, 1, '2025-01-03T09:30:00Z', '1.15', '20',"
            " '6', 'Leggera', 'Normale', 32.5, 15.12, 'in Sottopeso', 891, NULL, 0, 0, 0, 0,"
            " 0, 0, 0, 63, 42, 38, '1.0.0')"));
    }
    Archive old(m_server->address(database));
    QCOMPARE(old.open(), ArchiveState::NotPrepared);
    if (from == 0) {
        QTest::ignoreMessage(QtWarningMsg, "QSqlQuery::exec: database not open");
        QCOMPARE(server_schema::versionOf(QSqlDatabase()), -1);
    }

    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "prepare");
        db.setHostName(m_server->socketFolder());
        db.setPort(m_server->port());
        db.setDatabaseName(database);
        db.setUserName(PostgresServer::superuser());
        QVERIFY(db.open());
        const server_schema::Prepared prepared = server_schema::prepare(db);
        QCOMPARE(prepared.error, QString());
        QCOMPARE(prepared.before, from);
        QCOMPARE(prepared.after, server_schema::currentVersion());
        // Again: nothing left to do.
        QCOMPARE(server_schema::prepare(db).before, server_schema::currentVersion());
        db.close();
    }
    QSqlDatabase::removeDatabase("prepare");
    QCOMPARE(old.open(), ArchiveState::Ready);
    if (from > 0) {
        const KeptSubject anna = old.subjects().value(0);
        QCOMPARE(anna.name, QString("Verdi Anna"));
        const assessment::ShownFigures girl = old.assessmentsOf(anna.id).value(0).figures;
        QCOMPARE(girl.weightClass, std::string("in Normopeso"));
        QCOMPARE(*girl.idealWeightKg, 20.26);
        QCOMPARE(*girl.bmiZ, -0.12);
        QVERIFY(!girl.hipsCm);
        QCOMPARE(*girl.dailyEnergyKcal, 1274.13);
    }
    // The columns take an infant without an ideal weight, a requirement or a
    // circumference, and keep an adult's WHO class.
    const Archive::Kept infant = old.keep(0, "Bianchi Luca", developedAssessment("0.65", "7", "0"));
    QCOMPARE(infant.outcome, WriteOutcome::Done);
    const assessment::ShownFigures kept = old.assessmentsOf(infant.subjectId).value(0).figures;
    QVERIFY(!kept.idealWeightKg && !kept.dailyEnergyKcal && !kept.proteinsGrams && !kept.hipsCm);
    QCOMPARE(old.keep(infant.subjectId, "", developedAssessment()).outcome, WriteOutcome::Done);
    QCOMPARE(old.assessmentsOf(infant.subjectId).value(0).figures.whoClass,
             std::string("Normopeso"));
}

void TestArchiveStores::newerSchemaReadOnly()
{
    const QString database = m_server->preparedDatabase();
    {
        Archive archive(m_server->address(database));
        archive.open();
        QCOMPARE(archive.keep(0, "Rossi Mario", developedAssessment()).outcome, WriteOutcome::Done);
    }
    QVERIFY(m_server->exec(database, QString("UPDATE nutrivo_schema SET version = %1")
                                         .arg(server_schema::currentVersion() + 1)));
    Archive archive(m_server->address(database));
    QCOMPARE(archive.open(), ArchiveState::ReadOnlyNewer);
    QCOMPARE(archive.subjects().size(), 1);
    QCOMPARE(archive.keep(0, "Bianchi Anna", developedAssessment()).outcome, WriteOutcome::Refused);
    QCOMPARE(archive.rename(archive.subjects()[0], "X"), WriteOutcome::Refused);
}

void TestArchiveStores::withoutTablesNamesThePreparation()
{
    Archive archive(m_server->address(m_server->newDatabase()));
    QCOMPARE(archive.open(), ArchiveState::NotPrepared);
    QCOMPARE(archive.keep(0, "Rossi Mario", developedAssessment()).outcome, WriteOutcome::Refused);
    QVERIFY(archive.subjects().isEmpty());
}

// The dietitians' role reads and writes rows; only the owner changes tables.
void TestArchiveStores::ordinaryRoleKeepsRowsNotTables()
{
    const QString database = m_server->preparedDatabase();
    for (const QString &role : {"dietista_" + database, "collega_" + database}) {
        for (const QString &statement :
             {QString("CREATE ROLE %1 LOGIN").arg(role),
              QString("GRANT SELECT, INSERT, UPDATE, DELETE ON subjects, assessments TO %1")
                  .arg(role),
              QString("GRANT SELECT ON nutrivo_schema TO %1").arg(role),
              QString("GRANT SELECT, INSERT ON access_log TO %1").arg(role),
              QString("GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO %1").arg(role)})
            QVERIFY(m_server->exec(database, statement));
    }
    Archive archive(m_server->address(database, "dietista_" + database));
    QCOMPARE(archive.open(), ArchiveState::Ready);
    const auto kept = archive.keep(0, "Rossi Mario", developedAssessment());
    QCOMPARE(kept.outcome, WriteOutcome::Done);
    // A colleague with a role of their own: heard, and their change makes
    // this one's stale.
    Archive colleague(m_server->address(database, "collega_" + database));
    QCOMPARE(colleague.open(), ArchiveState::Ready);
    const KeptSubject seen = seenSubject(archive, kept.subjectId);
    bool heard = false;
    archive.whenChangedElsewhere([&] { heard = true; });
    QCOMPARE(colleague.rename(seenSubject(colleague, kept.subjectId), "Rossi Luigi"),
             WriteOutcome::Done);
    QTRY_VERIFY_WITH_TIMEOUT(heard, 60000);
    QCOMPARE(archive.removeSubject(seen), WriteOutcome::Stale);
    QCOMPARE(archive.removeSubject(seenSubject(archive, kept.subjectId)), WriteOutcome::Done);

    const QString name = "as-dietitian";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
        db.setHostName(m_server->socketFolder());
        db.setPort(m_server->port());
        db.setDatabaseName(database);
        db.setUserName("dietista_" + database);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const char *change :
             {"ALTER TABLE subjects ADD COLUMN note TEXT", "DROP TABLE assessments",
              "UPDATE nutrivo_schema SET version = 99", "CREATE TABLE altro (x INTEGER)"})
            QVERIFY2(!query.exec(change), change);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);

    // A role the schema's version was not granted to: refused, with the reason.
    QVERIFY(m_server->exec(database, "CREATE ROLE ospite_" + database + " LOGIN"));
    Archive guest(m_server->address(database, "ospite_" + database));
    QCOMPARE(guest.open(), ArchiveState::Unreachable);
    QVERIFY2(guest.connectionError().contains("nutrivo_schema"),
             qPrintable(guest.connectionError()));
}

void TestArchiveStores::remoteHostNeedsACertificate()
{
    const ServerAddress remote{"archivio.studio.example", 5432, "nutrivo", "dietista", QString()};
    QVERIFY(!isLocal(remote));
    QVERIFY(connectOptions(remote).contains("sslmode=verify-full"));
    // Refused before any connection is tried: a name that leads nowhere would
    // be "non raggiungibile".
    QVERIFY(!connectionRefusal(remote).isEmpty());
    Archive archive(remote);
    QCOMPARE(archive.open(), ArchiveState::Unreachable);
    QVERIFY2(archive.connectionError().contains("certificato"),
             qPrintable(archive.connectionError()));
    // An address that asks for less is read, then held to the same rule.
    for (const char *weaker :
         {"postgresql://dietista@archivio.studio.example/nutrivo?sslmode=disable",
          "host=archivio.studio.example dbname=nutrivo sslmode=allow",
          // libpq connects to hostaddr, whatever the name says.
          "host=localhost hostaddr=192.0.2.10 dbname=nutrivo",
          "postgresql://localhost/nutrivo?hostaddr=192.0.2.10", "service=studio dbname=nutrivo"}) {
        const auto read = serverAddressFromUri(weaker);
        QVERIFY2(read && !isLocal(*read), weaker);
        QVERIFY2(connectOptions(*read).contains("sslmode=verify-full") &&
                     !connectOptions(*read).contains("sslmode=disable") &&
                     !connectOptions(*read).contains("sslmode=allow"),
                 qPrintable(connectOptions(*read)));
        // A service's CA is in its own file, read by libpq under verify-full.
        QCOMPARE(connectionRefusal(*read).isEmpty(), QString(weaker).startsWith("service"));
    }
    for (const char *host : {"", "/run/postgresql", "localhost", "127.0.0.1", "::1"})
        QVERIFY2(isLocal({host, 5432, "nutrivo", "dietista", QString()}), host);
    // Names that begin like this machine but lead elsewhere, reached only with
    // the server's certificate checked.
    for (const char *host : {"127.example", "127.0.0.1.example.com", "localhost.example.com",
                             "::1.example", "127.0.0.1x"}) {
        const ServerAddress elsewhere{host, 5432, "nutrivo", "dietista", QString()};
        QVERIFY2(!isLocal(elsewhere), host);
        QVERIFY2(connectOptions(elsewhere).contains("sslmode=verify-full"), host);
        QVERIFY2(!connectionRefusal(elsewhere).isEmpty(), host);
    }
}

void TestArchiveStores::serverDownIsOffline()
{
    const ServerAddress nowhere{"127.0.0.1", 1, "nutrivo", PostgresServer::superuser(), QString()};
    Archive archive(nowhere);
    QCOMPARE(archive.open(), ArchiveState::Unreachable);
    QVERIFY(!archive.connectionError().isEmpty());
    QCOMPARE(archive.keep(0, "Rossi Mario", developedAssessment()).outcome, WriteOutcome::Offline);
}

void TestArchiveStores::sessionEndedByTheServer_data()
{
    QTest::addColumn<QString>("action");
    for (const char *action :
         {"list", "assessments", "holds", "save", "rename", "delete", "delete an assessment"})
        QTest::newRow(action) << action;
}

// pg_terminate_backend, as a server restart or an administrator would: the
// next action opens a new session and works, without restarting Nutrivo.
void TestArchiveStores::sessionEndedByTheServer()
{
    QFETCH(QString, action);
    const QString database = m_server->preparedDatabase();
    Archive archive(m_server->address(database));
    QCOMPARE(archive.open(), ArchiveState::Ready);
    const Archive::Kept kept = archive.keep(0, "Rossi Mario", developedAssessment());
    const KeptSubject seen = seenSubject(archive, kept.subjectId);
    QVERIFY(m_server->exec(
        "postgres", "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                        database + "'"));
    if (action == "list") {
        QCOMPARE(archive.subjects().size(), 1);
    } else if (action == "assessments") {
        QCOMPARE(archive.assessmentsOf(kept.subjectId).size(), 1);
    } else if (action == "holds") {
        QVERIFY(archive.holdsAssessment(kept.assessmentId));
    } else if (action == "save") {
        QCOMPARE(archive.keep(kept.subjectId, "", developedAssessment()).outcome,
                 WriteOutcome::Done);
        QCOMPARE(archive.assessmentsOf(kept.subjectId).size(), 2);
    } else if (action == "rename") {
        QCOMPARE(archive.rename(seen, "Rossi Mario Luigi"), WriteOutcome::Done);
        QCOMPARE(archive.subjects().value(0).name, QString("Rossi Mario Luigi"));
    } else if (action == "delete an assessment") {
        QCOMPARE(archive.removeAssessment(kept.assessmentId), WriteOutcome::Done);
        const auto left = archive.assessmentsOf(kept.subjectId);
        QVERIFY(left.isEmpty() && !left.failed);
    } else {
        QCOMPARE(archive.removeSubject(seen), WriteOutcome::Done);
        const auto left = archive.subjects();
        QVERIFY(left.isEmpty() && !left.failed);
    }
    QCOMPARE(archive.state(), ArchiveState::Ready);
}

void TestArchiveStores::unansweredServerGivenUp_data()
{
    QTest::addColumn<QString>("action");
    for (const char *action : {"list", "save", "rename", "delete an assessment"})
        QTest::newRow(action) << action;
}

// The server stopped with its sockets open: the action fails as offline once
// the server has had its wait, the next asks nothing of it, and once it is
// back a save opens a new session and works.
void TestArchiveStores::unansweredServerGivenUp()
{
    QFETCH(QString, action);
    // The server's wait, shorter for the test.
    setServerWaitSeconds(2);
    const auto usualWait = qScopeGuard([] { setServerWaitSeconds(10); });
    const QString database = m_server->preparedDatabase();
    Archive archive(m_server->address(database));
    QCOMPARE(archive.open(), ArchiveState::Ready);
    const Archive::Kept kept = archive.keep(0, "Rossi Mario", developedAssessment());
    const KeptSubject seen = seenSubject(archive, kept.subjectId);
    QVERIFY(m_server->pause());
    const auto resume = qScopeGuard([this] { m_server->resume(); });
    QElapsedTimer clock;
    clock.start();
    if (action == "list") {
        QVERIFY(archive.subjects().failed);
    } else if (action == "save") {
        QCOMPARE(archive.keep(kept.subjectId, "", developedAssessment()).outcome,
                 WriteOutcome::Offline);
    } else if (action == "rename") {
        QCOMPARE(archive.rename(seen, "Rossi Mario Luigi"), WriteOutcome::Offline);
    } else {
        QCOMPARE(archive.removeAssessment(kept.assessmentId), WriteOutcome::Offline);
    }
    // Its whole wait, however long the machine took besides.
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited >= (serverWaitSeconds() - 1) * 1000, qPrintable(QString::number(waited)));
    QCOMPARE(archive.state(), ArchiveState::Unreachable);
    QVERIFY(archive.connectionError().contains("non ha risposto entro 2 secondi"));
    // Not read, never "none".
    QVERIFY(archive.assessmentsOf(kept.subjectId).failed);

    QVERIFY(m_server->resume());
    // Once the server answers again, a save opens a new session.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->exec(database, "SELECT 1"), 60000);
    QCOMPARE(archive.keep(kept.subjectId, "", developedAssessment()).outcome, WriteOutcome::Done);
    QCOMPARE(archive.state(), ArchiveState::Ready);
    QCOMPARE(archive.subjects().value(0).name, QString("Rossi Mario"));
    QCOMPARE(archive.assessmentsOf(kept.subjectId).size(), 2);
}

// A commit the server takes longer to make than its wait: the watchdog ends
// the session, and the save, which the server then commits, is reported as
// unconfirmed, never as not saved.
void TestArchiveStores::unansweredCommitUnconfirmed()
{
    const QString database = m_server->preparedDatabase();
    Archive archive(m_server->address(database));
    QCOMPARE(archive.open(), ArchiveState::Ready);
    const qint64 subject = archive.keep(0, "Rossi Mario", developedAssessment()).subjectId;
    QVERIFY(m_server->exec(database, QString("CREATE FUNCTION slow_commit() RETURNS trigger"
                                             " LANGUAGE plpgsql AS $$ BEGIN"
                                             " PERFORM pg_sleep(%1); RETURN NULL; END $$")
                                         .arg(serverWaitSeconds() + 2)));
    QVERIFY(m_server->exec(database, "CREATE CONSTRAINT TRIGGER slow_commit AFTER INSERT ON "
                                     "assessments DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
                                     "EXECUTE FUNCTION slow_commit()"));
    QCOMPARE(archive.keep(subject, "", developedAssessment()).outcome, WriteOutcome::Unconfirmed);
    // Waits for the commit's lock on the table.
    QVERIFY(m_server->exec(database, "DROP TRIGGER slow_commit ON assessments"));
    Archive reader(m_server->address(database));
    QCOMPARE(reader.open(), ArchiveState::Ready);
    QCOMPARE(reader.assessmentsOf(subject).size(), 2);
    QCOMPARE(archive.keep(subject, "", developedAssessment()).outcome, WriteOutcome::Done);
    QCOMPARE(reader.assessmentsOf(subject).size(), 3);
}

// Another workstation's save is heard, this one's own is not; and still after
// the server ended the session and the next reading opened another.
void TestArchiveStores::othersChangesHeardOnANewSession()
{
    const QString database = m_server->preparedDatabase();
    Archive here(m_server->address(database));
    here.open();
    int heard = 0;
    here.whenChangedElsewhere([&] { ++heard; });
    Archive there(m_server->address(database));
    there.open();
    const qint64 subject = there.keep(0, "Rossi Mario", developedAssessment()).subjectId;
    QTRY_COMPARE_WITH_TIMEOUT(heard, 1, 60000);
    // Its own save is not heard: the other's that follows it is the next.
    here.keep(subject, "", developedAssessment());
    there.keep(subject, "", developedAssessment());
    QTRY_COMPARE_WITH_TIMEOUT(heard, 2, 60000);

    QVERIFY(
        m_server->exec("postgres", "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                                   "datname = '" +
                                       database +
                                       "' AND application_name <> 'psql' AND "
                                       "pid <> pg_backend_pid()"));
    QCOMPARE(here.subjects().size(), 1);
    there.open();
    QCOMPARE(there.rename(seenSubject(there, subject), "Rossi Mario Luigi"), WriteOutcome::Done);
    QTRY_COMPARE_WITH_TIMEOUT(heard, 3, 60000);
}

// What a write tells every workstation names a row by its code, never a person:
// a listener on the channel outside the program hears each kind of write.
void TestArchiveStores::notificationsNameNoOne()
{
    const QString database = m_server->preparedDatabase();
    QStringList heard;
    {
        QSqlDatabase listener = QSqlDatabase::addDatabase("QPSQL", "listener");
        listener.setHostName(m_server->socketFolder());
        listener.setPort(m_server->port());
        listener.setDatabaseName(database);
        listener.setUserName(PostgresServer::superuser());
        QVERIFY(listener.open());
        QVERIFY(listener.driver()->subscribeToNotification("nutrivo_changes"));
        connect(listener.driver(), &QSqlDriver::notification,
                [&](const QString &, QSqlDriver::NotificationSource, const QVariant &payload) {
                    heard << payload.toString();
                });

        Archive archive(m_server->address(database));
        QCOMPARE(archive.open(), ArchiveState::Ready);
        const auto told = [&](const std::function<bool()> &write) {
            const qsizetype before = heard.size();
            QVERIFY(write());
            QTRY_VERIFY_WITH_TIMEOUT(heard.size() > before, 60000);
        };
        qint64 subject = 0, assessment = 0;
        told([&] { // a new subject
            const Archive::Kept kept = archive.keep(0, "Rossi Mario", developedAssessment());
            subject = kept.subjectId;
            return kept.outcome == WriteOutcome::Done;
        });
        told([&] { // another visit
            const Archive::Kept kept = archive.keep(subject, "", developedAssessment());
            assessment = kept.assessmentId;
            return kept.outcome == WriteOutcome::Done;
        });
        told([&] {
            return archive.rename(seenSubject(archive, subject), "Bianchi Anna") ==
                   WriteOutcome::Done;
        });
        told([&] { return archive.removeAssessment(assessment) == WriteOutcome::Done; });
        told([&] {
            return archive.removeSubject(seenSubject(archive, subject)) == WriteOutcome::Done;
        });
        Archive personal(m_files.filePath(QString("avvisi-%1.sqlite").arg(++m_fileCount)));
        personal.keep(0, "Verdi Luca", developedAssessment());
        told([&] { return archive.takeIn(personal, {}, {}).outcome == WriteOutcome::Done; });
        // Heard in the order sent: once the test's own last word is heard,
        // every notification of the writes before it has come.
        QVERIFY(m_server->exec(database, "NOTIFY nutrivo_changes, 'fine'"));
        QTRY_VERIFY_WITH_TIMEOUT(heard.contains("fine"), 60000);
        heard.removeAll("fine");
        listener.close();
    }
    QSqlDatabase::removeDatabase("listener");
    static const QRegularExpression code("^(subject|assessment|transfer) \\d+$");
    for (const QString &payload : std::as_const(heard))
        QVERIFY2(code.match(payload).hasMatch(), qPrintable(payload));
}

// A time is kept as the program writes it, in UTC, whatever the machine's or
// the session's time zone (Qt 6.8's driver sets the session's to UTC): a
// winter and a summer morning in Rome read back the same, and stand on the
// server as the program wrote them.
void TestArchiveStores::timesKeptAsWritten()
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Rome");
    ::tzset();
    const QDateTime winter(QDate(2026, 12, 8), QTime(11, 15, 30));
    const QDateTime summer(QDate(2026, 7, 8), QTime(11, 15, 30));
    const bool inRome = winter.offsetFromUtc() == 3600 && summer.offsetFromUtc() == 7200;

    const QString database = m_server->preparedDatabase();
    Archive archive(m_server->address(database));
    archive.open();
    qint64 subject = 0;
    for (const QDateTime &when : {winter, summer}) {
        KeptAssessment kept = developedAssessment();
        kept.takenAt = when;
        subject = archive.keep(subject, "Rossi Mario", kept).subjectId;
    }
    const QList<KeptAssessment> read = archive.assessmentsOf(subject);
    const bool stored = m_server->exec(
        database, "DO $$ BEGIN IF (SELECT string_agg(taken_at, ' ' ORDER BY taken_at)"
                  " FROM assessments) <> '2026-07-08T09:15:30Z 2026-12-08T10:15:30Z'"
                  " THEN RAISE EXCEPTION 'shifted'; END IF; END $$");
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    ::tzset();

    QVERIFY2(inRome, "no Europe/Rome zone on this machine: apt-get install tzdata");
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].takenAt, winter); // newest first
    QCOMPARE(read[1].takenAt, summer);
    QVERIFY(stored);
}

// A stream of saves from another process while the server is stopped as by
// a power cut and started again: every confirmed save is there, the others
// were reported as not saved, and the same process saves again afterwards.
void TestArchiveStores::confirmedSavesSurviveAnImmediateStop()
{
    const QString database = m_server->preparedDatabase();
    QProcess writer;
    writer.start(ARCHIVE_WRITER, {uriOf(m_server->address(database)), "--stream"});
    QVERIFY(writer.waitForStarted());
    QStringList said;
    const auto drain = [&] {
        said += QString::fromUtf8(writer.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    };
    const auto heard = [&](const QString &line, qsizetype after = 0) {
        drain();
        for (qsizetype i = after; i < said.size(); ++i) {
            if (said[i].startsWith(line))
                return true;
        }
        return false;
    };
    // Each step waits for what the writer said, however long it takes here.
    constexpr int patience = 120000;
    QTRY_VERIFY_WITH_TIMEOUT(heard("saved "), patience);
    QVERIFY(m_server->stop());
    const qsizetype stopped = said.size();
    QTRY_VERIFY_WITH_TIMEOUT(heard("not saved", stopped), patience);
    QVERIFY(m_server->start());
    const qsizetype restarted = said.size();
    QTRY_VERIFY_WITH_TIMEOUT(heard("saved ", restarted), patience);
    writer.closeWriteChannel();
    QVERIFY(writer.waitForFinished(-1));
    QCOMPARE(writer.exitCode(), 0);
    drain();

    QSet<qint64> confirmed;
    for (const QString &line : std::as_const(said)) {
        if (line.startsWith("saved "))
            confirmed.insert(line.mid(6).toLongLong());
    }
    Archive reader(m_server->address(database));
    QCOMPARE(reader.open(), ArchiveState::Ready);
    QSet<qint64> kept;
    for (const KeptSubject &subject : reader.subjects()) {
        for (const KeptAssessment &assessment : reader.assessmentsOf(subject.id))
            kept.insert(assessment.id);
    }
    QVERIFY(kept.contains(confirmed));
    qInfo("%lld saves confirmed, %lld not saved, %lld kept", qlonglong(confirmed.size()),
          qlonglong(said.count("not saved")), qlonglong(kept.size()));
}

void TestArchiveStores::randomWorkFromSeveralWorkstations_data()
{
    QTest::addColumn<int>("workstations");
    QTest::newRow("2 workstations") << 2;
    QTest::newRow("8 workstations") << 8;
}

// Workstations saving, renaming and deleting the same few subjects at random
// for 30 s: every confirmed save there unless its subject was deleted, and
// no delete done on a list read before a save that came in between; every
// delete done, no refused rename done, no duplicate subject.
void TestArchiveStores::randomWorkFromSeveralWorkstations()
{
    QFETCH(int, workstations);
    const QString database = m_server->preparedDatabase();
    const QString uri = uriOf(m_server->address(database));
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < workstations; ++i) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(ARCHIVE_WRITER, {uri, "--random", "30", QString::number(i + 1)});
    }
    struct Change
    {
        qint64 row, subject, begun, ended;
    };
    QList<Change> saved;   // assessment, subject, begun, ended
    QList<Change> removed; // -, subject, list read, delete called
    QSet<qint64> deleted;
    QSet<QString> renamed, refusedRenames;
    int refusals = 0;
    int renames = 0;
    for (const auto &writer : writers) {
        QVERIFY(writer->waitForFinished(-1));
        QVERIFY2(writer->exitCode() == 0, "a change failed other than by a refusal");
        for (const QString &line :
             QString::fromUtf8(writer->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList words = line.split(' ');
            if (words[0] == "saved") {
                saved << Change{words[1].toLongLong(), words[2].toLongLong(), words[3].toLongLong(),
                                words[4].toLongLong()};
            } else if (words[0] == "renamed") {
                renamed << words.mid(2).join(' ');
                ++renames;
            } else if (words[0] == "deleted") {
                removed << Change{0, words[1].toLongLong(), words[2].toLongLong(),
                                  words[3].toLongLong()};
            } else if (line.startsWith("refused rename ")) {
                refusedRenames << line.mid(15);
            }
            refusals += words[0] == "refused";
        }
    }
    for (const Change &remove : std::as_const(removed)) {
        deleted << remove.subject;
        // A save begun after the list was read and confirmed before the delete
        // was called: the delete was of a subject that had changed.
        for (const Change &save : std::as_const(saved))
            QVERIFY2(save.subject != remove.subject || save.begun < remove.begun ||
                         save.ended > remove.ended,
                     "a delete on a stale list was done");
    }
    Archive reader(m_server->address(database));
    QCOMPARE(reader.open(), ArchiveState::Ready);
    const QList<KeptSubject> subjects = reader.subjects();
    QHash<qint64, qint64> subjectOf;
    QStringList names;
    for (const KeptSubject &subject : subjects) {
        for (const KeptAssessment &assessment : reader.assessmentsOf(subject.id))
            subjectOf.insert(assessment.id, subject.id);
        QVERIFY2(!deleted.contains(subject.id), qPrintable(subject.name));
        QVERIFY2(!refusedRenames.contains(subject.name), qPrintable(subject.name));
        QVERIFY2(renamed.contains(subject.name) || !subject.name.startsWith("Rinominato"),
                 qPrintable(subject.name));
        for (const QString &other : std::as_const(names))
            QVERIFY2(!sameName(other, subject.name), qPrintable(subject.name));
        names << subject.name;
    }
    for (const Change &save : std::as_const(saved)) {
        if (!deleted.contains(save.subject))
            QCOMPARE(subjectOf.value(save.row), save.subject);
    }
    // The log holds each change done, once, and never a name.
    QHash<QString, int> logged;
    QSet<qint64> loggedRemovals;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "log");
        db.setHostName(m_server->socketFolder());
        db.setPort(m_server->port());
        db.setDatabaseName(database);
        db.setUserName(PostgresServer::superuser());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT role, workstation, action, subject_id FROM access_log"));
        const QRegularExpression anyName("Rossi|Bianchi|Verdi|Neri|Rinominato");
        while (query.next()) {
            const QString row = QStringList{query.value(0).toString(), query.value(1).toString(),
                                            query.value(2).toString()}
                                    .join(' ');
            QVERIFY2(!row.contains(anyName), qPrintable(row));
            ++logged[query.value(2).toString()];
            if (query.value(2).toString() == "eliminazione soggetto")
                loggedRemovals << query.value(3).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase("log");
    QCOMPARE(logged.value("salvataggio valutazione"), saved.size());
    QCOMPARE(logged.value("cambio nome"), renames);
    QCOMPARE(logged.value("eliminazione soggetto"), removed.size());
    QCOMPARE(logged.size(), int(!saved.isEmpty()) + int(renames > 0) + int(!removed.isEmpty()));
    QCOMPARE(loggedRemovals, deleted);
    qInfo("%lld saves, %lld renames, %lld deletes, %d refused, %lld subjects left",
          qlonglong(saved.size()), qlonglong(renamed.size()), qlonglong(deleted.size()), refusals,
          qlonglong(subjects.size()));
}

void TestArchiveStores::addressesAsLibpqReadsThem_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("address");
    QTest::newRow("libpq's URI, the host a parameter")
        << "postgresql:///%DB?host=%SOCK&port=%PORT&user=%USER" << true;
    QTest::newRow("percent-encoded socket folder") << "postgresql://%USER@%ESOCK:%PORT/%DB" << true;
    QTest::newRow("key=value") << "host=%SOCK port=%PORT dbname=%DB user=%USER" << true;
    QTest::newRow("key=value, quoted, another option")
        << "host='%SOCK' port=%PORT dbname='%DB' user=%USER application_name='Nutrivo prova'"
        << true;
    QTest::newRow("URI with another parameter")
        << "postgresql://%USER@localhost:%PORT/%DB?host=%SOCK&application_name=prova" << true;
    QTest::newRow("a password in the URI, over TCP")
        << "postgresql://dietista_rossi:Pane%20e%20sale@127.0.0.1:%PORT/%DB" << true;
    QTest::newRow("a service of libpq's file") << "service=nutrivo_prova" << true;
    QTest::newRow("a file") << "/home/rossi/archivio.sqlite" << false;
    QTest::newRow("a file of this folder") << "archivio.sqlite" << false;
    QTest::newRow("URI without a database") << "postgresql://%USER@localhost:%PORT" << false;
    QTest::newRow("key=value without a database") << "host=%SOCK port=%PORT" << false;
    QTest::newRow("nothing") << "" << false;
}

// Every form libpq reads opens the same archive, as the user it names, and
// is remembered without its password in a form that opens it again.
void TestArchiveStores::addressesAsLibpqReadsThem()
{
    QFETCH(QString, form);
    QFETCH(bool, address);
    static const bool roleMade = m_server->addPasswordRole("dietista_rossi", "Pane e sale");
    QVERIFY(roleMade);
    const QString database = m_server->preparedDatabase();
    form.replace("%DB", database)
        .replace("%ESOCK", QUrl::toPercentEncoding(m_server->socketFolder()))
        .replace("%SOCK", m_server->socketFolder())
        .replace("%PORT", QString::number(m_server->port()))
        .replace("%USER", PostgresServer::superuser());
    // A service names the rest in libpq's service file.
    const QTemporaryDir services;
    QFile serviceFile(QDir(services.path()).filePath("pg_service.conf"));
    QVERIFY(serviceFile.open(QIODevice::WriteOnly));
    serviceFile.write(QString("[nutrivo_prova]\nhost=%1\nport=%2\ndbname=%3\nuser=%4\n")
                          .arg(m_server->socketFolder())
                          .arg(m_server->port())
                          .arg(database, PostgresServer::superuser())
                          .toUtf8());
    serviceFile.close();
    qputenv("PGSERVICEFILE", serviceFile.fileName().toLocal8Bit());
    const auto noService = qScopeGuard([] { qunsetenv("PGSERVICEFILE"); });
    QString password;
    const std::optional<ServerAddress> read = serverAddressFromUri(form, &password);
    QCOMPARE(read.has_value(), address);
    if (!read)
        return;
    if (form.startsWith("service="))
        QCOMPARE(describe(*read), QString("servizio nutrivo_prova"));
    else {
        QCOMPARE(read->database, database);
        // As the user it names, never libpq's default.
        QCOMPARE(read->user, form.contains("dietista_rossi") ? QString("dietista_rossi")
                                                             : PostgresServer::superuser());
    }
    Archive archive(*read, password);
    QCOMPARE(archive.open(), ArchiveState::Ready);
    QCOMPARE(archive.keep(0, "Rossi Mario", developedAssessment()).outcome, WriteOutcome::Done);
    const QString remembered = uriOf(*read);
    QVERIFY2(password.isEmpty() || !remembered.contains("Pane"), qPrintable(remembered));
    const std::optional<ServerAddress> again = serverAddressFromUri(remembered);
    QVERIFY2(again, qPrintable(remembered));
    QCOMPARE(again->options, read->options);
    Archive reopened(*again, password);
    QCOMPARE(reopened.open(), ArchiveState::Ready);
    QCOMPARE(reopened.subjects().size(), 1);
}

// "nutrivo --archive URI --prepare-server", twice at once on an empty
// database: one creates the tables, the other waits its turn and takes what
// steps are left.
void TestArchiveStores::preparedFromTheCommandLine()
{
    const QString database = m_server->newDatabase();
    const QString uri = QString("postgresql://%1@localhost/%2?host=%3&port=%4")
                            .arg(PostgresServer::superuser(), database, m_server->socketFolder())
                            .arg(m_server->port());
    QProcess first, second;
    for (QProcess *run : {&first, &second})
        run->start(NUTRIVO_BINARY, {"--archive", uri, "--prepare-server"});
    QStringList said;
    for (QProcess *run : {&first, &second}) {
        QVERIFY(run->waitForFinished(-1));
        QVERIFY2(run->exitCode() == 0, run->readAllStandardError().constData());
        const QStringList lines = QString::fromUtf8(run->readAllStandardOutput()).split('\n');
        // Then how a dietitian is added.
        QVERIFY2(lines.value(1).contains("GRANT nutrivo_dietisti TO <nome>"),
                 qPrintable(lines.join('|')));
        said << lines.first() + '\n';
    }
    const QString where = "database " + database + " su questa macchina";
    // The one that waited finds every step, or all but the first, taken.
    const int current = server_schema::currentVersion();
    const QString created = where + QString(": tabelle create, versione %1.\n").arg(current);
    QVERIFY2(said.removeOne(created), qPrintable(said.join('|')));
    QStringList waited = {
        where + QString(": le tabelle sono già alla versione %1, nulla da fare.\n").arg(current)};
    for (int from = 1; from < current; ++from)
        waited
            << where +
                   QString(": tabelle portate dalla versione %1 alla %2.\n").arg(from).arg(current);
    QVERIFY2(waited.contains(said.first()), qPrintable(said.first()));
    Archive archive(m_server->address(database));
    QCOMPARE(archive.open(), ArchiveState::Ready);

    QProcess remote;
    remote.start(NUTRIVO_BINARY,
                 {"--archive", "postgresql://dietista@studio.example/nutrivo", "--prepare-server"});
    QVERIFY(remote.waitForFinished(-1));
    QCOMPARE(remote.exitCode(), 1);
    QVERIFY(QString::fromUtf8(remote.readAllStandardError()).contains("certificato"));
}

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run prepareFromTheCommandLine(const QString &uri, const QString &typed = QString())
{
    QProcess run;
    if (typed.isNull()) {
        run.start(NUTRIVO_BINARY, {"--archive", uri, "--prepare-server"});
    } else {
        // On a terminal of its own, where the password is typed.
        run.start("script",
                  {"-qec",
                   QStringLiteral("%1 --archive '%2' --prepare-server").arg(NUTRIVO_BINARY, uri),
                   "/dev/null"});
        // Typed as soon as the question is there, as a quick hand would.
        QString shown;
        while (!shown.contains("Password di") && run.waitForReadyRead(-1))
            shown += QString::fromUtf8(run.readAllStandardOutput());
        run.write(typed.toUtf8() + '\n');
        if (!run.waitForFinished(-1))
            return {};
        return {run.exitCode(), shown + QString::fromUtf8(run.readAllStandardOutput()),
                QString::fromUtf8(run.readAllStandardError())};
    }
    if (!run.waitForFinished(-1))
        return {};
    return {run.exitCode(), QString::fromUtf8(run.readAllStandardOutput()),
            QString::fromUtf8(run.readAllStandardError())};
}

} // namespace

// Tables made by another role than the database's owner would be that
// role's: refused, nothing made, saying whose the database is.
void TestArchiveStores::preparedOnlyByTheOwner()
{
    const QString database = m_server->newDatabase();
    QVERIFY(m_server->exec("postgres", "CREATE ROLE altro_titolare LOGIN"));
    QVERIFY(m_server->exec("postgres",
                           QString("ALTER DATABASE %1 OWNER TO altro_titolare").arg(database)));
    const Run refused = prepareFromTheCommandLine(m_server->uri(database));
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains("il database appartiene a altro_titolare") &&
                 refused.err.contains("non da " + PostgresServer::superuser()),
             qPrintable(refused.err));
    Archive archive(m_server->address(database));
    QCOMPARE(archive.open(), ArchiveState::NotPrepared);

    // Nothing answers there: said so, not "not prepared".
    const Run away = prepareFromTheCommandLine("postgresql://nutrivo_owner@127.0.0.1:1/nutrivo");
    QCOMPARE(away.exitCode, 1);
    QVERIFY2(away.err.contains("non raggiungibile: il server non risponde"), qPrintable(away.err));
}

// The owner's password, which libpq's files do not hold, typed on the
// terminal and never echoed; the dietitians' group role made and granted.
void TestArchiveStores::preparedWithThePasswordTyped()
{
    // No password from libpq's own file: the terminal is the only source.
    const QTemporaryDir home;
    qputenv("PGPASSFILE", QDir(home.path()).filePath("pgpass").toLocal8Bit());
    static const bool roleMade = m_server->addPasswordRole("titolare_bianchi", "Sale e pepe");
    QVERIFY(roleMade);
    const QString database = m_server->newDatabase();
    QVERIFY(m_server->exec("postgres",
                           QString("ALTER DATABASE %1 OWNER TO titolare_bianchi").arg(database)));
    const QString uri = QString("postgresql://titolare_bianchi@127.0.0.1:%1/%2")
                            .arg(m_server->port())
                            .arg(database);
    const Run prepared = prepareFromTheCommandLine(uri, "Sale e pepe");
    QVERIFY2(prepared.exitCode == 0, qPrintable(prepared.out + prepared.err));
    // The terminal shows the question, never what was typed.
    QVERIFY2(prepared.out.contains("Password di titolare_bianchi") &&
                 !prepared.out.contains("Sale e pepe"),
             qPrintable(prepared.out));
    QVERIFY2(prepared.out.contains("tabelle create") &&
                 prepared.out.contains("GRANT nutrivo_dietisti TO <nome>"),
             qPrintable(prepared.out));
    // A dietitian is a member of the group, and reads and writes through it.
    QVERIFY(m_server->exec("postgres", "CREATE ROLE dietista_verdi LOGIN"));
    QVERIFY(m_server->exec("postgres", "GRANT nutrivo_dietisti TO dietista_verdi"));
    Archive dietitian(m_server->address(database, "dietista_verdi"));
    QCOMPARE(dietitian.open(), ArchiveState::Ready);
    QCOMPARE(dietitian.keep(0, "Verdi Anna", developedAssessment()).outcome, WriteOutcome::Done);
    QCOMPARE(dietitian.subjects().size(), 1);
    // Out of the group, refused.
    QVERIFY(m_server->exec("postgres", "REVOKE nutrivo_dietisti FROM dietista_verdi"));
    Archive removed(m_server->address(database, "dietista_verdi"));
    removed.open();
    QVERIFY(removed.subjects().failed);
}

QTEST_MAIN(TestArchiveStores)
#include "tst_archive_stores.moc"
