#pragma once

// The personal archive moved into the practice's archive in use: first
// confirmed, the namesakes asked about one by one, then a progress bar that
// can stop it, and at the end what was done. The personal file is only read.

#include <functional>

class ArchiveSession;
class QString;
class QWidget;

// then(true) when the practice's archive took the rows.
void transferPersonalArchive(QWidget *over, ArchiveSession &practice, const QString &personalPath,
                             const std::function<void(bool)> &then);
