#pragma once

// The archive window's commands, one at a time: a command holds the gate
// from its first question to the archive until the last of its answers has
// been shown, and meanwhile the others wait, disabled.

#include <QObject>
#include <memory>

class CommandGate : public QObject
{
    Q_OBJECT

public:
    // Held until the last copy has gone.
    using Held = std::shared_ptr<void>;

    using QObject::QObject;
    bool open() const { return m_held == 0; }
    Held hold();

signals:
    void changed();

private:
    int m_held = 0;
};
