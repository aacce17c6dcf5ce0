#pragma once

// Work with the archive asked for over a window, answered later: the windows
// keep painting and taking input meanwhile. After a moment without an answer
// a small window says the server is slow to answer and offers "Annulla",
// which ends the statement under way (a commit already sent then stays
// unconfirmed); the answer closes it.

#include "archive/archive_session.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QProgressDialog;

// How long an answer may take before the small window shows.
constexpr int slowAnswerMs = 300;

// The wait the user sees for one answer: the wait cursor at once, the small
// window after slowAnswerMs; both end with it.
class AwaitedAnswer : public QObject
{
    Q_OBJECT

public:
    AwaitedAnswer(QWidget *over, const QString &title, ArchiveSession &session);
    ~AwaitedAnswer() override;

private:
    void showSlowWindow();

    QPointer<QWidget> m_over;
    QString m_title;
    ArchiveSession &m_session;
    QPointer<QProgressDialog> m_window;
};

// work(Archive &) with the archive in use; then(result) over the window once
// answered, unless it has gone or another archive came into use meanwhile.
template <typename Work, typename Then>
void askArchive(QWidget *over, const QString &title, ArchiveSession &session, Work work, Then then)
{
    auto *awaited = new AwaitedAnswer(over, title, session);
    QObject *context = over ? static_cast<QObject *>(over) : &session;
    session.request(context, std::move(work), std::move(then), [awaited] { delete awaited; });
}

// The same with an archive tried aside: then(archive, result) takes it back,
// and hands it to the session to use or to dispose of.
template <typename Work, typename Then>
void askAside(QWidget *over, const QString &title, ArchiveSession &session,
              std::unique_ptr<Archive> aside, Work work, Then then)
{
    auto *awaited = new AwaitedAnswer(over, title, session);
    const QPointer<QObject> guard = over ? static_cast<QObject *>(over) : &session;
    Archive &archive = *aside;
    auto held = std::make_shared<std::unique_ptr<Archive>>(std::move(aside));
    auto result = std::make_shared<std::optional<decltype(work(archive))>>();
    session.send(
        archive, [&archive, result, work] { *result = work(archive); },
        [&session, awaited, guard, held, result, then] {
            delete awaited;
            if (guard)
                then(std::move(*held), std::move(**result));
            else
                session.dispose(std::move(*held));
        });
}
