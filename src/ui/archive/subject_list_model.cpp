/*
 * Lists kept subjects for the archive window, one row per subject in id order. setSubjects
 * replaces the rows and counts how many subjects bear each name, compared after collapsing spaces
 * and folding case. data uses that count to add visits and code to the text of namesakes, so two
 * subjects called the same can be told apart. subject looks a listed subject up by id for commands
 * that check whether it is still there.
 */
#include "subject_list_model.h"

#include "archive_texts.h"

#include <QLocale>
#include <algorithm>

namespace {

// Names as sameName() compares them.
QString nameKey(const QString &name)
{
    // "rossi  mario" and "Rossi Mario" give the same key, so they count as namesakes.
    return name.simplified().toCaseFolded();
}

} // namespace

void SubjectListModel::setSubjects(const QList<KeptSubject> &subjects)
{
    m_bearers.clear();
    for (const KeptSubject &subject : subjects)
        ++m_bearers[nameKey(subject.name)];
    // In the order of their codes, which a rename never changes: the views
    // sort them by name.
    QList<KeptSubject> byId = subjects;
    std::sort(byId.begin(), byId.end(),
              [](const KeptSubject &a, const KeptSubject &b) { return a.id < b.id; });
    // The name counts are made before the rows are set, so data sees counts for the new rows.
    setRows(byId);
}

const KeptSubject *SubjectListModel::subject(qint64 id) const
{
    // A linear search; the pointer returned points into the rows, so it is valid only until they
    // are set again.
    for (const KeptSubject &subject : rows()) {
        if (subject.id == id)
            return &subject;
    }
    return nullptr;
}

QVariant SubjectListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const KeptSubject &subject = rows().at(index.row());
    const QLocale locale;
    switch (role) {
    case Qt::DisplayRole: {
        QString last = subject.lastAssessed.isValid()
                           ? locale.toString(subject.lastAssessed.date(), QLocale::ShortFormat)
                           : QStringLiteral("nessuna valutazione");
        // Namesakes are told apart by their visits and their code.
        if (m_bearers.value(nameKey(subject.name)) > 1)
            last +=
                QStringLiteral("; %1cod. %2")
                    .arg(subject.assessments > 0 ? visitsText(subject, locale) + "; " : QString())
                    .arg(subject.id);
        return QStringLiteral("%1 (%2)").arg(subject.name, last);
    }
    case Qt::ToolTipRole:
        // The tooltip says the sex and the visits for every subject, namesake or not.
        return QStringLiteral("%1, %2").arg(assessment::captionOf(subject.sex),
                                            subject.assessments > 0
                                                ? visitsText(subject, locale)
                                                : QStringLiteral("nessuna valutazione"));
    case IdRole:
        return subject.id;
    case NameRole:
        return subject.name;
    default:
        return QVariant();
    }
}
