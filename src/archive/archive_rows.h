#pragma once

// The rows of an archive as they move between stores: read with their ids,
// written with them, and compared by count and checksum on both sides.

#include "archive.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>

namespace archive_rows {

struct Row
{
    qint64 id = 0;
    // The row it belongs to: an assessment's subject, a plan's assessment, a
    // plan food's plan; 0 for the others.
    qint64 parentId = 0;
    QVariantList values; // the columns after the ids
};

struct Records
{
    QList<Row> subjects;
    QList<Row> assessments;
    QList<Row> plans;
    QList<Row> planFoods;
    QList<Row> practiceFoods;
    QSqlError error; // valid when a read failed
};

// Every subject and practice's food, and the assessments with ids from first
// to last with their plans and the plans' foods (every one when both are 0).
Records readRecords(const QSqlDatabase &db, qint64 first = 0, qint64 last = 0);

} // namespace archive_rows
