#pragma once

// Opens the archive in use, changes it for another, and keeps a development
// in it, asking over the window that wants it whether a subject of the same
// name is the same person. Each answers later, through what it is given.

#include "archive/archive_session.h"
#include "archive_texts.h"

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

class ArchiveKeeper : public QObject
{
    Q_OBJECT

public:
    explicit ArchiveKeeper(ArchiveSession &archive) : m_archive(archive) {}

    // Opens the file where there is one, saying so once when it cannot be used
    // (unless forSaving, whose own message says it then); then with its state.
    void openArchive(QWidget *over, std::function<void(ArchiveState)> then = {},
                     bool forSaving = false);
    // Another practice's server in use from now on, and remembered, once it
    // answers; otherwise it says why and the archive in use stays as it was.
    // then(whether it was taken).
    void chooseServer(QWidget *over, const ServerAddress &address, std::function<void(bool)> then);
    // The personal file from now on, remembered; then once it is opened.
    void choosePersonal(std::function<void()> then);
    // A server that did not answer opened again, without a word; then is
    // called once it is tried (unless context has gone).
    void reopenUnreachable(QObject *context, const std::function<void()> &then);
    // Ignored while an earlier one is still under way. then, once it is kept
    // (or was already), with where; toldWhenThere says when it was already.
    using Kept = std::function<void(const Archive::Kept &)>;
    void keep(QWidget *over, const QString &name, const KeptAssessment &assessment, Kept then = {},
              bool toldWhenThere = true);
    // The visit's plan kept with it; the visit kept first when it is not yet.
    // then(whether the plan was kept).
    void keepPlan(QWidget *over, const QString &name, const KeptAssessment &assessment,
                  const assessment::MealPlan &plan, std::function<void(qint64, bool)> then);

signals:
    void changed();

private:
    using Underway = std::shared_ptr<void>;
    void opened(QWidget *over, const QString &title, ArchiveState state, bool told, bool forSaving,
                const std::function<void(ArchiveState)> &then);
    void toldOpened(QWidget *over, const QString &title, ArchiveNotice notice, ArchiveState state,
                    bool told, bool forSaving, const std::function<void(ArchiveState)> &then);
    void keepOpened(QWidget *over, const QString &name, const KeptAssessment &assessment,
                    const Underway &underway, const Kept &then, bool toldWhenThere);
    // Asks which subject the assessment goes to, among the namesakes read now,
    // and keeps it there; asked again when another workstation made one meanwhile.
    void keepChosen(QWidget *over, const QString &name, const KeptAssessment &assessment,
                    const Underway &underway, const Kept &then);
    void kept(QWidget *over, const QString &name, const Archive::Kept &kept, const Kept &then);

    ArchiveSession &m_archive;
    bool m_opened = false;
    bool m_keeping = false;
    // The practice's archive was not prepared: saves went to the personal one.
    bool m_personalInstead = false;
};
