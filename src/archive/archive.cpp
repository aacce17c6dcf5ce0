/*
 * Archive hands nearly every call to the one ArchiveStore chosen when it is built: a FileStore for
 * a path, a ServerStore for a server address. State, opening, closing, the database handle and the
 * mapping of SQL errors to outcomes all come from that store. Only place() is worked out here,
 * from whether a server was given.
 */
#include "archive.h"

#include "file_store.h"
#include "server_store.h"

#include <QDir>
#include <QStandardPaths>

QString Archive::defaultPath()
{
    // The folder is the per-user application data location and may not exist yet; it is made on
    // the first save.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("archivio.sqlite"));
}

Archive::Archive(const QString &filePath)
    : m_filePath(filePath), m_store(std::make_unique<FileStore>(filePath))
{
}

// m_filePath stays empty here, which is what ArchivePlace::filePath promises for a server.
Archive::Archive(const ServerAddress &server, const QString &password)
    : m_server(server), m_store(std::make_unique<ServerStore>(server, password))
{
}

// Defined here, where ArchiveStore is a complete type, since unique_ptr needs one to delete it.
Archive::~Archive() = default;

QString Archive::whereText() const
{
    return m_store->whereText();
}

const QString &Archive::connectionError() const
{
    return m_store->connectionError();
}

ArchivePlace Archive::place() const
{
    const bool server = m_server.has_value();
    // The flags follow ArchivePlace's order: shared, restorable, takesPersonal, passwordAsked,
    // retriedWhenAway. A file is only restorable, and a server is everything but restorable.
    return {whereText(), m_filePath, m_server, server, !server, server, server, server};
}

ArchiveState Archive::state() const
{
    return m_store->state();
}

const QString &Archive::migrationCopy() const
{
    return m_store->migrationCopy();
}

ArchiveState Archive::open()
{
    return m_store->open();
}

void Archive::close()
{
    m_store->close();
}

void Archive::whenChangedElsewhere(Changed listener)
{
    m_store->whenChangedElsewhere(std::move(listener));
}

QSqlDatabase Archive::database() const
{
    return m_store->database();
}

WriteOutcome Archive::outcomeOf(const QSqlError &error) const
{
    return m_store->outcomeOf(error);
}
