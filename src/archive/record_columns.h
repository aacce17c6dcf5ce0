#pragma once

// The columns the records read and write, as the tables stand today: those
// after the row's id (and an assessment's subject_id), in their order. The
// schema's steps spell each version's tables on their own.

#include <QStringList>

namespace record_columns {

const QStringList &subjects();
const QStringList &assessments();
const QStringList &accessLog();
// A plan's, after its assessment_id; a plan food's, after its plan_id; a practice food's.
const QStringList &plans();
const QStringList &planFoods();
const QStringList &practiceFoods();
// The composition per 100 g, in the engine's order of nutrients.
const QStringList &composition();

} // namespace record_columns
