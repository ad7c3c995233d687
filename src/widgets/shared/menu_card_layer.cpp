/*
 * Covers a window with a tinted layer that carries a rounded card of menu entries. The constructor
 * makes the card and its column, and addEntry() fills it from top to bottom. A press beside the
 * card or the Escape key only calls the outside callback; what happens to the layer then is up to
 * its owner.
 */
#include "menu_card_layer.h"

#include "constants/app_styles.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// The rounded card on which the entries sit.
class MenuCard final : public QWidget {
public:
    MenuCard(const MenuCardLayer::Look &look, QWidget *parent) : QWidget(parent), m_look(look) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_look.radius, m_look.radius);
        painter.fillPath(path, m_look.cardColor);
        if (!m_look.innerColor.isValid())
            return;
        // The inner fill is painted over the card colour: an inset of 4 on a card of 200 by 100
        // leaves 192 by 92.
        const qreal inset = m_look.innerInset;
        QPainterPath inner;
        inner.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_look.innerRadius,
                             m_look.innerRadius);
        painter.fillPath(inner, m_look.innerColor);
    }

private:
    // A reference to the layer's own look, read at each paint, so the layer must keep it in place
    // while the card can paint.
    const MenuCardLayer::Look &m_look;
};
} // namespace

MenuCardLayer::Look MenuCardLayer::tileLook()
{
    const AppColors &colors = styles().colors();
    return {.tint = AppColors::withOpacity(colors.textColor, 0.1),
            .cardColor = colors.white,
            .innerColor = AppColors::withOpacity(colors.textColor, 0.04),
            .shadow = {.blur = 70, .drop = 4, .opacity = 0.7},
            .shadowInk = colors.mutedTextColor};
}

MenuCardLayer::MenuCardLayer(QWidget *window, std::function<void()> onOutside, Look look)
    : QWidget(window), m_look(std::move(look)), m_onOutside(std::move(onOutside))
{
    // rect() starts at 0,0, which is what a child's geometry is measured from.
    if (window)
        setGeometry(window->rect());
    // The card gets the member, not the `look` parameter, which has been moved from and ends with
    // the constructor.
    m_card = new MenuCard(m_look, this);
    m_look.shadow.apply(m_card, m_look.shadowInk);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(m_look.padding, m_look.padding, m_look.padding, m_look.padding);
    column->setSpacing(0);
}

PopUpTile *MenuCardLayer::addEntry(PopUpTile::Options options, std::function<void()> action)
{
    // The look decides both sizes, so whatever the caller put in these options is replaced.
    options.iconSize = m_look.iconSize;
    options.fontSize = m_look.fontSize;
    // The tile's value is dropped. The action is called without a test, so it must not be empty.
    auto *tile = new PopUpTile([action = std::move(action)](const QVariant &) { action(); }, options, m_card);
    m_card->layout()->addWidget(tile);
    m_entries.append(tile);
    return tile;
}

QStringList MenuCardLayer::captions() const
{
    return PopUpTile::titlesOf(m_entries);
}

PopUpTile *MenuCardLayer::entry(const QString &caption) const
{
    return PopUpTile::withTitle(m_entries, caption);
}

void MenuCardLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_look.tint);
}

void MenuCardLayer::mousePressEvent(QMouseEvent *event)
{
    // A press on the card that no child takes travels up to this layer, so the position has to be
    // tested; both sides are in the layer's coordinates.
    if (!m_card->geometry().contains(event->position().toPoint()) && m_onOutside)
        m_onOutside();
}

void MenuCardLayer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_onOutside) {
        m_onOutside();
        return;
    }
    // Other keys go to the base class, which ignores what it does not use and so lets the parent
    // have it.
    QWidget::keyPressEvent(event);
}
