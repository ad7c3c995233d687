/*
 * Wraps the filter glyph button in a layout box and moves it into a pulsing glow while it is
 * active. setActive() changes the glyph first and then calls placeGlow(), which reads that state
 * to decide whether a glow is needed. Clicks are passed on to the owner's callback, if there is
 * one.
 */
#include "widgets/base/buttons/filters_glow_button.h"

#include "constants/app_styles.h"
#include "widgets/base/buttons/filters_glyph_button.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/widget_glow.h"

#include <QHBoxLayout>

FiltersGlowButton::FiltersGlowButton(const QString &name, qreal iconSize, std::function<void()> onPressed,
                                     QWidget *parent)
    : QWidget(parent), m_onPressed(std::move(onPressed))
{
    setObjectName(name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_box = new QHBoxLayout(this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_button = new FiltersGlyphButton(iconSize, this);
    m_box->addWidget(m_button);
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
}

bool FiltersGlowButton::isActive() const
{
    return m_button->isActive();
}

QString FiltersGlowButton::tooltipText() const
{
    return m_button->toolTip();
}

QWidget *FiltersGlowButton::button() const
{
    return m_button;
}

bool FiltersGlowButton::setActive(bool active)
{
    // Both the glyph and the glow must match; if the glow is gone while the glyph is active,
    // another setActive(true) builds a new one.
    if (active == m_button->isActive() && active == bool(m_glow))
        return false;
    m_button->setActive(active);
    placeGlow();
    return true;
}

void FiltersGlowButton::setTooltipText(const QString &text)
{
    m_button->setToolTip(PlainLabel::toolTip(text));
}

// The glyph goes back into the box; while active, it moves into a new glow there.
void FiltersGlowButton::placeGlow()
{
    if (m_glow) {
        m_box->removeWidget(m_glow);
        // The button must leave the glow before the glow is deleted, or it would be deleted as its
        // child. setParent() also hides it, hence the show() below.
        m_button->setParent(this);
        m_glow->deleteLater();
        // Deletion waits for the event loop, so the pointer is cleared by hand until then.
        m_glow = nullptr;
        m_box->addWidget(m_button);
        m_button->show();
    }
    if (!m_button->isActive())
        return;
    WidgetGlowParams params;
    params.glowCount = 2;
    params.glowColor = styles().colors().errorColor;
    params.glowBorderRadius = 1000;
    params.durationMs = 800;
    params.startDelayMs = 300;
    params.animate = true;
    params.curve = QEasingCurve(QEasingCurve::InOutQuad);
    params.glowRadiusFactor = 0.3;
    m_box->removeWidget(m_button);
    m_glow = new WidgetGlow(m_button, params, this);
    // The rings follow the button, not the room the row gives it.
    m_glow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_box->addWidget(m_glow);
}
