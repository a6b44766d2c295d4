/*
 * Stores the payload before raising the flag, so a handler of isPresentedChanged already reads the
 * new payload.
 */
#include "platform/Presentation.h"

void Presentation::present(const QVariant &payload)
{
    if (payload != m_payload) {
        m_payload = payload;
        emit payloadChanged();
    }
    setPresented(true);
}

void Presentation::setPresented(bool presented)
{
    if (presented == m_presented)
        return;
    m_presented = presented;
    emit isPresentedChanged();
}
