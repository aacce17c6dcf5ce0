// Rows moved from one archive to another: a personal file into a practice's
// server, or a server's snapshot into a file. Whatever moves is read back in
// the same transaction and compared, row by row, with what was read at the
// source, by the same code on both sides; a difference keeps nothing.

#include "archive.h"
#include "archive_rows.h"
#include "archive_store.h"
#include "kept.h"
#include "record_columns.h"
#include "sql_support.h"

#include <QCryptographicHash>
#include <QSet>
#include <algorithm>
#include <array>

namespace {

// Enough rows a statement to spare a round trip each, few enough for any driver.
constexpr int rowsPerInsert = 100;

using archive_rows::readRecords;
using archive_rows::Records;
using archive_rows::Row;

// A value as both stores give it back: numbers to the last bit, texts as they are.
QByteArray canonical(const QVariant &value)
{
    // Null gets a marker of its own, so a NULL column and an empty text do not digest alike.
    if (value.isNull())
        return QByteArrayLiteral("\\N");
    // Each numeric type listed goes through double with 17 significant digits, enough to tell any
    // two doubles apart, so an Int 3 from one driver and a Double 3.0 from another both give "3",
    // while 0.1 gives "0.10000000000000001".
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QByteArray::number(value.toDouble(), 'g', 17);
    // Any other type, text included, compares by its string form in UTF-8.
    default:
        return value.toString().toUtf8();
    }
}

// A subject as the same-person question compares them.
QByteArray subjectKey(const Row &subject)
{
    // The name is trimmed, its inner blanks collapsed and its case folded, then a unit separator,
    // then the sex in canonical form: " Anna  Rossi" and "anna rossi" of the same sex give one
    // key. Index 0 is the name and 1 the sex, as record_columns::subjects() lists them.
    return subject.values.value(0).toString().simplified().toCaseFolded().toUtf8() + '\x1f' +
           canonical(subject.values.value(1));
}

// SHA-256 of the parent's key followed by each value's canonical bytes, each value preceded by a
// record separator, so where one value ends and the next begins feeds the hash; an empty list
// hashes the key alone.
QByteArray rowDigest(const QByteArray &subject, const QVariantList &values)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(subject);
    for (const QVariant &value : values) {
        hash.addData(QByteArrayView("\x1e", 1));
        hash.addData(canonical(value));
    }
    return hash.result();
}

// What was moved, independent of ids and order: one digest a row, each row
// with the key of the row it belongs to (an assessment's subject, a plan's
// assessment, a plan food's plan), so that a row moved under another is seen.
struct Summary
{
    std::array<qsizetype, 4> counts{}; // subjects, assessments, plans, plan foods
    QByteArray checksum;

    bool operator==(const Summary &other) const
    {
        return counts == other.counts && checksum == other.checksum;
    }
};

// Collects one digest per row and a count per kind. The digest that assessment() and plan() return
// is the key their children are digested under, so a plan food's digest depends on its plan, that
// plan's assessment and that assessment's subject. Parents must be added before their children so
// their keys exist, and the summary is taken once every row is in.
class SummaryMaker
{
public:
    void subject(const QByteArray &key)
    {
        // A subject is digested on its key alone, with no values, so it matches any subject of the
        // same name and sex it lands on.
        m_digests << rowDigest(key, {});
        ++m_counts[0];
    }
    // The key the assessment's plan is digested under.
    QByteArray assessment(const QByteArray &subjectKey, const Row &row)
    {
        return added(1, subjectKey, row.values);
    }
    QByteArray plan(const QByteArray &assessmentKey, const Row &row)
    {
        return added(2, assessmentKey, row.values);
    }
    // Without the practice's food it was copied from, whose id each store gives its own.
    void planFood(const QByteArray &planKey, const Row &row)
    {
        // practice_food_id is removed by its position in record_columns::planFoods(), the same
        // position the row's values use; every other value, the composition included, is digested
        // as read.
        QVariantList values = row.values;
        values.removeAt(record_columns::planFoods().indexOf(QStringLiteral("practice_food_id")));
        added(3, planKey, values);
    }
    Summary summary()
    {
        // Sorting makes the checksum independent of the order the rows were read in and of their
        // ids. Equal digests are all kept, so two identical rows count twice on both sides.
        std::sort(m_digests.begin(), m_digests.end());
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QByteArray &digest : std::as_const(m_digests))
            hash.addData(digest);
        return {m_counts, hash.result()};
    }

private:
    // kind indexes m_counts: 1 for assessments, 2 for plans, 3 for plan foods. The digest is
    // returned so that the caller can use it as the children's key.
    QByteArray added(std::size_t kind, const QByteArray &parentKey, const QVariantList &values)
    {
        const QByteArray digest = rowDigest(parentKey, values);
        m_digests << digest;
        ++m_counts[kind];
        return digest;
    }

    QList<QByteArray> m_digests;
    std::array<qsizetype, 4> m_counts{};
};

// The pointers point into rows, so they are valid only while that list lives unchanged; for a
// repeated id, the last row wins.
QHash<qint64, const Row *> byId(const QList<Row> &rows)
{
    QHash<qint64, const Row *> index;
    for (const Row &row : rows)
        index.insert(row.id, &row);
    return index;
}

// The plans of the assessments keyed, and their foods.
void addPlans(SummaryMaker &maker, const Records &records,
              const QHash<qint64, QByteArray> &assessmentKeys)
{
    // A plan whose assessment is not in assessmentKeys is skipped, and so are the foods of skipped
    // plans. This narrows a read-back bounded by an id range, which may also hold rows that were
    // not moved, to the moved ones.
    QHash<qint64, QByteArray> planKeys;
    for (const Row &plan : records.plans) {
        if (assessmentKeys.contains(plan.parentId))
            planKeys.insert(plan.id, maker.plan(assessmentKeys[plan.parentId], plan));
    }
    for (const Row &food : records.planFoods) {
        if (planKeys.contains(food.parentId))
            maker.planFood(planKeys[food.parentId], food);
    }
}

// Every subject with every assessment and plan, as they stand.
Summary summaryOf(const Records &records)
{
    // Subjects come first, then assessments keyed by their subject's key. An assessment whose
    // subject_id names no subject read is digested under an empty key rather than dropped.
    const QHash<qint64, const Row *> subjects = byId(records.subjects);
    SummaryMaker maker;
    for (const Row &subject : records.subjects)
        maker.subject(subjectKey(subject));
    QHash<qint64, QByteArray> assessmentKeys;
    for (const Row &row : records.assessments)
        assessmentKeys.insert(row.id, maker.assessment(subjects.contains(row.parentId)
                                                           ? subjectKey(*subjects[row.parentId])
                                                           : QByteArray(),
                                                       row));
    addPlans(maker, records, assessmentKeys);
    return maker.summary();
}

// The same rows under the same ids, value for value.
bool sameRows(const QList<Row> &a, const QList<Row> &b)
{
    // std::equal over both ranges fails on any difference in length. Rows are compared in list
    // order, so both lists must come in the same order, as readRows gives them by id.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const Row &x, const Row &y) {
        return x.id == y.id && x.parentId == y.parentId &&
               std::equal(x.values.cbegin(), x.values.cend(), y.values.cbegin(), y.values.cend(),
                          [](const QVariant &u, const QVariant &v) {
                              return canonical(u) == canonical(v);
                          });
    });
}

// Inserts rows into table, rowsPerInsert at a time; the ids given to them are
// added to ids, in the rows' order. keepIds writes the source's own ids;
// parent gives the value of parentColumn. The query is the
// caller's, so that its statement is freed after a rollback, not inside the
// transaction a failed row has ended.
struct Parent
{
    QString column;
    std::function<QVariant(const Row &)> of;
};

// With keepIds for subjects, the names become id, name and sex, and each row is "(?,?,?)". 250
// rows go as statements of 100, 100 and 50 rows, each binding its rows' values in order. An empty
// list runs no statement and returns true. A failed statement sets error; a refusal by progress
// returns false and leaves error as it was.
bool insertRows(QSqlQuery &query, const QString &table, const QStringList &columns,
                const QList<Row> &rows, bool keepIds, const Parent &parent, QList<qint64> &ids,
                QSqlError &error, const std::function<bool(int)> &progress = {})
{
    QStringList names = columns;
    if (parent.of)
        names.prepend(parent.column);
    if (keepIds)
        names.prepend(QStringLiteral("id"));
    const QString oneRow =
        QStringLiteral("(%1)").arg(QStringList(names.size(), QStringLiteral("?")).join(','));
    for (qsizetype start = 0; start < rows.size(); start += rowsPerInsert) {
        const qsizetype count = std::min<qsizetype>(rowsPerInsert, rows.size() - start);
        QVariantList values;
        for (qsizetype i = start; i < start + count; ++i) {
            const Row &row = rows.at(i);
            if (keepIds)
                values << row.id;
            if (parent.of)
                values << parent.of(row);
            values << row.values;
        }
        // RETURNING id yields the batch's ids, which are appended in the order the result gives
        // them; callers compare their count with the rows they sent.
        if (!sql::run(query,
                      QStringLiteral("INSERT INTO %1 (%2) VALUES %3 RETURNING id")
                          .arg(table, names.join(QStringLiteral(", ")),
                               QStringList(count, oneRow).join(',')),
                      values)) {
            error = query.lastError();
            return false;
        }
        while (query.next())
            ids << query.value(0).toLongLong();
        // The result is finished before the next batch reuses the query.
        query.finish();
        // progress gets the number of rows just written, not a running total.
        if (progress && !progress(int(count)))
            return false;
    }
    return true;
}

} // namespace

namespace {

// Rows of a table in id order: the id, the parent's when parentColumn is
// given, then columns; where narrows them, with its values.
bool readRows(QSqlQuery &query, const QString &table, const QString &parentColumn,
              const QStringList &columns, const QString &where, const QVariantList &bounds,
              QList<Row> &rows)
{
    // first is where the listed columns start in each result row: after id alone, or after id and
    // the parent column.
    const int first = parentColumn.isEmpty() ? 1 : 2;
    const QString statement =
        QStringLiteral("SELECT id, %1%2 FROM %3 %4 ORDER BY id")
            .arg(parentColumn.isEmpty() ? QString() : parentColumn + QStringLiteral(", "),
                 columns.join(QStringLiteral(", ")), table, where);
    // bounds are bound only when where has placeholders to take them.
    if (!sql::run(query, statement, where.isEmpty() ? QVariantList() : bounds))
        return false;
    while (query.next()) {
        // Without a parent column, parentId stays 0. Rows are appended, so rows already in the
        // list stay in front.
        Row row{query.value(0).toLongLong(), first == 2 ? query.value(1).toLongLong() : 0, {}};
        for (int column = 0; column < columns.size(); ++column)
            row.values.append(query.value(first + column));
        rows.append(row);
    }
    return true;
}

} // namespace

// first and last both 0 read every row. Any other pair bounds assessments by id, plans by
// assessment_id, and plan foods by their plan's assessment; subjects and practice foods are always
// read in full. With 1 and 0, no assessment, plan or plan food is read. The reads share one query
// and stop at the first failure, whose error goes into records.error beside the rows already read.
Records archive_rows::readRecords(const QSqlDatabase &db, qint64 first, qint64 last)
{
    Records records;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const bool bounded = first != 0 || last != 0;
    const QVariantList bounds{first, last};
    const bool read =
        readRows(query, QStringLiteral("subjects"), QString(), record_columns::subjects(),
                 QString(), {}, records.subjects) &&
        readRows(query, QStringLiteral("assessments"), QStringLiteral("subject_id"),
                 record_columns::assessments(),
                 bounded ? QStringLiteral("WHERE id BETWEEN ? AND ?") : QString(), bounds,
                 records.assessments) &&
        readRows(query, QStringLiteral("plans"), QStringLiteral("assessment_id"),
                 record_columns::plans(),
                 bounded ? QStringLiteral("WHERE assessment_id BETWEEN ? AND ?") : QString(),
                 bounds, records.plans) &&
        readRows(query, QStringLiteral("plan_foods"), QStringLiteral("plan_id"),
                 record_columns::planFoods(),
                 bounded ? QStringLiteral("WHERE plan_id IN (SELECT id FROM plans"
                                          " WHERE assessment_id BETWEEN ? AND ?)")
                         : QString(),
                 bounds, records.planFoods) &&
        readRows(query, QStringLiteral("practice_foods"), QString(),
                 record_columns::practiceFoods(), QString(), {}, records.practiceFoods);
    if (!read)
        records.error = query.lastError();
    return records;
}

// The server has the whole wait for each batch.
Archive::Transfer Archive::takeIn(Archive &from, const QHash<qint64, qint64> &samePerson,
                                  const Progress &progress)
{
    // Each progress report from takeInWatched, once per batch written, first calls the renew given
    // by watchedRenewing and then the caller's progress; with no progress given, the transfer
    // never cancels.
    Transfer transfer;
    m_store->watchedRenewing(
        [&](const std::function<void()> &renew) {
            transfer = takeInWatched(from, samePerson, [&](int done, int total) {
                renew();
                return !progress || progress(done, total);
            });
        },
        nullptr);
    return transfer;
}

Archive::Transfer Archive::takeInWatched(Archive &from, const QHash<qint64, qint64> &samePerson,
                                         const Progress &progress)
{
    Transfer transfer;
    // This archive must be Ready; the source may also be ReadOnlyNewer. Otherwise the default
    // Transfer is returned and nothing is touched.
    if (state() != ArchiveState::Ready ||
        (from.state() != ArchiveState::Ready && from.state() != ArchiveState::ReadOnlyNewer))
        return transfer;
    // The whole source is read, with no bounds.
    Records sent = readRecords(from.database());
    if (sent.error.isValid()) {
        transfer.outcome = from.outcomeOf(sent.error);
        return transfer;
    }
    // Saved here by whoever moves them, as the server writes it anyway.
    const int savedBy = int(record_columns::assessments().indexOf(QStringLiteral("saved_by")));
    // The change is made on sent itself, so summaryOf(sent) below expects the value written here,
    // not the source's.
    for (Row &row : sent.assessments)
        row.values[savedBy] = m_store->who();

    QSqlDatabase db = database();
    QSqlQuery statement(db);
    // Rolls back and returns the transfer. An invalid error, as after a size mismatch, a
    // cancellation or a failed comparison, gives Refused.
    const auto fail = [&](const QSqlError &error) {
        db.rollback();
        transfer.outcome = error.isValid() ? outcomeOf(error) : WriteOutcome::Refused;
        return transfer;
    };
    if (!db.transaction())
        return fail(db.lastError());
    // Practice foods are not counted. Joined subjects are counted, because advance is called with
    // every sent subject once the new ones are in.
    const int total = int(sent.subjects.size() + sent.assessments.size() + sent.plans.size() +
                          sent.planFoods.size());
    int done = 0;
    const auto advance = [&](int rows) {
        done += rows;
        // A progress that returns false sets cancelled; insertRows takes the false as a refusal,
        // and the caller then rolls back.
        transfer.cancelled = !progress(done, total);
        return !transfer.cancelled;
    };

    // Subjects first: the new ones get ids here, the joined ones keep theirs.
    QList<Row> newSubjects;
    // A subject found in samePerson is joined to the id it maps to and is not inserted.
    for (const Row &subject : sent.subjects) {
        if (!samePerson.contains(subject.id))
            newSubjects << subject;
    }
    QList<qint64> newIds;
    QSqlError error;
    if (!insertRows(statement, QStringLiteral("subjects"), record_columns::subjects(), newSubjects,
                    false, {}, newIds, error))
        return fail(error);
    QHash<qint64, qint64> here = samePerson;
    // New ids are paired with new subjects by position. The loop stops at the shorter list, so the
    // size check below can fail without reading past either list.
    for (qsizetype i = 0; i < newSubjects.size() && i < newIds.size(); ++i)
        here.insert(newSubjects.at(i).id, newIds.at(i));
    if (newIds.size() != newSubjects.size() || !advance(int(sent.subjects.size())))
        return fail(error);

    QList<qint64> assessmentIds;
    // Each assessment's subject_id is the id here of its source subject; a source subject missing
    // from here gives 0.
    if (!insertRows(statement, QStringLiteral("assessments"), record_columns::assessments(),
                    sent.assessments, false,
                    {QStringLiteral("subject_id"),
                     [&](const Row &row) { return here.value(row.parentId); }},
                    assessmentIds, error, advance) ||
        assessmentIds.size() != sent.assessments.size())
        return fail(error);
    QHash<qint64, qint64> assessmentsHere;
    // Assessments are paired with their new ids by position, which the size check above makes
    // complete.
    for (qsizetype i = 0; i < sent.assessments.size(); ++i)
        assessmentsHere.insert(sent.assessments.at(i).id, assessmentIds.at(i));

    // The practice's foods by name: one the server has is the server's.
    QList<Row> foodsThere;
    // The server's foods are read through the same query within the transaction, so names are
    // matched against what it holds now.
    if (!readRows(statement, QStringLiteral("practice_foods"), QString(),
                  record_columns::practiceFoods(), QString(), {}, foodsThere))
        return fail(statement.lastError());
    QHash<QString, qint64> foodNamed;
    for (const Row &food : std::as_const(foodsThere))
        foodNamed.insert(food.values.value(0).toString(), food.id);
    QList<Row> newFoods;
    // A sent food whose name the server already has is not inserted. Plan foods copied from it
    // will point at the server's food, whatever that food's other values.
    for (const Row &food : std::as_const(sent.practiceFoods)) {
        if (!foodNamed.contains(food.values.value(0).toString()))
            newFoods << food;
    }
    QList<qint64> newFoodIds;
    if (!insertRows(statement, QStringLiteral("practice_foods"), record_columns::practiceFoods(),
                    newFoods, false, {}, newFoodIds, error) ||
        newFoodIds.size() != newFoods.size())
        return fail(error);
    for (qsizetype i = 0; i < newFoods.size(); ++i)
        foodNamed.insert(newFoods.at(i).values.value(0).toString(), newFoodIds.at(i));
    QHash<qint64, qint64> foodsHere;
    // Each source food id maps to the id here of the food with its name, whether new or already
    // there.
    for (const Row &food : std::as_const(sent.practiceFoods))
        foodsHere.insert(food.id, foodNamed.value(food.values.value(0).toString()));

    // Plans under their assessments' new ids, their foods under the plans'.
    QList<qint64> planIds;
    if (!insertRows(statement, QStringLiteral("plans"), record_columns::plans(), sent.plans, false,
                    {QStringLiteral("assessment_id"),
                     [&](const Row &row) { return assessmentsHere.value(row.parentId); }},
                    planIds, error, advance) ||
        planIds.size() != sent.plans.size())
        return fail(error);
    QHash<qint64, qint64> plansHere;
    for (qsizetype i = 0; i < sent.plans.size(); ++i)
        plansHere.insert(sent.plans.at(i).id, planIds.at(i));
    const qsizetype practiceFood =
        record_columns::planFoods().indexOf(QStringLiteral("practice_food_id"));
    QList<Row> planFoods = sent.planFoods;
    // A plan food not copied from a practice food keeps its NULL. One that points at an id the
    // source's foods do not hold becomes a NULL of integer type rather than a wrong id.
    for (Row &food : planFoods) {
        QVariant &copiedFrom = food.values[practiceFood];
        if (!copiedFrom.isNull())
            copiedFrom = foodsHere.contains(copiedFrom.toLongLong())
                             ? QVariant(foodsHere.value(copiedFrom.toLongLong()))
                             : QVariant(QMetaType::fromType<qlonglong>());
    }
    QList<qint64> planFoodIds;
    if (!insertRows(statement, QStringLiteral("plan_foods"), record_columns::planFoods(), planFoods,
                    false,
                    {QStringLiteral("plan_id"),
                     [&](const Row &row) { return plansHere.value(row.parentId); }},
                    planFoodIds, error, advance))
        return fail(error);

    // Read back what arrived, as the source was read.
    const auto [first, last] = std::minmax_element(assessmentIds.cbegin(), assessmentIds.cend());
    // The read-back spans the lowest to the highest new assessment id. With none moved, the pair
    // 1, 0 reads no assessment but still reads every subject and practice food; the end iterators
    // from an empty minmax_element are never dereferenced.
    const Records arrived =
        assessmentIds.isEmpty() ? readRecords(db, 1, 0) : readRecords(db, *first, *last);
    if (arrived.error.isValid())
        return fail(arrived.error);
    const QHash<qint64, const Row *> subjectsHere = byId(arrived.subjects);
    const auto keyHere = [&](qint64 id) {
        return subjectsHere.contains(id) ? subjectKey(*subjectsHere[id]) : QByteArray();
    };
    SummaryMaker madeHere;
    // Each sent subject is digested under the key of the row it landed on. If samePerson joins it
    // to a row with another name or sex, the key differs and the comparison below refuses the
    // transfer.
    for (const Row &subject : sent.subjects)
        madeHere.subject(keyHere(here.value(subject.id)));
    // Only the assessments inserted now are digested, because the id range may also take in rows
    // written by others.
    const QSet<qint64> moved(assessmentIds.cbegin(), assessmentIds.cend());
    QHash<qint64, QByteArray> assessmentKeys;
    for (const Row &row : arrived.assessments) {
        if (moved.contains(row.id))
            assessmentKeys.insert(row.id, madeHere.assessment(keyHere(row.parentId), row));
    }
    addPlans(madeHere, arrived, assessmentKeys);
    QSet<QString> namesHere;
    for (const Row &food : arrived.practiceFoods)
        namesHere.insert(food.values.value(0).toString());
    // Foods are checked by name only, since a food the server already had keeps its own values.
    const bool everyFoodHere =
        std::all_of(sent.practiceFoods.cbegin(), sent.practiceFoods.cend(), [&](const Row &food) {
            return namesHere.contains(food.values.value(0).toString());
        });
    // The expected side is the source as read, with saved_by replaced; practice_food_id is left
    // out of both sides, as each store numbers its foods.
    if (!(madeHere.summary() == summaryOf(sent)) || !everyFoodHere) {
        transfer.mismatched = true;
        return fail(QSqlError());
    }
    QList<qint64> movedSubjects;
    for (const Row &subject : sent.subjects)
        movedSubjects << here.value(subject.id);
    // Every sent subject is logged under its id here, whether joined or new.
    if (!m_store->log(statement, Access::TransferredIn, movedSubjects)) {
        // The log's outcome is taken before fail, which rolls back and sets its own outcome; it is
        // then put back.
        const WriteOutcome outcome = m_store->logOutcomeOf(statement.lastError());
        fail(statement.lastError());
        transfer.outcome = outcome;
        return transfer;
    }
    // One word for the whole transfer: the others read the list again anyway.
    if (!m_store->announce(statement, QStringLiteral("transfer"), sent.subjects.size()) ||
        !db.commit())
        return fail(statement.lastError().isValid() ? statement.lastError() : db.lastError());
    transfer.outcome = WriteOutcome::Done;
    transfer.newSubjects = int(newSubjects.size());
    // For example, 5 subjects sent with 2 of them in samePerson give 3 new and 2 joined.
    transfer.joinedSubjects = int(sent.subjects.size() - newSubjects.size());
    transfer.assessments = int(sent.assessments.size());
    transfer.plans = int(sent.plans.size());
    return transfer;
}

WriteOutcome Archive::writeRecords(const Records &sent)
{
    // Unless open() gives Ready, nothing is written.
    if (open() != ArchiveState::Ready)
        return WriteOutcome::Unwritable;
    QSqlDatabase db = database();
    QSqlQuery statement(db);
    QList<qint64> ids;
    QSqlError error;
    // The parent column takes the row's own parentId, since the parents keep their source ids too.
    const auto parent = [](const char *column) {
        return Parent{QString::fromLatin1(column), [](const Row &row) { return row.parentId; }};
    };
    // Ids are kept from the source and tables go parents first, so each subject_id, assessment_id
    // and plan_id names a row already written. The chain stops at the first failure.
    const bool written =
        db.transaction() &&
        insertRows(statement, QStringLiteral("subjects"), record_columns::subjects(), sent.subjects,
                   true, {}, ids, error) &&
        insertRows(statement, QStringLiteral("assessments"), record_columns::assessments(),
                   sent.assessments, true, parent("subject_id"), ids, error) &&
        insertRows(statement, QStringLiteral("practice_foods"), record_columns::practiceFoods(),
                   sent.practiceFoods, true, {}, ids, error) &&
        insertRows(statement, QStringLiteral("plans"), record_columns::plans(), sent.plans, true,
                   parent("assessment_id"), ids, error) &&
        insertRows(statement, QStringLiteral("plan_foods"), record_columns::planFoods(),
                   sent.planFoods, true, parent("plan_id"), ids, error);
    if (!written) {
        db.rollback();
        return sql::outcomeOf(error.isValid() ? error : db.lastError());
    }
    // Everything is read back unbounded. Practice foods, which the summary leaves out, are
    // compared row by row, ids included, as they were written with their source ids.
    const Records arrived = readRecords(db);
    if (arrived.error.isValid() || !(summaryOf(arrived) == summaryOf(sent)) ||
        !sameRows(arrived.practiceFoods, sent.practiceFoods)) {
        db.rollback();
        // A failed read-back or any difference is reported as Unwritable, not as an SQL error.
        return WriteOutcome::Unwritable;
    }
    return db.commit() ? WriteOutcome::Done : sql::outcomeOf(db.lastError());
}
