// The session the windows send the archive's work through: an answer due from
// an archive the windows have left never lands on the one they use now, and
// closing with work under way ends it cleanly.

#include "archive/archive_session.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A server's archive, never opened: its work runs on the session's thread.
std::unique_ptr<Archive> serverArchive(const QString &database)
{
    return std::make_unique<Archive>(ServerAddress{"127.0.0.1", 1, database, "dietista", {}});
}

} // namespace

class TestArchiveSession : public QObject
{
    Q_OBJECT

private slots:
    void lateAnswerNeverLandsOnTheNextArchive();
    void answerOfTheArchiveInUseLands();
    void closingWithWorkUnderWay();
    void aFileAnswersAfterTheCallReturns();
};

// The work holds until the switch has begun; its answer comes after it.
void TestArchiveSession::lateAnswerNeverLandsOnTheNextArchive()
{
    ArchiveSession session(serverArchive("primo"));
    QSemaphore gate;
    QStringList landed;
    session.request(
        this,
        [&gate](Archive &archive) {
            gate.acquire();
            return archive.whereText();
        },
        [&landed](const QString &where) { landed << where; });
    // Let go only once the next archive has been taken.
    QTimer::singleShot(0, this, [&gate] { gate.release(); });
    session.use(serverArchive("secondo"));

    int answered = 0;
    session.request(
        this, [](Archive &archive) { return archive.whereText(); },
        [&](const QString &where) {
            landed << where;
            ++answered;
        });
    QTRY_COMPARE(answered, 1);
    QCOMPARE(landed.size(), 1);
    QVERIFY2(landed[0].contains("secondo"), qPrintable(landed.join('|')));
}

void TestArchiveSession::answerOfTheArchiveInUseLands()
{
    ArchiveSession session(serverArchive("primo"));
    std::optional<QString> landed;
    session.request(
        this, [](Archive &archive) { return archive.whereText(); },
        [&landed](const QString &where) { landed = where; });
    QTRY_VERIFY(landed.has_value());
    QVERIFY(landed->contains("primo"));
}

// Closed while its thread still works: the work ends, its answer is dropped,
// and nothing is left running.
void TestArchiveSession::closingWithWorkUnderWay()
{
    bool answered = false;
    std::atomic<int> worked = 0;
    {
        ArchiveSession session(serverArchive("primo"));
        for (int i = 0; i < 3; ++i)
            session.request(
                this,
                [&worked](Archive &) {
                    ++worked;
                    return 0;
                },
                [&answered](int) { answered = true; });
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(worked.load(), 3);
    QVERIFY(!answered);
}

// One order of events whatever the store: the answer never comes inside the
// call that asked, and nothing is owed once it has come or its session ended.
void TestArchiveSession::aFileAnswersAfterTheCallReturns()
{
    QTemporaryDir folder;
    bool answered = false;
    {
        ArchiveSession session(std::make_unique<Archive>(folder.filePath("archivio.sqlite")));
        session.request(
            this, [](Archive &archive) { return archive.open(); },
            [&answered](ArchiveState) { answered = true; });
        QVERIFY(!answered);
        QVERIFY(ArchiveSession::answersDue() > 0);
        QTRY_VERIFY(answered);
        QCOMPARE(session.state(), ArchiveState::Absent);
        session.request(
            this, [](Archive &archive) { return archive.open(); }, [](ArchiveState) {});
    }
    QCOMPARE(ArchiveSession::answersDue(), 0);
}

QTEST_GUILESS_MAIN(TestArchiveSession)
#include "tst_archive_session.moc"
