/*
 * Paints the pill button and manages the popup card of options beneath it. A click runs
 * showOptions, which builds one tile per option. A chosen tile goes through choose, which stores
 * and reports the value before hideOptions dismisses the card, while a press outside goes straight
 * to hideOptions. The m_list pointer is the only record of the open state: the border, the chevron
 * and the guard against a second card all read it, so opening and closing are each followed by a
 * repaint.
 */
#include "widgets/custom/drop_down_selector_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/leading_text.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/shared/pop_up_tile.h"

#include <QPainter>
#include <QTimer>

using namespace VDKitPalette;

namespace {
constexpr int kGapStart = 8;
constexpr int kGapBeforeIcon = 14;
constexpr int kGapEnd = 8;
constexpr int kIconSize = 20;
constexpr int kMinHeight = 48; // 40 at vertical density 2
constexpr int kDropDownListGap = 8;
constexpr int kListChangeMs = 200;
// sizeHint measures with this font and paintContent draws with it; if the two differed, the hinted
// width would not fit the drawn text.
QFont labelFont()
{
    return VDKitPalette::font(AppTypeScale::control, 400);
}
} // namespace

DropDownSelectorWidget::DropDownSelectorWidget(const QString &text, const QStringList &options,
                                               std::function<void(const QString &)> onChanged,
                                               std::optional<QString> selected, std::optional<QStringList> labels,
                                               std::optional<int> width, QWidget *parent)
    : VDButtonBase(parent), m_text(text), m_options(options), m_labels(std::move(labels)),
      m_onChanged(std::move(onChanged)), m_selected(std::move(selected)), m_width(width.value_or(defaultWidth))
{
    setObjectName(QStringLiteral("DropDownSelectorWidget"));
    setCorners(VDButtonCorners::All, 1000);
    QAbstractButton::setText(text);
    setMaximumWidth(m_width);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &DropDownSelectorWidget::showOptions);
}

DropDownSelectorWidget::~DropDownSelectorWidget()
{
    // The QPointer turns null when the popup is destroyed elsewhere, so the list is not deleted
    // twice.
    if (m_list)
        delete m_list.data();
}

void DropDownSelectorWidget::setButtonText(const QString &text)
{
    m_text = text;
    QAbstractButton::setText(text);
    // The width in sizeHint depends on the text, so the layout has to ask for it again.
    updateGeometry();
    update();
}

bool DropDownSelectorWidget::showsChoice() const
{
    // With labels, the text is compared with the labels and not with the option values: for option
    // "a" labelled "First", "First" is a choice and "a" counts as a hint.
    return m_labels ? m_labels->contains(m_text) : m_options.contains(m_text);
}

QSize DropDownSelectorWidget::sizeHint() const
{
    const QFontMetrics fm(labelFont());
    // The final 16 is the inner padding of 8 on both sides. A text 100 wide gives 100 + 66 = 166;
    // one 200 wide gives 266, which is cut to m_width (220 by default).
    const int w = kGapStart + fm.horizontalAdvance(m_text) + kGapBeforeIcon + kIconSize + kGapEnd + 16;
    return {std::min(w, m_width), kMinHeight};
}

QSize DropDownSelectorWidget::minimumSizeHint() const
{
    return {kGapStart + kGapBeforeIcon + kIconSize + kGapEnd + 16, kMinHeight};
}

VDButtonLook DropDownSelectorWidget::resolveLook(const VDButtonState &state) const
{
    VDButtonLook look;
    const bool open = isOpen();
    look.border = open ? styles().colors().accentColor : AppColors::withOpacity(styles().colors().mutedTextColor, 0.8);
    look.borderWidth = open ? 2.25 : 1.25;
    look.foreground = showsChoice() ? styles().colors().textColor : styles().colors().mutedTextColor;
    look.icon = look.foreground;
    // The theme's text-button wash.
    if (state.pressed)
        look.tint = AppColors::withOpacity(look.foreground, 0.1);
    else if (state.hovered || state.focused)
        look.tint = styles().colors().hoverColor;
    return look;
}

void DropDownSelectorWidget::paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int inner = 8; // the button's own padding
    const int textStart = inner + kGapStart;
    const int textWidth = LeadingText::paint(painter, rect, textStart, inner + kGapBeforeIcon + kIconSize + kGapEnd,
                                             m_text, labelFont(), look.foreground, rtl)
                              .width();
    const int iconStart = textStart + textWidth + kGapBeforeIcon;
    // The icon follows the painted text. A text 60 wide puts iconStart at 16 + 60 + 14 = 90. Right
    // to left, in a rect from 0 to 220, the icon's left edge is 220 - 90 - 20 = 110; the + 1 is
    // there because QRect::right() is one less than the real edge.
    const QRectF iconRect(rtl ? rect.right() + 1 - iconStart - kIconSize : rect.left() + iconStart,
                          rect.top() + (rect.height() - kIconSize) / 2.0, kIconSize, kIconSize);
    painter.save();
    // With the origin at the icon's centre, the half turn for the open state flips the chevron in
    // place.
    painter.translate(iconRect.center());
    if (isOpen())
        painter.rotate(180);
    painter.setFont(iconFont(kIconSize));
    painter.setPen(look.icon);
    painter.drawText(QRectF(-kIconSize / 2.0, -kIconSize / 2.0, kIconSize, kIconSize), Qt::AlignCenter,
                     styles().icons().chevronDown.glyph());
    painter.restore();
}

void DropDownSelectorWidget::showOptions()
{
    if (m_list)
        return;
    // Always below the button, also where that leaves the window.
    VDPopupBox::Look look = VDPopupBox::look(14, 12, 6, listMaxHeight);
    look.changeMs = kListChangeMs;
    auto *list = new VDPopupBox(this, look, VDPopupBox::below(kDropDownListGap));
    m_list = list;
    // The card unfolds downwards from the button.
    list->setStartSize(QSize(m_width, 0));
    list->setBoxWidth(m_width);
    QList<QWidget *> rows;
    for (int i = 0; i < m_options.size(); ++i) {
        const QString value = m_options.at(i);
        const bool isSelected = m_selected && *m_selected == value;
        PopUpTile::Options o;
        // If there are fewer labels than options, the remaining rows show their raw value.
        o.title = m_labels ? m_labels->value(i, value) : value;
        o.value = value;
        o.iconSize = kIconSize;
        o.fontSize = AppTypeScale::bodyLarge;
        o.overlayColor = AppColors::withOpacity(styles().colors().accentColor, 0.175);
        o.textColor = AppColors::withOpacity(styles().colors().textColor, 0.8);
        o.hoverColor = styles().colors().textColor;
        o.iconColor = isSelected ? styles().colors().accentColor : QColor(Qt::transparent);
        if (isSelected)
            o.paintIcon = [](QPainter &p, const QRectF &r, const QColor &c) { VDKitPainters::paintCheckMark(p, r, c); };
        else
            o.paintIcon = [](QPainter &, const QRectF &, const QColor &) {};
        // The tile's callback may run after this widget is gone; the guard then makes it do
        // nothing.
        QPointer<DropDownSelectorWidget> self(this);
        rows << new PopUpTile(
            [self](const QVariant &v) {
                if (self)
                    self->choose(v.toString());
            },
            o);
    }
    list->setRows(rows);
    connect(list, &VDPopupBox::outsidePressed, this, &DropDownSelectorWidget::hideOptions);
    update();
}

void DropDownSelectorWidget::hideOptions()
{
    if (!VDPopupBox::dismiss(m_list))
        return;
    update();
}

void DropDownSelectorWidget::choose(const QString &value)
{
    // Stored before the callback, so an owner that reads selectedValue() there gets the new value.
    // The list is still open at that moment, and hideOptions runs on this object afterwards, so
    // the callback must not delete the widget.
    m_selected = value;
    if (m_onChanged)
        m_onChanged(value);
    hideOptions();
}

bool DropDownSelectorWidget::isOpen() const
{
    return m_list != nullptr;
}

VDPopupBox *DropDownSelectorWidget::optionList() const
{
    return m_list;
}
