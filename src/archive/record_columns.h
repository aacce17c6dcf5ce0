#pragma once

// The columns the records read and write, as the tables stand today: those
// after the row's id (and an assessment's subject_id), in their order. The
// schema's steps spell each version's tables on their own.

#include <QStringList>

namespace record_columns {

const QStringList &subjects();
const QStringList &assessments();
const QStringList &accessLog();

} // namespace record_columns
