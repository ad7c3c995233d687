#pragma once

#include <QGraphicsOpacityEffect>

// The one fade of the app's widgets. Qt's opacity effect at full opacity paints its widget straight
// through the window's own painter; an effect on a widget inside it (a card's shadow, another fade)
// then cannot open its painter on the same surface and is left unpainted for as long as the fade
// stays at full opacity. This fade steps aside while it is fully opaque, which paints the same
// pixels, and takes over again as soon as the widget is see-through.
class VDFadeEffect : public QGraphicsOpacityEffect {
public:
    explicit VDFadeEffect(QObject *parent = nullptr, qreal opacity = 1.0);
};
