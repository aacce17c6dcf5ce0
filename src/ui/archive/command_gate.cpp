/*
 * Counts held commands; each hold is released when its last shared copy goes.
 */
#include "command_gate.h"

#include <QPointer>

CommandGate::Held CommandGate::hold()
{
    ++m_held;
    emit changed();
    return Held(nullptr, [gate = QPointer<CommandGate>(this)](void *) {
        if (!gate)
            return;
        --gate->m_held;
        emit gate->changed();
    });
}
