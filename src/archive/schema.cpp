/*
 * Builds the statements that make and change the archive's tables. steps() lists each schema
 * version's statements in version order, from the first tables to the plan tables. The assessments
 * column list is kept as text at each version where the table was rebuilt (the first, 4 and 6),
 * and namesOf reads the names back out of that text to copy rows into the next table.
 * growthColumnSteps and optionalFiguresSteps make the changes of steps 4 and 6 with ALTER
 * statements instead of a rebuild. planTables takes the id column's definition and type as
 * arguments, so the same tables can be made with another id.
 */
#include "schema.h"

namespace schema {

// The text starts after the id and subject_id columns and ends with the closing parenthesis of
// CREATE TABLE, so it is appended to an opening that ends in a comma.
const QString &firstAssessmentColumns()
{
    static const QString columns =
        QStringLiteral(" taken_at VARCHAR(20) NOT NULL,"
                       " height_text VARCHAR(10) NOT NULL,"
                       " weight_text VARCHAR(10) NOT NULL,"
                       " age_text VARCHAR(10) NOT NULL,"
                       " activity VARCHAR(10) NOT NULL,"
                       " build VARCHAR(10) NOT NULL,"
                       " ideal_weight_kg DOUBLE PRECISION NOT NULL,"
                       " body_mass_index DOUBLE PRECISION NOT NULL,"
                       " weight_class VARCHAR(20) NOT NULL,"
                       " basal_metabolism_kcal DOUBLE PRECISION NOT NULL,"
                       " activity_factor DOUBLE PRECISION,"
                       " daily_energy_kcal DOUBLE PRECISION NOT NULL,"
                       " proteins_kcal DOUBLE PRECISION NOT NULL,"
                       " proteins_g DOUBLE PRECISION NOT NULL,"
                       " fats_kcal DOUBLE PRECISION NOT NULL,"
                       " fats_g DOUBLE PRECISION NOT NULL,"
                       " carbohydrates_kcal DOUBLE PRECISION NOT NULL,"
                       " carbohydrates_g DOUBLE PRECISION NOT NULL,"
                       " hips_cm DOUBLE PRECISION NOT NULL,"
                       " waist_cm DOUBLE PRECISION NOT NULL,"
                       " thighs_cm DOUBLE PRECISION NOT NULL,"
                       " program_version VARCHAR(20) NOT NULL)");
    return columns;
}

namespace {

// Version 4's: the first version's, an infant with no ideal weight, and a
// growing subject's place on the growth reference.
const QString columnsAt4 = QStringLiteral(" taken_at VARCHAR(20) NOT NULL,"
                                          " height_text VARCHAR(10) NOT NULL,"
                                          " weight_text VARCHAR(10) NOT NULL,"
                                          " age_text VARCHAR(10) NOT NULL,"
                                          " activity VARCHAR(10) NOT NULL,"
                                          " build VARCHAR(10) NOT NULL,"
                                          " ideal_weight_kg DOUBLE PRECISION,"
                                          " body_mass_index DOUBLE PRECISION NOT NULL,"
                                          " weight_class VARCHAR(20) NOT NULL,"
                                          " basal_metabolism_kcal DOUBLE PRECISION NOT NULL,"
                                          " activity_factor DOUBLE PRECISION,"
                                          " daily_energy_kcal DOUBLE PRECISION NOT NULL,"
                                          " proteins_kcal DOUBLE PRECISION NOT NULL,"
                                          " proteins_g DOUBLE PRECISION NOT NULL,"
                                          " fats_kcal DOUBLE PRECISION NOT NULL,"
                                          " fats_g DOUBLE PRECISION NOT NULL,"
                                          " carbohydrates_kcal DOUBLE PRECISION NOT NULL,"
                                          " carbohydrates_g DOUBLE PRECISION NOT NULL,"
                                          " hips_cm DOUBLE PRECISION NOT NULL,"
                                          " waist_cm DOUBLE PRECISION NOT NULL,"
                                          " thighs_cm DOUBLE PRECISION NOT NULL,"
                                          " program_version VARCHAR(20) NOT NULL,"
                                          " bmi_z DOUBLE PRECISION,"
                                          " bmi_centile DOUBLE PRECISION)");

// Version 6's: an infant with no requirement or split, a growing subject with
// no ideal circumference, and an adult's class by WHO's bounds.
const QString columnsAt6 = QStringLiteral(" taken_at VARCHAR(20) NOT NULL,"
                                          " height_text VARCHAR(10) NOT NULL,"
                                          " weight_text VARCHAR(10) NOT NULL,"
                                          " age_text VARCHAR(10) NOT NULL,"
                                          " activity VARCHAR(10) NOT NULL,"
                                          " build VARCHAR(10) NOT NULL,"
                                          " ideal_weight_kg DOUBLE PRECISION,"
                                          " body_mass_index DOUBLE PRECISION NOT NULL,"
                                          " weight_class VARCHAR(20) NOT NULL,"
                                          " basal_metabolism_kcal DOUBLE PRECISION NOT NULL,"
                                          " activity_factor DOUBLE PRECISION,"
                                          " daily_energy_kcal DOUBLE PRECISION,"
                                          " proteins_kcal DOUBLE PRECISION,"
                                          " proteins_g DOUBLE PRECISION,"
                                          " fats_kcal DOUBLE PRECISION,"
                                          " fats_g DOUBLE PRECISION,"
                                          " carbohydrates_kcal DOUBLE PRECISION,"
                                          " carbohydrates_g DOUBLE PRECISION,"
                                          " hips_cm DOUBLE PRECISION,"
                                          " waist_cm DOUBLE PRECISION,"
                                          " thighs_cm DOUBLE PRECISION,"
                                          " program_version VARCHAR(20) NOT NULL,"
                                          " bmi_z DOUBLE PRECISION,"
                                          " bmi_centile DOUBLE PRECISION,"
                                          " saved_by VARCHAR(100),"
                                          " who_class VARCHAR(40))");

// The figures an infant or a growing subject may lack from version 6.
const QStringList optionalFromVersion6 = {
    QStringLiteral("daily_energy_kcal"),
    QStringLiteral("proteins_kcal"),
    QStringLiteral("proteins_g"),
    QStringLiteral("fats_kcal"),
    QStringLiteral("fats_g"),
    QStringLiteral("carbohydrates_kcal"),
    QStringLiteral("carbohydrates_g"),
    QStringLiteral("hips_cm"),
    QStringLiteral("waist_cm"),
    QStringLiteral("thighs_cm"),
};

// Each comma-separated piece, trimmed, gives its first word: " ideal_weight_kg DOUBLE PRECISION
// NOT NULL" gives "ideal_weight_kg", and the last piece's closing parenthesis falls after its
// name. This holds only while no column type contains a comma.
QStringList namesOf(const QString &columns)
{
    QStringList names;
    for (const QString &column : columns.split(','))
        names << column.trimmed().section(' ', 0, 0);
    return names;
}

} // namespace

// The assessments columns as they stand after version 6, the latest rebuild.
const QString &assessmentColumns()
{
    return columnsAt6;
}

QStringList growthColumnSteps()
{
    // Version 4's change as ALTER statements: ideal_weight_kg becomes nullable, and bmi_z and
    // bmi_centile are added as nullable columns, as columnsAt4 has them.
    return {QStringLiteral("ALTER TABLE assessments ALTER COLUMN ideal_weight_kg DROP NOT NULL"),
            QStringLiteral("ALTER TABLE assessments ADD COLUMN bmi_z DOUBLE PRECISION"),
            QStringLiteral("ALTER TABLE assessments ADD COLUMN bmi_centile DOUBLE PRECISION")};
}

QStringList optionalFiguresSteps()
{
    // One DROP NOT NULL for each column in optionalFromVersion6, then who_class. saved_by, which
    // columnsAt6 also holds, is not among these statements.
    QStringList steps;
    for (const QString &column : optionalFromVersion6)
        steps
            << QStringLiteral("ALTER TABLE assessments ALTER COLUMN %1 DROP NOT NULL").arg(column);
    return steps << QStringLiteral("ALTER TABLE assessments ADD COLUMN who_class VARCHAR(40)");
}

const QString &savedByColumn()
{
    // The same definition that columnsAt6 holds. Step 5 adds the column with ALTER TABLE, so it is
    // missing from columnsAt4, and step 6 names saved_by beside those columns when copying.
    static const QString column = QStringLiteral("saved_by VARCHAR(100)");
    return column;
}

// idColumn is the whole definition of each table's id column; idType is the type of the columns
// that hold another row's id. Step 7 passes INTEGER PRIMARY KEY and INTEGER.
QStringList planTables(const QString &idColumn, const QString &idType)
{
    // Per 100 g; NULL where the source gives no value.
    const QString composition = QStringLiteral(" kcal DOUBLE PRECISION,"
                                               " protein_g DOUBLE PRECISION,"
                                               " fat_g DOUBLE PRECISION,"
                                               " carbohydrate_g DOUBLE PRECISION,"
                                               " fibre_g DOUBLE PRECISION,"
                                               " sugars_g DOUBLE PRECISION,"
                                               " saturated_g DOUBLE PRECISION,"
                                               " sodium_mg DOUBLE PRECISION");
    // assessment_id is UNIQUE, so an assessment has at most one plan. Deleting an assessment
    // deletes its plan, and through plan_id the plan's foods. The composition text is appended
    // after .arg, so its columns close both food tables in composition()'s order.
    return {
        QStringLiteral("CREATE TABLE plans (%1,"
                       " assessment_id %2 NOT NULL UNIQUE"
                       "  REFERENCES assessments (id) ON DELETE CASCADE,"
                       " energy_kcal DOUBLE PRECISION NOT NULL,"
                       " protein_g_per_kg DOUBLE PRECISION NOT NULL,"
                       " protein_weight_kg DOUBLE PRECISION NOT NULL,"
                       " fat_percent DOUBLE PRECISION NOT NULL,"
                       " colazione_percent DOUBLE PRECISION NOT NULL,"
                       " spuntino_percent DOUBLE PRECISION NOT NULL,"
                       " pranzo_percent DOUBLE PRECISION NOT NULL,"
                       " merenda_percent DOUBLE PRECISION NOT NULL,"
                       " cena_percent DOUBLE PRECISION NOT NULL,"
                       " note VARCHAR(4000) NOT NULL,"
                       " saved_at VARCHAR(20) NOT NULL)")
            .arg(idColumn, idType),
        // A food's copy, so that a food changed or removed later leaves the plan as it was.
        QStringLiteral("CREATE TABLE plan_foods (%1,"
                       " plan_id %2 NOT NULL REFERENCES plans (id) ON DELETE CASCADE,"
                       " position INTEGER NOT NULL,"
                       " meal VARCHAR(10) NOT NULL,"
                       " grams DOUBLE PRECISION NOT NULL,"
                       " name VARCHAR(100) NOT NULL,"
                       " food_group VARCHAR(40) NOT NULL,"
                       " portion_g DOUBLE PRECISION NOT NULL,"
                       " ndb_no VARCHAR(5),"
                       " practice_food_id %2,")
                .arg(idColumn, idType) +
            composition + QStringLiteral(")"),
        QStringLiteral("CREATE INDEX plan_foods_by_plan ON plan_foods (plan_id, position)"),
        QStringLiteral("CREATE TABLE practice_foods (%1,"
                       " name VARCHAR(100) NOT NULL UNIQUE,"
                       " food_group VARCHAR(40) NOT NULL,"
                       " portion_g DOUBLE PRECISION NOT NULL,")
                .arg(idColumn) +
            composition + QStringLiteral(")"),
    };
}

// DEFAULT 1 gives every existing subject version 1 when the column is added.
const QString &subjectVersionColumn()
{
    static const QString statement =
        QStringLiteral("ALTER TABLE subjects ADD COLUMN version INTEGER NOT NULL DEFAULT 1");
    return statement;
}

// Plain types and statements, so that a server database can take the same tables.
const QList<QStringList> &steps()
{
    // Built once on first call. A rebuild, as in steps 4 and 6, creates the new table, copies each
    // row with its id, drops the old table, renames the new one and makes the index again under
    // the same name, which dropping the old table's index has freed. A column new at a rebuild,
    // such as bmi_z at 4 or who_class at 6, stays NULL in copied rows.
    static const QList<QStringList> all = {
        // 1: subjects and their assessments, each with its inputs as typed and
        // its figures as shown.
        {
            QStringLiteral("CREATE TABLE subjects ("
                           " id INTEGER PRIMARY KEY,"
                           " name VARCHAR(100) NOT NULL,"
                           " sex VARCHAR(10) NOT NULL)"),
            QStringLiteral("CREATE TABLE assessments ("
                           " id INTEGER PRIMARY KEY,"
                           " subject_id INTEGER NOT NULL"
                           "  REFERENCES subjects (id) ON DELETE CASCADE,") +
                firstAssessmentColumns(),
        },
        // 2: a subject's assessments found and ordered by date without a scan.
        {
            QStringLiteral("CREATE INDEX assessments_by_subject"
                           " ON assessments (subject_id, taken_at)"),
        },
        // 3: a subject's version, raised by every change to them or to their
        // assessments, so that a change made on what another Nutrivo has
        // changed since is refused.
        {
            subjectVersionColumn(),
        },
        // 4: a growing subject's z-score and centile, and no ideal weight for an
        // infant. A file's column loses NOT NULL only with a new table.
        {
            QStringLiteral("CREATE TABLE assessments_4 ("
                           " id INTEGER PRIMARY KEY,"
                           " subject_id INTEGER NOT NULL"
                           "  REFERENCES subjects (id) ON DELETE CASCADE,") +
                columnsAt4,
            QStringLiteral("INSERT INTO assessments_4 (id, subject_id, %1)"
                           " SELECT id, subject_id, %1 FROM assessments")
                .arg(namesOf(firstAssessmentColumns()).join(", ")),
            QStringLiteral("DROP TABLE assessments"),
            QStringLiteral("ALTER TABLE assessments_4 RENAME TO assessments"),
            QStringLiteral("CREATE INDEX assessments_by_subject"
                           " ON assessments (subject_id, taken_at)"),
        },
        // 5: who saved each assessment, and the log of every reading and
        // change of a subject's data, which no statement changes once written.
        {
            QStringLiteral("ALTER TABLE assessments ADD COLUMN ") + savedByColumn(),
            QStringLiteral("CREATE TABLE access_log ("
                           " id INTEGER PRIMARY KEY,"
                           " at VARCHAR(20) NOT NULL,"
                           " role VARCHAR(100) NOT NULL,"
                           " workstation VARCHAR(255) NOT NULL,"
                           " action VARCHAR(40) NOT NULL,"
                           " subject_id INTEGER NOT NULL)"),
            QStringLiteral("CREATE INDEX access_log_by_subject ON access_log (subject_id, id)"),
            QStringLiteral("CREATE TRIGGER access_log_never_changed BEFORE UPDATE ON access_log"
                           " BEGIN SELECT RAISE(ABORT, 'the access log is only added to'); END"),
            QStringLiteral("CREATE TRIGGER access_log_never_deleted BEFORE DELETE ON access_log"
                           " BEGIN SELECT RAISE(ABORT, 'the access log is only added to'); END"),
        },
        // 6: no requirement or split for an infant, no ideal circumference for
        // a growing subject, and an adult's class by WHO's bounds.
        {
            QStringLiteral("CREATE TABLE assessments_6 ("
                           " id INTEGER PRIMARY KEY,"
                           " subject_id INTEGER NOT NULL"
                           "  REFERENCES subjects (id) ON DELETE CASCADE,") +
                columnsAt6,
            QStringLiteral("INSERT INTO assessments_6 (id, subject_id, %1, saved_by)"
                           " SELECT id, subject_id, %1, saved_by FROM assessments")
                .arg(namesOf(columnsAt4).join(QStringLiteral(", "))),
            QStringLiteral("DROP TABLE assessments"),
            QStringLiteral("ALTER TABLE assessments_6 RENAME TO assessments"),
            QStringLiteral("CREATE INDEX assessments_by_subject"
                           " ON assessments (subject_id, taken_at)"),
        },
        // 7: the diet plans kept with the visits, and the practice's own foods.
        planTables(QStringLiteral("id INTEGER PRIMARY KEY"), QStringLiteral("INTEGER")),
    };
    // Step 5's triggers abort any UPDATE or DELETE on access_log. Its subject_id refers to no
    // table, so deleting a subject neither cascades into the log nor is held back by it.
    return all;
}

} // namespace schema
