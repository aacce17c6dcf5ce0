/*
 * Keeps the column names the archive's rows are read and written with, in table order, after the
 * id and parent columns. Each list is built once on first use and returned by reference. A name's
 * position in its list is the position of its value in every row's values, so the order must
 * follow the table definitions; code may look a column up with indexOf. planFoods and
 * practiceFoods both end with composition's nutrient columns.
 */
#include "record_columns.h"

namespace record_columns {

const QStringList &subjects()
{
    // The name comes first: code that reads a subject's or a practice food's values takes the name
    // at index 0.
    static const QStringList names = {QStringLiteral("name"), QStringLiteral("sex")};
    return names;
}

const QStringList &assessments()
{
    // The same order as the assessment columns after version 6, with saved_by and who_class last.
    static const QStringList names = {
        QStringLiteral("taken_at"),
        QStringLiteral("height_text"),
        QStringLiteral("weight_text"),
        QStringLiteral("age_text"),
        QStringLiteral("activity"),
        QStringLiteral("build"),
        QStringLiteral("ideal_weight_kg"),
        QStringLiteral("body_mass_index"),
        QStringLiteral("weight_class"),
        QStringLiteral("basal_metabolism_kcal"),
        QStringLiteral("activity_factor"),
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
        QStringLiteral("program_version"),
        QStringLiteral("bmi_z"),
        QStringLiteral("bmi_centile"),
        QStringLiteral("saved_by"),
        QStringLiteral("who_class"),
    };
    return names;
}

const QStringList &accessLog()
{
    static const QStringList names = {QStringLiteral("at"), QStringLiteral("role"),
                                      QStringLiteral("workstation"), QStringLiteral("action"),
                                      QStringLiteral("subject_id")};
    return names;
}

const QStringList &composition()
{
    static const QStringList names = {
        QStringLiteral("kcal"),           QStringLiteral("protein_g"), QStringLiteral("fat_g"),
        QStringLiteral("carbohydrate_g"), QStringLiteral("fibre_g"),   QStringLiteral("sugars_g"),
        QStringLiteral("saturated_g"),    QStringLiteral("sodium_mg"),
    };
    return names;
}

const QStringList &plans()
{
    // The plans table's columns after assessment_id, in its order.
    static const QStringList names = {
        QStringLiteral("energy_kcal"),       QStringLiteral("protein_g_per_kg"),
        QStringLiteral("protein_weight_kg"), QStringLiteral("fat_percent"),
        QStringLiteral("colazione_percent"), QStringLiteral("spuntino_percent"),
        QStringLiteral("pranzo_percent"),    QStringLiteral("merenda_percent"),
        QStringLiteral("cena_percent"),      QStringLiteral("note"),
        QStringLiteral("saved_at"),
    };
    return names;
}

const QStringList &planFoods()
{
    // practice_food_id comes before the composition, as in the plan_foods table.
    static const QStringList names =
        QStringList{QStringLiteral("position"),   QStringLiteral("meal"),
                    QStringLiteral("grams"),      QStringLiteral("name"),
                    QStringLiteral("food_group"), QStringLiteral("portion_g"),
                    QStringLiteral("ndb_no"),     QStringLiteral("practice_food_id")} +
        composition();
    return names;
}

const QStringList &practiceFoods()
{
    static const QStringList names =
        QStringList{QStringLiteral("name"), QStringLiteral("food_group"),
                    QStringLiteral("portion_g")} +
        composition();
    return names;
}

} // namespace record_columns
