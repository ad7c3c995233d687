/*
 * Keeps the effect enabled only while its opacity is below 1.
 */
#include "widgets/base/vd_fade_effect.h"

VDFadeEffect::VDFadeEffect(QObject *parent, qreal opacity) : QGraphicsOpacityEffect(parent)
{
    connect(this, &QGraphicsOpacityEffect::opacityChanged, this, [this](qreal value) { setEnabled(value < 1.0); });
    setOpacity(opacity);
    // setOpacity() sends no signal when the value equals the current one, so the starting state is
    // set here directly.
    setEnabled(opacity < 1.0);
}
