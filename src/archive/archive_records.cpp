// The archive's reads and writes of subjects and assessments. Every write is
// one transaction that begins by writing, so that two Nutrivo saving at once
// wait for each other instead of failing.

#include "archive.h"
#include "archive_store.h"
#include "sql_support.h"

#include <array>

using namespace assessment;

namespace {

// The enumerations as the file spells them, in their order.
const std::array<QString, 2> sexNames = {QStringLiteral("Maschile"), QStringLiteral("Femminile")};
// The text stored for each ActivityLevel value: fromName and nameOf go by position, so the order
// here must match the enumeration's order.
const std::array<QString, 3> activityNames = {QStringLiteral("Leggera"), QStringLiteral("Moderata"),
                                              QStringLiteral("Pesante")};
const std::array<QString, 3> buildNames = {QStringLiteral("Magra"), QStringLiteral("Normale"),
                                           QStringLiteral("Grassa")};

// Turns a stored text back into its enumerator by its position in names. A text that is not in the
// list gives the first enumerator: "Moderata" gives 1, while an unknown or empty text gives 0.
template <typename Enum, std::size_t size>
Enum fromName(const std::array<QString, size> &names, const QString &name)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (names[i] == name)
            return static_cast<Enum>(i);
    }
    return static_cast<Enum>(0);
}

// The stored text for an enumerator. std::array::at throws std::out_of_range for a value at or
// past size, so an enumerator without a name here cannot be written.
template <typename Enum, std::size_t size>
QString nameOf(const std::array<QString, size> &names, Enum value)
{
    return names.at(static_cast<std::size_t>(value));
}

// Times are kept in UTC, so that they sort as text.
QString storedTime(const QDateTime &time)
{
    // Every stored time is converted to UTC before formatting, so times saved on workstations in
    // different zones compare in order.
    return time.toUTC().toString(Qt::ISODate);
}

// Reverses storedTime into local time. A NULL or unparsable column gives an invalid QDateTime,
// which is returned unchanged; a subject without assessments reads that way.
QDateTime readTime(const QVariant &value)
{
    QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
    return time.isValid() ? time.toLocalTime() : time;
}

// The figure columns, in the order of figureValues().
const QString figureColumns = QStringLiteral(
    "ideal_weight_kg, body_mass_index, weight_class, basal_metabolism_kcal, activity_factor,"
    " daily_energy_kcal, proteins_kcal, proteins_g, fats_kcal, fats_g, carbohydrates_kcal,"
    " carbohydrates_g, hips_cm, waist_cm, thighs_cm, bmi_z, bmi_centile, who_class");

// An absent figure becomes a null double QVariant, so the column receives SQL NULL instead of 0.
QVariant optionalValue(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

// An empty text is stored as NULL, and readFigures reads NULL back as an empty string, so the two
// map onto each other.
QVariant optionalText(const std::string &text)
{
    return text.empty() ? QVariant(QMetaType::fromType<QString>())
                        : QVariant(QString::fromStdString(text));
}

// One value per name in figureColumns, in the same order, 18 in all. bodyMassIndex, weightClass
// and basalMetabolismKcal are always given; the others may be NULL.
QVariantList figureValues(const ShownFigures &f)
{
    return {optionalValue(f.idealWeightKg),
            f.bodyMassIndex,
            QString::fromStdString(f.weightClass),
            f.basalMetabolismKcal,
            optionalValue(f.activityFactor),
            optionalValue(f.dailyEnergyKcal),
            optionalValue(f.proteinsKcal),
            optionalValue(f.proteinsGrams),
            optionalValue(f.fatsKcal),
            optionalValue(f.fatsGrams),
            optionalValue(f.carbohydratesKcal),
            optionalValue(f.carbohydratesGrams),
            optionalValue(f.hipsCm),
            optionalValue(f.waistCm),
            optionalValue(f.thighsCm),
            optionalValue(f.bmiZ),
            optionalValue(f.bmiCentile),
            optionalText(f.whoClass)};
}

// first is the select-list index of ideal_weight_kg; the remaining figures follow at first+1 to
// first+17, as figureColumns lists them.
ShownFigures readFigures(const QSqlQuery &query, int first)
{
    const auto number = [&](int column) { return query.value(first + column).toDouble(); };
    const auto optional = [&](int column) {
        // isNull keeps a stored NULL distinct from a stored 0. Columns read with number alone give
        // 0.0 for NULL.
        return query.isNull(first + column) ? std::nullopt : std::optional(number(column));
    };
    ShownFigures f;
    f.idealWeightKg = optional(0);
    f.bodyMassIndex = number(1);
    f.weightClass = query.value(first + 2).toString().toStdString();
    f.basalMetabolismKcal = number(3);
    f.activityFactor = optional(4);
    f.dailyEnergyKcal = optional(5);
    f.proteinsKcal = optional(6);
    f.proteinsGrams = optional(7);
    f.fatsKcal = optional(8);
    f.fatsGrams = optional(9);
    f.carbohydratesKcal = optional(10);
    f.carbohydratesGrams = optional(11);
    f.hipsCm = optional(12);
    f.waistCm = optional(13);
    f.thighsCm = optional(14);
    f.bmiZ = optional(15);
    f.bmiCentile = optional(16);
    f.whoClass = query.value(first + 17).toString().toStdString();
    return f;
}

} // namespace

// Runs one statement at most twice. A retry happens only when the first attempt failed because the
// session was lost and reopen() succeeded. A watch that gets no answer returns false at once, with
// no retry.
bool Archive::runOnce(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    for (int attempt = 0;; ++attempt) {
        // A new query on each attempt, so the second attempt uses the reopened connection and not
        // the one that was lost.
        query = QSqlQuery(database());
        // Forward-only suits the callers, which read each row once in order with next().
        query.setForwardOnly(true);
        bool done = false;
        if (!m_store->watched([&] { done = sql::run(query, statement, values); }, &query))
            return false;
        if (done)
            return true;
        // Any other failure keeps its error, for its outcome.
        if (attempt > 0 || !m_store->sessionLost(query.lastError()))
            return false;
        // The statement goes before the session it was prepared on.
        query = QSqlQuery();
        // If reopen fails, the caller sees false. If the second attempt fails, the loop stops
        // through the attempt > 0 test above.
        if (!m_store->reopen())
            return false;
    }
}

Archive::Reading<KeptSubject> Archive::subjects()
{
    Reading<KeptSubject> subjects;
    // An archive that is not readable gives an empty list. That list is marked failed only when
    // the store is unreachable; in any other state it is simply empty.
    if (state() != ArchiveState::Ready && state() != ArchiveState::ReadOnlyNewer) {
        subjects.failed = state() == ArchiveState::Unreachable;
        return subjects;
    }
    QSqlQuery query;
    // The LEFT JOIN keeps subjects with no assessments: COUNT gives 0, and MAX, MIN and the latest
    // weight are NULL. The latest weight breaks ties on taken_at by the higher id.
    const QString statement =
        QStringLiteral("SELECT s.id, s.name, s.sex, MAX(a.taken_at), COUNT(a.id),"
                       " MIN(a.taken_at), (SELECT l.weight_text FROM assessments l"
                       "  WHERE l.subject_id = s.id ORDER BY l.taken_at DESC, l.id DESC"
                       "  LIMIT 1), s.version"
                       " FROM subjects s LEFT JOIN assessments a ON a.subject_id = s.id"
                       " GROUP BY s.id, s.name, s.sex, s.version");
    // After a failed run the query is not active, so next() below returns no rows and failed stays
    // true.
    subjects.failed = !runOnce(query, statement, {});
    // A server sends the rows as they are read.
    const bool answered = m_store->watched(
        [&] {
            while (query.next()) {
                subjects.append({query.value(0).toLongLong(), query.value(1).toString(),
                                 fromName<Sex>(sexNames, query.value(2).toString()),
                                 readTime(query.value(3)), query.value(4).toInt(),
                                 readTime(query.value(5)), query.value(6).toString(),
                                 query.value(7).toLongLong()});
            }
        },
        &query);
    // An error while fetching rows, or a fetch that was never answered, discards the rows already
    // read, so a partial list is never shown as the whole.
    if (!answered || query.lastError().isValid()) {
        subjects.clear();
        subjects.failed = true;
    }
    return subjects;
}

// The subject's sex comes from the joined subjects row, because assessments carry none. Rows come
// newest first.
Archive::Reading<KeptAssessment> Archive::assessmentsOf(qint64 subjectId,
                                                        std::optional<Access> loggedAs)
{
    Reading<KeptAssessment> assessments;
    if (state() != ArchiveState::Ready && state() != ArchiveState::ReadOnlyNewer) {
        assessments.failed = state() == ArchiveState::Unreachable;
        return assessments;
    }
    QSqlQuery query;
    const QString statement =
        QStringLiteral("SELECT a.id, a.taken_at, a.height_text, a.weight_text, a.age_text,"
                       " s.sex, a.activity, a.build, a.program_version, a.saved_by, %1"
                       " FROM assessments a JOIN subjects s ON s.id = a.subject_id"
                       " WHERE a.subject_id = ? ORDER BY a.taken_at DESC, a.id DESC")
            .arg(figureColumns);
    assessments.failed = !runOnce(query, statement, {subjectId});
    const bool answered = m_store->watched(
        [&] {
            while (query.next()) {
                KeptAssessment kept;
                kept.id = query.value(0).toLongLong();
                kept.takenAt = readTime(query.value(1));
                kept.heightText = query.value(2).toString();
                kept.weightText = query.value(3).toString();
                kept.ageText = query.value(4).toString();
                kept.sex = fromName<Sex>(sexNames, query.value(5).toString());
                kept.activity = fromName<ActivityLevel>(activityNames, query.value(6).toString());
                kept.build = fromName<Constitution>(buildNames, query.value(7).toString());
                kept.programVersion = query.value(8).toString();
                kept.savedBy = query.value(9).toString();
                // The ten columns before the figures put ideal_weight_kg at index 10.
                kept.figures = readFigures(query, 10);
                completeKeptFigures(kept);
                assessments.append(kept);
            }
        },
        &query);
    if (!answered || query.lastError().isValid()) {
        assessments.clear();
        assessments.failed = true;
    }
    // Logging runs only after a successful read. A logging failure discards the rows, and unlogged
    // tells the caller whether the log itself refused.
    if (!assessments.failed && loggedAs) {
        // Never shown unlogged.
        const WriteOutcome logged = logAccess(*loggedAs, {subjectId});
        if (logged != WriteOutcome::Done) {
            assessments.clear();
            assessments.failed = true;
            assessments.unlogged = logged == WriteOutcome::Unlogged;
        }
    }
    return assessments;
}

// True only when the archive is readable, the query was answered and a row came back. Every
// failure reads as not held.
bool Archive::holdsAssessment(qint64 assessmentId)
{
    if (state() != ArchiveState::Ready && state() != ArchiveState::ReadOnlyNewer)
        return false;
    QSqlQuery query;
    if (!runOnce(query, QStringLiteral("SELECT 1 FROM assessments WHERE id = ?"), {assessmentId}))
        return false;
    bool held = false;
    return m_store->watched([&] { held = query.next(); }, &query) && held;
}

// A save that failed before its commit was never kept and is tried once more
// on a new session; one whose commit got no answer may or may not be there,
// and is reported as unconfirmed.
Archive::Kept Archive::keep(qint64 subjectId, const QString &name, const KeptAssessment &kept,
                            const std::optional<QList<qint64>> &namesakesAsked)
{
    // A file is made by the first save; a server away when the archive was
    // opened may be back.
    if (!m_store->readyToSave())
        return {m_store->unreachableOutcome()};
    // committing is set by keepOnce just before its commit. It tells a failure at the commit apart
    // from one earlier on.
    bool committing = false;
    const auto keepWatched = [&] {
        Kept done;
        m_store->watched(
            [&] { done = keepOnce(subjectId, name, kept, namesakesAsked, committing); });
        // Offline at the commit means the commit may have landed, so the outcome is reported as
        // Unconfirmed and not retried.
        if (committing && done.outcome == WriteOutcome::Offline)
            return Kept{WriteOutcome::Unconfirmed};
        return done;
    };
    const Kept first = keepWatched();
    // The second try runs only after a first Offline that came before the commit, with the store
    // still reachable and the session reopened. Its outcome is returned whatever it is.
    if (first.outcome != WriteOutcome::Offline || state() == ArchiveState::Unreachable ||
        !m_store->reopen())
        return first;
    return keepWatched();
}

// Returns false on a failed statement and leaves the error in query for the caller. found tells
// whether another subject of the same sex, with a name that sameName matches, is missing from
// asked. For example, with asked {4} and matching subjects 4 and 9, subject 9 sets found.
bool Archive::unaskedNamesake(QSqlQuery &query, qint64 newId, const QString &name,
                              const KeptAssessment &assessment, const QList<qint64> &asked,
                              bool &found)
{
    // Workstations making a subject take turns here, so that the second sees
    // the first's.
    if (!m_store->takeTurnForNewSubject(query))
        return false;
    // Ends the turn-taking statement, so the same query can run the next one.
    query.finish();
    if (!sql::run(query, QStringLiteral("SELECT id, name FROM subjects WHERE sex = ? AND id <> ?"),
                  {nameOf(sexNames, assessment.sex), newId}))
        return false;
    found = false;
    while (query.next()) {
        if (sameName(query.value(1).toString(), name) &&
            !asked.contains(query.value(0).toLongLong()))
            found = true;
    }
    query.finish();
    return true;
}

// Statements run in a fixed order inside one transaction: the subject's version rise or insertion,
// the namesake check, the assessment, the log row, the announcement, then the commit. Every early
// return rolls back, so no part of a save outlives a failure.
Archive::Kept Archive::keepOnce(qint64 subjectId, const QString &name, const KeptAssessment &kept,
                                const std::optional<QList<qint64>> &namesakesAsked,
                                bool &committing)
{
    // Reachable states other than Ready, such as ReadOnlyNewer, refuse writes.
    if (state() == ArchiveState::Unreachable)
        return {m_store->unreachableOutcome()};
    if (state() != ArchiveState::Ready)
        return {WriteOutcome::Refused};

    QSqlDatabase db = database();
    const auto fail = [this, &db](const QSqlError &error) {
        db.rollback();
        return Kept{outcomeOf(error)};
    };
    if (!db.transaction())
        return Kept{outcomeOf(db.lastError())};
    QSqlQuery query(db);
    if (subjectId != 0) {
        // The subject changes with every assessment; one deleted meanwhile takes none.
        if (!sql::run(query,
                      QStringLiteral("UPDATE subjects SET version = version + 1 WHERE id = ?"),
                      {subjectId}))
            return fail(query.lastError());
        // Zero rows means the subject was deleted meanwhile, and the save is Stale.
        if (query.numRowsAffected() == 0) {
            db.rollback();
            return {WriteOutcome::Stale};
        }
    } else {
        // RETURNING, since a server's last insert id is the session's, not the row's.
        if (!sql::run(query,
                      QStringLiteral("INSERT INTO subjects (name, sex) VALUES (?, ?) RETURNING id"),
                      {name.simplified(), nameOf(sexNames, kept.sex)}) ||
            !query.next())
            return fail(query.lastError());
        // The new subject's id is used by the namesake check and becomes the assessment's
        // subject_id.
        subjectId = query.value(0).toLongLong();
        query.finish();
        bool unasked = false;
        if (namesakesAsked &&
            !unaskedNamesake(query, subjectId, name, kept, *namesakesAsked, unasked))
            return fail(query.lastError());
        // Rolling back here also drops the subject inserted just above.
        if (unasked) {
            db.rollback();
            return {WriteOutcome::Namesake};
        }
    }
    // There are 8 leading values, 18 figures and saved_by, 27 in all, in the column order of the
    // INSERT below. Sex is not among them, because it is kept on the subject.
    const QVariantList values = QVariantList{subjectId,
                                             storedTime(kept.takenAt),
                                             kept.heightText,
                                             kept.weightText,
                                             kept.ageText,
                                             nameOf(activityNames, kept.activity),
                                             nameOf(buildNames, kept.build),
                                             kept.programVersion} +
                                figureValues(kept.figures) + QVariantList{m_store->who()};
    // One placeholder per value, so the placeholders follow figureValues' length.
    const QStringList marks(values.size(), QStringLiteral("?"));
    if (!sql::run(query,
                  QStringLiteral("INSERT INTO assessments (subject_id, taken_at, height_text,"
                                 " weight_text, age_text, activity, build, program_version, %1,"
                                 " saved_by)"
                                 " VALUES (%2) RETURNING id")
                      .arg(figureColumns, marks.join(',')),
                  values) ||
        !query.next())
        return fail(query.lastError());
    const qint64 assessmentId = query.value(0).toLongLong();
    query.finish();
    // A failure to log is mapped by logOutcomeOf, not outcomeOf, and the assessment is rolled back
    // with it: no save is kept unlogged.
    if (!m_store->log(query, Access::Saved, {subjectId})) {
        const WriteOutcome outcome = m_store->logOutcomeOf(query.lastError());
        db.rollback();
        return {outcome};
    }
    if (!m_store->announce(query, QStringLiteral("subject"), subjectId))
        return fail(query.lastError());
    query.finish();
    // Set before commit() is sent, so a commit that gets no answer is reported as Unconfirmed by
    // keep.
    committing = true;
    if (!db.commit())
        return fail(db.lastError());
    return {WriteOutcome::Done, subjectId, assessmentId};
}

// Runs statement through change; the transaction and its ending are change's. Zero affected rows
// give Stale without any log row. Otherwise the access is logged and the subject announced, in
// that order.
WriteOutcome Archive::write(const QString &statement, const QVariantList &values, qint64 subjectId,
                            Access access)
{
    return change([&](QSqlQuery &query) {
        if (!sql::run(query, statement, values))
            return outcomeOf(query.lastError());
        if (query.numRowsAffected() == 0)
            return WriteOutcome::Stale;
        query.finish();
        if (!m_store->log(query, access, {subjectId}))
            return m_store->logOutcomeOf(query.lastError());
        return m_store->announce(query, QStringLiteral("subject"), subjectId)
                   ? WriteOutcome::Done
                   : outcomeOf(query.lastError());
    });
}

// The WHERE on the old name makes a rename Stale once someone else has renamed the subject since
// it was read.
WriteOutcome Archive::rename(const KeptSubject &seen, const QString &name)
{
    // Only another rename or the subject's deletion stands in its way: a
    // colleague's new visit changes nothing the user renamed. The version
    // still rises, so that a delete of the subject as seen before is refused.
    // A rename refused leaves no row in the log: nothing was read or changed.
    return write(QStringLiteral("UPDATE subjects SET name = ?, version = version + 1"
                                " WHERE id = ? AND name = ?"),
                 {name.simplified(), seen.id, seen.name}, seen.id, Access::Renamed);
}

// Missing already, or gone between the lookup and the delete, gives Stale.
WriteOutcome Archive::removeAssessment(qint64 assessmentId)
{
    return change([&](QSqlQuery &query) {
        // The subject changes with it, so that a delete of the subject as
        // seen before is refused.
        if (!sql::run(query, QStringLiteral("SELECT subject_id FROM assessments WHERE id = ?"),
                      {assessmentId}))
            return outcomeOf(query.lastError());
        if (!query.next())
            return WriteOutcome::Stale;
        const qint64 subjectId = query.value(0).toLongLong();
        query.finish();
        // The version rises before the delete. numRowsAffected below refers to the DELETE, the
        // last statement run.
        if (!sql::run(query,
                      QStringLiteral("UPDATE subjects SET version = version + 1 WHERE id = ?"),
                      {subjectId}) ||
            !sql::run(query, QStringLiteral("DELETE FROM assessments WHERE id = ?"),
                      {assessmentId}))
            return outcomeOf(query.lastError());
        if (query.numRowsAffected() == 0)
            return WriteOutcome::Stale;
        query.finish();
        if (!m_store->log(query, Access::AssessmentRemoved, {subjectId}))
            return m_store->logOutcomeOf(query.lastError());
        // Announced under "assessment" with the assessment's id, where the other writes announce
        // the subject.
        return m_store->announce(query, QStringLiteral("assessment"), assessmentId)
                   ? WriteOutcome::Done
                   : outcomeOf(query.lastError());
    });
}

// seen.version must still match. For example, a subject read at version 5, then given a
// colleague's assessment (6), matches no row, and the delete is Stale.
WriteOutcome Archive::removeSubject(const KeptSubject &seen)
{
    // The assessments go with the subject, through the foreign key; the
    // subject's log stays, under the code alone.
    return write(QStringLiteral("DELETE FROM subjects WHERE id = ? AND version = ?"),
                 {seen.id, seen.version}, seen.id, Access::SubjectRemoved);
}
