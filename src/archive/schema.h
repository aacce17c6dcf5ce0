#pragma once

// The archive's tables, version by version. A file's version is its
// user_version; each step takes a file one version further.

#include <QStringList>

namespace schema {

// Marks the file as Nutrivo's ("Nutr"), so another program's database in the
// archive's place is recognised and left alone.
constexpr quint32 applicationId = 0x4E757472;

// The assessments' columns after id and subject_id, the same on a server:
// as the first version made them, and as they are now.
const QString &firstAssessmentColumns();
const QString &assessmentColumns();
// What takes a server's assessments from the first columns to the growth
// columns (4), and from there to optional figures and WHO's class (6).
QStringList growthColumnSteps();
QStringList optionalFiguresSteps();
// The role that saved an assessment, added after the growth columns (5).
const QString &savedByColumn();

// A visit's diet plan, its foods as they were when kept, and the practice's
// own foods (7); idColumn and idType are the store's way of naming rows.
QStringList planTables(const QString &idColumn, const QString &idType);

// The subjects' row version, the same on a server.
const QString &subjectVersionColumn();

// The statements that take a file from version n - 1 to n, for n from 1.
const QList<QStringList> &steps();

inline int currentVersion()
{
    return int(steps().size());
}

} // namespace schema
