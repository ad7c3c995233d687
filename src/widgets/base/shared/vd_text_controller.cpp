/*
 * Holds a text and a cursor position within it. setText() stores the text before moving the cursor
 * to its end, because the position is clamped to the stored length; a cursor signal therefore
 * precedes textChanged.
 */
#include "widgets/base/shared/vd_text_controller.h"

#include "widgets/base/shared/vd_value.h"

#include <algorithm>

VDTextController::VDTextController(const QString &text, QObject *parent)
    : QObject(parent), m_text(text), m_cursor(static_cast<int>(text.size()))
{
}

void VDTextController::setText(const QString &text)
{
    const bool changed = text != m_text;
    m_text = text;
    setCursorPosition(static_cast<int>(text.size()));
    if (changed)
        emit textChanged(m_text);
}

void VDTextController::setCursorPosition(int position)
{
    position = std::clamp(position, 0, static_cast<int>(m_text.size()));
    if (!VDValue::replaced(m_cursor, position))
        return;
    emit cursorPositionChanged(position);
}
