#include "widgets/base/vd_modal_layer.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace VDModalLayer {

namespace {

QList<QPointer<QWidget>> &markedLayers()
{
    static QList<QPointer<QWidget>> layers;
    return layers;
}

} // namespace

void mark(QWidget *layer)
{
    if (layer)
        markedLayers().append(layer);
}

bool isOpen()
{
    if (QApplication::activeModalWidget())
        return true;
    QList<QPointer<QWidget>> &layers = markedLayers();
    layers.removeIf([](const QPointer<QWidget> &layer) { return layer.isNull(); });
    for (const QPointer<QWidget> &layer : std::as_const(layers))
        if (layer->isVisible())
            return true;
    return false;
}

} // namespace VDModalLayer
