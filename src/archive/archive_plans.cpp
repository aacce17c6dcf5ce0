// The diet plans kept with the visits, and the practice's own foods. A plan
// keeps a copy of each food as it was, so that a food changed or removed
// later never changes a plan already kept.

#include "archive.h"
#include "archive_store.h"
#include "record_columns.h"
#include "sql_support.h"

using namespace assessment;

namespace {

// The notGiven marker is stored as a typed SQL NULL rather than as a number, so a missing nutrient
// stays missing; readComposition turns NULL back into notGiven.
QVariant compositionValue(double value)
{
    return value == notGiven ? QVariant(QMetaType::fromType<double>()) : QVariant(value);
}

// One value per nutrient, in Composition's order. Every statement that uses these puts them last,
// so each column list must end with the nutrient columns in this same order.
QVariantList compositionValues(const Composition &per100g)
{
    QVariantList values;
    for (double value : per100g)
        values << compositionValue(value);
    return values;
}

// Reads nutrientCount columns, starting at first, in Composition order. per100g{} zero-fills
// before the loop sets every entry.
Composition readComposition(const QSqlQuery &query, int first)
{
    Composition per100g{};
    for (std::size_t i = 0; i < nutrientCount; ++i) {
        const int column = first + int(i);
        per100g[i] = query.isNull(column) ? notGiven : query.value(column).toDouble();
    }
    return per100g;
}

// Groups are stored by their caption. readGroup reverses this, and any text foodGroupNamed does
// not recognise is read as Altro, so the reading never fails on a group.
QString groupName(FoodGroup group)
{
    return QString::fromUtf8(captionOf(group));
}

FoodGroup readGroup(const QVariant &value)
{
    return foodGroupNamed(value.toString().toStdString()).value_or(FoodGroup::Altro);
}

// Meals are matched by caption. A value that matches none is read as Colazione rather than failing
// the reading.
Meal readMeal(const QVariant &value)
{
    for (Meal meal : meals)
        if (value.toString() == QLatin1String(captionOf(meal)))
            return meal;
    return Meal::Colazione;
}

// The placeholder list for a statement. For example, 3 gives "?,?,?".
QString marks(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(',');
}

// Only a practice's own food keeps its id in the row. Any other food stores a NULL, which
// toLongLong reads back as 0.
QVariant practiceId(const Food &food)
{
    return food.isPracticeOwn() ? QVariant(food.practiceId)
                                : QVariant(QMetaType::fromType<qlonglong>());
}

// An empty number is stored as NULL. On reading, toString turns that NULL back into an empty
// string.
QVariant ndbNumber(const Food &food)
{
    return food.ndbNumber.empty() ? QVariant(QMetaType::fromType<QString>())
                                  : QVariant(QString::fromStdString(food.ndbNumber));
}

} // namespace

// A state that is neither Ready nor ReadOnlyNewer gives no plan. It counts as failed only when
// Unreachable, so an Absent archive reads as having no plan.
Archive::KeptPlan Archive::planOf(qint64 assessmentId, std::optional<Access> loggedAs)
{
    KeptPlan kept;
    if (state() != ArchiveState::Ready && state() != ArchiveState::ReadOnlyNewer) {
        kept.failed = state() == ArchiveState::Unreachable;
        return kept;
    }
    QSqlQuery query;
    const QString statement =
        QStringLiteral("SELECT p.id, a.subject_id, %1, f.id, %2 FROM assessments a"
                       " JOIN plans p ON p.assessment_id = a.id"
                       " LEFT JOIN plan_foods f ON f.plan_id = p.id"
                       " WHERE a.id = ? ORDER BY f.position")
            .arg(QStringLiteral("p.") + record_columns::plans().join(QStringLiteral(", p.")),
                 QStringLiteral("f.") + record_columns::planFoods().join(QStringLiteral(", f.")));
    // The LEFT JOIN gives a plan with no foods one row whose food columns are NULL. An assessment
    // with no plan gives no rows, and so no plan.
    kept.failed = !runOnce(query, statement, {assessmentId});
    qint64 subjectId = 0;
    const int planFirst = 2;
    // Layout: 0 is p.id, 1 is subject_id, plan columns from 2, then f.id, then the food columns.
    // foodFirst is the first column after f.id. Were plans() 11 columns long, f.id would be 13 and
    // foodFirst 14.
    const int foodFirst = planFirst + int(record_columns::plans().size()) + 1;
    const bool answered = m_store->watched(
        [&] {
            while (query.next()) {
                // The plan's own fields repeat on every food row, so only the first row builds the
                // plan.
                if (!kept.plan) {
                    subjectId = query.value(1).toLongLong();
                    MealPlan plan;
                    const auto number = [&](int column) {
                        return query.value(planFirst + column).toDouble();
                    };
                    plan.targets.energyKcal = number(0);
                    plan.targets.proteinGramsPerKg = number(1);
                    plan.targets.proteinWeightKg = number(2);
                    plan.targets.fatPercent = number(3);
                    for (std::size_t i = 0; i < mealCount; ++i)
                        plan.shares[i] = number(4 + int(i));
                    plan.note = query.value(planFirst + 9).toString().toStdString();
                    kept.plan = plan;
                }
                // f.id sits just before foodFirst. A NULL there is the LEFT JOIN's empty match.
                if (query.isNull(foodFirst - 1))
                    continue; // a plan of no foods
                PlanRow row;
                // foodFirst holds the position, already applied by ORDER BY. From +1 the columns
                // follow insertFood's order: meal, grams, name, group, portion, number, practice
                // id, then the nutrients.
                row.meal = readMeal(query.value(foodFirst + 1));
                row.grams = query.value(foodFirst + 2).toDouble();
                row.food.name = query.value(foodFirst + 3).toString().toStdString();
                row.food.group = readGroup(query.value(foodFirst + 4));
                row.food.portionGrams = query.value(foodFirst + 5).toDouble();
                row.food.ndbNumber = query.value(foodFirst + 6).toString().toStdString();
                row.food.practiceId = query.value(foodFirst + 7).toLongLong();
                row.food.per100g = readComposition(query, foodFirst + 8);
                kept.plan->rows.push_back(row);
            }
        },
        &query);
    // A reading cut short shows nothing, so a half-read plan is never taken as complete.
    if (!answered || query.lastError().isValid()) {
        kept.plan.reset();
        kept.failed = true;
    }
    // Only a plan that was found is logged. If the log refuses its row, the plan is withheld, so
    // nothing is shown that the log does not hold.
    if (!kept.failed && kept.plan && loggedAs) {
        const WriteOutcome logged = logAccess(*loggedAs, {subjectId});
        if (logged != WriteOutcome::Done) {
            kept.plan.reset();
            kept.failed = true;
            kept.unlogged = logged == WriteOutcome::Unlogged;
        }
    }
    return kept;
}

// Everything happens in one transaction: find the visit's subject, bump the subject's version,
// replace the plan and its foods, log PlanSaved, then announce. Any step that does not return Done
// makes change() roll back the whole of it.
WriteOutcome Archive::keepPlan(qint64 assessmentId, const MealPlan &plan)
{
    return change([&](QSqlQuery &query) {
        if (!sql::run(query, QStringLiteral("SELECT subject_id FROM assessments WHERE id = ?"),
                      {assessmentId}))
            return outcomeOf(query.lastError());
        // No assessment row means the visit was deleted since it was read.
        if (!query.next())
            return WriteOutcome::Stale;
        const qint64 subjectId = query.value(0).toLongLong();
        // The same query runs each statement in turn, so each result set is finished before the
        // next statement uses it.
        query.finish();
        // The subject changes with their plan, as with any of their visits.
        if (!sql::run(query,
                      QStringLiteral("UPDATE subjects SET version = version + 1 WHERE id = ?"),
                      {subjectId}) ||
            !sql::run(query, QStringLiteral("DELETE FROM plans WHERE assessment_id = ?"),
                      {assessmentId}))
            return outcomeOf(query.lastError());
        // Order: assessment_id, then plans() in order: the four targets, one share per meal, the
        // note and the time of keeping as UTC ISO text.
        QVariantList values{assessmentId, plan.targets.energyKcal, plan.targets.proteinGramsPerKg,
                            plan.targets.proteinWeightKg, plan.targets.fatPercent};
        for (double share : plan.shares)
            values << share;
        values << QString::fromStdString(plan.note)
               << QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        if (!sql::run(
                query,
                QStringLiteral("INSERT INTO plans (assessment_id, %1) VALUES (%2)"
                               " RETURNING id")
                    .arg(record_columns::plans().join(QStringLiteral(", ")), marks(values.size())),
                values) ||
            !query.next())
            return outcomeOf(query.lastError());
        const qint64 planId = query.value(0).toLongLong();
        query.finish();
        const QString insertFood =
            QStringLiteral("INSERT INTO plan_foods (plan_id, %1) VALUES (%2)")
                .arg(record_columns::planFoods().join(QStringLiteral(", ")),
                     marks(record_columns::planFoods().size() + 1));
        // Positions count up from 0 in the plan's row order, which planOf restores with ORDER BY
        // f.position.
        int position = 0;
        for (const PlanRow &row : plan.rows) {
            const QVariantList food = QVariantList{planId,
                                                   position++,
                                                   QString::fromLatin1(captionOf(row.meal)),
                                                   row.grams,
                                                   QString::fromStdString(row.food.name),
                                                   groupName(row.food.group),
                                                   row.food.portionGrams,
                                                   ndbNumber(row.food),
                                                   practiceId(row.food)} +
                                      compositionValues(row.food.per100g);
            if (!sql::run(query, insertFood, food))
                return outcomeOf(query.lastError());
        }
        query.finish();
        // The log row is in this plan's transaction, so a refused row also leaves the old plan in
        // place.
        if (!m_store->log(query, Access::PlanSaved, {subjectId}))
            return m_store->logOutcomeOf(query.lastError());
        return m_store->announce(query, QStringLiteral("subject"), subjectId)
                   ? WriteOutcome::Done
                   : outcomeOf(query.lastError());
    });
}

// Only reads the subject id, then leaves the writing to logAccess's own transaction. A file of a
// newer version is allowed, since its log still takes rows.
WriteOutcome Archive::logVisitAccess(Access access, qint64 assessmentId)
{
    if (state() != ArchiveState::Ready && state() != ArchiveState::ReadOnlyNewer)
        return WriteOutcome::Refused;
    QSqlQuery query;
    if (!runOnce(query, QStringLiteral("SELECT subject_id FROM assessments WHERE id = ?"),
                 {assessmentId}))
        return outcomeOf(query.lastError());
    qint64 subjectId = 0;
    // A result with no row leaves subjectId at 0, which later means the visit is gone (Stale). A
    // watched call that was not answered is Offline.
    if (!m_store->watched([&] { subjectId = query.next() ? query.value(0).toLongLong() : 0; },
                          &query))
        return WriteOutcome::Offline;
    // Releases this reading's statement before logAccess begins its transaction.
    query = QSqlQuery();
    return subjectId == 0 ? WriteOutcome::Stale : logAccess(access, {subjectId});
}

// Column 0 is the id, then practiceFoods() from 1: name, group, portion, and the nutrients from 4.
Archive::Reading<Food> Archive::practiceFoods()
{
    Reading<Food> foods;
    if (state() != ArchiveState::Ready && state() != ArchiveState::ReadOnlyNewer) {
        foods.failed = state() == ArchiveState::Unreachable;
        return foods;
    }
    QSqlQuery query;
    const QString statement = QStringLiteral("SELECT id, %1 FROM practice_foods ORDER BY name")
                                  .arg(record_columns::practiceFoods().join(QStringLiteral(", ")));
    foods.failed = !runOnce(query, statement, {});
    const bool answered = m_store->watched(
        [&] {
            while (query.next()) {
                Food food;
                food.practiceId = query.value(0).toLongLong();
                food.name = query.value(1).toString().toStdString();
                food.group = readGroup(query.value(2));
                food.portionGrams = query.value(3).toDouble();
                food.per100g = readComposition(query, 4);
                foods.append(food);
            }
        },
        &query);
    if (!answered || query.lastError().isValid()) {
        foods.clear();
        foods.failed = true;
    }
    return foods;
}

// The values are built once, in practiceFoods() column order. The INSERT uses them as they are;
// the UPDATE appends the id for its WHERE.
WriteOutcome Archive::keepPracticeFood(Food &food)
{
    const QVariantList values =
        QVariantList{QString::fromStdString(food.name), groupName(food.group), food.portionGrams} +
        compositionValues(food.per100g);
    return change([&](QSqlQuery &query) {
        // A name another food has is refused, not replaced.
        if (!sql::run(query,
                      QStringLiteral("SELECT id FROM practice_foods WHERE name = ? AND id <> ?"),
                      {QString::fromStdString(food.name), food.practiceId}))
            return outcomeOf(query.lastError());
        // The check skips the food's own id, so renaming a food to its current name is not a
        // clash.
        if (query.next())
            return WriteOutcome::Namesake;
        query.finish();
        const QStringList &columns = record_columns::practiceFoods();
        if (!food.isPracticeOwn()) {
            if (!sql::run(query,
                          QStringLiteral("INSERT INTO practice_foods (%1) VALUES (%2) RETURNING id")
                              .arg(columns.join(QStringLiteral(", ")), marks(columns.size())),
                          values) ||
                !query.next())
                return outcomeOf(query.lastError());
            // The new id is written back into the caller's food.
            food.practiceId = query.value(0).toLongLong();
            query.finish();
        } else {
            // The columns joined with " = ?, " give "a = ?, b = ?, …" once the last " = ?" is
            // added, one placeholder per value.
            if (!sql::run(query,
                          QStringLiteral("UPDATE practice_foods SET %1 = ? WHERE id = ?")
                              .arg(columns.join(QStringLiteral(" = ?, "))),
                          values + QVariantList{food.practiceId}))
                return outcomeOf(query.lastError());
            // No row updated means another workstation removed the food meanwhile.
            if (query.numRowsAffected() == 0)
                return WriteOutcome::Stale;
        }
        return m_store->announce(query, QStringLiteral("foods"), food.practiceId)
                   ? WriteOutcome::Done
                   : outcomeOf(query.lastError());
    });
}

// Only the practice_foods row goes. Plans hold their own copies of the food, so no plan changes
// with it.
WriteOutcome Archive::removePracticeFood(qint64 practiceId)
{
    return change([&](QSqlQuery &query) {
        if (!sql::run(query, QStringLiteral("DELETE FROM practice_foods WHERE id = ?"),
                      {practiceId}))
            return outcomeOf(query.lastError());
        if (query.numRowsAffected() == 0)
            return WriteOutcome::Stale;
        return m_store->announce(query, QStringLiteral("foods"), practiceId)
                   ? WriteOutcome::Done
                   : outcomeOf(query.lastError());
    });
}
