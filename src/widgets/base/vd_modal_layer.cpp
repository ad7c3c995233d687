#include "widgets/base/vd_modal_layer.h"

#include <QApplication>
#include <QKeyEvent>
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

// The marked layer shown last in `window`, or none.
QWidget *openLayerIn(const QWidget *window)
{
    const QList<QPointer<QWidget>> &layers = markedLayers();
    for (auto it = layers.crbegin(); it != layers.crend(); ++it) {
        QWidget *layer = it->data();
        if (layer && layer->isVisible() && layer->window() == window)
            return layer;
    }
    return nullptr;
}

// A widget inside `layer` that Tab may move the focus to.
bool isTabStop(const QWidget *layer, const QWidget *w)
{
    return w != layer && layer->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy()
           && w->isVisible() && w->isEnabled();
}

// An editable text box that types a tab character in place of moving the focus.
bool typesTab(const QWidget *w)
{
    const QVariant changesFocus = w->property("tabChangesFocus");
    return changesFocus.isValid() && !changesFocus.toBool() && !w->property("readOnly").toBool();
}

// Keeps Tab and Shift+Tab inside the open layer: the focus chain runs on from the focused widget,
// around the whole window, until it meets the next widget of the layer, so the layer's last and
// first widgets wrap and nothing under it is reached.
class TabCycle final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const bool backward =
            key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (!backward && key->key() != Qt::Key_Tab)
            return false;
        QWidget *focus = QApplication::focusWidget();
        // A key press that no one takes travels up to the parents; it is handled once, at the
        // focused widget.
        if (!focus || watched != focus)
            return false;
        QWidget *layer = openLayerIn(focus->window());
        if (!layer || (layer->isAncestorOf(focus) && typesTab(focus)))
            return false;
        for (QWidget *w = backward ? focus->previousInFocusChain() : focus->nextInFocusChain(); w && w != focus;
             w = backward ? w->previousInFocusChain() : w->nextInFocusChain()) {
            if (isTabStop(layer, w)) {
                w->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }
};

} // namespace

void mark(QWidget *layer)
{
    if (!layer)
        return;
    static QPointer<TabCycle> cycle;
    if (!cycle && qApp) {
        cycle = new TabCycle(qApp);
        qApp->installEventFilter(cycle);
    }
    markedLayers().removeIf([](const QPointer<QWidget> &marked) { return marked.isNull(); });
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
